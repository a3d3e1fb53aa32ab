// How the programs read data files: the names of the reading options' choices and the rules.
#include "qtz/programs/QTZ_ReadOptions.h"

namespace qtz {

const std::vector<std::pair<std::string, TGridHeaders>>& HeaderChoices() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. A vector of pairs keeps the choices in the order written here, which a map would not.
    static const std::vector<std::pair<std::string, TGridHeaders>> Choices = {
        {"auto", TGridHeaders::Auto},
        {"none", TGridHeaders::None},
        {"row", TGridHeaders::Row},
        {"column", TGridHeaders::Column},
        {"both", TGridHeaders::Both}};
    return Choices;
}

const std::vector<std::pair<std::string, char>>& DelimiterChoices() {
    // The null character stands for "auto", so it cannot also be a delimiter the user picks.
    static const std::vector<std::pair<std::string, char>> Choices = {
        {"auto", char{0}}, {"comma", ','}, {"semicolon", ';'}, {"tab", '\t'}, {"blank", ' '}};
    return Choices;
}

const std::vector<std::pair<std::string, TGridDecimal>>& DecimalChoices() {
    static const std::vector<std::pair<std::string, TGridDecimal>> Choices = {
        {"auto", TGridDecimal::Auto},
        {"comma", TGridDecimal::Comma},
        {"point", TGridDecimal::Point}};
    return Choices;
}

// Splits at each comma and keeps blanks as they are, so a blank after a comma becomes part of the
// next word. The text NA,"",- gives three words: NA, the empty one and -. The result is never
// empty: an empty text gives one empty word.
std::vector<std::string> ParseMissingWords(std::string_view Words) {
    std::vector<std::string> Missing;
    for (;;) {
        const size_t Comma = Words.find(',');
        // Without a further comma, Comma is npos and substr takes all that is left.
        const std::string_view Word = Words.substr(0, Comma);
        Missing.emplace_back(Word == "\"\"" ? std::string_view() : Word);
        if (Comma == std::string_view::npos) return Missing;
        // After a trailing comma Words is empty, and the next round adds one last empty word
        // before returning.
        Words.remove_prefix(Comma + 1);
    }
}

// One string literal, joined from its lines and not to be freed. It spells out options and choices
// such as "--decimal comma|point" by hand, so a change to the tables above has to be repeated
// here.
const char* ReadingRules() {
    return "Text: one row per line; blank lines and lines starting with # are skipped.\n"
           "  Cells are split by semicolons, else commas, else tabs, else runs of blanks\n"
           "  and tabs (--delimiter); a delimiter that ends every line adds no column.\n"
           "  A cell in double quotes is one cell, \"\" in it a quote (RFC 4180); a quoted\n"
           "  cell that holds a line break is refused.\n"
           "  Holes: empty cells, NaN, nan, NA, N/A, null, NULL and a lone -; --missing\n"
           "  WORDS replaces the list (comma-separated, \"\" for the empty cell).\n"
           "  Decimal commas (5,5) are read in a file not separated by commas whose first\n"
           "  number with a comma or a point has a comma (--decimal comma|point).\n"
           "  Headers (--headers): a first cell that is empty or names the axes over\n"
           "  numbers marks a row of X and a column of Y coordinates, as R's write.csv and\n"
           "  pandas' to_csv write them; a first row of names labels the columns and is\n"
           "  left out, and under it a first column of 0, 1, 2 ... (pandas' named index)\n"
           "  is the Y coordinates. A first row of 0, 1, 2 ... or 1, 2, 3 ... over other\n"
           "  rows is read as data, with a note that --headers row reads it as X.\n"
           "  UTF-8 with or without a byte-order mark, and UTF-16 with one, are read.\n"
           ".npy: 2-D arrays of bool, int8 to int64, uint8 to uint64, float16, float32,\n"
           "  float64, in either byte order and C or Fortran order.\n"
           ".npz: the only array in the archive, or the one --array NAME names.\n"
           "A grid of fewer than 2 x 2 values or without a finite value is refused (exit\n"
           "1), as is an input larger than --max-input.\n";
}

}  // namespace qtz
