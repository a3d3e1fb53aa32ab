// The drawing device of a bitmap: scan conversion into its 32-bit pixels.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "qtz/platform/Graphics.h"

namespace qtz {

// Lines follow Bresenham with ties on the minor axis going to the smaller coordinate, so a
// line covers the same pixels whichever end it starts from. Polygons are filled with the
// alternate rule at pixel centres, a centre on a left or top edge counting as inside.
// All arithmetic is exact over the whole 32-bit plane, and no loop runs over pixels outside
// the clip rectangle. Lines wholly inside the clip and polygons of a few vertices near the
// bitmap take short cuts that give the same pixels as the general paths.
class TRasterDevice : public TDrawDevice {
public:
    explicit TRasterDevice(TBitmap& Bitmap) : FBitmap(Bitmap) {}

    // Polygons up to this many vertices, with every coordinate below SmallCoordinateLimit in
    // magnitude, are filled with 32-bit edge stepping.
    static constexpr size_t MaxSmallPolygon = 16;
    static constexpr int32_t SmallCoordinateLimit = int32_t{1} << 24;

    TRect Bounds() const override;
    void DrawLine(TPoint From, TPoint To, TColor Color, const TRect& Clip) override;
    void FillRect(const TRect& Rect, TColor Color, const TRect& Clip) override;
    void FillPolygon(std::span<const TPoint> Points, TColor Color, const TRect& Clip) override;
    void SetPixel(int32_t X, int32_t Y, TColor Color, const TRect& Clip) override;
    TColor GetPixel(int32_t X, int32_t Y) const override;
    void DrawText(int32_t X, int32_t Y, const std::string& Text, const TFont& Font, TColor Color,
                  const TRect& Clip) override;
    void DrawBitmap(int32_t X, int32_t Y, const TBitmap& Source, TCopyMode Mode,
                    const TRect& Clip) override;

    // The paths for any line and any polygon, which the short cuts must match pixel for pixel.
    void DrawLineGeneral(TPoint From, TPoint To, TColor Color, const TRect& Clip);
    void FillPolygonGeneral(std::span<const TPoint> Points, TColor Color, const TRect& Clip);

    // A polygon edge being stepped down the rows it spans.
    struct TEdge {
        int64_t Top;             // first row whose centre lies on the edge
        int64_t Bottom;          // first row below the edge
        int64_t X0, Y0, DX, DY;  // upper end and extent, DY > 0
        // The crossing column ceil(x - 1/2) at the current row, as Quotient + Rest / Divisor.
        int64_t Quotient, Rest, Divisor, StepQuotient, StepRest;
    };

private:
    // Clip limited to the bitmap.
    TRect Visible(const TRect& Clip) const { return IntersectRect(Clip, Bounds()); }
    // Both ends inside the visible clip, and so every pixel between them.
    void DrawLineInside(TPoint From, TPoint To, uint32_t Pixel);
    // At most MaxSmallPolygon points, all of small coordinates; C is the visible clip.
    void FillSmallPolygon(std::span<const TPoint> Points, uint32_t Pixel, const TRect& C);

    TBitmap& FBitmap;
    // Reused between polygons, so that filling allocates nothing once warmed up.
    std::vector<TEdge> FEdges;
    std::vector<TEdge*> FActive;
    std::vector<int64_t> FCrossings;
};

}  // namespace qtz
