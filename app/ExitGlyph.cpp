/*
 * Paints a bitmap from a picture kept as text: each character of ExitPicture goes through
 * PaletteColor to a colour and through ColorToPixel to the value stored in the bitmap's row.
 */
#include "app/ExitGlyph.h"

#include <array>
#include <string_view>

namespace qtz {

namespace {

// Must match the picture: with a row missing, the array would end in an empty string, which
// DrawExitGlyph would index past its end.
constexpr int GlyphSize = 21;

// One character per pixel; '.' is the see-through background.
constexpr std::array<std::string_view, GlyphSize> ExitPicture = {
    ".....................",  //
    ".KKKKKKKKKKK.........",  //
    ".KrrrrrrKggK.........",  //
    ".KrmmmmmKggK.........",  //
    ".KrmmmmmKggK.........",  //
    ".KrmmmmmKggK...G.....",  //
    ".KrmmmmmKggK...GG....",  //
    ".KrmmmmmKggK...GLG...",  //
    ".KrmmmmmKGGGGGGGLLG..",  //
    ".KrmmmmmKLLLLLLLLLLG.",  //
    ".KrmmmmyKLLLLLLLLLLLG",  //
    ".KrmmmmyKLLLLLLLLLLG.",  //
    ".KrmmmmmKGGGGGGGLLG..",  //
    ".KrmmmmmKggK...GLG...",  //
    ".KrmmmmmKggK...GG....",  //
    ".KrmmmmmKggK...G.....",  //
    ".KrmmmmmKggK.........",  //
    ".KrmmmmmKggK.........",  //
    ".KrmmmmmKggK.........",  //
    ".KKKKKKKKKKK.........",  //
    ".....................",  //
};

TColor PaletteColor(char Code) {
    switch (Code) {
        case 'K':
            return clBlack;
        case 'g':
            return clGray;
        case 'm':
            return clMaroon;
        case 'r':
            return clRed;
        case 'G':
            return clGreen;
        case 'L':
            return clLime;
        case 'y':
            return clYellow;
        default:
            // The '.' background lands here, having no case of its own; so would a mistyped
            // letter, which would turn see-through.
            return clOlive;
    }
}

}  // namespace

void DrawExitGlyph(TBitmap* Glyph) {
    // Size first, so that every row and column written below exists.
    Glyph->SetSize(GlyphSize, GlyphSize);
    for (int Row = 0; Row < GlyphSize; ++Row)
        for (int Column = 0; Column < GlyphSize; ++Column)
            Glyph->ScanLine(Row)[Column] = ColorToPixel(PaletteColor(ExitPicture[Row][Column]));
}

}  // namespace qtz
