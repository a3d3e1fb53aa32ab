// TPlot3D: mouse drags that turn, zoom and shift the view, the record of which cell painted
// each pixel, and the tests that find the cell under the pointer.
#include <algorithm>
#include <cmath>
#include <utility>

#include "QTZ_plot3d_renderer.h"
#include "qtz/plot3d/QTZ_plot3d.h"
#include "qtz/plot3d/QTZ_plot3d_round.h"

namespace qtz {

namespace {

// Into 0..360. A drag inside the control moves an angle by at most one turn, where this is a
// single correction; a snapshot taken outside the control can lie several turns away.
double WrapAngle(double Angle) {
    if (Angle > 360) {
        Angle = std::fmod(Angle, 360);
        if (Angle == 0) Angle = 360;
    }
    if (Angle < 0) {
        Angle = std::fmod(Angle, 360);
        Angle = Angle < 0 ? Angle + 360 : 0;
    }
    return Angle;
}

// The drag distance as a share of a full turn across Extent pixels.
double DragTurn(int64_t Distance, int Extent) {
    return static_cast<double>(Distance * 360) / Extent;
}

// On which side of the edge A->B the point M lies; zero counts as the left (positive) side.
// The operands reach 33 bits where the projection saturated, so the products take 128 bits.
bool LeftOfEdge(TPoint A, TPoint B, int MX, int MY) {
    using Wide = __int128;
    const Wide Cross = Wide{int64_t{B.X} - A.X} * (int64_t{MY} - A.Y) -
                       Wide{int64_t{B.Y} - A.Y} * (int64_t{MX} - A.X);
    return Cross >= 0;
}

// Whether M lies on the same side of all four edges of the cell P1 -> P2 -> P3 -> P4.
bool InsideEdges(TPoint P1, TPoint P2, TPoint P3, TPoint P4, int MX, int MY) {
    const bool Side = LeftOfEdge(P1, P2, MX, MY);
    return LeftOfEdge(P2, P3, MX, MY) == Side && LeftOfEdge(P3, P4, MX, MY) == Side &&
           LeftOfEdge(P4, P1, MX, MY) == Side;
}

// Whether M lies within the bounding box of the cell's corners. Outside it only a cell
// collapsed onto a point or a line passes the side test, and it would claim the whole screen
// or the whole line through it.
bool WithinCorners(TPoint P1, TPoint P2, TPoint P3, TPoint P4, int MX, int MY) {
    return MX >= std::min({P1.X, P2.X, P3.X, P4.X}) && MX <= std::max({P1.X, P2.X, P3.X, P4.X}) &&
           MY >= std::min({P1.Y, P2.Y, P3.Y, P4.Y}) && MY <= std::max({P1.Y, P2.Y, P3.Y, P4.Y});
}

}  // namespace

void TPlot3D::MouseMove(TShiftState Shift, int X, int Y) {
    // OnMouseMove may delete the plot.
    const TLiveness Self(*this);
    TCustomControl::MouseMove(Shift, X, Y);
    if (!Self.Alive()) return;
    if (!Shift.Contains(ssLeft) && !Shift.Contains(ssRight)) {
        FDragStartX = X;
        FDragStartY = Y;
        FDragStartCentX = FCentX;
        FDragStartCentY = FCentY;
        FDragStartMagnif = FMagnification;
        FDragStartAngleX = FViewAngleX;
        FDragStartAngleZ = FViewAngleZ;
    }
    // An empty control has no extent to measure a drag against.
    if (Width() <= 0 || Height() <= 0) return;
    if (X < 0 || X > Width() || Y < 0 || Y > Height()) return;
    DragStep(Shift, X, Y);
}

void TPlot3D::DragStep(TShiftState Shift, int X, int Y) {
    // OnMouseAction and the paint's handlers may delete the plot, which ends the step.
    const TLiveness Self(*this);
    const bool Left = Shift.Contains(ssLeft);
    switch (FMouseAction) {
        case maRotate:
            if (!Left) return;
            RotateStep(X, Y, true);
            DoMouseAction(Shift);
            if (!Self.Alive()) return;
            CalcRotMatrix();
            Paint();
            return;
        case maRotXOnly:
            if (!Left) return;
            FViewAngleX =
                WrapAngle(FDragStartAngleX + DragTurn(int64_t{Y} - FDragStartY, Height()));
            DoMouseAction(Shift);
            if (!Self.Alive()) return;
            CalcRotMatrix();
            Paint();
            return;
        case maRotZOnly:
            if (!Left) return;
            FViewAngleZ = WrapAngle(FDragStartAngleZ + DragTurn(int64_t{FDragStartX} - X, Width()));
            DoMouseAction(Shift);
            if (!Self.Alive()) return;
            CalcRotMatrix();
            Paint();
            return;
        case maZoom:
            if (!Left) return;
            ZoomStep(Y);
            DoMouseAction(Shift);
            if (!Self.Alive()) return;
            Paint();
            return;
        case maPan:
            if (!Left) return;
            FCentX = SaturateToInt32(int64_t{FDragStartCentX} + (int64_t{X} - FDragStartX));
            FCentY = SaturateToInt32(int64_t{FDragStartCentY} + (int64_t{Y} - FDragStartY));
            DoMouseAction(Shift);
            if (!Self.Alive()) return;
            Paint();
            return;
        case maRotAndZoom:
            if (Left) {
                RotateStep(X, Y, false);
                DoMouseAction(Shift);
                if (!Self.Alive()) return;
                CalcRotMatrix();
                Paint();
                if (!Self.Alive()) return;
            }
            if (Shift.Contains(ssRight)) {
                ZoomStep(Y);
                DoMouseAction(Shift);
                if (!Self.Alive()) return;
                Paint();
            }
            return;
        default:
            return;
    }
}

void TPlot3D::RotateStep(int X, int Y, bool ApplyLimits) {
    FViewAngleZ = WrapAngle(FDragStartAngleZ + DragTurn(int64_t{FDragStartX} - X, Width()));
    FViewAngleX = WrapAngle(FDragStartAngleX + DragTurn(int64_t{FDragStartY} - Y, Height()));
    if (ApplyLimits) LimitViewAngles();
}

void TPlot3D::LimitViewAngles() {
    auto Limit = [this](double& Angle, TP3ScaleKind Axis) {
        if (Angle < FAngleLimitLow[Axis]) Angle = FAngleLimitLow[Axis];
        if (Angle > FAngleLimitHigh[Axis]) Angle = FAngleLimitHigh[Axis];
    };
    Limit(FViewAngleX, skX);
    Limit(FViewAngleZ, skZ);
}

void TPlot3D::NavigationStep(double TurnX, double TurnZ, double Zoom, TShiftState Shift) {
    // OnMouseAction and the paint's handlers may delete the plot.
    const TLiveness Self(*this);
    FViewAngleX = WrapAngle(FViewAngleX + TurnX);
    FViewAngleZ = WrapAngle(FViewAngleZ + TurnZ);
    LimitViewAngles();
    // A zoom of infinity or 0 from a huge turn ends at a bound.
    FMagnification = std::clamp(FMagnification * Zoom, MinMagnification, MaxMagnification);
    DoMouseAction(Shift);
    if (!Self.Alive()) return;
    CalcRotMatrix();
    Paint();
}

void TPlot3D::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    if (FKeyboardNavigation && !Focused() && CanFocus()) {
        // OnExit and OnEnter may delete the plot.
        const TLiveness Self(*this);
        SetFocus();
        if (!Self.Alive()) return;
    }
    TCustomControl::MouseDown(Button, Shift, X, Y);
}

void TPlot3D::KeyDown(uint16_t& Key, TShiftState Shift) {
    const TLiveness Self(*this);
    TCustomControl::KeyDown(Key, Shift);
    if (!Self.Alive() || !Navigating()) return;
    const double Turn = Shift.Contains(ssCtrl) ? NavigationTurn / 10 : NavigationTurn;
    switch (Key) {
        case VK_LEFT:
            NavigationStep(0, Turn, 1, Shift);
            break;
        case VK_RIGHT:
            NavigationStep(0, -Turn, 1, Shift);
            break;
        case VK_UP:
            NavigationStep(Turn, 0, 1, Shift);
            break;
        case VK_DOWN:
            NavigationStep(-Turn, 0, 1, Shift);
            break;
        case VK_HOME:
            Reset();
            break;
        default:
            return;
    }
    Key = 0;
}

void TPlot3D::KeyPress(char32_t& Key) {
    const TLiveness Self(*this);
    TCustomControl::KeyPress(Key);
    if (!Self.Alive() || !Navigating()) return;
    if (Key != U'+' && Key != U'-') return;
    const char32_t Taken = Key;
    Key = 0;
    NavigationStep(0, 0, Taken == U'+' ? NavigationZoomFactor : 1 / NavigationZoomFactor, {});
}

bool TPlot3D::DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos) {
    const TLiveness Self(*this);
    if (TCustomControl::DoMouseWheel(Shift, WheelDelta, MousePos)) return true;
    if (!Self.Alive() || !Navigating() || WheelDelta == 0) return false;
    NavigationStep(
        0, 0, std::pow(NavigationZoomFactor, static_cast<double>(WheelDelta) / WHEEL_DELTA), Shift);
    return true;
}

void TPlot3D::ZoomStep(int Y) {
    const double Delta = (MaxMagnification - MinMagnification) *
                         static_cast<double>(int64_t{FDragStartY} - Y) / Height() / 2;
    // The sum itself is clamped: a step cut to (bound - start) can miss the bound by rounding.
    FMagnification = std::clamp(FDragStartMagnif + Delta, MinMagnification, MaxMagnification);
}

void TPlot3D::DoMouseAction(TShiftState Shift) {
    FRenderer->Motion.Moved();
    if (OnMouseAction)
        OnMouseAction(this, FCentX, FCentY, FViewAngleX, FViewAngleZ, FMagnification, Shift);
}

void TPlot3D::DoMouseMoveOverPlot(bool OverPlot, TShiftState Shift, int CellX, int CellY) {
    if (OnMouseMoveOverPlot) OnMouseMoveOverPlot(this, OverPlot, Shift, CellX, CellY);
}

void TPlot3D::WMMouseMove(TWMMouseMove& Message) {
    const TLiveness Self(*this);
    TCustomControl::WMMouseMove(Message);
    if (!Self.Alive()) return;
    int CellX = 0, CellY = 0;
    const bool OverPlot = CellAt(Message.XPos, Message.YPos, CellX, CellY);
    DoMouseMoveOverPlot(OverPlot, KeysToShiftState(Message.Keys), CellX, CellY);
}

bool TPlot3D::HitTest(int MX, int MY, int& CellX, int& CellY) const {
    bool OverPlot = false;
    CellX = 0;
    CellY = 0;
    int32_t Best = -2147483647;
    const int NC = FDataGrid->NrOfColumns();
    const int NR = FDataGrid->NrOfRows();
    auto Vertex = [this](int a, int b) {
        return TPoint{FVertexScreenX->Element(a, b), FVertexScreenY->Element(a, b)};
    };
    auto Complete = [this](int i, int j) {
        return std::isfinite(FDataGrid->Element(i, j)) &&
               std::isfinite(FDataGrid->Element(i, j + 1)) &&
               std::isfinite(FDataGrid->Element(i + 1, j + 1)) &&
               std::isfinite(FDataGrid->Element(i + 1, j));
    };
    for (int i = 1; i <= NC - 1; ++i) {
        // Corners P1 = (i, j), P2 = (i, j+1), P3 = (i+1, j+1), P4 = (i+1, j); the far edge
        // of one cell is the near edge of the next.
        TPoint P1 = Vertex(i, 1), P4 = Vertex(i + 1, 1);
        for (int j = 1; j <= NR - 1; ++j) {
            const TPoint P2 = Vertex(i, j + 1), P3 = Vertex(i + 1, j + 1);
            // Over the cell: within its corners' box, which passes most cells over at once, and
            // on the same side of all four edges.
            if (WithinCorners(P1, P2, P3, P4, MX, MY) && InsideEdges(P1, P2, P3, P4, MX, MY)) {
                const int32_t Order = FCellDrawOrder->Element(i, j);
                // A cell with missing data was left out of the picture.
                if (Order > Best && Complete(i, j)) {
                    CellX = i;
                    CellY = j;
                    Best = Order;
                    OverPlot = true;
                }
            }
            P1 = P2;
            P4 = P3;
        }
    }
    return OverPlot;
}

// --- the cell that painted a pixel ---

void TPlot3D::TRenderer::StartPicture() {
    FPictureShown = false;
    Motion.StartPicture();
    FPick.SetSize(FPlot.FOffscreenBitmap->Width(), FPlot.FOffscreenBitmap->Height());
    FPick.Clear();
    FPick.SetId(TPickBuffer::None);
    FPlot.FOffscreenBitmap->Device()->SetPickBuffer(&FPick);
}

bool TPlot3D::CellAt(int MX, int MY, int& CellX, int& CellY) const {
    CellX = 0;
    CellY = 0;
    // The record holds for the picture the surface shows, until something changes it.
    const TBitmap& Shown = *Surface();
    if (!FRenderer->PictureShown() || FOffscreenBitmap->Width() != Shown.Width() ||
        FOffscreenBitmap->Height() != Shown.Height() || FOffscreenBitmap->Scale() != Shown.Scale())
        return false;
    const uint32_t Id = FOffscreenBitmap->Device()->PickAt(MX, MY);
    const int64_t Columns = int64_t{FDataGrid->NrOfColumns()} - 1;
    if (Id == TPickBuffer::None || Columns < 1) return false;
    CellX = static_cast<int>((Id - 1) % Columns + 1);
    CellY = static_cast<int>((Id - 1) / Columns + 1);
    return true;
}

bool TPlot3D::PointAt(int MX, int MY, int& Column, int& Row) const {
    int CellX = 0, CellY = 0;
    Column = 0;
    Row = 0;
    if (!CellAt(MX, MY, CellX, CellY)) return false;
    double Best = -1;
    for (const auto& [I, J] : {std::pair{CellX, CellY}, std::pair{CellX, CellY + 1},
                               std::pair{CellX + 1, CellY + 1}, std::pair{CellX + 1, CellY}}) {
        // A corner can lie 2^32 pixels off at a high magnification, past the square of 64 bits.
        const double DX = static_cast<double>(int64_t{FVertexScreenX->Element(I, J)} - MX);
        const double DY = static_cast<double>(int64_t{FVertexScreenY->Element(I, J)} - MY);
        const double Distance = DX * DX + DY * DY;
        if (Best < 0 || Distance < Best) {
            Best = Distance;
            Column = I;
            Row = J;
        }
    }
    return true;
}

}  // namespace qtz
