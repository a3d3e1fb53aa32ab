/// @file
/// Buttons with a caption and a picture. A desktop host mirrors each change at once.
#pragma once

#include <cstdint>
#include <memory>

#include "qtz/platform/Controls.h"

namespace qtz {

/// The picture of a button: a copy of the bitmap it is given; the colour of its bottom-left
/// pixel is see-through.
class TButtonGlyph {
public:
    /// No picture.
    TButtonGlyph();
    ~TButtonGlyph();

    /// The copy, owned by the glyph; 0 x 0 when there is no picture, never nullptr.
    TBitmap* Bitmap() const { return FBitmap.get(); }
    /// Copies Value's pixels; nullptr or an empty bitmap removes the picture. The caller keeps
    /// Value.
    void Assign(const TBitmap* Value);
    /// Whether there is no picture.
    bool Empty() const { return FBitmap->Width() == 0 || FBitmap->Height() == 0; }
    /// The see-through colour: that of the bottom-left pixel, clNone when Empty.
    TColor TransparentColor() const;

private:
    std::unique_ptr<TBitmap> FBitmap;
};

/// A flat-able push button without a window of its own; the user's click fires OnClick.
class TSpeedButton : public TGraphicControl {
public:
    /// A raised button without a picture.
    explicit TSpeedButton(TComponent* AOwner);

    /// The picture: the button's own copy of the bitmap given (see TButtonGlyph), 0 x 0 when
    /// there is none. nullptr or an empty bitmap removes it.
    ///@{
    TBitmap* Glyph() const { return FGlyph.Bitmap(); }
    void SetGlyph(const TBitmap* Value);
    ///@}
    /// The picture's see-through colour, clNone without a picture.
    TColor GlyphTransparentColor() const { return FGlyph.TransparentColor(); }
    /// A flat button shows its border only while the pointer is over it; false by default.
    ///@{
    bool Flat() const { return FFlat; }
    void SetFlat(bool Value);
    ///@}

private:
    TButtonGlyph FGlyph;
    bool FFlat = false;
};

/// A push button with a picture left of its caption; the user's click fires OnClick.
class TBitBtn : public TWinControl {
public:
    /// A button without a picture, a tab stop.
    explicit TBitBtn(TComponent* AOwner);

    /// The picture: the button's own copy of the bitmap given (see TButtonGlyph), 0 x 0 when
    /// there is none. nullptr or an empty bitmap removes it.
    ///@{
    TBitmap* Glyph() const { return FGlyph.Bitmap(); }
    void SetGlyph(const TBitmap* Value);
    ///@}
    /// The picture's see-through colour, clNone without a picture.
    TColor GlyphTransparentColor() const { return FGlyph.TransparentColor(); }

    /// After OnKeyDown, unless it swallowed the key, Return (the main and the keypad one)
    /// clicks the button and is swallowed. Space is left to the host's button, which clicks
    /// when the key comes up.
    void KeyDown(uint16_t& Key, TShiftState Shift) override;

private:
    TButtonGlyph FGlyph;
};

}  // namespace qtz
