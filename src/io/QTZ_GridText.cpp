// Text grids: one row per line, cells split by one delimiter or by runs of blanks.
#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>

#include "GridInput.h"
#include "GridMessages.h"
#include "qtz/io/QTZ_GridFile.h"

namespace qtz {

namespace {

// Progress is reported after each share of the text this size, and at least every 64 KiB.
constexpr size_t ProgressSteps = 200;
constexpr size_t LeastProgressStep = 64 * 1024;

bool IsBlank(char C) {
    return C == ' ' || C == '\t';
}

bool IsDigit(char C) {
    return C >= '0' && C <= '9';
}

// One line of the text, cut into cells; a cell in double quotes is one cell, "" in it a quote.
class TLineCells {
public:
    TLineCells(std::string_view Line, char Delimiter) : FLine(Line), FDelimiter(Delimiter) {}

    // The next cell, trimmed of blanks and of its quotes; false after the last. Start is the
    // cell's offset in the line, for messages. A quoted cell with "" in it is unescaped into a
    // store of the reader's, valid until the next call.
    bool Next(std::string_view& Cell, size_t& Start) {
        const bool Blanks = FDelimiter == ' ';
        if (Blanks) {
            while (FPos < FLine.size() && IsBlank(FLine[FPos])) ++FPos;
            if (FPos >= FLine.size()) return false;
        } else {
            if (FDone) return false;
            while (FPos < FLine.size() && IsPad(FLine[FPos])) ++FPos;
        }
        Start = FPos;
        if (FPos < FLine.size() && FLine[FPos] == '"' && Quoted(Cell)) return true;
        size_t End;
        if (Blanks) {
            End = FPos;
            while (End < FLine.size() && !IsBlank(FLine[End])) ++End;
            FPos = End;
        } else {
            End = FLine.find(FDelimiter, FPos);
            if (End == std::string_view::npos) {
                End = FLine.size();
                FDone = true;
            }
            FPos = End + 1;
        }
        Cell = FLine.substr(Start, End - Start);
        while (!Cell.empty() && IsPad(Cell.back())) Cell.remove_suffix(1);
        return true;
    }

    // The offset of a quote that the line ends inside, else npos.
    size_t Unclosed() const { return FUnclosed; }

private:
    // A blank around a cell; a tab that separates cells is none.
    bool IsPad(char C) const { return IsBlank(C) && (FDelimiter == ' ' || C != FDelimiter); }

    // Reads the quoted cell at FPos when its closing quote is followed by the delimiter, blanks
    // or the end; else the cell is read as it stands and shows whole in a message.
    bool Quoted(std::string_view& Cell) {
        const size_t Open = FPos;
        size_t Pos = Open + 1;
        bool Escapes = false;
        for (;;) {
            const size_t Quote = FLine.find('"', Pos);
            if (Quote == std::string_view::npos) {
                FUnclosed = Open;
                FDone = true;
                FPos = FLine.size();
                Cell = FLine.substr(Open);
                return true;
            }
            if (Quote + 1 < FLine.size() && FLine[Quote + 1] == '"') {
                Escapes = true;
                Pos = Quote + 2;
                continue;
            }
            Pos = Quote + 1;
            break;
        }
        size_t After = Pos;
        while (After < FLine.size() && IsPad(FLine[After])) ++After;
        const bool Ends =
            After == FLine.size() || (FDelimiter == ' ' ? After > Pos : FLine[After] == FDelimiter);
        if (!Ends) return false;
        std::string_view Inside = FLine.substr(Open + 1, Pos - 1 - (Open + 1));
        if (Escapes) {
            FStore.clear();
            for (size_t I = 0; I < Inside.size(); ++I) {
                FStore += Inside[I];
                if (Inside[I] == '"') ++I;
            }
            Inside = FStore;
        }
        Cell = Inside;
        if (After == FLine.size()) {
            FDone = true;
            FPos = After;
        } else {
            FPos = FDelimiter == ' ' ? After : After + 1;
        }
        return true;
    }

    std::string_view FLine;
    char FDelimiter;
    size_t FPos = 0;
    bool FDone = false;
    size_t FUnclosed = std::string_view::npos;
    std::string FStore;
};

// Parses Cell as a whole number in the C locale's form.
bool ParseNumber(std::string_view Cell, double& Value) {
    if (Cell.empty()) return false;
    const char* First = Cell.data();
    const char* Last = First + Cell.size();
    // from_chars takes no plus sign; a second sign after it stays an error.
    if (*First == '+' && Last - First > 1 && First[1] != '-' && First[1] != '+') ++First;
    const auto [End, Error] = std::from_chars(First, Last, Value);
    // A value beyond the range of double is still a number: it becomes an infinity.
    if (Error == std::errc::result_out_of_range && End == Last) {
        Value = *Cell.data() == '-' ? -HUGE_VAL : HUGE_VAL;
        return true;
    }
    return Error == std::errc{} && End == Last;
}

// Parses Cell with its one decimal comma read as a point.
bool ParseCommaNumber(std::string_view Cell, double& Value) {
    char Buffer[64];
    const size_t Comma = Cell.find(',');
    if (Comma == std::string_view::npos || Cell.size() > sizeof Buffer ||
        Cell.find(',', Comma + 1) != std::string_view::npos)
        return false;
    std::memcpy(Buffer, Cell.data(), Cell.size());
    Buffer[Comma] = '.';
    return ParseNumber(std::string_view(Buffer, Cell.size()), Value);
}

// A semicolon, else a comma, else a tab when no cell between tabs holds a blank (so a line of
// blanks and tabs mixed is taken as blank-separated), else runs of blanks. Separators inside
// quotes do not count.
char DetectDelimiter(std::string_view Line) {
    std::string Outside;
    bool Inside = false;
    for (char C : Line) {
        if (C == '"') Inside = !Inside;
        if (!Inside) Outside += C;
    }
    for (char Candidate : {';', ','})
        if (Outside.find(Candidate) != std::string::npos) return Candidate;
    if (Outside.find('\t') == std::string::npos) return ' ';
    TLineCells Cells(Line, '\t');
    std::string_view Cell;
    size_t Start;
    while (Cells.Next(Cell, Start))
        if (Cell.find(' ') != std::string_view::npos) return ' ';
    return '\t';
}

std::string Quoted(std::string_view Cell) {
    // Appended, not added: GCC 12 warns of a false overlap in "\"" + std::string.
    std::string Out = "\"";
    Out += Escaped(Cell);
    Out += '"';
    return Out;
}

// Whether the line has a comma between digits before a point between digits; -1 when it has
// neither, so that a later line decides.
int CommaBetweenDigits(std::string_view Line) {
    for (size_t I = 1; I + 1 < Line.size(); ++I)
        if ((Line[I] == ',' || Line[I] == '.') && IsDigit(Line[I - 1]) && IsDigit(Line[I + 1]))
            return Line[I] == ',';
    return -1;
}

// UTF-16 with its byte-order mark as UTF-8, so that the reader sees the bytes it reads.
std::string Utf16ToUtf8(std::string_view Text, bool Big, const std::string& FileName) {
    auto Unit = [&](size_t At) {
        const unsigned char A = static_cast<unsigned char>(Text[At]);
        const unsigned char B = static_cast<unsigned char>(Text[At + 1]);
        return static_cast<uint32_t>(Big ? (A << 8 | B) : (B << 8 | A));
    };
    auto Fail = [&](size_t At, const std::string& What) {
        return EGridFileError(FileName + ": byte " + std::to_string(At) +
                                  ": expected UTF-16 text after its byte-order mark, found " +
                                  What + "; save the file as UTF-8",
                              FileName);
    };
    if (Text.size() % 2 != 0) throw Fail(Text.size() - 1, "an odd byte at the end");
    std::string Out;
    Out.reserve(Text.size() / 2);
    for (size_t I = 2; I < Text.size(); I += 2) {
        uint32_t Code = Unit(I);
        if (Code >= 0xD800 && Code < 0xDC00) {
            const uint32_t Low = I + 3 < Text.size() ? Unit(I + 2) : 0;
            if (Low < 0xDC00 || Low >= 0xE000) throw Fail(I, "a lone surrogate");
            Code = 0x10000 + ((Code - 0xD800) << 10) + (Low - 0xDC00);
            I += 2;
        } else if (Code >= 0xDC00 && Code < 0xE000) {
            throw Fail(I, "a lone surrogate");
        }
        if (Code < 0x80) {
            Out += static_cast<char>(Code);
        } else if (Code < 0x800) {
            Out += static_cast<char>(0xC0 | Code >> 6);
            Out += static_cast<char>(0x80 | (Code & 0x3F));
        } else if (Code < 0x10000) {
            Out += static_cast<char>(0xE0 | Code >> 12);
            Out += static_cast<char>(0x80 | ((Code >> 6) & 0x3F));
            Out += static_cast<char>(0x80 | (Code & 0x3F));
        } else {
            Out += static_cast<char>(0xF0 | Code >> 18);
            Out += static_cast<char>(0x80 | ((Code >> 12) & 0x3F));
            Out += static_cast<char>(0x80 | ((Code >> 6) & 0x3F));
            Out += static_cast<char>(0x80 | (Code & 0x3F));
        }
    }
    return Out;
}

// Reads the lines of one text into a grid, reporting faults by line and column.
class TTextGridReader {
public:
    TTextGridReader(std::string_view Text, const std::string& FileName,
                    const TGridTextOptions& Options,
                    const std::function<void(const char*)>& Release = {})
        : FText(Text),
          FFileName(FileName),
          FOptions(Options),
          FRelease(Release),
          FDelimiter(Options.Delimiter) {
        if (FText.substr(0, 3) == "\xEF\xBB\xBF") FText.remove_prefix(3);
        FComma = Options.Decimal == TGridDecimal::Comma   ? 1
                 : Options.Decimal == TGridDecimal::Point ? 0
                                                          : -1;
        FEmptyIsHole = IsMissing("");
    }

    TGridData Read() {
        std::string_view Line;
        if (!NextContentLine(Line))
            throw EGridFileError(FFileName + ": expected a grid of numbers, found an empty file",
                                 FFileName);
        if (FDelimiter == 0) FDelimiter = DetectDelimiter(Line);
        if (FOptions.Delimiter == 0 && FDelimiter == '\t') FDelimiter = TabsOrBlanks();
        DecideDecimal(Line);
        FindTrailingDelimiter(Line);
        TGridHeaders Headers = FOptions.Headers;
        if (Headers == TGridHeaders::Auto) Headers = DetectHeaders(Line);
        FHeaderColumn = Headers == TGridHeaders::Column || Headers == TGridHeaders::Both;
        FHeaderRow = Headers == TGridHeaders::Row || Headers == TGridHeaders::Both;

        if (FHeaderRow) {
            ReadHeaderRow(Line);
            const int HeaderLine = FLineNumber;
            const size_t HeaderEnd = Line.size() + 1;
            if (!NextContentLine(Line))
                throw EGridFileError(Place(HeaderLine, HeaderEnd) +
                                         "expected a line of values after the header row, "
                                         "found the end of the file",
                                     FFileName, HeaderLine, static_cast<int>(HeaderEnd));
        }
        if (FHeaderColumn) {
            const std::string First = FirstCell(Line);
            FYNames = !First.empty() && !IsNumber(First);
        }
        do {
            ReadDataLine(Line);
            if (FGrid.Rows == 1) ReserveFor();
        } while (NextContentLine(Line));
        if (FYNames) FGrid.Y.clear();
        // Auto finds a header row alone only when it starts with a name.
        if (FOptions.Headers == TGridHeaders::Auto && Headers == TGridHeaders::Row)
            TakeIndexColumn();
        CheckDrawable(FGrid, FFileName);
        if (FOptions.Headers == TGridHeaders::Auto && Headers == TGridHeaders::None)
            NoteColumnNumbers();
        return std::move(FGrid);
    }

private:
    // The next line from Pos that is neither blank nor a comment, without its line end.
    bool FindContentLine(size_t& Pos, int& LineNumber, std::string_view& Line) const {
        while (Pos < FText.size()) {
            const char* Start = FText.data() + Pos;
            const void* Newline = std::memchr(Start, '\n', FText.size() - Pos);
            const size_t Length =
                Newline ? static_cast<size_t>(static_cast<const char*>(Newline) - Start)
                        : FText.size() - Pos;
            Line = std::string_view(Start, Length);
            Pos += Length + 1;
            if (LineNumber == INT_MAX)
                throw EGridFileError(
                    FFileName + ": expected at most " + std::to_string(INT_MAX) + " lines",
                    FFileName);
            ++LineNumber;
            if (!Line.empty() && Line.back() == '\r') Line.remove_suffix(1);
            size_t First = 0;
            while (First < Line.size() && IsBlank(Line[First])) ++First;
            if (First < Line.size() && Line[First] != '#') return true;
        }
        return false;
    }

    bool NextContentLine(std::string_view& Line) {
        const bool Found = FindContentLine(FPos, FLineNumber, Line);
        if (FPos >= FNextProgress) {
            // Nothing before the line is read again.
            if (Found && FRelease) FRelease(Line.data());
            if (FOptions.Stop.stop_requested()) throw EGridReadCancelled(FFileName);
            if (FOptions.OnProgress)
                FOptions.OnProgress(static_cast<double>(std::min(FPos, FText.size())) /
                                    static_cast<double>(FText.size()));
            FNextProgress = FPos + std::max(LeastProgressStep, FText.size() / ProgressSteps);
        }
        if (Found && FDelimiter != 0) {
            DecideDecimal(Line);
            if (FTrailing) DropTrailingDelimiter(Line);
        }
        return Found;
    }

    // Tabs, unless one of the next lines mixes blanks into its tab-separated cells, as a file
    // of blanks and tabs whose first line happens to hold tabs alone does.
    char TabsOrBlanks() const {
        constexpr int Looked = 16;
        size_t Pos = FPos;
        int LineNumber = FLineNumber;
        std::string_view Line;
        for (int I = 0; I < Looked && FindContentLine(Pos, LineNumber, Line); ++I)
            if (Line.find(';') == std::string_view::npos &&
                Line.find(',') == std::string_view::npos && DetectDelimiter(Line) == ' ')
                return ' ';
        return '\t';
    }

    // A comma that separates cells is no decimal comma, unless asked for; else the first line
    // with a comma or a point between digits tells.
    void DecideDecimal(std::string_view Line) {
        if (FComma < 0) FComma = FDelimiter == ',' ? 0 : CommaBetweenDigits(Line);
    }

    // Line without its blanks at the end; a tab that separates cells stays.
    std::string_view TrimEnd(std::string_view Line) const {
        while (!Line.empty() && IsBlank(Line.back()) && Line.back() != FDelimiter)
            Line.remove_suffix(1);
        return Line;
    }

    // A delimiter that ends every line of the text adds no column: it is taken off each line.
    // The lines are looked through only when the first one ends so.
    void FindTrailingDelimiter(std::string_view& First) {
        if (FDelimiter == ' ' || TrimEnd(First).empty() || TrimEnd(First).back() != FDelimiter)
            return;
        size_t Pos = FPos;
        int LineNumber = FLineNumber;
        std::string_view Line;
        while (FindContentLine(Pos, LineNumber, Line)) {
            const std::string_view Trimmed = TrimEnd(Line);
            if (Trimmed.back() != FDelimiter) return;
        }
        FTrailing = true;
        DropTrailingDelimiter(First);
    }

    void DropTrailingDelimiter(std::string_view& Line) const {
        Line = TrimEnd(Line);
        Line.remove_suffix(1);
    }

    // A copy, as a quoted cell's view ends with its cutter.
    std::string FirstCell(std::string_view Line) const {
        TLineCells Cells(Line, FDelimiter);
        std::string_view Cell;
        size_t Start;
        if (!Cells.Next(Cell, Start)) return {};
        return std::string(Cell);
    }

    // A number in the file's decimal form; holes are no number here.
    bool IsNumber(std::string_view Cell) const {
        double Value;
        return ParseNumber(Cell, Value) || (FComma > 0 && ParseCommaNumber(Cell, Value));
    }

    bool IsMissing(std::string_view Cell) const {
        return std::find(FOptions.Missing.begin(), FOptions.Missing.end(), Cell) !=
               FOptions.Missing.end();
    }

    bool ParseValue(std::string_view Cell, double& Value) const {
        if (ParseNumber(Cell, Value)) return true;
        if (FComma > 0 && ParseCommaNumber(Cell, Value)) return true;
        if (Cell.empty() ? FEmptyIsHole : IsMissing(Cell)) {
            Value = std::numeric_limits<double>::quiet_NaN();
            return true;
        }
        return false;
    }

    TGridHeaders DetectHeaders(std::string_view Line) {
        TLineCells Cells(Line, FDelimiter);
        std::string_view Corner, Cell;
        size_t Start;
        if (!Cells.Next(Corner, Start) || IsNumber(Corner)) return TGridHeaders::None;
        // The corner names the axes over coordinates, or the column of row names.
        if (Corner.empty() || (Cells.Next(Cell, Start) && IsNumber(Cell)))
            return TGridHeaders::Both;
        // A row of names alone, unless the next line starts with a name too.
        size_t Pos = FPos;
        int LineNumber = FLineNumber;
        std::string_view Next;
        if (FindContentLine(Pos, LineNumber, Next)) {
            if (FTrailing) DropTrailingDelimiter(Next);
            const std::string First = FirstCell(Next);
            double Value;
            if (!ParseValue(First, Value)) return TGridHeaders::Both;
        }
        return TGridHeaders::Row;
    }

    void ReadHeaderRow(std::string_view Line) {
        TLineCells Cells(Line, FDelimiter);
        std::string_view Cell;
        size_t Start;
        if (FHeaderColumn) Cells.Next(Cell, Start);  // the corner names the axes, if anything
        size_t Count = 0;
        bool Names = false;
        while (Cells.Next(Cell, Start)) {
            CheckUnclosed(Cells);
            // Names label the columns by position; they are counted and left out.
            if (Count == 0) {
                Names = !IsNumber(Cell) && !Cell.empty();
                FFirstName = Cell;
            }
            ++Count;
            CheckColumnCount(Count, Start);
            if (!Names) FGrid.X.push_back(Coordinate(Cell, Start, "an X coordinate"));
        }
        if (Count == 0)
            throw EGridFileError(Place(FLineNumber, Line.size() + 1) +
                                     "expected the X coordinates of the columns after the corner "
                                     "cell, found the end of the line",
                                 FFileName, FLineNumber, static_cast<int>(Line.size() + 1));
        FGrid.Columns = static_cast<int>(Count);
    }

    void ReadDataLine(std::string_view Line) {
        if (FGrid.Rows == INT_MAX)
            throw EGridFileError(
                Place(FLineNumber, 1) + "expected at most " + std::to_string(INT_MAX) + " rows",
                FFileName, FLineNumber, 1);
        TLineCells Cells(Line, FDelimiter);
        std::string_view Cell;
        size_t Start = 0;
        if (FHeaderColumn) {
            Cells.Next(Cell, Start);
            CheckUnclosed(Cells);
            FGrid.Y.push_back(FYNames ? 0.0 : Coordinate(Cell, Start, "a Y coordinate"));
        }
        size_t Count = 0;
        while (Cells.Next(Cell, Start)) {
            ++Count;
            if (FGrid.Columns > 0 && Count > static_cast<size_t>(FGrid.Columns))
                throw RaggedLine(Line, Count, Start);
            CheckColumnCount(Count, Start);
            CheckUnclosed(Cells);
            double Value;
            if (!ParseValue(Cell, Value)) throw NotANumber(Cell, Start, Count == 1);
            FGrid.Values.push_back(Value);
        }
        if (FGrid.Columns == 0) {
            if (Count == 0)
                throw EGridFileError(Place(FLineNumber, Line.size() + 1) +
                                         "expected values after the Y coordinate, found the end "
                                         "of the line",
                                     FFileName, FLineNumber, static_cast<int>(Line.size() + 1));
            FGrid.Columns = static_cast<int>(Count);
        } else if (Count < static_cast<size_t>(FGrid.Columns)) {
            throw RaggedLine(Line, Count, Line.size());
        }
        ++FGrid.Rows;
    }

    void CheckUnclosed(const TLineCells& Cells) const {
        const size_t Open = Cells.Unclosed();
        if (Open == std::string_view::npos) return;
        throw EGridFileError(Place(FLineNumber, Open + 1) +
                                 "expected the closing quote of the cell on its line, found the "
                                 "end of the line: a quoted cell that holds a line break is not "
                                 "read",
                             FFileName, FLineNumber, static_cast<int>(Open + 1));
    }

    // First is true for the first cell of its line.
    EGridFileError NotANumber(std::string_view Cell, size_t Start, bool First) const {
        std::string What = "expected a number, found " +
                           (Cell.empty() ? std::string("an empty cell") : Quoted(Cell));
        double Value;
        // Say which option would read the cell.
        if (Cell.empty())
            What += "; a --missing list with \"\" reads it as a hole";
        else if (FComma == 0 && ParseCommaNumber(Cell, Value))
            What += "; --decimal comma reads it as " + std::string(Cell.substr(0, Cell.find(','))) +
                    "." + std::string(Cell.substr(Cell.find(',') + 1));
        // Auto found a number first, so a header row is unlikely unless headers were given.
        else if (FGrid.Rows == 0 && !FHeaderRow && FOptions.Headers != TGridHeaders::Auto)
            What += FHeaderColumn ? "; --headers both reads the first line as a header"
                                  : "; --headers row reads the first line as a header";
        else if (First && !FHeaderColumn)
            What += FHeaderRow ? "; --headers both reads the first cell of each line as a header"
                               : "; --headers column reads the first cell of each line as a header";
        return EGridFileError(Place(FLineNumber, Start + 1) + What, FFileName, FLineNumber,
                              static_cast<int>(Start + 1));
    }

    double Coordinate(std::string_view Cell, size_t Start, const char* What) const {
        double Value;
        const bool Read = ParseNumber(Cell, Value) || (FComma > 0 && ParseCommaNumber(Cell, Value));
        if (!Read || std::isnan(Value))
            throw EGridFileError(Place(FLineNumber, Start + 1) + "expected a number for " + What +
                                     ", found " + (Cell.empty() ? "an empty cell" : Quoted(Cell)),
                                 FFileName, FLineNumber, static_cast<int>(Start + 1));
        return Value;
    }

    void CheckColumnCount(size_t Count, size_t Start) const {
        if (Count > static_cast<size_t>(INT_MAX))
            throw EGridFileError(Place(FLineNumber, Start + 1) + "expected at most " +
                                     std::to_string(INT_MAX) + " columns",
                                 FFileName, FLineNumber, static_cast<int>(Start + 1));
    }

    EGridFileError RaggedLine(std::string_view Line, size_t Count, size_t Start) const {
        std::string Found =
            Count > static_cast<size_t>(FGrid.Columns) ? "more" : "only " + std::to_string(Count);
        const int Column = static_cast<int>(std::min(Start, Line.size()) + 1);
        return EGridFileError(Place(FLineNumber, static_cast<size_t>(Column)) + "expected " +
                                  std::to_string(FGrid.Columns) + " values as in the lines " +
                                  "before, found " + Found,
                              FFileName, FLineNumber, Column);
    }

    // A first row of 0, 1, 2 ... or 1, 2, 3 ..., as pandas writes column names without an
    // index, over rows that do not all step by one as it does, is likely a header; it is read
    // as data, and said. A grid of such rows, as 1,2 over 3,4, is a plane and says nothing.
    void NoteColumnNumbers() const {
        if (!FOptions.OnNote) return;
        auto StepsByOne = [&](int Row) {
            for (int C = 2; C <= FGrid.Columns; ++C)
                if (FGrid.At(C, Row) != FGrid.At(C - 1, Row) + 1) return false;
            return true;
        };
        const double From = FGrid.At(1, 1);
        if ((From != 0 && From != 1) || !StepsByOne(1)) return;
        int Row = 2;
        while (Row <= FGrid.Rows && StepsByOne(Row)) ++Row;
        if (Row > FGrid.Rows) return;
        FOptions.OnNote(FFileName + ":" + std::to_string(FFirstDataLine) +
                        ": the first row holds the column numbers " + std::to_string(int(From)) +
                        " to " + std::to_string(int(From) + FGrid.Columns - 1) +
                        " and is read as data; --headers row reads it as X coordinates");
    }

    // Under a row of names, a first column of 0, 1, 2 ... down every row is the index pandas'
    // to_csv writes under its name; it becomes the Y coordinates, and that is said.
    void TakeIndexColumn() {
        const int Columns = FGrid.Columns;
        if (Columns < 3 || FGrid.Rows < 2) return;
        for (int R = 1; R <= FGrid.Rows; ++R)
            if (FGrid.At(1, R) != R - 1) return;
        size_t To = 0;
        for (size_t From = 0; From < FGrid.Values.size(); ++From)
            if (From % static_cast<size_t>(Columns) != 0) FGrid.Values[To++] = FGrid.Values[From];
        FGrid.Values.resize(To);
        FGrid.Columns = Columns - 1;
        FGrid.Y.resize(static_cast<size_t>(FGrid.Rows));
        for (int R = 0; R < FGrid.Rows; ++R) FGrid.Y[static_cast<size_t>(R)] = R;
        if (FOptions.OnNote)
            FOptions.OnNote(FFileName + ":" + std::to_string(FFirstDataLine) +
                            ": the first column, " + Quoted(FFirstName) +
                            ", holds the row numbers 0 to " + std::to_string(FGrid.Rows - 1) +
                            " and is read as Y coordinates; --headers row reads it as data");
    }

    // Room for a row on each line of the text, so that the heights are never moved: a grid
    // that grew would hold its old and new store at once. Only the rows read take memory.
    void ReserveFor() {
        FFirstDataLine = FLineNumber;
        size_t Lines = 2;  // this one, and a last one without a line end
        for (size_t Pos = FPos; Pos < FText.size(); ++Lines) {
            const void* Newline = std::memchr(FText.data() + Pos, '\n', FText.size() - Pos);
            if (!Newline) break;
            Pos = static_cast<size_t>(static_cast<const char*>(Newline) - FText.data()) + 1;
        }
        const size_t Cells = Lines * static_cast<size_t>(FGrid.Columns);
        FGrid.Values.reserve(std::min(Cells, FText.size() + 1));
        if (FHeaderColumn) FGrid.Y.reserve(std::min(Lines, FText.size() + 1));
    }

    std::string Place(int Line, size_t Column) const {
        return FFileName + ":" + std::to_string(Line) + ":" + std::to_string(Column) + ": ";
    }

    std::string_view FText;
    const std::string& FFileName;
    const TGridTextOptions& FOptions;
    const std::function<void(const char*)>& FRelease;
    char FDelimiter;
    int FComma;  // 1 for a decimal comma, 0 for a point, -1 while no line has told
    bool FEmptyIsHole;
    bool FTrailing = false;
    bool FHeaderColumn = false;
    bool FHeaderRow = false;
    bool FYNames = false;
    std::string FFirstName;  // the header row's first cell

    size_t FPos = 0;
    size_t FNextProgress = LeastProgressStep;
    int FLineNumber = 0;
    int FFirstDataLine = 0;
    TGridData FGrid;
};

}  // namespace

TGridData ReadGridText(std::string_view Text, const std::string& FileName,
                       const TGridTextOptions& Options) {
    if (Text.substr(0, 4) == std::string_view("\xFF\xFE\0\0", 4) ||
        Text.substr(0, 4) == std::string_view("\0\0\xFE\xFF", 4))
        throw EGridFileError(
            FileName +
                ": byte 0: found the byte-order mark of UTF-32, which is not read; save "
                "the file as UTF-8",
            FileName);
    if (Text.substr(0, 2) == "\xFF\xFE" || Text.substr(0, 2) == "\xFE\xFF") {
        const std::string Utf8 = Utf16ToUtf8(Text, Text[0] == '\xFE', FileName);
        return TTextGridReader(Utf8, FileName, Options).Read();
    }
    return TTextGridReader(Text, FileName, Options).Read();
}

TGridData ReadGridTextReleasing(std::string_view Text, const std::string& FileName,
                                const TGridTextOptions& Options,
                                const std::function<void(const char* Before)>& Release) {
    // A text of another encoding is read from its UTF-8 copy.
    if (Text.substr(0, 2) == "\xFF\xFE" || Text.substr(0, 2) == "\xFE\xFF")
        return ReadGridText(Text, FileName, Options);
    return TTextGridReader(Text, FileName, Options, Release).Read();
}

}  // namespace qtz
