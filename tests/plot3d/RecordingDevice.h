// A drawing device that records what a canvas asks it to draw, so tests can check the order,
// the colours and the places of lines, fills and texts.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "platform/Graphics.h"

struct TRecordedOp {
    enum TKind { Line, Fill, Polygon, Pixel, Label, Bitmap } Kind;
    TColor Color = 0;
    std::vector<TPoint> Points;  // line ends, polygon corners, pixel or text position
    std::string Text;
};

class TRecordingDevice : public TDrawDevice {
public:
    explicit TRecordingDevice(TRect Area = Rect(0, 0, 650, 500)) : FArea(Area) {}

    TRect Bounds() const override { return FArea; }
    void DrawLine(TPoint From, TPoint To, TColor Color, const TRect&) override {
        Ops.push_back({TRecordedOp::Line, Color, {From, To}, {}});
    }
    void FillRect(const TRect& R, TColor Color, const TRect&) override {
        Ops.push_back(
            {TRecordedOp::Fill, Color, {Point(R.Left, R.Top), Point(R.Right, R.Bottom)}, {}});
    }
    void FillPolygon(std::span<const TPoint> Points, TColor Color, const TRect&) override {
        Ops.push_back({TRecordedOp::Polygon, Color, {Points.begin(), Points.end()}, {}});
    }
    void SetPixel(int32_t X, int32_t Y, TColor Color, const TRect&) override {
        Ops.push_back({TRecordedOp::Pixel, Color, {Point(X, Y)}, {}});
    }
    TColor GetPixel(int32_t, int32_t) const override { return 0; }
    void DrawText(int32_t X, int32_t Y, const std::string& Text, const TFont& Font, TColor Color,
                  const TRect&) override {
        (void)Font;
        Ops.push_back({TRecordedOp::Label, Color, {Point(X, Y)}, Text});
    }
    void DrawBitmap(int32_t X, int32_t Y, const TBitmap&, TCopyMode, const TRect&) override {
        Ops.push_back({TRecordedOp::Bitmap, 0, {Point(X, Y)}, {}});
    }

    std::vector<TRecordedOp> Of(TRecordedOp::TKind Kind) const {
        std::vector<TRecordedOp> Result;
        for (const TRecordedOp& Op : Ops)
            if (Op.Kind == Kind) Result.push_back(Op);
        return Result;
    }

    std::vector<TRecordedOp> Ops;

private:
    TRect FArea;
};
