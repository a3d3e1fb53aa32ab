// NumPy .npy arrays: a magic, a format version, a header that is a Python dict literal
// ({'descr': '<f8', 'fortran_order': False, 'shape': (3, 4), }) and the raw elements.
#include <bit>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "GridMessages.h"
#include "qtz/io/QTZ_GridFile.h"

namespace qtz {

namespace {

// Turns the bytes of a .npy array into a grid of doubles stored row after row. ReadGridNpy checks
// the magic, version and header length, then hands the header text to TNpyHeaderParser, which
// yields a TNpyHeader with element type, byte order, layout and shape. It checks the shape and the
// byte count against that header before it allocates. ConvertAll then picks the element type once,
// and Convert runs a loop compiled for that type. A fault in the input is thrown as an
// EGridFileError, so a grid is returned only when it is complete.
constexpr std::string_view Magic = "\x93NUMPY";

// The element type and layout named by the header.
struct TNpyHeader {
    char Kind = 0;  // 'f', 'i', 'u' or 'b'
    // Bytes per element. Descr admits only 1, 2, 4 or 8, so the division by it in ReadGridNpy
    // cannot be by zero.
    size_t ItemSize = 0;
    // True when the stored byte order differs from the machine's; stays false for one-byte
    // elements.
    bool Swap = false;
    // True when the elements are stored column after column, so that Convert has to transpose
    // them.
    bool FortranOrder = false;
    // Extents in the order of the header, rows before columns; each fits an int, as Shape refuses
    // larger ones.
    std::vector<uint64_t> Shape;
};

// Reads the header dict, reporting faults by their byte offset in the file.
class TNpyHeaderParser {
public:
    // Text is the header alone and Offset its place in the file. The text and the name are held by
    // reference, so both must outlive the parser.
    TNpyHeaderParser(std::string_view Text, size_t Offset, const std::string& FileName)
        : FText(Text), FOffset(Offset), FFileName(FileName) {}

    // Takes the three keys in any order and refuses others. A comma before the closing brace is
    // accepted, because the loop looks for the brace again after each comma. An empty dict gets
    // past the braces and is refused for its missing 'descr'.
    TNpyHeader Parse() {
        TNpyHeader Header;
        bool HaveDescr = false, HaveOrder = false, HaveShape = false;
        Expect('{', "the header's opening '{'");
        while (!Peek('}')) {
            // Kept before String moves FPos, so the error points at the key and not past it.
            const size_t KeyAt = FPos;
            const std::string Key = String("a key in quotes");
            Expect(':', "':' after the key");
            if (Key == "descr") {
                Descr(Header);
                HaveDescr = true;
            } else if (Key == "fortran_order") {
                Header.FortranOrder = Bool();
                HaveOrder = true;
            } else if (Key == "shape") {
                Shape(Header);
                HaveShape = true;
            } else {
                throw Error(KeyAt, "expected the key 'descr', 'fortran_order' or 'shape', found '" +
                                       Key + "'");
            }
            if (!Peek(',')) break;
            Expect(',', "','");
        }
        Expect('}', "',' or the header's closing '}'");
        if (!HaveDescr || !HaveOrder || !HaveShape)
            throw Error(0, std::string("expected the key '") +
                               (!HaveDescr   ? "descr"
                                : !HaveOrder ? "fortran_order"
                                             : "shape") +
                               "' in the header");
        return Header;
    }

private:
    void SkipBlanks() {
        while (FPos < FText.size() &&
               (FText[FPos] == ' ' || FText[FPos] == '\n' || FText[FPos] == '\t'))
            ++FPos;
    }
    // Moves past blanks even when the answer is no, so an error raised next points at the
    // offending character.
    bool Peek(char C) {
        SkipBlanks();
        return FPos < FText.size() && FText[FPos] == C;
    }
    void Expect(char C, const char* What) {
        if (!Peek(C)) throw Error(FPos, std::string("expected ") + What + Found());
        ++FPos;
    }
    std::string Found() const {
        if (FPos >= FText.size()) return ", found the end of the header";
        return ", found '" + Escaped(FText.substr(FPos, 1)) + "'";
    }
    // Reads up to the next quote of the same kind as the opening one; a backslash has no special
    // meaning.
    std::string String(const char* What) {
        SkipBlanks();
        if (FPos >= FText.size() || (FText[FPos] != '\'' && FText[FPos] != '"'))
            throw Error(FPos, std::string("expected ") + What + Found());
        const char Quote = FText[FPos++];
        const size_t End = FText.find(Quote, FPos);
        if (End == std::string_view::npos)
            throw Error(FPos, "expected the closing quote, found the end of the header");
        std::string Value(FText.substr(FPos, End - FPos));
        FPos = End + 1;
        return Value;
    }
    // Text running on after the word, as in Truex, is not noticed here; Parse refuses it when it
    // finds neither a comma nor the closing brace.
    bool Bool() {
        SkipBlanks();
        for (const auto& [Word, Value] : {std::pair{"True", true}, std::pair{"False", false}}) {
            const size_t Length = std::strlen(Word);
            if (FText.substr(FPos, Length) == Word) {
                FPos += Length;
                return Value;
            }
        }
        throw Error(FPos, "expected True or False" + Found());
    }
    // Splits a dtype into byte order, kind and size: '>f4' gives '>', 'f' and 4. Without an order
    // character, as in 'f8', the kind comes first and the machine's order is assumed.
    void Descr(TNpyHeader& Header) {
        SkipBlanks();
        const size_t At = FPos;
        // A structured dtype is a list of fields; its text is shown as far as it goes.
        if (FPos < FText.size() && FText[FPos] == '[') {
            const size_t End = FText.find(']', FPos);
            const std::string List(FText.substr(
                FPos, End == std::string_view::npos ? std::string_view::npos : End - FPos + 1));
            // Escaped cuts the list to about 40 characters, so a dtype of many fields still gives
            // a short message.
            throw Error(At, std::string(Expected) + ", found a structured dtype " + Escaped(List));
        }
        const std::string Type = String("a dtype in quotes");
        const char Order = Type.empty() ? 0 : Type[0];
        const bool HasOrder = Order == '<' || Order == '>' || Order == '=' || Order == '|';
        const std::string_view Code = std::string_view(Type).substr(HasOrder ? 1 : 0);
        const char Kind = Code.empty() ? 0 : Code[0];
        size_t Size = 0;
        // Starts after the kind, or at the empty end when there is no code. The number must reach
        // the end of the text: 'M8[ns]' leaves characters over and 'O' has no digits, so SizeRead
        // is false for both.
        const auto [End, Err] =
            std::from_chars(Code.data() + (Code.empty() ? 0 : 1), Code.data() + Code.size(), Size);
        const bool SizeRead = Err == std::errc{} && End == Code.data() + Code.size();
        const bool Real =
            SizeRead &&
            ((Kind == 'f' && (Size == 2 || Size == 4 || Size == 8)) ||
             ((Kind == 'i' || Kind == 'u') && (Size == 1 || Size == 2 || Size == 4 || Size == 8)) ||
             (Kind == 'b' && Size == 1));
        if (!Real) {
            // A size that was not read is passed as 0, which DtypeName takes as unknown, giving
            // "complex" and not "complex128".
            const std::string Name = DtypeName(Kind, SizeRead ? Size : 0);
            throw Error(At, std::string(Expected) + ", found " + (Name.empty() ? "" : Name + " ") +
                                "'" + Escaped(Type) + "'");
        }
        Header.Kind = Kind;
        Header.ItemSize = Size;
        // '=', '|' and no order character all mean the machine's own order. On a little-endian
        // machine '>f4' gives Big true and Swap true, while '<f8' gives false for both.
        const bool Big = Order == '>' || (Order != '<' && std::endian::native == std::endian::big);
        Header.Swap = Size > 1 && Big != (std::endian::native == std::endian::big);
    }
    // The name NumPy gives the dtype of Kind and Size, for a dtype that is refused.
    static std::string DtypeName(char Kind, size_t Size) {
        // NumPy's names count bits where the code counts bytes: 'c16' is complex128.
        const std::string Bits = std::to_string(Size * 8);
        switch (Kind) {
            case 'c':
                return Size ? "complex" + Bits : "complex";
            case 'f':
                return Size ? "float" + Bits : "float";
            case 'i':
                return Size ? "int" + Bits : "int";
            case 'u':
                return Size ? "uint" + Bits : "uint";
            case 'O':
                return "object";
            case 'S':
            case 'a':
                return "bytes";
            case 'U':
                return "str";
            case 'V':
                return "void";
            case 'M':
                return "datetime64";
            case 'm':
                return "timedelta64";
            default:
                return "";
        }
    }
    static constexpr const char* Expected =
        "expected a dtype of real numbers: int8 to int64, uint8 to uint64, bool, float16, "
        "float32 or float64";
    // Appends one extent per number. "(3, 4)" gives 3 and 4, "(5,)" gives 5 alone, and "()" gives
    // none, which ReadGridNpy refuses. A minus sign does not parse as an unsigned number and is
    // refused here.
    void Shape(TNpyHeader& Header) {
        Expect('(', "the shape's '('");
        while (!Peek(')')) {
            SkipBlanks();
            uint64_t Extent = 0;
            const char* First = FText.data() + FPos;
            const char* Last = FText.data() + FText.size();
            const auto [End, Err] = std::from_chars(First, Last, Extent);
            if (Err != std::errc{} || Extent > static_cast<uint64_t>(INT_MAX))
                throw Error(FPos, "expected an extent from 0 to " + std::to_string(INT_MAX) +
                                      " in the shape" + Found());
            FPos += static_cast<size_t>(End - First);
            Header.Shape.push_back(Extent);
            if (!Peek(',')) break;
            ++FPos;
        }
        Expect(')', "',' or the shape's ')'");
    }
    // At counts from the start of the header; adding FOffset turns it into a position in the file.
    EGridFileError Error(size_t At, const std::string& What) const {
        return EGridFileError(FFileName + ": byte " + std::to_string(FOffset + At) + ": " + What,
                              FFileName);
    }

    std::string_view FText;
    size_t FOffset;
    const std::string& FFileName;
    // The next character to read. It never passes the end of FText, which the substr calls rely
    // on, since they throw beyond it.
    size_t FPos = 0;
};

// Writes the shape as a Python tuple, with the comma that one extent needs: (5,) but (3, 4).
std::string ShapeText(const std::vector<uint64_t>& Shape) {
    std::string Text = "(";
    for (size_t I = 0; I < Shape.size(); ++I) {
        if (I > 0) Text += ", ";
        Text += std::to_string(Shape[I]);
    }
    return Text + (Shape.size() == 1 ? ",)" : ")");
}

// The value of an IEEE half: sign, 5 bits of exponent, 10 of fraction; exact in a double.
double HalfValue(uint16_t Bits) {
    // For 0x3C00 the exponent is 15 and the fraction 0, so the value is 1024 * 2^-10 = 1.
    const int Exponent = (Bits >> 10) & 0x1F;
    const int Fraction = Bits & 0x3FF;
    double Value;
    if (Exponent == 0) {
        Value = std::ldexp(Fraction, -24);  // zero and the subnormals
    } else if (Exponent == 31) {
        Value = Fraction ? std::numeric_limits<double>::quiet_NaN()
                         : std::numeric_limits<double>::infinity();
    } else {
        // The 1024 is the implied leading bit. The 25 is the exponent bias of 15 plus the 10
        // fraction bits, as the fraction is used as a whole number.
        Value = std::ldexp(Fraction + 1024, Exponent - 25);
    }
    return (Bits & 0x8000) ? -Value : Value;
}

// Reverses the bytes through an unsigned integer of the same size, so floats and signed integers
// are swapped as bits and not converted.
template <typename TRaw>
TRaw Swapped(TRaw Raw) {
    if constexpr (sizeof(TRaw) == 1) {
        return Raw;
    } else if constexpr (sizeof(TRaw) == 2) {
        return std::bit_cast<TRaw>(__builtin_bswap16(std::bit_cast<uint16_t>(Raw)));
    } else if constexpr (sizeof(TRaw) == 4) {
        return std::bit_cast<TRaw>(__builtin_bswap32(std::bit_cast<uint32_t>(Raw)));
    } else {
        return std::bit_cast<TRaw>(__builtin_bswap64(std::bit_cast<uint64_t>(Raw)));
    }
}

// TRaw is the element as stored; a half is held as its bits, a bool as its byte.
template <typename TRaw, bool Half, bool Bool>
double Element(const char* Data, size_t Index, bool Swap) {
    TRaw Raw;
    // Copied and not read through a cast pointer, because the elements may start at an address
    // that does not suit TRaw.
    std::memcpy(&Raw, Data + Index * sizeof(TRaw), sizeof(TRaw));
    if (Swap) Raw = Swapped(Raw);
    if constexpr (Half) return HalfValue(Raw);
    if constexpr (Bool) return Raw != 0 ? 1.0 : 0.0;
    // Integers of 64 bits beyond 2^53 may be rounded, as a double cannot hold them all.
    return static_cast<double>(Raw);
}

// Copies the elements into the grid's row-after-row order.
template <typename TRaw, bool Half = false, bool Bool = false>
void Convert(const char* Data, const TNpyHeader& Header, TGridData& Grid) {
    const size_t Rows = static_cast<size_t>(Grid.Rows);
    const size_t Columns = static_cast<size_t>(Grid.Columns);
    double* Out = Grid.Values.data();
    if (!Header.FortranOrder || Rows == 1) {
        for (size_t I = 0; I < Rows * Columns; ++I)
            Out[I] = Element<TRaw, Half, Bool>(Data, I, Header.Swap);
        return;
    }
    // With 2 rows and 3 columns, the stored element 3 is C = 1, R = 1 and goes to Out[1 * 3 + 1],
    // which is place 4.
    for (size_t C = 0; C < Columns; ++C)
        for (size_t R = 0; R < Rows; ++R)
            Out[R * Columns + C] = Element<TRaw, Half, Bool>(Data, C * Rows + R, Header.Swap);
}

// Relies on Descr having refused other kinds and sizes: the last return of each case stands for 8
// bytes, and the default case for 'u'. A type newly admitted there needs a branch here.
void ConvertAll(const char* Data, const TNpyHeader& Header, TGridData& Grid) {
    switch (Header.Kind) {
        case 'b':
            return Convert<uint8_t, false, true>(Data, Header, Grid);
        case 'f':
            if (Header.ItemSize == 2) return Convert<uint16_t, true>(Data, Header, Grid);
            if (Header.ItemSize == 4) return Convert<float>(Data, Header, Grid);
            return Convert<double>(Data, Header, Grid);
        case 'i':
            if (Header.ItemSize == 1) return Convert<int8_t>(Data, Header, Grid);
            if (Header.ItemSize == 2) return Convert<int16_t>(Data, Header, Grid);
            if (Header.ItemSize == 4) return Convert<int32_t>(Data, Header, Grid);
            return Convert<int64_t>(Data, Header, Grid);
        default:
            if (Header.ItemSize == 1) return Convert<uint8_t>(Data, Header, Grid);
            if (Header.ItemSize == 2) return Convert<uint16_t>(Data, Header, Grid);
            if (Header.ItemSize == 4) return Convert<uint32_t>(Data, Header, Grid);
            return Convert<uint64_t>(Data, Header, Grid);
    }
}

}  // namespace

TGridData ReadGridNpy(std::string_view Bytes, const std::string& FileName) {
    auto Fail = [&](size_t At, const std::string& What) {
        return EGridFileError(FileName + ": byte " + std::to_string(At) + ": " + What, FileName);
    };
    if (Bytes.substr(0, Magic.size()) != Magic) throw Fail(0, "expected the .npy magic \\x93NUMPY");
    // Makes the version byte readable, and both length bytes of version 1 too.
    if (Bytes.size() < 10) throw Fail(Bytes.size(), "expected the format version, found the end");
    const unsigned Major = static_cast<unsigned char>(Bytes[6]);
    if (Major < 1 || Major > 3)
        throw Fail(6, "expected format version 1, 2 or 3, found " + std::to_string(Major));
    // Version 1 stores the header length in 2 bytes, so the header starts at byte 10; versions 2
    // and 3 use 4 bytes and start at byte 12.
    const size_t LengthSize = Major == 1 ? 2 : 4;
    const size_t HeaderStart = 8 + LengthSize;
    if (Bytes.size() < HeaderStart) throw Fail(8, "expected the header length, found the end");
    // The length is little-endian whatever the machine: the bytes 0x76 0x00 give 118.
    uint64_t HeaderLength = 0;
    for (size_t I = 0; I < LengthSize; ++I)
        HeaderLength |= uint64_t{static_cast<unsigned char>(Bytes[8 + I])} << (8 * I);
    // Compared with what is left, not added to HeaderStart, so a huge length cannot overflow; it
    // also keeps Available below from wrapping.
    if (HeaderLength > Bytes.size() - HeaderStart)
        throw Fail(HeaderStart, "expected a header of " + std::to_string(HeaderLength) +
                                    " bytes, the file ends after " +
                                    std::to_string(Bytes.size() - HeaderStart));

    const TNpyHeader Header =
        TNpyHeaderParser(Bytes.substr(HeaderStart, HeaderLength), HeaderStart, FileName).Parse();
    if (Header.Shape.empty() || Header.Shape.size() > 2)
        throw Fail(HeaderStart, "expected a 1-D or 2-D shape, found " + ShapeText(Header.Shape));
    // Comes before the checks on dimensions, so an empty array is reported as empty whether its
    // shape is (0,) or (0, 4).
    for (uint64_t Extent : Header.Shape)
        if (Extent == 0)
            throw Fail(HeaderStart,
                       "expected at least one value, found the shape " + ShapeText(Header.Shape));

    if (Header.Shape.size() == 1)
        throw Fail(HeaderStart, "expected a 2-D array to draw a surface, found a 1-D array of " +
                                    std::to_string(Header.Shape[0]) + " values, shape " +
                                    ShapeText(Header.Shape));
    if (Header.Shape[0] < 2 || Header.Shape[1] < 2)
        throw Fail(HeaderStart,
                   "expected at least 2 rows and 2 columns to draw a surface, found the shape " +
                       ShapeText(Header.Shape));

    TGridData Grid;
    Grid.Rows = Header.Shape.size() == 2 ? static_cast<int>(Header.Shape[0]) : 1;
    Grid.Columns = static_cast<int>(Header.Shape.back());
    // Both extents fit an int, so the count fits 64 bits; the byte count is checked by division.
    const uint64_t Count =
        Header.Shape.size() == 2 ? Header.Shape[0] * Header.Shape[1] : Header.Shape[0];
    const size_t DataStart = HeaderStart + HeaderLength;
    const size_t Available = Bytes.size() - DataStart;
    // Must stay ahead of the resize, so a short file that claims a huge shape is refused before
    // memory is taken. Shape (3, 4) of 8-byte values needs 96 bytes; with 95 the division gives
    // 11, less than 12. Bytes beyond the last value are ignored.
    if (Count > Available / Header.ItemSize)
        throw Fail(DataStart, "expected " + std::to_string(Count) + " values of " +
                                  std::to_string(Header.ItemSize) + " bytes for the shape " +
                                  ShapeText(Header.Shape) + ", the file ends after " +
                                  std::to_string(Available) + " bytes");

    Grid.Values.resize(Count);
    ConvertAll(Bytes.data() + DataStart, Header, Grid);
    // The extents have passed by now, so what this can still refuse is an array without a single
    // finite value.
    CheckDrawable(Grid, FileName);
    return Grid;
}

}  // namespace qtz
