// Text grids: one row per line, cells split by one delimiter or by runs of blanks.
#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstring>
#include <limits>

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

// One line of the text with its number, for cutting into cells and for messages.
class TLineCells {
public:
    TLineCells(std::string_view Line, char Delimiter) : FLine(Line), FDelimiter(Delimiter) {}

    // The next cell, trimmed of blanks and of one pair of double quotes; false after the last.
    // Start is the cell's offset in the line, for messages.
    bool Next(std::string_view& Cell, size_t& Start) {
        if (FDelimiter == ' ') {
            while (FPos < FLine.size() && IsBlank(FLine[FPos])) ++FPos;
            if (FPos >= FLine.size()) return false;
            Start = FPos;
            while (FPos < FLine.size() && !IsBlank(FLine[FPos])) ++FPos;
            Cell = Unquote(FLine.substr(Start, FPos - Start), Start);
            return true;
        }
        if (FDone) return false;
        size_t End = FLine.find(FDelimiter, FPos);
        if (End == std::string_view::npos) {
            End = FLine.size();
            FDone = true;
        }
        Start = FPos;
        std::string_view Raw = FLine.substr(FPos, End - FPos);
        FPos = End + 1;
        while (!Raw.empty() && IsBlank(Raw.front())) {
            Raw.remove_prefix(1);
            ++Start;
        }
        while (!Raw.empty() && IsBlank(Raw.back())) Raw.remove_suffix(1);
        Cell = Unquote(Raw, Start);
        return true;
    }

private:
    static std::string_view Unquote(std::string_view Cell, size_t& Start) {
        if (Cell.size() >= 2 && Cell.front() == '"' && Cell.back() == '"') {
            ++Start;
            return Cell.substr(1, Cell.size() - 2);
        }
        return Cell;
    }

    std::string_view FLine;
    char FDelimiter;
    size_t FPos = 0;
    bool FDone = false;
};

// Parses Cell as a whole number in the C locale's form; an empty cell is a hole.
bool ParseCell(std::string_view Cell, double& Value) {
    if (Cell.empty()) {
        Value = std::numeric_limits<double>::quiet_NaN();
        return true;
    }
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

// A semicolon, else a comma, else a tab when no cell between tabs holds a blank (so a line of
// blanks and tabs mixed is taken as blank-separated), else runs of blanks.
char DetectDelimiter(std::string_view Line) {
    for (char Candidate : {';', ','})
        if (Line.find(Candidate) != std::string_view::npos) return Candidate;
    if (Line.find('\t') == std::string_view::npos) return ' ';
    TLineCells Cells(Line, '\t');
    std::string_view Cell;
    size_t Start;
    while (Cells.Next(Cell, Start))
        if (Cell.find(' ') != std::string_view::npos) return ' ';
    return '\t';
}

std::string Quoted(std::string_view Cell) {
    constexpr size_t Shown = 40;
    if (Cell.size() > Shown) return "\"" + std::string(Cell.substr(0, Shown)) + "...\"";
    return "\"" + std::string(Cell) + "\"";
}

// Reads the lines of one text into a grid, reporting faults by line and column.
class TTextGridReader {
public:
    TTextGridReader(std::string_view Text, const std::string& FileName,
                    const TGridTextOptions& Options)
        : FText(Text), FFileName(FileName), FOptions(Options), FDelimiter(Options.Delimiter) {
        if (FText.substr(0, 3) == "\xEF\xBB\xBF") FText.remove_prefix(3);
    }

    TGridData Read() {
        std::string_view Line;
        if (!NextContentLine(Line))
            throw EGridFileError(FFileName + ": expected a grid of numbers, found an empty file",
                                 FFileName);
        if (FDelimiter == 0) FDelimiter = DetectDelimiter(Line);
        TGridHeaders Headers = FOptions.Headers;
        if (Headers == TGridHeaders::Auto) Headers = DetectHeaders(Line);
        FHeaderColumn = Headers == TGridHeaders::Column || Headers == TGridHeaders::Both;
        const bool HeaderRow = Headers == TGridHeaders::Row || Headers == TGridHeaders::Both;

        if (HeaderRow) {
            ReadHeaderRow(Line);
            const int HeaderLine = FLineNumber;
            const size_t HeaderEnd = Line.size() + 1;
            if (!NextContentLine(Line))
                throw EGridFileError(Place(HeaderLine, HeaderEnd) +
                                         "expected a line of values after the header row, "
                                         "found the end of the file",
                                     FFileName, HeaderLine, static_cast<int>(HeaderEnd));
        }
        do {
            ReadDataLine(Line);
            if (FGrid.Rows == 1) ReserveFor(Line);
        } while (NextContentLine(Line));
        CheckDrawable(FGrid, FFileName);
        return std::move(FGrid);
    }

private:
    // The next line that is neither blank nor a comment, without its line end.
    bool NextContentLine(std::string_view& Line) {
        while (FPos < FText.size()) {
            const char* Start = FText.data() + FPos;
            const void* Newline = std::memchr(Start, '\n', FText.size() - FPos);
            const size_t Length =
                Newline ? static_cast<size_t>(static_cast<const char*>(Newline) - Start)
                        : FText.size() - FPos;
            Line = std::string_view(Start, Length);
            FPos += Length + 1;
            if (FLineNumber == INT_MAX)
                throw EGridFileError(
                    FFileName + ": expected at most " + std::to_string(INT_MAX) + " lines",
                    FFileName);
            ++FLineNumber;
            if (FPos >= FNextProgress) {
                if (FOptions.Stop.stop_requested()) throw EGridReadCancelled(FFileName);
                if (FOptions.OnProgress)
                    FOptions.OnProgress(static_cast<double>(std::min(FPos, FText.size())) /
                                        static_cast<double>(FText.size()));
                FNextProgress = FPos + std::max(LeastProgressStep, FText.size() / ProgressSteps);
            }
            if (!Line.empty() && Line.back() == '\r') Line.remove_suffix(1);
            size_t First = 0;
            while (First < Line.size() && IsBlank(Line[First])) ++First;
            if (First < Line.size() && Line[First] != '#') return true;
        }
        return false;
    }

    TGridHeaders DetectHeaders(std::string_view Line) const {
        TLineCells Cells(Line, FDelimiter);
        std::string_view Cell;
        size_t Start;
        double Value;
        if (Cells.Next(Cell, Start) && !Cell.empty() && ParseCell(Cell, Value))
            return TGridHeaders::None;
        return TGridHeaders::Both;
    }

    void ReadHeaderRow(std::string_view Line) {
        TLineCells Cells(Line, FDelimiter);
        std::string_view Cell;
        size_t Start;
        if (FHeaderColumn) Cells.Next(Cell, Start);  // the corner names the axes, if anything
        while (Cells.Next(Cell, Start)) {
            FGrid.X.push_back(Coordinate(Cell, Start, "an X coordinate"));
            CheckColumnCount(FGrid.X.size(), Start);
        }
        if (FGrid.X.empty())
            throw EGridFileError(Place(FLineNumber, Line.size() + 1) +
                                     "expected the X coordinates of the columns after the corner "
                                     "cell, found the end of the line",
                                 FFileName, FLineNumber, static_cast<int>(Line.size() + 1));
        FGrid.Columns = static_cast<int>(FGrid.X.size());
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
            FGrid.Y.push_back(Coordinate(Cell, Start, "a Y coordinate"));
        }
        size_t Count = 0;
        while (Cells.Next(Cell, Start)) {
            ++Count;
            if (FGrid.Columns > 0 && Count > static_cast<size_t>(FGrid.Columns))
                throw RaggedLine(Line, Count, Start);
            CheckColumnCount(Count, Start);
            double Value;
            if (!ParseCell(Cell, Value))
                throw EGridFileError(
                    Place(FLineNumber, Start + 1) + "expected a number, found " + Quoted(Cell),
                    FFileName, FLineNumber, static_cast<int>(Start + 1));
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

    double Coordinate(std::string_view Cell, size_t Start, const char* What) const {
        double Value;
        if (Cell.empty() || !ParseCell(Cell, Value) || std::isnan(Value))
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

    // Room for as many rows as the text holds lines like the first one.
    void ReserveFor(std::string_view FirstLine) {
        const size_t Lines = FText.size() / (FirstLine.size() + 1) + 1;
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
    char FDelimiter;
    bool FHeaderColumn = false;
    size_t FPos = 0;
    size_t FNextProgress = LeastProgressStep;
    int FLineNumber = 0;
    TGridData FGrid;
};

}  // namespace

TGridData ReadGridText(std::string_view Text, const std::string& FileName,
                       const TGridTextOptions& Options) {
    return TTextGridReader(Text, FileName, Options).Read();
}

}  // namespace qtz
