// A drawing device that records what a canvas asks it to draw, so tests can check the order,
// the colours and the places of lines, fills and texts.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "qtz/platform/Graphics.h"

struct TRecordedOp {
    enum TKind { Line, Fill, Polygon, Pixel, Label, Bitmap } Kind;
    qtz::TColor Color = 0;
    std::vector<qtz::TPoint> Points;  // line ends, polygon corners, pixel or text position
    std::string Text;
};

class TRecordingDevice : public qtz::TDrawDevice {
public:
    explicit TRecordingDevice(qtz::TRect Area = qtz::Rect(0, 0, 650, 500)) : FArea(Area) {}

    qtz::TRect Bounds() const override { return FArea; }
    void DrawLine(qtz::TPoint From, qtz::TPoint To, qtz::TColor Color, const qtz::TRect&) override {
        Ops.push_back({TRecordedOp::Line, Color, {From, To}, {}});
    }
    void FillRect(const qtz::TRect& R, qtz::TColor Color, const qtz::TRect&) override {
        Ops.push_back({TRecordedOp::Fill,
                       Color,
                       {qtz::Point(R.Left, R.Top), qtz::Point(R.Right, R.Bottom)},
                       {}});
    }
    void FillPolygon(std::span<const qtz::TPoint> Points, qtz::TColor Color,
                     const qtz::TRect&) override {
        Ops.push_back({TRecordedOp::Polygon, Color, {Points.begin(), Points.end()}, {}});
    }
    void SetPixel(int32_t X, int32_t Y, qtz::TColor Color, const qtz::TRect&) override {
        Ops.push_back({TRecordedOp::Pixel, Color, {qtz::Point(X, Y)}, {}});
    }
    qtz::TColor GetPixel(int32_t, int32_t) const override { return 0; }
    void DrawText(int32_t X, int32_t Y, const std::string& Text, const qtz::TFont& Font,
                  qtz::TColor Color, const qtz::TRect&) override {
        (void)Font;
        Ops.push_back({TRecordedOp::Label, Color, {qtz::Point(X, Y)}, Text});
    }
    void DrawBitmap(int32_t X, int32_t Y, const qtz::TBitmap&, qtz::TCopyMode,
                    const qtz::TRect&) override {
        Ops.push_back({TRecordedOp::Bitmap, 0, {qtz::Point(X, Y)}, {}});
    }

    std::vector<TRecordedOp> Of(TRecordedOp::TKind Kind) const {
        std::vector<TRecordedOp> Result;
        for (const TRecordedOp& Op : Ops)
            if (Op.Kind == Kind) Result.push_back(Op);
        return Result;
    }

    std::vector<TRecordedOp> Ops;

private:
    qtz::TRect FArea;
};
