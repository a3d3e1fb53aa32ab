/// @file
/// Readers of height grids from data files: delimited or whitespace-separated text (CSV, TSV,
/// semicolons, blanks) with optional coordinate headers, NumPy `.npy` arrays and `.npz`
/// archives of them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <istream>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

#include "qtz/base/QTZ_qtzbase.h"

namespace qtz {

class TMatrix;

/// Raised for a data file that cannot be read as a grid. The message is one line that names
/// the file, the place and what was expected, for example
/// `data.csv:3:7: expected a number, found "abc"` (line and column from 1) or
/// `grid.npy: byte 8: expected a header of 118 bytes, the file ends after 40`.
class EGridFileError : public EQTZError {
public:
    /// Makes the exception with its message and the place it names; Line and Column are 0
    /// when the place is a byte offset or the whole file.
    EGridFileError(std::string Message, std::string FileName, int Line = 0, int Column = 0)
        : EQTZError(std::move(Message)),
          FFileName(std::move(FileName)),
          FLine(Line),
          FColumn(Column) {}
    /// The name of the file as the reader was given it; "standard input" for "-".
    const std::string& FileName() const { return FFileName; }
    /// The line of the fault, from 1; 0 when the message names a byte offset or nothing.
    int Line() const { return FLine; }
    /// The column of the fault in characters from 1; 0 when Line is 0.
    int Column() const { return FColumn; }

private:
    std::string FFileName;
    int FLine;
    int FColumn;
};

/// Raised when a read was asked to stop through TGridTextOptions::Stop before it ended. The
/// message names the file: `data.csv: reading cancelled`.
class EGridReadCancelled : public EGridFileError {
public:
    /// Makes the exception for the file FileName.
    explicit EGridReadCancelled(const std::string& FileName)
        : EGridFileError(FileName + ": reading cancelled", FileName) {}
};

/// A grid of heights as read from a file: Rows x Columns values in file order, the first
/// line (or the first index of an array) being row 1. Holes are NaN.
struct TGridData {
    int Columns = 0;  ///< Number of columns (X indices), 2 or more after a successful read.
    int Rows = 0;     ///< Number of rows (Y indices), 2 or more after a successful read.
    /// The heights row after row: the value of column C and row R (both from 1) is at
    /// (R - 1) * Columns + (C - 1).
    std::vector<double> Values;
    /// The X coordinate of each column from a header row; empty when the file has none or
    /// its header row names the columns.
    std::vector<double> X;
    /// The Y coordinate of each row from a header column; empty when the file has none or
    /// its header column names the rows.
    std::vector<double> Y;

    /// The height at column C and row R, both from 1; they are not checked.
    double At(int C, int R) const {
        return Values[static_cast<size_t>(R - 1) * static_cast<size_t>(Columns) +
                      static_cast<size_t>(C - 1)];
    }
};

/// Which coordinate headers a text grid has.
enum class TGridHeaders {
    /// None when the first cell of the first line is a number. Else a header row, and a
    /// header column as well when that cell is empty (R's `write.csv`, pandas' `to_csv` with
    /// an index), when the row's other cells are coordinates (a corner such as `y\x`), or when
    /// the first cell of the next line is not a number.
    Auto,
    None,  ///< Every line is data.
    /// The first line gives the X coordinates of the columns, or names them when its first
    /// X cell is not a number: then the names are left out and the columns are at 1, 2, ...
    Row,
    /// The first cell of each line gives the Y coordinate of its row, or names it when the
    /// first data line's is not a number: then the rows are at 1, 2, ...
    Column,
    Both  ///< Both; the first cell of the first line is ignored.
};

/// Which character separates the whole from the fraction in a text grid's numbers.
enum class TGridDecimal {
    /// A point, unless the separator is not a comma and the first line with a comma or a
    /// point between two digits has a comma there (`5,5;6,25`).
    Auto,
    Comma,  ///< A comma, as spreadsheets in many languages write; a point is read as well.
    Point   ///< A point only, as the C locale writes.
};

/// How a grid file is read.
struct TGridTextOptions {
    TGridHeaders Headers = TGridHeaders::Auto;  ///< Which headers the text has.
    /// The separator between cells; 0 detects it from the first line that is not blank or a
    /// comment: a semicolon, else a comma, else a tab when no cell between tabs holds a
    /// space, on that line and the 16 lines of tabs after it, else runs of blanks. Separators
    /// inside quotes do not count. ' ' means runs of spaces and tabs.
    char Delimiter = 0;
    /// The cells that are holes (NaN) besides `nan` in any case, as the option `--missing`
    /// gives them; each is matched whole after quotes and blanks are taken off. Setting the
    /// list replaces the default; without "" an empty cell is an error.
    std::vector<std::string> Missing = {"", "NaN", "nan", "NA", "N/A", "null", "NULL", "-"};
    /// The decimal separator of the numbers, as the option `--decimal` gives it.
    TGridDecimal Decimal = TGridDecimal::Auto;
    /// The array of an `.npz` file to read, as the option `--array` gives it; empty reads the
    /// only array the file holds.
    std::string ArrayName;
    /// Called with a note on how the file was read that the user may want to know, such as a
    /// first row that looks like column numbers read as data; one line without a line end,
    /// starting with the file's name. May be empty.
    std::function<void(const std::string& Note)> OnNote;
    /// Called now and then with the share of the text read so far, 0..1; may be empty.
    std::function<void(double Fraction)> OnProgress;
    /// Asked to stop, the read ends at its next progress step, and while reading a file at
    /// its next piece, with EGridReadCancelled; another thread may ask.
    std::stop_token Stop;
};

/// A span of coordinates or heights from Low to High.
struct TGridRange {
    double Low = 0;   ///< The start of the span.
    double High = 0;  ///< The end of the span.
};

/// The X span of the grid: its header row's first and last coordinate, else 1..Columns.
TGridRange ColumnRange(const TGridData& Grid);
/// The Y span of the grid: its header column's first and last coordinate, else 1..Rows.
TGridRange RowRange(const TGridData& Grid);
/// The span of the grid's finite heights, or -1..1 when it has none; a flat grid gets a span
/// around its height, so that it sits halfway up the plot's cube.
TGridRange HeightRange(const TGridData& Grid);

/// Reads a grid from Text, a table of numbers one row per line. Cells are numbers in the C
/// locale's form (`1.5`, `-2e3`, `+4`, `nan`, `inf`), or with a decimal comma as
/// Options.Decimal says, with optional blanks around them. A cell in double quotes is one
/// cell whatever it holds, `""` inside being a quote, as RFC 4180 has it (`1,"2,5",3` is
/// three cells). The cells of Options.Missing (by default empty, `NaN`, `nan`, `NA`, `N/A`,
/// `null`, `NULL` and a lone `-`) are holes. In a blank-separated text a run of blanks and
/// tabs is one separator; a delimiter that ends every line adds no column. Headers are read
/// as Options.Headers says; a first row of 0, 1, 2 ... or 1, 2, 3 ... over rows that are not
/// is read as data, with a note to Options.OnNote that `--headers row` reads it as X
/// coordinates. Blank lines and lines starting with `#` are skipped, whatever bytes they
/// hold; CR LF line ends, UTF-8 with or without a byte-order mark and UTF-16 with one are
/// accepted. FileName only names the text in messages, which quote the text at fault with
/// bytes that do not print escaped, and name the option that would read the file where one
/// would.
/// @throws qtz::EGridFileError for an empty text, a header without data, a cell that is not a
/// number, a line with another number of cells than the first data line, more rows or
/// columns than an int counts, or a grid that draws nothing: fewer than 2 columns or 2 rows,
/// or no finite value (the message gives the size found); qtz::EGridReadCancelled when
/// Options.Stop asks it to stop.
TGridData ReadGridText(std::string_view Text, const std::string& FileName,
                       const TGridTextOptions& Options = {});

/// Reads a grid from Bytes, the whole of a NumPy `.npy` file of format version 1, 2 or 3: a
/// 2-D array (rows, columns) of any real dtype numpy writes (int8 to int64, uint8 to uint64,
/// bool as 0 and 1, float16, float32, float64) in either byte order, C or Fortran order. float16 is
/// decoded exactly; integers beyond 2^53 round to the nearest double. FileName only names the bytes
/// in messages.
/// @throws qtz::EGridFileError for a bad magic, an unreadable header, a dtype that is not real
/// (complex, structured, object, strings, dates; the message names it), a shape that is not
/// 2-D (a 1-D array draws nothing), fewer than 2 rows or 2 columns, data shorter than the
/// shape needs, or no finite value.
TGridData ReadGridNpy(std::string_view Bytes, const std::string& FileName);

/// Reads a grid from Bytes, the whole of a NumPy `.npz` file: a zip archive, stored or
/// deflated, of `.npy` members as numpy's `savez` and `savez_compressed` write it. The array
/// read is the only one, or the one ArrayName names: the member's name without `.npy`, as
/// numpy's `load` names it, or with it. The member is inflated in memory, up to
/// DefaultGridMaxInput() bytes, and read as ReadGridNpy reads; nothing is written to disk.
/// FileName only names the bytes in messages.
/// @throws qtz::EGridFileError for bytes that are no zip archive, an archive without a `.npy`
/// member, more than one array and no ArrayName, or an ArrayName it does not hold (the
/// messages list the arrays), a member that does not inflate, fails its CRC or inflates past
/// the bound, and as ReadGridNpy for the member, the message then naming the archive and the
/// array.
TGridData ReadGridNpz(std::string_view Bytes, const std::string& FileName,
                      const std::string& ArrayName = {});

/// Reads the file FileName, or standard input for "-" (named "standard input" in messages),
/// whole, and then as ReadGridNpy when its name ends in `.npy` or its bytes start with the
/// `.npy` magic, as ReadGridNpz with Options.ArrayName when its name ends in `.npz` or its
/// bytes start as a zip archive does, else as ReadGridText. Options.OnProgress, when set, follows
/// the whole read of a file of known size, rising to 1: first reading its bytes (all of it for an
/// `.npy` or
/// `.npz`, a quarter for a text), then the parse of a text.
/// @throws qtz::EGridFileError when the file cannot be opened or read, and as the readers;
/// qtz::EGridReadCancelled when Options.Stop asks it to stop.
TGridData ReadGridFile(const std::string& FileName, const TGridTextOptions& Options = {});

/// Reads Stream to its end and then as ReadGridFile does; FileName names it in messages.
/// @throws qtz::EGridFileError as ReadGridFile.
TGridData ReadGridStream(std::istream& Stream, const std::string& FileName,
                         const TGridTextOptions& Options = {});

/// The largest input the readers take unless told otherwise: a quarter of the physical memory,
/// at most 4 GiB, so that a device or an endless pipe given as a file fails cleanly.
std::uint64_t DefaultGridMaxInput();

/// The size Bytes as the readers' messages and the programs' help write it: in the largest of
/// TiB, GiB, MiB and KiB that holds it whole ("4 GiB", "1536 KiB"), else in bytes ("1000
/// bytes").
std::string ByteSizeText(std::uint64_t Bytes);

/// Parses a size as the option `--max-input` takes it: a whole number of bytes, or of KiB, MiB,
/// GiB or TiB with the suffix K, M, G or T, in either case and with an optional "iB" or "B"
/// after it ("4G", "512MiB", "100000"); 0 and anything else give nothing.
std::optional<std::uint64_t> ParseByteSize(std::string_view Text);

/// Reads as ReadGridFile(FileName, Options), taking at most MaxInput bytes: a larger file is
/// refused before it is read, and a device or a pipe is read until the bound and then refused;
/// the bound holds as well for the array an `.npz` inflates. The overloads without MaxInput
/// read with DefaultGridMaxInput(). Standard input when it is closed is said to be so.
/// @throws qtz::EGridFileError as ReadGridFile, and for an input larger than MaxInput: the
/// message names the bound and the option `--max-input` that sets it, for example
/// `/dev/zero: expected at most 4 GiB of input, found more; --max-input SIZE reads more`.
TGridData ReadGridFile(const std::string& FileName, const TGridTextOptions& Options,
                       std::uint64_t MaxInput);

/// Reads Stream as ReadGridStream(Stream, FileName, Options), taking at most MaxInput bytes.
/// @throws qtz::EGridFileError as ReadGridFile(FileName, Options, MaxInput).
TGridData ReadGridStream(std::istream& Stream, const std::string& FileName,
                         const TGridTextOptions& Options, std::uint64_t MaxInput);

/// Gives Matrix the grid's size and heights: column C and row R of the grid become
/// Matrix.Element(C, R). OnChange fires once, when every height is in place. A grid without
/// columns or rows, as a TGridData not yet read, leaves the matrix as it is and fires nothing.
/// @throws qtz::EQTZMatrixError when the matrix cannot allocate its store, or when Values
/// does not hold Columns x Rows heights; the matrix is then unchanged and OnChange does not
/// fire.
void FillMatrix(const TGridData& Grid, TMatrix& Matrix);

}  // namespace qtz
