// Buttons with a caption and a picture.
#pragma once

#include <cstdint>
#include <memory>

#include "qtz/platform/Controls.h"

namespace qtz {

// The picture of a button: a copy of the bitmap it is given; the colour of its bottom-left
// pixel is see-through.
class TButtonGlyph {
public:
    TButtonGlyph();
    ~TButtonGlyph();

    TBitmap* Bitmap() const { return FBitmap.get(); }
    // Copies Value's pixels; nullptr or an empty bitmap removes the picture.
    void Assign(const TBitmap* Value);
    bool Empty() const { return FBitmap->Width() == 0 || FBitmap->Height() == 0; }
    // The see-through colour, meaningful when not Empty.
    TColor TransparentColor() const;

private:
    std::unique_ptr<TBitmap> FBitmap;
};

// A flat-able push button without a window of its own; the user's click fires OnClick.
class TSpeedButton : public TGraphicControl {
public:
    explicit TSpeedButton(TComponent* AOwner);

    TBitmap* Glyph() const { return FGlyph.Bitmap(); }
    void SetGlyph(const TBitmap* Value);
    TColor GlyphTransparentColor() const { return FGlyph.TransparentColor(); }
    bool Flat() const { return FFlat; }
    void SetFlat(bool Value);

private:
    TButtonGlyph FGlyph;
    bool FFlat = false;
};

// A push button with a picture left of its caption; the user's click fires OnClick.
class TBitBtn : public TWinControl {
public:
    explicit TBitBtn(TComponent* AOwner);

    TBitmap* Glyph() const { return FGlyph.Bitmap(); }
    void SetGlyph(const TBitmap* Value);
    TColor GlyphTransparentColor() const { return FGlyph.TransparentColor(); }

private:
    TButtonGlyph FGlyph;
};

}  // namespace qtz
