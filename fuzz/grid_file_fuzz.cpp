// The grid readers on any bytes, as text with each choice of headers, delimiter, decimal
// separator and list of holes, as .npy, as .npz, and as a stream held to a bound: either a grid
// whose parts agree in size, or an error that names the file; never a crash, an overflow, a
// read outside the input or past the bound.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>

#include "fuzz/FuzzSupport.h"
#include "qtz/io/QTZ_GridFile.h"

using namespace qtz;

namespace {

void CheckGrid(const TGridData& Grid) {
    Require(Grid.Columns >= 2 && Grid.Rows >= 2, "a grid has at least 2 x 2 values");
    Require(std::any_of(Grid.Values.begin(), Grid.Values.end(),
                        [](double V) { return std::isfinite(V); }),
            "a grid has a finite value");
    Require(
        Grid.Values.size() == static_cast<size_t>(Grid.Columns) * static_cast<size_t>(Grid.Rows),
        "the values fill the grid");
    Require(Grid.X.empty() || Grid.X.size() == static_cast<size_t>(Grid.Columns),
            "one X coordinate per column");
    Require(Grid.Y.empty() || Grid.Y.size() == static_cast<size_t>(Grid.Rows),
            "one Y coordinate per row");
    for (double X : Grid.X) Require(!std::isnan(X), "coordinates are numbers");
    for (double Y : Grid.Y) Require(!std::isnan(Y), "coordinates are numbers");
}

// Whether Read gave a grid.
template <typename TRead>
bool Try(TRead Read, const std::string& Name) {
    try {
        CheckGrid(Read());
        return true;
    } catch (const EGridFileError& E) {
        Require(E.Message().rfind(Name, 0) == 0, "the message starts with the file's name");
        Require(E.FileName() == Name, "the error keeps the file's name");
        Require(E.Line() >= 0 && E.Column() >= 0 && (E.Line() > 0) == (E.Column() > 0),
                "a place has both a line and a column, or neither");
        return false;
    }
}

// A note starts with the name of the file it is on.
std::function<void(const std::string&)> NoteOn(const std::string& Name) {
    return [Name](const std::string& Note) {
        Require(Note.rfind(Name + ":", 0) == 0, "a note starts with the file's name");
    };
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
    FuzzedDataProvider In(Data, Size);
    constexpr TGridHeaders Headers[] = {TGridHeaders::Auto, TGridHeaders::None, TGridHeaders::Row,
                                        TGridHeaders::Column, TGridHeaders::Both};
    constexpr char Delimiters[] = {0, ',', ';', '\t', ' '};
    TGridTextOptions Options;
    Options.Headers = Pick(In, Headers);
    Options.Delimiter = Pick(In, Delimiters);
    constexpr TGridDecimal Decimals[] = {TGridDecimal::Auto, TGridDecimal::Comma,
                                         TGridDecimal::Point};
    Options.Decimal = Pick(In, Decimals);
    if (In.ConsumeBool()) Options.Missing = {"?", In.ConsumeRandomLengthString(4)};
    Options.OnNote = NoteOn("f.csv");
    const std::string ArrayName = In.ConsumeBool() ? In.ConsumeRandomLengthString(8) : "";
    const std::uint64_t Bound = In.ConsumeIntegralInRange<std::uint64_t>(1, 1 << 16);
    const std::string Bytes = In.ConsumeRemainingBytesAsString();
    Try([&] { return ReadGridText(Bytes, "f.csv", Options); }, "f.csv");
    // As an .npy file, and with the magic in front so that the header parser is reached.
    Try([&] { return ReadGridNpy(Bytes, "f.npy"); }, "f.npy");
    const std::string Npy = "\x93NUMPY" + Bytes;
    Try([&] { return ReadGridNpy(Npy, "g.npy"); }, "g.npy");
    // As an .npz archive; the seeds are archives that numpy wrote.
    Try([&] { return ReadGridNpz(Bytes, "f.npz", ArrayName); }, "f.npz");
    // As standard input held to a bound, which chooses the reader by the bytes as a file's
    // read does, and holds an archive's inflated array to the bound too.
    TGridTextOptions Streamed = Options;
    Streamed.ArrayName = ArrayName;
    Streamed.OnNote = NoteOn("s.csv");
    std::istringstream Stream(Bytes);
    const bool Read =
        Try([&] { return ReadGridStream(Stream, "s.csv", Streamed, Bound); }, "s.csv");
    Require(!Read || Bytes.size() <= Bound, "an input past the bound is refused");
    const std::optional<std::uint64_t> Parsed = ParseByteSize(ArrayName);
    Require(!Parsed || *Parsed > 0, "a size parsed is at least a byte");
    return 0;
}
