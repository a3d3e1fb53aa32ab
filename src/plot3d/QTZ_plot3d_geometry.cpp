// TPlot3D: model space, projection to screen pixels and the depth classification that
// orders the painting.
#include "qtz/plot3d/QTZ_plot3d.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "QTZ_plot3d_renderer.h"

namespace qtz {

namespace {

// The sign pattern of corner i: bit value 4 is X, 2 is Y, 1 is Z.
double UnitX(int Corner) {
    // Corner 6 is 4 + 2, so the three functions give +1, +1, -1.
    return (Corner & 4) ? 1.0 : -1.0;
}
double UnitY(int Corner) {
    return (Corner & 2) ? 1.0 : -1.0;
}
double UnitZ(int Corner) {
    return (Corner & 1) ? 1.0 : -1.0;
}

}  // namespace

// Index is not checked here, unlike in CubeCorner; callers must pass 0..7.
TPoint TPlot3D::ProjectCorner(int Index) const {
    const TModelPoint& Corner = FCubeCorner[Index];
    const std::array<double, 3> Box = FRenderer->Shape.BoxStretch(*this);
    return ProjectToScreen(Box[0] * Corner.X, Box[1] * Corner.Y, Box[2] * Corner.Z);
}

namespace {

// The reach of the cube's corners stretched by Box in model space, then by the plot's scale
// factors, and rotated.
TScreenReach CornersReach(const TPlot3D& Plot, const std::array<double, 3>& Box) {
    const double Scale[3] = {Plot.ScaleFactX(), Plot.ScaleFactY(), Plot.ScaleFactZ()};
    TScreenReach Reach;
    for (int Corner = 0; Corner < 8; ++Corner) {
        const TModelPoint C = Plot.CubeCorner(Corner);
        const double Model[3] = {Box[0] * C.X, Box[1] * C.Y, Box[2] * C.Z};
        double X = 0, Y = 0;
        for (int K = 0; K < 3; ++K) {
            // RotMat counts from 1, hence K + 1; its rows 1 and 2 give the horizontal and vertical
            // screen directions.
            X += Plot.RotMat(1, K + 1) * (Scale[K] * Model[K]);
            Y += Plot.RotMat(2, K + 1) * (Scale[K] * Model[K]);
        }
        // The corners lie symmetrically about the origin, so the largest absolute value covers
        // both sides. An unrotated cube with all factors 1 reaches 150 each way; centre and
        // magnification play no part.
        Reach.HalfWidth = std::max(Reach.HalfWidth, std::abs(X));
        Reach.HalfHeight = std::max(Reach.HalfHeight, std::abs(Y));
    }
    return Reach;
}

}  // namespace

TScreenReach TPlot3D::CubeReach() const {
    return CornersReach(*this, {1, 1, 1});
}

TScreenReach TPlot3D::BoxReach() const {
    return CornersReach(*this, FRenderer->Shape.BoxStretch(*this));
}

TModelPoint TPlot3D::VertexToModel(int ix, int iy) const {
    const TPlotShape& Shape = FRenderer->Shape;
    const int NC = FDataGrid->NrOfColumns();
    const int NR = FDataGrid->NrOfRows();
    // ix and iy must lie within the grid. Only Z is multiplied by the box stretch here; X and Y
    // come from Shape.
    return TModelPoint{Shape.ColumnX(*this, ix, NC), Shape.RowY(*this, iy, NR),
                       Shape.BoxStretch(*this)[2] * ScaleZ(FDataGrid->Element(ix, iy))};
}

// Uses the signs alone, so stretch and scale factors do not affect the depth order of the corners.
double TPlot3D::UnitDepth(int Corner) const {
    return FRotMat[2][0] * UnitX(Corner) + FRotMat[2][1] * UnitY(Corner) +
           FRotMat[2][2] * UnitZ(Corner);
}

int TPlot3D::BackCorner() const {
    int Back = 0;
    double Smallest = 2147483647.0;
    for (int i = 0; i < 8; ++i) {
        const double Depth = UnitDepth(i);
        // The strict comparison gives a tie to the lowest index. With both angles 0, corners 0, 2,
        // 4 and 6 share depth -1 and 0 is returned. This relies on the exact zeros set by
        // CalcRotMatrix.
        if (Depth < Smallest) {
            Smallest = Depth;
            Back = i;
        }
    }
    return Back;
}

int TPlot3D::RightmostEdgeCorner() const {
    int Rightmost = 0;
    double Largest = -2147483647.0;
    for (int i = 0; i < 8; ++i) {
        const double ScreenX =
            FRotMat[0][0] * UnitX(i) + FRotMat[0][1] * UnitY(i) + FRotMat[0][2] * UnitZ(i);
        // Ties again go to the lowest index: with both angles 0, corners 4 to 7 tie and 4 wins.
        if (ScreenX > Largest) {
            Largest = ScreenX;
            Rightmost = i;
        }
    }
    return Rightmost;
}

bool TPlot3D::RowPassUpward() const {
    const bool FromBelow = FViewAngleX > 180;
    const bool FacingFront = FViewAngleZ < 90 || FViewAngleZ > 270;
    // Either condition alone reverses the pass, and both together cancel out. Angles 66 and 135
    // give false; 66 and 0 give true. Exactly 90 or 270 does not count as facing front.
    return FromBelow != FacingFront;
}

bool TPlot3D::ColumnPassUpward() const {
    // True when both angles lie in the same half turn, with 180 itself in the lower one: 66 and
    // 135 give true, 66 and 200 give false.
    return (FViewAngleX > 180) == (FViewAngleZ > 180);
}

}  // namespace qtz
