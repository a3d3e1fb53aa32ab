// What the readers share in their messages: text from a file as a message shows it, and the
// refusal of a grid that draws nothing.
#pragma once

#include <cmath>
#include <string>
#include <string_view>

#include "qtz/io/QTZ_GridFile.h"

namespace qtz {

// The length of a well-formed UTF-8 sequence of printable characters at Text[At], else 0.
inline size_t Utf8Length(std::string_view Text, size_t At) {
    const unsigned char Lead = static_cast<unsigned char>(Text[At]);
    const size_t Length = Lead >= 0xF0 && Lead < 0xF5   ? 4
                          : Lead >= 0xE0 && Lead < 0xF0 ? 3
                          : Lead >= 0xC2 && Lead < 0xE0 ? 2
                                                        : 0;
    if (Length == 0 || At + Length > Text.size()) return 0;
    for (size_t I = 1; I < Length; ++I)
        if ((static_cast<unsigned char>(Text[At + I]) & 0xC0) != 0x80) return 0;
    return Length;
}

// Text with its control and stray bytes escaped, cut with "..." once Shown characters are out,
// so that a message stays one readable line whatever the file holds.
inline std::string Escaped(std::string_view Text, size_t Shown = 40) {
    static constexpr char Hex[] = "0123456789abcdef";
    std::string Out;
    size_t I = 0;
    while (I < Text.size() && Out.size() < Shown) {
        const unsigned char C = static_cast<unsigned char>(Text[I]);
        if (C >= 0x20 && C < 0x7F) {
            Out += static_cast<char>(C);
            ++I;
        } else if (const size_t Length = C >= 0x80 ? Utf8Length(Text, I) : 0) {
            Out.append(Text.substr(I, Length));
            I += Length;
        } else {
            Out += "\\x";
            Out += Hex[C >> 4];
            Out += Hex[C & 15];
            ++I;
        }
    }
    if (I < Text.size()) Out += "...";
    return Out;
}

// "3 columns and 1 row"
inline std::string GridSize(int Columns, int Rows) {
    return std::to_string(Columns) + (Columns == 1 ? " column" : " columns") + " and " +
           std::to_string(Rows) + (Rows == 1 ? " row" : " rows");
}

// A surface needs a cell of 2 x 2 values and a height to place it; anything less would give
// an empty picture without a word.
inline void CheckDrawable(const TGridData& Grid, const std::string& FileName) {
    if (Grid.Columns < 2 || Grid.Rows < 2)
        throw EGridFileError(FileName +
                                 ": expected at least 2 columns and 2 rows to draw a surface, "
                                 "found " +
                                 GridSize(Grid.Columns, Grid.Rows),
                             FileName);
    for (double V : Grid.Values)
        if (std::isfinite(V)) return;
    throw EGridFileError(FileName + ": expected a finite value to draw, found " +
                             GridSize(Grid.Columns, Grid.Rows) + " of holes and infinities only",
                         FileName);
}

}  // namespace qtz
