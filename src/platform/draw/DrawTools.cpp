/*
 * Copies pens, brushes and fonts, converts font sizes between points and pixels, and passes the
 * glyph cache budget on to the shared font engine. Each Assign copies the fields of its own type
 * and leaves other sources to TPersistent::Assign.
 */
#include "qtz/platform/DrawTools.h"

#include "qtz/platform/FontEngine.h"

namespace qtz {

namespace {

// Numerator / Denominator rounded to the nearest integer, halves away from zero.
int64_t RoundedDiv(int64_t Numerator, int64_t Denominator) {
    // Integer division drops the fraction, so half the divisor is first added away from zero: -5 /
    // 2 becomes -6 / 2 = -3. Denominator must be positive.
    const int64_t Half = Denominator / 2;
    return Numerator >= 0 ? (Numerator + Half) / Denominator : (Numerator - Half) / Denominator;
}

}  // namespace

void TPen::Assign(TPersistent* Source) {
    // The cast also gives null for a null Source, which the base Assign then reports by throwing.
    if (auto* Pen = dynamic_cast<TPen*>(Source)) {
        FColor = Pen->FColor;
        FStyle = Pen->FStyle;
        FMode = Pen->FMode;
        FWidth = Pen->FWidth;
        return;
    }
    TPersistent::Assign(Source);
}

void TBrush::Assign(TPersistent* Source) {
    if (auto* Brush = dynamic_cast<TBrush*>(Source)) {
        FColor = Brush->FColor;
        FStyle = Brush->FStyle;
        return;
    }
    TPersistent::Assign(Source);
}

int TFont::Size() const {
    return SaturateToInt32(RoundedDiv(-int64_t{FHeight} * 72, PixelsPerInch));
}

void TFont::SetSize(int Value) {
    // Positive sizes are stored as negative heights. At 96 pixels per inch, size 10 gives 960 /
    // 72, rounded to 13 and stored as -13; Size turns that back into 936 / 96, rounded to 10.
    FHeight = SaturateToInt32(-RoundedDiv(int64_t{Value} * PixelsPerInch, 72));
}

void TFont::Assign(TPersistent* Source) {
    if (auto* Font = dynamic_cast<TFont*>(Source)) {
        FName = Font->FName;
        FHeight = Font->FHeight;
        FColor = Font->FColor;
        FStyle = Font->FStyle;
        return;
    }
    TPersistent::Assign(Source);
}

size_t GlyphCacheBudget() {
    return TFontEngine::Instance().GlyphBudget();
}

void SetGlyphCacheBudget(size_t Bytes) {
    TFontEngine::Instance().SetGlyphBudget(Bytes);
}

}  // namespace qtz
