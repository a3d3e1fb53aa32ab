// The drawing device of a bitmap: scan conversion into its 32-bit pixels.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "qtz/platform/Graphics.h"

namespace qtz {

// Writes runs of pixels along one row of a bitmap, limited to a clip rectangle in device
// pixels that lies inside the bitmap. Every primitive of the raster device writes through one,
// so clipping and the way a pixel combines with the one beneath live here alone. With a pick
// buffer of the bitmap's size it writes the buffer's id over every pixel it writes as well, so
// the record and the picture cannot disagree; None only within the buffer's dirty box, which
// every primitive that records another id grows by the box of its shape first
// (WillRecordWithin).
class TSpanBlitter {
public:
    TSpanBlitter(TBitmap& Target, const TRect& Clip, TPickBuffer* Pick = nullptr)
        : FPixels(Target.ScanLine(0)),
          FStride(Target.Width()),
          FClip(Clip),
          FPickBuffer(Pick && Pick->Width() > 0 ? Pick : nullptr),
          FPick(FPickBuffer ? Pick->FIds.data() : nullptr),
          FPickId(FPickBuffer ? Pick->Id() : TPickBuffer::None),
          FDirty(FPickBuffer ? Pick->FDirty : TPickBuffer::NoBox) {}
    // Writes the 32-bit values of a buffer of rows Stride apart, such as a pick buffer alone.
    TSpanBlitter(uint32_t* Pixels, ptrdiff_t Stride, const TRect& Clip)
        : FPixels(Pixels), FStride(Stride), FClip(Clip) {}
    ~TSpanBlitter() {
        if (FPickBuffer) FPickBuffer->FDirty = FDirty;
    }
    TSpanBlitter(const TSpanBlitter&) = delete;
    TSpanBlitter& operator=(const TSpanBlitter&) = delete;

    const TRect& Clip() const { return FClip; }
    ptrdiff_t Stride() const { return FStride; }

    // Sets the columns From..To-1 of Row to Pixel.
    void Fill(int64_t Row, int64_t From, int64_t To, uint32_t Pixel) {
        if (Row < FClip.Top || Row >= FClip.Bottom) return;
        FillClippedRow(Row, From, To, Pixel);
    }
    // Fill for a Row known to lie inside the clip.
    void FillClippedRow(int64_t Row, int64_t From, int64_t To, uint32_t Pixel) {
        From = std::max<int64_t>(From, FClip.Left);
        To = std::min<int64_t>(To, FClip.Right);
        if (From >= To) return;
        const ptrdiff_t Offset = Row * FStride + From;
        const size_t Count = static_cast<size_t>(To - From);
        FillPixels(FPixels + Offset, Count, Pixel);
        if (FPick) PickSpan(Row, From, To);
    }
    // Sets the rows Top..Bottom-1 of the columns From..To-1.
    void FillBlock(int64_t Top, int64_t Bottom, int64_t From, int64_t To, uint32_t Pixel) {
        Top = std::max<int64_t>(Top, FClip.Top);
        Bottom = std::min<int64_t>(Bottom, FClip.Bottom);
        for (int64_t Row = Top; Row < Bottom; ++Row) FillClippedRow(Row, From, To, Pixel);
    }
    // Combines Source, the pixels of the columns From..To-1 of Row, with those beneath by Mode.
    void Copy(int64_t Row, int64_t From, int64_t To, const uint32_t* Source, TCopyMode Mode);
    // Blends Pixel over the columns From..To-1 of Row by Coverage, one byte a column.
    void Blend(int64_t Row, int64_t From, int64_t To, const uint8_t* Coverage, uint32_t Pixel);

    // Whether the pixels written are recorded with an id other than None.
    bool RecordsId() const { return FPick && FPickId != TPickBuffer::None; }
    // Before Fill, FillBlock, FillClippedRow or SetInside write a shape that RecordsId: Box,
    // in device pixels, holds its pixels.
    void WillRecordWithin(const TRect& Box) { Grow(IntersectRect(Box, FClip)); }
    // Sets the pixel Offset places from the bitmap's first, one the caller has found inside
    // the clip: the inner loop of lines.
    void SetInside(ptrdiff_t Offset, uint32_t Pixel) {
        FPixels[Offset] = Pixel;
        if (FPick) FPick[Offset] = FPickId;
    }

    // Stores Pixel into Row[0..Count-1], Count > 0: up to three pixels without a loop, more
    // with 16-byte stores, the last one overlapping.
    static void FillPixels(uint32_t* Row, size_t Count, uint32_t Pixel) {
        if (Count < 4) {
            Row[0] = Pixel;
            Row[Count / 2] = Pixel;
            Row[Count - 1] = Pixel;
            return;
        }
        const uint32_t Four[4] = {Pixel, Pixel, Pixel, Pixel};
        uint32_t* Last = Row + Count - 4;
        for (; Row < Last; Row += 4) std::memcpy(Row, Four, sizeof Four);
        std::memcpy(Last, Four, sizeof Four);
    }

private:
    uint32_t* RowAt(int64_t Row) const { return FPixels + Row * FStride; }
    uint32_t* PickRowAt(int64_t Row) const { return FPick + Row * FStride; }
    void Grow(const TRect& Box) {
        if (!Box.IsEmpty()) FDirty = TPickBuffer::Joined(FDirty, Box);
    }
    // The pick buffer's ids over the columns From..To-1 of Row, clipped and not empty, which
    // the dirty box holds unless the id is None. Outside the box every id is None already.
    void PickSpan(int64_t Row, int64_t From, int64_t To) {
        if (FPickId == TPickBuffer::None) {
            if (Row < FDirty.Top || Row >= FDirty.Bottom) return;
            From = std::max<int64_t>(From, FDirty.Left);
            To = std::min<int64_t>(To, FDirty.Right);
            if (From >= To) return;
        }
        FillPixels(PickRowAt(Row) + From, static_cast<size_t>(To - From), FPickId);
    }
    // The box of the columns From..To-1 of Row, to grow the dirty box by.
    static TRect SpanBox(int64_t Row, int64_t From, int64_t To) {
        return TRect{static_cast<int32_t>(From), static_cast<int32_t>(Row),
                     static_cast<int32_t>(To), static_cast<int32_t>(Row + 1)};
    }

    uint32_t* FPixels;
    ptrdiff_t FStride;
    TRect FClip;
    TPickBuffer* FPickBuffer = nullptr;
    uint32_t* FPick = nullptr;  // the pick buffer's ids, laid out as the pixels; null for none
    uint32_t FPickId = TPickBuffer::None;
    TRect FDirty = TPickBuffer::NoBox;  // the pick buffer's, kept here while the blitter writes
};

// Lines follow Bresenham with ties on the minor axis going to the smaller coordinate, so a
// line covers the same pixels whichever end it starts from. Polygons are filled with the
// alternate rule at pixel centres, a centre on a left or top edge counting as inside.
// All arithmetic is exact over the whole 32-bit plane, and no loop runs over pixels outside
// the clip rectangle. Lines wholly inside the clip and polygons of a few vertices near the
// bitmap take short cuts that give the same pixels as the general paths.
//
// At the bitmap's scale S the device takes logical coordinates and maps each to
// round(v * S) device pixels (saturated to 32 bits); lines and outlines are then
// max(1, round(S)) device pixels thick, laid from the mapped point towards larger
// coordinates, as the logical pixel's own device pixels lie. At scale 1 nothing is mapped.
//
// An attached pick buffer of the bitmap's size in device pixels receives its id wherever any
// primitive writes a pixel; a glyph's pixel counts where its coverage is not zero.
class TRasterDevice : public TRasterTarget {
public:
    explicit TRasterDevice(TBitmap& Bitmap) : FBitmap(Bitmap) {}

    // Polygons up to this many vertices, with every coordinate below SmallCoordinateLimit in
    // magnitude, are filled with 32-bit edge stepping.
    static constexpr size_t MaxSmallPolygon = 16;
    static constexpr int32_t SmallCoordinateLimit = int32_t{1} << 24;

    double Scale() const override { return FBitmap.Scale(); }
    TRect Bounds() const override;
    void DrawPolyline(std::span<const TPoint> Points, TColor Color, const TRect& Clip) override;
    void DrawRectangle(const TRect& Rect, const TShapeStyle& Style, const TRect& Clip) override;
    void DrawPolygon(std::span<const TPoint> Points, const TShapeStyle& Style,
                     const TRect& Clip) override;
    void SetPixel(int32_t X, int32_t Y, TColor Color, const TRect& Clip) override;
    TColor GetPixel(int32_t X, int32_t Y) const override;
    uint32_t PickAt(int32_t X, int32_t Y) const override;
    void PickPolygon(std::span<const TPoint> Points, const TShapeStyle& Style,
                     const TRect& Clip) override;
    void DrawText(int32_t X, int32_t Y, const std::string& Text, const TFont& Font, TColor Color,
                  const TRect& Clip) override;
    void DrawBitmap(int32_t X, int32_t Y, const TBitmap& Source, TCopyMode Mode,
                    const TRect& Clip) override;

    // Whether the short cuts are taken; off, every line and polygon takes the general path,
    // which the short cuts must match pixel for pixel.
    void SetShortCuts(bool Value) { FShortCuts = Value; }

    // A polygon edge being stepped down the rows it spans.
    struct TEdge {
        int64_t Top;             // first row whose centre lies on the edge
        int64_t Bottom;          // first row below the edge
        int64_t X0, Y0, DX, DY;  // upper end and extent, DY > 0
        // The crossing column ceil(x - 1/2) at the current row, as Quotient + Rest / Divisor.
        int64_t Quotient, Rest, Divisor, StepQuotient, StepRest;
    };

private:
    // The device pixels of Clip, a logical rectangle, limited to the bitmap.
    TRect DeviceClip(const TRect& Clip) const;
    // A logical coordinate, point or rectangle in device pixels.
    int32_t ToDevice(int32_t V) const;
    TPoint ToDevice(TPoint P) const { return TPoint{ToDevice(P.X), ToDevice(P.Y)}; }
    TRect ToDevice(const TRect& R) const;
    // The device pixels a line or an outline is thick.
    int32_t Thickness() const;
    // The device pixels a shape through logical Points can cover, its lines Thick wide.
    TRect DeviceBox(std::span<const TPoint> Points, int32_t Thick) const;
    bool Scaled() const { return FBitmap.Scale() != 1.0; }
    // The device pixel GetPixel and PickAt read for the logical pixel (X, Y), if it has one.
    std::optional<TPoint> DevicePixel(int32_t X, int32_t Y) const;
    // The pick buffer the primitives write, if one of the bitmap's size is attached.
    TPickBuffer* Pick() const { return PickBufferOfSize(FBitmap.Width(), FBitmap.Height()); }

    // Device pixel operations, clipped by Blitter.
    void Line(TSpanBlitter& Blitter, TPoint From, TPoint To, uint32_t Pixel, int32_t Thick);
    void LineInside(TSpanBlitter& Blitter, TPoint From, TPoint To, uint32_t Pixel);
    void LineGeneral(TSpanBlitter& Blitter, TPoint From, TPoint To, uint32_t Pixel, int32_t Thick);
    // The fill in FillPixel and the outline in OutlinePixel of a polygon of logical points.
    void PolygonSpans(TSpanBlitter& Blitter, std::span<const TPoint> Points,
                      const TShapeStyle& Style, uint32_t FillPixel, uint32_t OutlinePixel);
    void FillPolygon(TSpanBlitter& Blitter, std::span<const TPoint> Points, uint32_t Pixel);
    void FillSmallPolygon(TSpanBlitter& Blitter, std::span<const TPoint> Points, uint32_t Pixel);
    void FillPolygonGeneral(TSpanBlitter& Blitter, std::span<const TPoint> Points, uint32_t Pixel);

    TBitmap& FBitmap;
    bool FShortCuts = true;
    // Reused between polygons, so that filling allocates nothing once warmed up.
    std::vector<TEdge> FEdges;
    std::vector<TEdge*> FActive;
    std::vector<int64_t> FCrossings;
    std::vector<TPoint> FMapped;
};

}  // namespace qtz
