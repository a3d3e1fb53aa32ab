/// @file
/// Fonts for the drawing layer: family lookup through fontconfig, glyphs through FreeType,
/// all kept in one process-wide cache so that measuring and drawing a short label costs no
/// font load. Fonts and advances stay for the life of the process; glyph images share a byte
/// budget. Any number of threads may use the engine at once (each with its own components):
/// finding a font or glyph already cached takes no lock, and FreeType and fontconfig are only
/// called under the engine's lock.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace qtz {

/// What a face is looked up by: a family name, a height as TFont takes it (below 0 the
/// character height in pixels, above 0 the cell height, 0 the default), and the styles that
/// choose the face. The name is not copied.
struct TFontRequest {
    std::string_view Name;  ///< The family name.
    int32_t Height = 0;     ///< The height, as TFont::Height.
    bool Bold = false;      ///< Whether the bold face is wanted.
    bool Italic = false;    ///< Whether the italic face is wanted.
};

/// One rendered glyph: 8-bit coverage, placed relative to the pen position on the baseline.
struct TGlyphImage {
    int32_t Left = 0;               ///< from the pen position to the first column
    int32_t Top = 0;                ///< from the baseline up to the first row
    int32_t Width = 0;              ///< columns of coverage
    int32_t Rows = 0;               ///< rows of coverage
    int32_t Advance = 0;            ///< whole pixels
    std::vector<uint8_t> Coverage;  ///< Rows x Width, 0 = empty, 255 = covered
};

/// A font's vertical metrics at one size, in whole pixels.
struct TFontMetrics {
    int32_t Ascent = 0;           ///< from the top of the text cell down to the baseline
    int32_t LineHeight = 0;       ///< ascender - descender: the height of the text cell
    int32_t UnderlineOffset = 0;  ///< from the baseline down to the underline
    int32_t StrikeOutOffset = 0;  ///< from the baseline up to the strike-out line
    int32_t LineThickness = 1;    ///< of the underline and the strike-out line
};

/// The file a face's outlines come from, so that another renderer draws the same glyphs.
struct TFaceSource {
    std::string Path;        ///< empty when no font could be opened at all
    int Index = 0;           ///< the face's index in the file
    double PixelHeight = 0;  ///< the character (em) height in pixels
};

/// One glyph of a laid-out text: its index in the face and where the pen stands at its start.
struct TGlyphPlace {
    uint32_t Index = 0;  ///< the glyph's index in the face
    int64_t PenX = 0;    ///< the pen position at its start, from the start of the text
};

/// The families to ask for, best first: a classic desktop UI face that is rarely installed
/// here is preceded by the installed faces closest to its widths, so that the classic layouts
/// still hold their texts.
std::vector<std::string> PreferredFamilies(const std::string& Name);

/// Reads the code point at Pos and advances Pos past it. A byte that does not start a
/// well-formed sequence gives U+FFFD and is skipped on its own.
char32_t DecodeUtf8(std::string_view Text, size_t& Pos);

/// The process's fonts: faces looked up by request, their metrics, glyph images and advances.
class TFontEngine {
public:
    /// The character height in pixels of a font whose Height is 0.
    static constexpr int32_t DefaultPixelHeight = 11;
    /// A font face at one pixel size with its glyph cache; owned by the engine.
    struct TSizedFace;

    /// While one lives on a thread, the glyph images that thread gets from Glyph stay valid:
    /// the cache may drop them from its table, but frees them only once no reading that could
    /// hold them is left. Readings nest; LayOut opens its own.
    class TReading {
    public:
        TReading();
        ~TReading();
        TReading(const TReading&) = delete;
        TReading& operator=(const TReading&) = delete;
    };

    /// The engine of the process, created on first use and released at exit.
    static TFontEngine& Instance();

    /// The face and size a font resolves to. A family that is not installed falls back to
    /// the system's sans font. The reference stays valid for the life of the process, and
    /// every thread gets the same one for the same font.
    TSizedFace& SizedFace(const TFontRequest& Request);
    /// The vertical metrics of Face.
    static const TFontMetrics& Metrics(const TSizedFace& Face);
    /// The family name of the face that draws, empty when no font could be opened at all, and
    /// its character height in whole pixels: what a host hands its own font system, so that
    /// native texts are drawn in the face and size the drawn ones are measured in.
    ///@{
    static std::string FamilyName(const TSizedFace& Face);
    static int PixelSize(const TSizedFace& Face);
    ///@}
    /// The rendered image of a character, valid while the caller's TReading lives. Characters
    /// the face lacks share one image of its placeholder glyph.
    const TGlyphImage& Glyph(TSizedFace& Face, char32_t CodePoint);

    /// The sum of the glyph advances of Text; measures without rendering any image.
    int64_t TextAdvance(TSizedFace& Face, std::string_view Text);
    /// Where Face's glyphs come from.
    static TFaceSource Source(const TSizedFace& Face);
    /// Replaces Places with Text's glyphs at the pen positions LayOut gives them, without
    /// rendering any image; returns the pen position after the last one.
    int64_t PlaceGlyphs(TSizedFace& Face, std::string_view Text, std::vector<TGlyphPlace>& Places);

    /// Calls Visit(PenX, Glyph) for every character of Text, PenX counted from the start of
    /// the text; returns the pen position after the last character.
    template <typename TVisit>
    int64_t LayOut(TSizedFace& Face, std::string_view Text, TVisit&& Visit) {
        const TReading Reading;
        int64_t PenX = 0;
        for (size_t Pos = 0; Pos < Text.size();) {
            const TGlyphImage& Image = Glyph(Face, DecodeUtf8(Text, Pos));
            Visit(PenX, Image);
            PenX += Image.Advance;
        }
        return PenX;
    }

    /// The bytes the glyph images may take together (DefaultGlyphBudget at first); past it the
    /// least recently used images go. An image larger than the whole budget is still rendered
    /// and kept until the next one comes.
    ///@{
    static constexpr size_t DefaultGlyphBudget = size_t{4} << 20;
    size_t GlyphBudget() const;
    void SetGlyphBudget(size_t Bytes);
    ///@}
    /// The bytes the cached glyph images take now.
    size_t GlyphBytes() const;

    TFontEngine(const TFontEngine&) = delete;
    TFontEngine& operator=(const TFontEngine&) = delete;
    ~TFontEngine();

private:
    TFontEngine();
    struct TImpl;
    std::unique_ptr<TImpl> FImpl;
};

}  // namespace qtz
