/// @file
/// The interface a canvas draws through: whole shapes, each with the colours and the outline
/// width it is drawn with, in logical pixels.
///
/// Logical and device pixels: every coordinate, size and clip rectangle a device receives is in
/// logical pixels, the units of controls and their events. A device renders at its own
/// resolution: a raster device at Scale() device pixels per logical pixel, so the logical
/// pixel (X, Y) covers the device pixels round(X * Scale()) to round((X + 1) * Scale()) - 1 in
/// each direction, and lines, edges and glyphs are rasterised at that resolution: lines and
/// outlines max(1, round(Scale())) device pixels thick, fonts at their pixel height times
/// Scale(). At scale 1 a logical pixel is a device pixel.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "qtz/platform/Colors.h"
#include "qtz/platform/Types.h"

namespace qtz {

class TCellPainter;
class TFont;

/// Pixels that a raster device draws into or copies from, owned by someone else: Height rows of
/// Width 32-bit pixels (0xFFRRGGBB), top to bottom, Stride pixels from the start of one row to
/// the next, for a picture of Scale device pixels per logical pixel. A bitmap gives one.
struct TPixelView {
    /// The scales a raster picture may have.
    ///@{
    static constexpr double MinScale = 0.25;
    static constexpr double MaxScale = 8.0;
    ///@}
    uint32_t* Pixels = nullptr;  ///< The first pixel of the first row; null without pixels.
    int Width = 0;               ///< The pixels of each row.
    int Height = 0;              ///< The rows.
    ptrdiff_t Stride = 0;        ///< The pixels from the start of one row to the next.
    double Scale = 1.0;          ///< The device pixels per logical pixel.
    /// The pixels of Row, which must lie in 0 to Height - 1; it is not checked.
    uint32_t* ScanLine(int Row) const { return Pixels + Row * Stride; }
};

/// How a bitmap copy combines the bitmap with what lies beneath it.
enum TCopyMode : int32_t {
    cmSrcCopy = 0x00CC0020,  ///< The bitmap's pixels replace those beneath.
    cmSrcAnd = 0x008800C6    ///< Each pixel beneath is ANDed with the bitmap's pixel.
};

/// Whether a device renders into pixels it can read back or records shapes.
enum class TDeviceKind : uint8_t {
    Raster,  ///< Pixels, readable through TRasterTarget::GetPixel.
    Vector   ///< Shapes, with nothing to read back.
};

/// The paint of a closed shape: an outline, a fill, both or neither. Colours are resolved RGB
/// values (0x00BBGGRR).
struct TShapeStyle {
    bool Outlined = false;  ///< Whether the outline is drawn.
    TColor Outline = 0;     ///< The outline's colour.
    bool Filled = false;    ///< Whether the inside is filled.
    TColor Fill = 0;        ///< The fill's colour.
};

/// The surface a canvas draws on. Coordinates are logical pixels in the device's own plane
/// (the canvas has applied its origin); every operation is clipped to Clip, which the canvas
/// keeps inside Bounds. Colours are resolved RGB values (0x00BBGGRR). Lines and outlines are
/// one logical pixel wide. Each call is one whole shape, so a vector device records cells,
/// lines and texts as such.
class TDrawDevice {
public:
    /// A vector device.
    TDrawDevice() = default;
    virtual ~TDrawDevice() = default;
    TDrawDevice(const TDrawDevice&) = delete;
    TDrawDevice& operator=(const TDrawDevice&) = delete;

    /// Raster for a TRasterTarget, Vector for any other device.
    TDeviceKind Kind() const { return FKind; }
    /// The device pixels per logical pixel; 1 unless the device says otherwise.
    virtual double Scale() const { return 1.0; }
    /// The device's area in logical pixels: (0, 0) to its width and height.
    virtual TRect Bounds() const = 0;
    /// A line through Points: each segment from its first end, included, to its second,
    /// excluded. Fewer than two points draw nothing.
    virtual void DrawPolyline(std::span<const TPoint> Points, TColor Color, const TRect& Clip) = 0;
    /// The columns Rect.Left to Rect.Right - 1 and the rows Rect.Top to Rect.Bottom - 1 (Rect
    /// normalised, not empty): the outline is the ring of its border pixels, the fill what lies
    /// inside the ring, or the whole rectangle without an outline.
    virtual void DrawRectangle(const TRect& Rect, const TShapeStyle& Style, const TRect& Clip) = 0;
    /// A polygon of two or more points: the fill covers the pixels whose centres lie inside by
    /// the alternate rule (a centre on an edge belongs to the polygon on its top and left
    /// sides), then every edge, the closing one included, is outlined as DrawPolyline would.
    virtual void DrawPolygon(std::span<const TPoint> Points, const TShapeStyle& Style,
                             const TRect& Clip) = 0;
    /// Sets one pixel, if it lies inside Clip.
    virtual void SetPixel(int32_t X, int32_t Y, TColor Color, const TRect& Clip) = 0;
    /// Text in Font with the top-left of its cell at (X, Y), without a background.
    virtual void DrawText(int32_t X, int32_t Y, const std::string& Text, const TFont& Font,
                          TColor Color, const TRect& Clip) = 0;
    /// The pixels of Source with their top-left at (X, Y), combined with what lies beneath by
    /// Mode. A raster device copies them one to one onto its own, so pixels of the device's
    /// scale cover Source's logical size.
    virtual void DrawBitmap(int32_t X, int32_t Y, const TPixelView& Source, TCopyMode Mode,
                            const TRect& Clip) = 0;

    /// A new painter for many cells of a surface, set up once for all of them: the device's
    /// fast door beside one DrawPolygon a cell. Null, the default, for a device that has none.
    /// The caller owns the painter, opens it on a device with TCellPainter::Open before it
    /// paints, and may keep it for later paints.
    virtual std::unique_ptr<TCellPainter> NewCellPainter() const { return nullptr; }

private:
    friend class TRasterTarget;
    explicit TDrawDevice(TDeviceKind Kind) : FKind(Kind) {}

    TDeviceKind FKind = TDeviceKind::Vector;
};

/// Which shape painted each device pixel of a raster device: one 32-bit id a pixel, None where
/// nothing recorded painted. A device the buffer is attached to writes the current Id with
/// every pixel it paints, through the same spans and clip as the pixels, so the id at a pixel
/// is that of the shape painted there last and the record agrees with the picture exactly.
/// It is kept in device pixels, the device's own size; look it up with TRasterTarget::PickAt.
/// The buffer keeps the box that ids other than None were written into, so the device writes
/// None only within it and a clear costs only that box: a background painted over a cleared
/// buffer costs nothing.
class TPickBuffer {
public:
    /// The id of no shape.
    static constexpr uint32_t None = 0;

    /// Gives the buffer Width x Height pixels. A new size sets every id to None; the same size
    /// keeps them and allocates nothing. Negative sizes become 0.
    /// @throws qtz::EOutOfResources when memory runs out; the buffer stays as it was.
    void SetSize(int Width, int Height);
    /// Sets every id to None.
    void Clear();
    /// The size in device pixels.
    ///@{
    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    ///@}
    /// The id written with every pixel painted from now on; None on a new buffer.
    ///@{
    uint32_t Id() const { return FId; }
    void SetId(uint32_t Value) { FId = Value; }
    ///@}
    /// The ids of Row, Width() of them. Row must lie in 0 to Height() - 1; it is not checked.
    const uint32_t* ScanLine(int Row) const {
        return FIds.data() + static_cast<size_t>(Row) * static_cast<size_t>(FWidth);
    }

private:
    friend class TSpanBlitter;
    friend class TRasterDevice;
    friend class TQuadPainter;
    // The box of no pixel, which joined with a box gives that box.
    static constexpr TRect NoBox{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
    // The box that holds A and B.
    static constexpr TRect Joined(const TRect& A, const TRect& B) {
        return TRect{A.Left < B.Left ? A.Left : B.Left, A.Top < B.Top ? A.Top : B.Top,
                     A.Right > B.Right ? A.Right : B.Right,
                     A.Bottom > B.Bottom ? A.Bottom : B.Bottom};
    }
    // Whether Box lies within Held already, so that joining them changes nothing; NoBox lies
    // within any box. Past a surface's first rows, most shapes lie within those before them.
    static constexpr bool Holds(const TRect& Held, const TRect& Box) {
        return Box.Left >= Held.Left && Box.Top >= Held.Top && Box.Right <= Held.Right &&
               Box.Bottom <= Held.Bottom;
    }

    int FWidth = 0;
    int FHeight = 0;
    uint32_t FId = None;
    std::vector<uint32_t> FIds;
    // Holds every id other than None.
    TRect FDirty = NoBox;
};

/// One cell of a surface for a TCellPainter: the polygon Quad of four logical points in
/// outline order, filled in Fill and outlined in Outline, then the marks of Marks in Mark.
/// Colours are TColor values; a system colour is resolved.
struct TCellShape {
    /// Marks over a cell's polygon: lines between two corners, each from the first, included,
    /// to the second, excluded, and the pixels of the four corners.
    enum TMark : uint8_t {
        LineFrom0To3 = 1 << 0,  ///< Quad[0] to Quad[3].
        LineFrom2To1 = 1 << 1,  ///< Quad[2] to Quad[1].
        LineFrom0To1 = 1 << 2,  ///< Quad[0] to Quad[1].
        LineFrom2To3 = 1 << 3,  ///< Quad[2] to Quad[3].
        LineFrom0To2 = 1 << 4,  ///< Quad[0] to Quad[2].
        CornerPixels = 1 << 5   ///< The pixels of Quad[0], Quad[1], Quad[3] and Quad[2].
    };
    std::array<TPoint, 4> Quad;  ///< The corners, logical pixels, in outline order.
    TColor Fill = 0;             ///< The polygon's fill.
    TColor Outline = 0;          ///< The polygon's outline.
    TColor Mark = 0;             ///< The colour of the marks.
    uint32_t PickId = 0;         ///< What the cell's pixels record in a pick buffer.
    /// Bit k marks the edge from Quad[k] to the next point as one that a later cell outlines
    /// again between the same two points, and whose other edges it outlines too: its pixels
    /// end as that cell leaves them, so the painter may leave the edge out.
    uint8_t Redrawn = 0;
    uint8_t Marks = 0;  ///< The TMark values drawn over the polygon.
};

/// Paints cells of a surface, each exactly as the device's DrawPolygon and DrawPolyline paint
/// its pieces, with the set-up done once for all of them: the door a device may offer through
/// TDrawDevice::NewCellPainter. On a raster device with a pick buffer each cell's pixels
/// record its PickId as it paints; the box that holds them reaches the buffer with Publish.
/// Touches, Paint, Publish and Current are for an open painter.
class TCellPainter {
public:
    virtual ~TCellPainter() = default;
    /// Readies the painter to paint on Device within Clip and the logical rows BandTop to
    /// BandBottom - 1. Gives false, and paints nothing until it is opened again, when Device is
    /// not of the kind of the device that made it. Painters of bands that do not overlap may
    /// paint one device at once, each on a thread of its own.
    virtual bool Open(TDrawDevice& Device, const TRect& Clip, int32_t BandTop = INT32_MIN,
                      int32_t BandBottom = INT32_MAX) = 0;
    /// Whether a cell whose points lie in the logical rows Top to Bottom, both included, can
    /// paint a pixel of the painter's band.
    virtual bool Touches(int32_t Top, int32_t Bottom) const = 0;
    /// Paints Cells in order.
    virtual void Paint(std::span<const TCellShape> Cells) = 0;
    /// Joins the box of the ids painted so far into the pick buffer's; on one thread, while no
    /// other painter or primitive of the device draws.
    virtual void Publish() = 0;
    /// Whether the device still paints the pixels, and the pick buffer, the painter was opened
    /// for: a new size or scale, or another buffer, leaves it pointing at pixels gone.
    virtual bool Current() const = 0;
    /// Paint and Publish at once, for cells whose record must be seen before the next: when
    /// Current, else nothing painted and false.
    virtual bool PaintAndPublish(std::span<const TCellShape> Cells) {
        if (!Current()) return false;
        Paint(Cells);
        Publish();
        return true;
    }
};

/// A device that renders into pixels and reads them back.
class TRasterTarget : public TDrawDevice {
public:
    /// A raster device.
    TRasterTarget() : TDrawDevice(TDeviceKind::Raster) {}
    /// The colour of the logical pixel (X, Y): that of its top-left device pixel; -1 outside
    /// Bounds.
    virtual TColor GetPixel(int32_t X, int32_t Y) const = 0;

    /// The pick buffer that records what is painted from now on, which the device does not own;
    /// null, the default, for none. A buffer whose size is not the device's size in device
    /// pixels is left alone.
    ///@{
    TPickBuffer* PickBuffer() const { return FPickBuffer; }
    void SetPickBuffer(TPickBuffer* Value) { FPickBuffer = Value; }
    ///@}
    /// The id recorded at the logical pixel (X, Y): that of its top-left device pixel, the one
    /// GetPixel reads; None outside Bounds or without a pick buffer of the device's size.
    virtual uint32_t PickAt(int32_t X, int32_t Y) const = 0;
    /// Records the pick buffer's current id over the pixels DrawPolygon would paint with Style,
    /// leaving the pixels as they are; nothing without a pick buffer of the device's size.
    virtual void PickPolygon(std::span<const TPoint> Points, const TShapeStyle& Style,
                             const TRect& Clip) = 0;

protected:
    /// The pick buffer when it has Width x Height pixels; null otherwise.
    TPickBuffer* PickBufferOfSize(int Width, int Height) const {
        return FPickBuffer && FPickBuffer->Width() == Width && FPickBuffer->Height() == Height
                   ? FPickBuffer
                   : nullptr;
    }

private:
    TPickBuffer* FPickBuffer = nullptr;
};

}  // namespace qtz
