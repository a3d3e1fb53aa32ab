// A vector drawing device that records the whole shapes a canvas asks it to draw, so tests can
// check the order, the colours and the places of lines, rectangles, polygons and texts.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "qtz/platform/DrawDevice.h"
#include "qtz/platform/Graphics.h"

struct TRecordedOp {
    enum TKind { Line, Fill, Polygon, Pixel, Label, Bitmap } Kind;
    qtz::TColor Color = 0;            // a line's, pixel's or text's colour, a shape's fill
    std::vector<qtz::TPoint> Points;  // line points, corners, pixel or text position
    std::string Text;
    bool Filled = false;    // shapes: whether the fill is drawn
    bool Outlined = false;  // shapes: whether the outline is drawn, in Outline
    qtz::TColor Outline = 0;
};

class TRecordingDevice : public qtz::TDrawDevice {
public:
    explicit TRecordingDevice(qtz::TRect Area = qtz::Rect(0, 0, 650, 500)) : FArea(Area) {}

    qtz::TRect Bounds() const override { return FArea; }
    void DrawPolyline(std::span<const qtz::TPoint> Points, qtz::TColor Color,
                      const qtz::TRect&) override {
        Ops.push_back({TRecordedOp::Line, Color, {Points.begin(), Points.end()}, {}});
    }
    // Rectangles, filled or outlined, are recorded as Fill by their corners.
    void DrawRectangle(const qtz::TRect& R, const qtz::TShapeStyle& Style,
                       const qtz::TRect&) override {
        Ops.push_back({TRecordedOp::Fill,
                       Style.Fill,
                       {qtz::Point(R.Left, R.Top), qtz::Point(R.Right, R.Bottom)},
                       {},
                       Style.Filled,
                       Style.Outlined,
                       Style.Outline});
    }
    void DrawPolygon(std::span<const qtz::TPoint> Points, const qtz::TShapeStyle& Style,
                     const qtz::TRect&) override {
        Ops.push_back({TRecordedOp::Polygon,
                       Style.Fill,
                       {Points.begin(), Points.end()},
                       {},
                       Style.Filled,
                       Style.Outlined,
                       Style.Outline});
    }
    void SetPixel(int32_t X, int32_t Y, qtz::TColor Color, const qtz::TRect&) override {
        Ops.push_back({TRecordedOp::Pixel, Color, {qtz::Point(X, Y)}, {}});
    }
    void DrawText(int32_t X, int32_t Y, const std::string& Text, const qtz::TFont& Font,
                  qtz::TColor Color, const qtz::TRect&) override {
        (void)Font;
        Ops.push_back({TRecordedOp::Label, Color, {qtz::Point(X, Y)}, Text});
    }
    void DrawBitmap(int32_t X, int32_t Y, const qtz::TPixelView&, qtz::TCopyMode,
                    const qtz::TRect&) override {
        Ops.push_back({TRecordedOp::Bitmap, 0, {qtz::Point(X, Y)}, {}});
    }

    std::vector<TRecordedOp> Of(TRecordedOp::TKind Kind) const {
        std::vector<TRecordedOp> Result;
        for (const TRecordedOp& Op : Ops)
            if (Op.Kind == Kind) Result.push_back(Op);
        return Result;
    }
    // The polygons drawn with a fill.
    std::vector<TRecordedOp> FilledPolygons() const {
        std::vector<TRecordedOp> Result;
        for (const TRecordedOp& Op : Of(TRecordedOp::Polygon))
            if (Op.Filled) Result.push_back(Op);
        return Result;
    }

    std::vector<TRecordedOp> Ops;

private:
    qtz::TRect FArea;
};
