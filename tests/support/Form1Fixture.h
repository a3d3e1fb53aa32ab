// A sample window built headless, with probes on its plot: rendered pictures, cell colours
// and mouse moves as the desktop delivers them.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <utility>
#include <vector>

#include "app/uplot3d.h"

struct TCellColor {
    int CellX, CellY;
    qtz::TColor Color;
};

class Form1Test : public ::testing::Test {
protected:
    Form1Test() { App.CreateForm(Form); }

    qtz::TPlot3D* Plot() const { return Form->Plot3D1(); }

    // Counts the plot's rendered pictures; the window's own handler still runs.
    void CountRenders() {
        auto Inner = Plot()->OnDataRendered;
        Plot()->OnDataRendered = [this, Inner](qtz::TObject* Sender, qtz::TCanvas*& Canvas) {
            ++Renders;
            Inner(Sender, Canvas);
        };
    }

    // Keeps the colour of every cell of the last picture, as the window's handler left it.
    void RecordCellColors() {
        auto InnerCell = Plot()->OnBeforeRenderPolygon;
        Plot()->OnBeforeRenderPolygon =
            [this, InnerCell](qtz::TObject* Sender, qtz::TCanvas*& Canvas, bool& Handled, int CellX,
                              int CellY, qtz::TQuad Quad, qtz::TColor& Color) {
                InnerCell(Sender, Canvas, Handled, CellX, CellY, Quad, Color);
                PictureInProgress.push_back({CellX, CellY, Color});
            };
        auto InnerRendered = Plot()->OnDataRendered;
        Plot()->OnDataRendered = [this, InnerRendered](qtz::TObject* Sender,
                                                       qtz::TCanvas*& Canvas) {
            CellColors = std::move(PictureInProgress);
            PictureInProgress.clear();
            InnerRendered(Sender, Canvas);
        };
    }

    void MoveMouse(int X, int Y, uint32_t Keys = 0) {
        qtz::TWMMouseMove Message{static_cast<int16_t>(X), static_cast<int16_t>(Y), Keys};
        Plot()->WMMouseMove(Message);
    }

    // The box of the screen points of cell (CellX, CellY)'s corners on the last picture, its
    // right and bottom included.
    qtz::TRect CellScreenBox(int CellX, int CellY) const {
        const qtz::TIntMatrix* X = Plot()->VertexScreenX();
        const qtz::TIntMatrix* Y = Plot()->VertexScreenY();
        qtz::TRect Box{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
        for (auto [dx, dy] : {std::pair{0, 0}, {1, 0}, {1, 1}, {0, 1}}) {
            Box.Left = std::min(Box.Left, X->Element(CellX + dx, CellY + dy));
            Box.Right = std::max(Box.Right, X->Element(CellX + dx, CellY + dy));
            Box.Top = std::min(Box.Top, Y->Element(CellX + dx, CellY + dy));
            Box.Bottom = std::max(Box.Bottom, Y->Element(CellX + dx, CellY + dy));
        }
        return Box;
    }

    bool HitsCell(int X, int Y, int CellX, int CellY) const {
        int HitX = 0, HitY = 0;
        return Plot()->CellAt(X, Y, HitX, HitY) && HitX == CellX && HitY == CellY;
    }

    // A point of the last picture where cell (CellX, CellY) painted the pixel.
    qtz::TPoint PointOverCell(int CellX, int CellY) const {
        const qtz::TRect Box = CellScreenBox(CellX, CellY);
        const qtz::TPoint Centre{(Box.Left + Box.Right) / 2, (Box.Top + Box.Bottom) / 2};
        if (HitsCell(Centre.X, Centre.Y, CellX, CellY)) return Centre;
        for (int PY = Box.Top; PY <= Box.Bottom; ++PY)
            for (int PX = Box.Left; PX <= Box.Right; ++PX)
                if (HitsCell(PX, PY, CellX, CellY)) return qtz::TPoint{PX, PY};
        ADD_FAILURE() << "cell " << CellX << ", " << CellY << " is hidden";
        return qtz::TPoint{};
    }

    qtz::TColor PlotPixel(int X, int Y) const {
        return qtz::PixelToColor(Plot()->OffscreenBitmap()->ScanLine(Y)[X]);
    }

    // Whether any pixel of Area in the plot's last picture has the colour Color, each channel
    // within Tolerance (text is anti-aliased, so its ink is only nearly the font colour).
    bool AnyPlotPixel(const qtz::TRect& Area, qtz::TColor Color, int Tolerance = 0) const {
        const auto Near = [&](qtz::TColor Pixel) {
            for (int Shift : {0, 8, 16})
                if (std::abs(((Pixel >> Shift) & 0xFF) - ((Color >> Shift) & 0xFF)) > Tolerance)
                    return false;
            return true;
        };
        for (int Y = Area.Top; Y < Area.Bottom; ++Y)
            for (int X = Area.Left; X < Area.Right; ++X)
                if (Near(PlotPixel(X, Y))) return true;
        return false;
    }
    static constexpr int InkTolerance = 64;

    qtz::TApplication App{nullptr};
    qtz::TForm1* Form = nullptr;
    int Renders = 0;
    std::vector<TCellColor> CellColors;
    std::vector<TCellColor> PictureInProgress;
};

// Stands in for the desktop: a control's request for a repaint is carried out on demand.
class TRepaintOnRequest : public qtz::TControlPeer {
public:
    void InvalidateRequested() override { Requested = true; }
    bool Requested = false;
};

// The sample window resized as the desktop does it: the plot repaints when it asks to.
class Form1ResizeTest : public Form1Test {
protected:
    Form1ResizeTest() { Plot()->SetPeer(&PlotPeer); }
    ~Form1ResizeTest() override { Plot()->SetPeer(nullptr); }

    void Resize(int Width, int Height) {
        PlotPeer.Requested = false;
        Form->SetBounds(Form->Left(), Form->Top(), Width, Height);
        if (PlotPeer.Requested) Plot()->Repaint();
    }

    TRepaintOnRequest PlotPeer;
};
