// The drawing device of a bitmap: scan conversion into its 32-bit pixels.
#pragma once

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <cwchar>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "qtz/platform/Colors.h"
#include "qtz/platform/DrawDevice.h"
#include "qtz/platform/DrawTools.h"
#include "qtz/platform/GraphicErrors.h"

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
    // How a blitter hands on the box its ids went into.
    enum class TDirtyBox : uint8_t {
        Published,  // joined into the pick buffer's box as the blitter ends
        Kept        // kept for the owner, which joins it on one thread (Dirty)
    };

    TSpanBlitter(const TPixelView& Target, const TRect& Clip, TPickBuffer* Pick = nullptr,
                 TDirtyBox Box = TDirtyBox::Published)
        : FPixels(Target.Pixels),
          FStride(Target.Stride),
          FClip(Clip),
          FPickBuffer(Pick && Pick->Width() > 0 && Box == TDirtyBox::Published ? Pick : nullptr),
          FPick(Pick && Pick->Width() > 0 ? Pick->FIds.data() : nullptr),
          FPickId(FPick ? Pick->Id() : TPickBuffer::None),
          FDirty(FPick ? Pick->FDirty : TPickBuffer::NoBox) {}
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
    // The box that holds the ids other than None written so far, and those before.
    const TRect& Dirty() const { return FDirty; }
    // The id written from now on, in place of the pick buffer's.
    void SetPickId(uint32_t Id) {
        if (FPick) FPickId = Id;
    }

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
        if (RecordsId())
            return FillPixelsAndIds(FPixels + Offset, FPick + Offset, Count, Pixel, FPickId);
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
    void WillRecordWithin(const TRect& Box) {
        if (!TPickBuffer::Holds(FDirty, Box)) Grow(IntersectRect(Box, FClip));
    }
    // Sets the pixel Offset places from the bitmap's first, one the caller has found inside
    // the clip: the inner loop of lines.
    void SetInside(ptrdiff_t Offset, uint32_t Pixel) {
        FPixels[Offset] = Pixel;
        if (FPick) FPick[Offset] = FPickId;
    }
    // The pixels and the pick ids (null without a pick buffer) from the bitmap's first, and
    // the id, for a loop that SetInside's stores would slow down: they may alias the
    // blitter's own fields.
    uint32_t* Pixels() const { return FPixels; }
    uint32_t* PickIds() const { return FPick; }
    uint32_t PickId() const { return FPickId; }

    // Stores Pixel into Row[0..Count-1], Count > 0: up to three pixels without a loop, up to
    // eight with two overlapping 16-byte stores and no loop either, more with a loop of them
    // between, and long rows with the widest stores the processor has.
    static void FillPixels(uint32_t* Row, size_t Count, uint32_t Pixel) {
        FillSpan<false>(Row, nullptr, Count, Pixel, 0);
    }
    // FillPixels for a row of pixels and its ids at once.
    static void FillPixelsAndIds(uint32_t* Row, uint32_t* Ids, size_t Count, uint32_t Pixel,
                                 uint32_t Id) {
        FillSpan<true>(Row, Ids, Count, Pixel, Id);
    }

private:
    // Rows of at least this many pixels are worth a call for wider stores.
    static constexpr size_t LongRow = 64;
    static void FillLongRow(uint32_t* Row, size_t Count, uint32_t Pixel);
    // FillPixels, and the same stores of Id into Ids WithIds.
    template <bool WithIds>
    static void FillSpan(uint32_t* Row, uint32_t* Ids, size_t Count, uint32_t Pixel, uint32_t Id) {
        if (Count >= LongRow) {
            FillLongRow(Row, Count, Pixel);
            if constexpr (WithIds) FillLongRow(Ids, Count, Id);
            return;
        }
        if (Count < 4) {
            for (size_t K : {size_t{0}, Count / 2, Count - 1}) {
                Row[K] = Pixel;
                if constexpr (WithIds) Ids[K] = Id;
            }
            return;
        }
        const uint32_t Four[4] = {Pixel, Pixel, Pixel, Pixel}, FourIds[4] = {Id, Id, Id, Id};
        const auto Store = [&](size_t K) {
            std::memcpy(Row + K, Four, sizeof Four);
            if constexpr (WithIds) std::memcpy(Ids + K, FourIds, sizeof FourIds);
        };
        Store(0);
        Store(Count - 4);
        for (size_t K = 4; K + 4 < Count; K += 4) Store(K);
    }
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
    explicit TRasterDevice(const TPixelView& View) : FView(View) {}

    // Polygons up to this many vertices, with every coordinate below SmallCoordinateLimit in
    // magnitude, are filled with 32-bit edge stepping.
    static constexpr size_t MaxSmallPolygon = 16;
    static constexpr int32_t SmallCoordinateLimit = int32_t{1} << 24;

    double Scale() const override { return FView.Scale; }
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
    void DrawBitmap(int32_t X, int32_t Y, const TPixelView& Source, TCopyMode Mode,
                    const TRect& Clip) override;
    // A TRasterCellPainter.
    std::unique_ptr<TCellPainter> NewCellPainter() const override;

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
    bool Scaled() const { return FView.Scale != 1.0; }
    // The device pixel GetPixel and PickAt read for the logical pixel (X, Y), if it has one.
    std::optional<TPoint> DevicePixel(int32_t X, int32_t Y) const;
    // The pick buffer the primitives write, if one of the bitmap's size is attached.
    TPickBuffer* Pick() const { return PickBufferOfSize(FView.Width, FView.Height); }

    // The fill in FillPixel and the outline in OutlinePixel of a polygon of logical points.
    void PolygonSpans(TSpanBlitter& Blitter, std::span<const TPoint> Points,
                      const TShapeStyle& Style, uint32_t FillPixel, uint32_t OutlinePixel);
    // The fill of a polygon of device points, clipped by Blitter.
    void FillPolygon(TSpanBlitter& Blitter, std::span<const TPoint> Points, uint32_t Pixel);

    friend class TQuadPainter;
    // The owner's pixels, read at every call, so that the owner may resize them.
    const TPixelView& FView;
    bool FShortCuts = true;
    // Reused between polygons, so that filling allocates nothing once warmed up.
    std::vector<TEdge> FEdges;
    std::vector<TEdge*> FActive;
    std::vector<int64_t> FCrossings;
    std::vector<TPoint> FMapped;
};

// Paints the cells of a surface straight into a raster device's bitmap: each a polygon of four
// logical points, filled and outlined, exactly as DrawPolygon paints it, with the set-up done
// once for all of them. A cell that fits in four device pixels each way, as nearly all cells
// of a big grid do, is painted from a table that the device's own fill and lines produced.
//
// A painter may be limited to a band of logical rows; painters of bands that do not overlap
// may paint one bitmap at once, on as many threads. The pick ids they write go into the pick
// buffer as they paint, but the box that holds them reaches the buffer only with Publish, which
// runs on one thread while no other painter or primitive draws.
class TQuadPainter {
public:
    // A cell's points in outline order.
    using TCorners = std::array<TPoint, 4>;

    // Paints within Clip, in logical pixels, and the logical rows BandTop..BandBottom - 1.
    TQuadPainter(TRasterDevice& Device, const TRect& Clip, int32_t BandTop = INT32_MIN,
                 int32_t BandBottom = INT32_MAX);

    // The pick id written with the pixels from now on; that of the device's buffer at first.
    void SetPickId(uint32_t Id) { FBlitter.SetPickId(Id); }
    // Whether a shape whose points, or pixels, lie in the logical rows Top..Bottom (both
    // included) can paint a pixel of the band.
    bool Touches(int32_t Top, int32_t Bottom) const;
    // The polygon Quad, filled in Fill and outlined in Outline, as DrawPolygon paints it.
    // Bit k of Redrawn marks the edge from Quad[k] to the next point as one that a later shape
    // outlines again between the same two points, and whose other edges it outlines too: its
    // pixels end as that shape leaves them, so the painter may leave the edge out.
    void Polygon(const TCorners& Quad, TColor Fill, TColor Outline, unsigned Redrawn = 0) {
        if (FScaled || !FTables) return PolygonAnyHow(Quad, Fill, Outline, Redrawn);
        int32_t Left = std::min(Quad[0].X, Quad[1].X), Right = std::max(Quad[0].X, Quad[1].X);
        int32_t Top = std::min(Quad[0].Y, Quad[1].Y), Bottom = std::max(Quad[0].Y, Quad[1].Y);
        for (size_t K = 2; K < 4; ++K) {
            Left = std::min(Left, Quad[K].X);
            Right = std::max(Right, Quad[K].X);
            Top = std::min(Top, Quad[K].Y);
            Bottom = std::max(Bottom, Quad[K].Y);
        }
        if (!FitsTable(Left, Top, Right, Bottom)) {
            if (!FitsSliver(Left, Top, Right, Bottom))
                return PolygonAnyHow(Quad, Fill, Outline, Redrawn);
            const TRect Box{Left, Top, Right, Bottom};
            return PaintSliver(Quad, Box, PixelOf(Fill), PixelOf(Outline), Redrawn);
        }
        // A band passes over most of the cells it is shown.
        if (Bottom < FBlitter.Clip().Top || Top >= FBlitter.Clip().Bottom) return;
        PaintSmall(SmallCell(SmallCellIndex(Quad, Left, Top)), Left, Top, PixelOf(Fill),
                   PixelOf(Outline));
    }
    // The line from From, included, to To, excluded, as DrawPolyline paints it.
    void Line(TPoint From, TPoint To, TColor Color);
    // The logical pixel (X, Y), as SetPixel paints it.
    void Pixel(int32_t X, int32_t Y, TColor Color);
    // Joins the box of the ids written so far into the pick buffer's.
    void Publish() {
        if (!FPick) return;
        const TRect& Box = FBlitter.Dirty();
        TRect& Held = FPick->FDirty;
        if (!TPickBuffer::Holds(Held, Box)) Held = TPickBuffer::Joined(Held, Box);
    }
    // Whether the device's bitmap and pick buffer are still those the painter paints: a new
    // size or scale, or another buffer, leaves the painter pointing at pixels gone.
    bool Current() const {
        const TPixelView& Bitmap = FDevice.FView;
        const TPickBuffer* Pick = FDevice.Pick();
        return Bitmap.Pixels == FPixels && Bitmap.Width == FWidth && Bitmap.Height == FHeight &&
               Bitmap.Scale == FScale && Pick == FPick &&
               (Pick ? Pick->FIds.data() : nullptr) == FPickIds;
    }

private:
    // The device pixels each way of a table cell.
    static constexpr int SmallCellSpan = 4;
    // What a table cell paints: bit 4 r + c of each mask stands for the device pixel (c, r)
    // from the cell's top-left corner.
    struct TSmallCell {
        uint16_t Fill, Outline;
    };
    // The cell of a table index, painted by the device's own fill and lines.
    static TSmallCell PaintedCell(uint32_t Index);
    // The table cell of Index: each is painted when first asked for and kept, the few a
    // picture has being quickly known. Painters on several threads may paint one entry at
    // once; they store the same value.
    static TSmallCell SmallCell(uint32_t Index) {
        static std::array<std::atomic<uint64_t>, 65536> Table{};
        constexpr uint64_t Known = uint64_t{1} << 32;
        uint64_t Entry = Table[Index].load(std::memory_order_relaxed);
        if ((Entry & Known) == 0) {
            const TSmallCell Cell = PaintedCell(Index);
            Entry = Known | uint64_t{Cell.Outline} << 16 | Cell.Fill;
            Table[Index].store(Entry, std::memory_order_relaxed);
        }
        return TSmallCell{static_cast<uint16_t>(Entry), static_cast<uint16_t>(Entry >> 16)};
    }
    // A table cell's index: the offsets of its points from the corner (Left, Top), 0..3 each
    // way, four bits a point.
    static uint32_t SmallCellIndex(const TCorners& Quad, int32_t Left, int32_t Top) {
        uint32_t Index = 0;
        for (const TPoint& P : Quad)
            Index = Index << 4 | static_cast<uint32_t>(P.X - Left) << 2 |
                    static_cast<uint32_t>(P.Y - Top);
        return Index;
    }
    // Whether device points from (Left, Top) to (Right, Bottom) make a table cell.
    static bool FitsTable(int32_t Left, int32_t Top, int32_t Right, int32_t Bottom) {
        constexpr int32_t Limit = TRasterDevice::SmallCoordinateLimit;
        return Left > -Limit && Top > -Limit && Right < Limit && Bottom < Limit &&
               Right - Left < SmallCellSpan && Bottom - Top < SmallCellSpan;
    }
    // Whether device points from (Left, Top) to (Right, Bottom) make a sliver: a cell at most
    // one pixel wide, as those of a rough surface's big grid are, or one pixel high, which
    // PaintSliver paints.
    static bool FitsSliver(int32_t Left, int32_t Top, int32_t Right, int32_t Bottom) {
        constexpr int32_t Limit = TRasterDevice::SmallCoordinateLimit;
        return Left > -Limit && Top > -Limit && Right < Limit && Bottom < Limit &&
               (Right - Left <= 1 || Bottom - Top <= 1);
    }
    static uint32_t PixelOf(TColor Color) {
        return ColorToPixel(Color >= 0 ? Color : ColorToRGB(Color));
    }
    // The table cell Cell with its top-left corner at the device pixel (Left, Top).
    void PaintSmall(TSmallCell Cell, int32_t Left, int32_t Top, uint32_t Fill, uint32_t Outline) {
        uint32_t Inside = 0xFFFF;
        const TRect& C = FBlitter.Clip();
        const TRect Box{Left, Top, Left + SmallCellSpan, Top + SmallCellSpan};
        if (Box.Left < C.Left || Box.Top < C.Top || Box.Right > C.Right || Box.Bottom > C.Bottom)
            Inside = InsideMask(Left, Top);
        const uint32_t Outlined = Cell.Outline & Inside, Painted = (Cell.Fill & Inside) | Outlined;
        if (Painted == 0) return;
        if (FBlitter.RecordsId()) FBlitter.WillRecordWithin(Box);
        const ptrdiff_t Corner = Top * FBlitter.Stride() + Left;
        uint32_t* const Pixels = FBlitter.Pixels() + Corner;
        const ptrdiff_t* const Offsets = FOffsets.data();
        // One pass over the pixels, each written once: the outline over the fill.
        const auto Paint = [&](auto Record) {
            for (uint32_t M = Painted; M != 0; M &= M - 1) {
                const int Bit = std::countr_zero(M);
                Pixels[Offsets[Bit]] = (Outlined >> Bit & 1) != 0 ? Outline : Fill;
                Record(Offsets[Bit]);
            }
        };
        if (uint32_t* const Ids = FBlitter.PickIds()) {
            const uint32_t Id = FBlitter.PickId();
            Paint([Ids = Ids + Corner, Id](ptrdiff_t At) { Ids[At] = Id; });
        } else {
            Paint([](ptrdiff_t) {});
        }
    }
    // A sliver of device points within Box (its right and bottom included), for lines one
    // pixel thick: the fill and each outlined edge are runs down a column, or along a row,
    // worked out from the points, with no edges set up and no rows stepped.
    void PaintSliver(const TCorners& Quad, const TRect& Box, uint32_t Fill, uint32_t Outline,
                     unsigned Redrawn) {
        if (Box.Right - Box.Left <= 1)
            return PaintTallSliver(Quad, Box.Left, Box.Top, Box.Bottom, Fill, Outline, Redrawn);
        PaintWideSliver(Quad, Box, Fill, Outline, Redrawn);
    }
    // A sliver in the columns Left and Left + 1 and the rows Top to Bottom.
    void PaintTallSliver(const TCorners& Quad, int32_t Left, int32_t Top, int32_t Bottom,
                         uint32_t Fill, uint32_t Outline, unsigned Redrawn);
    // A sliver in the rows Box.Top and Box.Top + 1.
    void PaintWideSliver(const TCorners& Quad, const TRect& Box, uint32_t Fill, uint32_t Outline,
                         unsigned Redrawn);
    // Paints the rows Top + r of Column whose bit r Painted holds, inside the clip: in Outline
    // where Lined holds it too, in Fill elsewhere.
    void PaintColumn(int32_t Column, int32_t Top, uint64_t Painted, uint64_t Lined, uint32_t Fill,
                     uint32_t Outline);
    // The pixels of a table cell at (Left, Top) that lie inside the clip, as a mask.
    uint32_t InsideMask(int32_t Left, int32_t Top) const;
    // Polygon for a quad of any size, at any scale.
    void PolygonAnyHow(const TCorners& Quad, TColor Fill, TColor Outline, unsigned Redrawn);
    TPoint ToDevice(TPoint P) const { return FScaled ? FDevice.ToDevice(P) : P; }

    TRasterDevice& FDevice;
    TRect FClip;  // logical
    TSpanBlitter FBlitter;
    TPickBuffer* FPick;
    int32_t FThick;
    bool FScaled;
    bool FTables;  // whether table cells are painted from the table
    // The offset of each pixel of a table cell from its top-left one.
    std::array<ptrdiff_t, SmallCellSpan * SmallCellSpan> FOffsets;
    // What Current compares.
    const uint32_t* FPixels;
    const uint32_t* FPickIds;
    int FWidth, FHeight;
    double FScale;
};

// The raster device's door for cells: a quad painter behind TCellPainter, made anew on each
// Open, as the device's pixels may have changed.
class TRasterCellPainter final : public TCellPainter {
public:
    bool Open(TDrawDevice& Device, const TRect& Clip, int32_t BandTop, int32_t BandBottom) override;
    bool Touches(int32_t Top, int32_t Bottom) const override {
        return FPainter->Touches(Top, Bottom);
    }
    void Paint(std::span<const TCellShape> Cells) override;
    void Publish() override { FPainter->Publish(); }
    bool Current() const override { return FPainter->Current(); }
    // One call for the whole of it, as a paint with handlers makes it for every cell.
    bool PaintAndPublish(std::span<const TCellShape> Cells) override {
        if (!FPainter->Current()) return false;
        Paint(Cells);
        FPainter->Publish();
        return true;
    }

private:
    std::optional<TQuadPainter> FPainter;
};

}  // namespace qtz
