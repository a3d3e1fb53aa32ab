// TPlot3D: construction, published properties and their setter rules, the data link.
#include "qtz/plot3d/QTZ_plot3d.h"
#include "QTZ_plot3d_renderer.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

namespace qtz {

namespace {

// An index into one of the plot's fixed tables; the message names the table and its range.
void CheckTableIndex(const char* Table, int Index, int First, int Last) {
    if (Index < First || Index > Last)
        throw EListError(std::string(Table) + " index " + std::to_string(Index) +
                         " is out of range " + std::to_string(First) + ".." + std::to_string(Last));
}

// Truncation keeps the sign, which NormaliseAngle relies on: -1.25 gives -0.25.
double Frac(double Value) {
    return Value - std::trunc(Value);
}

// Into 0..360; 360 itself stays 360.
double NormaliseAngle(double Value) {
    if (Value > 360) Value = Frac(Value / 360) * 360;
    // The fraction of a negative turn is itself zero or negative, so adding a full turn brings it
    // into range: -90 gives -0.25 * 360 + 360 = 270, and -360 gives 360. Above the range, 450 has
    // already become 90.
    if (Value < 0) Value = Frac(Value / 360) * 360 + 360;
    return Value;
}

// The limits are 64-bit so that callers can pass twice a width or height without int overflow.
int ClampInt(int64_t Value, int64_t Low, int64_t High) {
    return static_cast<int>(std::clamp(Value, Low, High));
}

// Moves Value off Partner: by one unit, or by the smallest step where one unit is lost
// to rounding, so that the two bounds never coincide. At the end of the double range, where
// that step would reach infinity, the bound moves the other way instead.
double MoveApart(double Value, double Partner, double Direction) {
    if (Value != Partner) return Value;
    const double Moved = Value + Direction;
    // Value equals Partner here, so an unchanged sum means the unit was lost to rounding. 5 with
    // Direction +1 becomes 6, but 1e17 + 1 is still 1e17 and needs nextafter. Direction must be +1
    // or -1, as its sign also picks the infinity to step towards.
    if (Moved != Partner) return Moved;
    const double Next = std::nextafter(Value, Direction * HUGE_VAL);
    return std::isinf(Next) ? std::nextafter(Value, -Direction * HUGE_VAL) : Next;
}

}  // namespace

TPlot3D::TPlot3D(TComponent* AOwner)
    : TCustomControl(AOwner), FRenderer(std::make_unique<TRenderer>(*this)) {
    SetControlStyle(ControlStyle() + TControlStyle{csOpaque});
    // Holds painting back while the size is set and the matrices below do not exist yet.
    FPaintSuppressed = true;
    SetHeight(500);
    SetWidth(650);
    FOffscreenBitmap = std::make_unique<TBitmap>();
    FDataGrid = std::make_unique<TMatrix>(nullptr);
    FVertexScreenX = std::make_unique<TIntMatrix>(nullptr);
    FVertexScreenY = std::make_unique<TIntMatrix>(nullptr);
    FCellDrawOrder = std::make_unique<TIntMatrix>(nullptr);
    // The grid refuses a size whose vertex matrices could not be backed either.
    FDataGrid->SetCompanionBytesPerElement(3 * sizeof(int32_t));
    // The grid reports its changes here, which keeps the vertex matrices at its size.
    FDataGrid->OnChange = [this](TObject* Sender) { DataChanged(Sender); };
    // Depends on the size set above: 650 x 500 puts the centre at 325, 250.
    FCentX = Width() / 2;
    FCentY = Height() / 2;
    CalcRotMatrix();
    InitCube();
    // Assigned directly, since SuppressPaint(false) would call Paint from inside the constructor.
    FPaintSuppressed = false;
}

// Defined here, where the renderer's header is included, because a unique_ptr needs the complete
// type to destroy its object.
TPlot3D::~TPlot3D() = default;

// --- lifecycle ---

void TPlot3D::DataChanged(TObject*) {
    FRenderer->SetPictureShown(false);
    InitCube();
    const int Columns = FDataGrid->NrOfColumns();
    const int Rows = FDataGrid->NrOfRows();
    // The three matrices hold one record per height of the grid, so they must follow each change
    // of its size. Nothing here calls Paint.
    FVertexScreenX->Resize(Columns, Rows);
    FVertexScreenY->Resize(Columns, Rows);
    FCellDrawOrder->Resize(Columns, Rows);
}

// Maps the Z range onto the cube's -150..150 as Z * FZNormScale + FZNormOffset. For 0..100 the
// scale is 3 and the offset -150, so 50 lands on 0. The range setters keep the bounds apart, which
// keeps the divisor from being zero; a reversed range gives a negative scale. It must run after
// each change of a Z bound.
void TPlot3D::CalcZNorm() {
    const double Width = FRangeZHigh - FRangeZLow;
    // A range wider than the largest double is measured in halves.
    FZNormScale = std::isinf(Width) ? 150 / (FRangeZHigh / 2 - FRangeZLow / 2) : 300 / Width;
    FZNormOffset = -150 - FRangeZLow * FZNormScale;
}

// The bits of k choose the signs: 4 for X, 2 for Y, 1 for Z, so corner 5 is (150, -150, 150).
// UnitX, UnitY and UnitZ use the same numbering and must change together with it.
void TPlot3D::InitCube() {
    for (int k = 0; k < 8; ++k) {
        FCubeCorner[k].X = (k & 4) ? 150 : -150;
        FCubeCorner[k].Y = (k & 2) ? 150 : -150;
        FCubeCorner[k].Z = (k & 1) ? 150 : -150;
    }
}

// Builds a turn about Z followed by a turn about X. Row 0 gives the screen's horizontal direction,
// row 1 the vertical and row 2 the depth. The matrix is a cached result: code that writes a view
// angle must call this before painting.
void TPlot3D::CalcRotMatrix() {
    constexpr double OneBy180 = 1.0 / 180;
    const double ax = FViewAngleX * OneBy180 * std::numbers::pi;
    const double az = FViewAngleZ * OneBy180 * std::numbers::pi;
    const double SinX = std::sin(ax), CosX = std::cos(ax);
    const double SinZ = std::sin(az), CosZ = std::cos(az);
    FRotMat = {
        {{CosZ, -SinZ, 0}, {CosX * SinZ, CosZ * CosX, -SinX}, {SinX * SinZ, SinX * CosZ, CosX}}};
    // Exact zeros keep vertical edges vertical and make the depth ties exact.
    for (auto& Row : FRotMat)
        for (double& Element : Row)
            if (std::fabs(Element) < 1e-6) Element = 0;
}

// Writes the fields directly instead of using the setters, so the matrix is computed once and
// Paint is called once. Ranges, colours and labels keep their settings.
void TPlot3D::Reset() {
    FCentX = Width() / 2;
    FCentY = Height() / 2;
    FScaleFactX = FScaleFactY = FScaleFactZ = 1;
    FViewAngleX = 66;
    FViewAngleZ = 135;
    FMagnification = 1;
    CalcRotMatrix();
    Paint();
}

// A flag, not a counter: a single false ends the suppression however many times true was set.
// Ending it calls Paint once, for whatever changed meanwhile.
void TPlot3D::SuppressPaint(bool Value) {
    if (Value == FPaintSuppressed) return;
    FPaintSuppressed = Value;
    if (!Value) Paint();
}

// --- setters ---

void TPlot3D::SetBoundBoxStyle(TBoundingBox Value) {
    if (Value == FBoundBoxStyle) return;
    FBoundBoxStyle = Value;
    Paint();
}

void TPlot3D::SetCentX(int Value) {
    if (Value == FCentX) return;
    // Lets the centre lie up to one control width outside either edge: -650..1300 for a width of
    // 650.
    FCentX = ClampInt(Value, -int64_t{Width()}, 2 * int64_t{Width()});
    Paint();
}

void TPlot3D::SetCentY(int Value) {
    if (Value == FCentY) return;
    FCentY = ClampInt(Value, -int64_t{Height()}, 2 * int64_t{Height()});
    Paint();
}

void TPlot3D::SetColorFrame(TColor Value) {
    FColorFrame = Value;
    Paint();
}

void TPlot3D::SetColorBakGnd(TColor Value) {
    FColorBakGnd = Value;
    Paint();
}

void TPlot3D::SetColorCodeAvg(bool Value) {
    if (Value == FColorCodeAvg) return;
    FColorCodeAvg = Value;
    Paint();
}

void TPlot3D::SetColorCubeFrame(TColor Value) {
    FColorCubeFrame = Value;
    Paint();
}

void TPlot3D::SetColorCubeHidLin(TColor Value) {
    FColorCubeHidLin = Value;
    Paint();
}

void TPlot3D::SetColorCubeFaceLow(TColor Value) {
    FColorCubeFaceLow = Value;
    Paint();
}

void TPlot3D::SetColorCubeFaceHigh(TColor Value) {
    FColorCubeFaceHigh = Value;
    Paint();
}

void TPlot3D::SetColorXCoords(TColor Value) {
    FColorXCoords = Value;
    Paint();
}

void TPlot3D::SetColorYCoords(TColor Value) {
    FColorYCoords = Value;
    Paint();
}

void TPlot3D::SetColorZCoords(TColor Value) {
    FColorZCoords = Value;
    Paint();
}

void TPlot3D::SetColorMesh(TColor Value) {
    FColorMesh = Value;
    Paint();
}

void TPlot3D::SetColorHigh(TColor Value) {
    FColorHigh = Value;
    // This counter is shared by the three coding colours, the colour scale bounds and the coding
    // mode. It rises before Paint, so the paint already sees the new count.
    ++FColorChanges;
    Paint();
}

void TPlot3D::SetColorMid(TColor Value) {
    FColorMid = Value;
    ++FColorChanges;
    Paint();
}

void TPlot3D::SetColorLow(TColor Value) {
    FColorLow = Value;
    ++FColorChanges;
    Paint();
}

void TPlot3D::SetColorScaleHigh(double Value) {
    // A bound that would meet or cross the other is ignored, not moved as the axis ranges do it.
    if (!std::isfinite(Value) || !(Value > FColorScaleLow)) return;
    FColorScaleHigh = Value;
    ++FColorChanges;
    Paint();
}

void TPlot3D::SetColorScaleLow(double Value) {
    if (!std::isfinite(Value) || !(Value < FColorScaleHigh)) return;
    FColorScaleLow = Value;
    ++FColorChanges;
    Paint();
}

void TPlot3D::SetColorScale(double Low, double High) {
    // Written as a negation so that a NaN High is replaced too; 5 and 3 become 5 and 6.
    if (std::isfinite(Low) && !(High > Low)) High = Low + 1;
    // Each setter refuses a bound that crosses the one still in force, so the order matters. Going
    // from 0..1 to 5..9, a Low of 5 would be refused against the old 1, so High goes first; going
    // from 5..9 to 0..1, Low goes first.
    if (Low < FColorScaleHigh) {
        SetColorScaleLow(Low);
        SetColorScaleHigh(High);
    } else {
        SetColorScaleHigh(High);
        SetColorScaleLow(Low);
    }
}

void TPlot3D::SetColorCodingMode(TColorCodingMode Value) {
    if (Value == FColorCodingMode) return;
    FColorCodingMode = Value;
    ++FColorChanges;
    Paint();
}

void TPlot3D::SetColorMap(const std::string& Value) {
    if (Value == FColorMapName) return;
    const TColorMap* Map = nullptr;
    // The lookup comes before any field is written, so an unknown name throws and leaves the plot
    // as it was. An empty name skips the lookup and stores a null map.
    if (!Value.empty() && !(Map = FindColorMap(Value))) {
        std::string Known;
        for (const std::string& Name : ColorMapNames()) Known += (Known.empty() ? "" : ", ") + Name;
        throw EQTZError("There is no colour map \"" + Value + "\": the named maps are " + Known);
    }
    FColorMapName = Value;
    FRenderer->Figure().Named = Map;
    FRenderer->TakeColorMap();
    Paint();
}

void TPlot3D::SetColorScheme(TColorScheme Value) {
    if (Value == FColorScheme) return;
    FColorScheme = Value;
    // Just these two schemes load a pair of colours; with another value the current pair stays.
    if (Value == csBWG) {
        FSchemeColorShadow = clGray;
        FSchemeColorLight = clWhite;
    } else if (Value == csSystem) {
        FSchemeColorShadow = clBtnShadow;
        FSchemeColorLight = clBtnHighlight;
    }
    Paint();
}

void TPlot3D::SetDecPlaceX(int Value) {
    FDecPlaceX = std::clamp(Value, -2, 12);
    Paint();
}

void TPlot3D::SetDecPlaceY(int Value) {
    FDecPlaceY = std::clamp(Value, -2, 12);
    Paint();
}

void TPlot3D::SetDecPlaceZ(int Value) {
    FDecPlaceZ = std::clamp(Value, -2, 12);
    Paint();
}

void TPlot3D::SetFrameStyle(TFrameStyle Value) {
    if (Value == FFrameStyle) return;
    FFrameStyle = Value;
    Paint();
}

void TPlot3D::SetMeshVisible(bool Value) {
    if (Value == FMeshVisible) return;
    FMeshVisible = Value;
    Paint();
}

void TPlot3D::SetMeshKind(TMeshKind Value) {
    if (Value == FMeshKind) return;
    FMeshKind = Value;
    Paint();
}

void TPlot3D::SetMagnification(double Value) {
    // std::clamp would let a NaN through, as its comparisons are all false. Infinities may pass,
    // because the clamp turns them into the limits.
    if (std::isnan(Value)) return;
    FMagnification = std::clamp(Value, MinMagnification, MaxMagnification);
    Paint();
}

void TPlot3D::SetMinTickX(int Value) {
    if (Value == FMinTickX) return;
    FMinTickX = std::clamp(Value, 2, 20);
    Paint();
}

void TPlot3D::SetMinTickY(int Value) {
    if (Value == FMinTickY) return;
    FMinTickY = std::clamp(Value, 2, 20);
    Paint();
}

void TPlot3D::SetMinTickZ(int Value) {
    if (Value == FMinTickZ) return;
    FMinTickZ = std::clamp(Value, 2, 20);
    Paint();
}

void TPlot3D::SetRangeLow(double& Low, double High, double Value) {
    if (!std::isfinite(Value)) return;
    // A Value equal to High is moved down: 10 against 10 becomes 9. A Value above High is accepted
    // and gives a reversed axis.
    Low = MoveApart(Value, High, -1);
    // Runs for X and Y as well, where it recomputes the same Z figures.
    CalcZNorm();
    Paint();
}

void TPlot3D::SetRangeHigh(double& High, double Low, double Value) {
    if (!std::isfinite(Value)) return;
    High = MoveApart(Value, Low, +1);
    CalcZNorm();
    Paint();
}

void TPlot3D::SetRange(double& Low, double& High, double NewLow, double NewHigh) {
    const bool TakeLow = std::isfinite(NewLow), TakeHigh = std::isfinite(NewHigh);
    if (!TakeLow && !TakeHigh) return;
    if (TakeLow && TakeHigh) {
        // Two new bounds are checked against each other, not against the old ones. Going from 0..1
        // to 1..2 with the single setters, low first, would push the low bound to 0, because it
        // meets the old high of 1.
        Low = NewLow;
        High = MoveApart(NewHigh, NewLow, +1);
    } else if (TakeLow) {
        // A bound that is not finite means "keep the present one", so the new bound is kept apart
        // from the stored partner.
        Low = MoveApart(NewLow, High, -1);
    } else {
        High = MoveApart(NewHigh, Low, +1);
    }
    CalcZNorm();
    Paint();
}

void TPlot3D::SetRangeXLow(double Value) {
    SetRangeLow(FRangeXLow, FRangeXHigh, Value);
}
void TPlot3D::SetRangeYLow(double Value) {
    SetRangeLow(FRangeYLow, FRangeYHigh, Value);
}
void TPlot3D::SetRangeZLow(double Value) {
    SetRangeLow(FRangeZLow, FRangeZHigh, Value);
}
void TPlot3D::SetRangeXHigh(double Value) {
    SetRangeHigh(FRangeXHigh, FRangeXLow, Value);
}
void TPlot3D::SetRangeYHigh(double Value) {
    SetRangeHigh(FRangeYHigh, FRangeYLow, Value);
}
void TPlot3D::SetRangeZHigh(double Value) {
    SetRangeHigh(FRangeZHigh, FRangeZLow, Value);
}

void TPlot3D::SetRangeX(double Low, double High) {
    SetRange(FRangeXLow, FRangeXHigh, Low, High);
}
void TPlot3D::SetRangeY(double Low, double High) {
    SetRange(FRangeYLow, FRangeYHigh, Low, High);
}
void TPlot3D::SetRangeZ(double Low, double High) {
    SetRange(FRangeZLow, FRangeZHigh, Low, High);
}

void TPlot3D::SetScaleFactX(double Value) {
    // Zero and negative factors are accepted.
    if (!std::isfinite(Value)) return;
    FScaleFactX = Value;
    Paint();
}

void TPlot3D::SetScaleFactY(double Value) {
    if (!std::isfinite(Value)) return;
    FScaleFactY = Value;
    Paint();
}

void TPlot3D::SetScaleFactZ(double Value) {
    if (!std::isfinite(Value)) return;
    FScaleFactZ = Value;
    Paint();
}

void TPlot3D::SetViewAngle(double& Angle, double Value) {
    // Compares the raw Value with the stored, normalised angle, so a repeated 450 does not return
    // early but yields 90 again.
    if (Value == Angle || !std::isfinite(Value)) return;
    Angle = NormaliseAngle(Value);
    CalcRotMatrix();
    Paint();
}

void TPlot3D::SetViewAngleX(double Value) {
    SetViewAngle(FViewAngleX, Value);
}
void TPlot3D::SetViewAngleZ(double Value) {
    SetViewAngle(FViewAngleZ, Value);
}

void TPlot3D::SetVisibleXCoords(bool Value) {
    FVisibleXCoords = Value;
    Paint();
}

void TPlot3D::SetVisibleYCoords(bool Value) {
    FVisibleYCoords = Value;
    Paint();
}

void TPlot3D::SetVisibleZCoords(bool Value) {
    FVisibleZCoords = Value;
    Paint();
}

// --- internal state, readable ---

TModelPoint TPlot3D::CubeCorner(int Index) const {
    CheckTableIndex("Cube corner", Index, 0, 7);
    return FCubeCorner[static_cast<size_t>(Index)];
}

double TPlot3D::RotMat(int Row, int Col) const {
    CheckTableIndex("Rotation matrix row", Row, 1, 3);
    CheckTableIndex("Rotation matrix column", Col, 1, 3);
    // Callers count rows and columns from 1, the storage from 0: RotMat(3, 1) reads FRotMat[2][0].
    return FRotMat[static_cast<size_t>(Row - 1)][static_cast<size_t>(Col - 1)];
}

double TPlot3D::AngleLimitLow(TP3ScaleKind Axis) const {
    // The axis indexes the array directly, so a kind outside skX..skZ throws EListError before the
    // access.
    CheckTableIndex("Angle limit axis", Axis, skX, skZ);
    return FAngleLimitLow[Axis];
}

double TPlot3D::AngleLimitHigh(TP3ScaleKind Axis) const {
    CheckTableIndex("Angle limit axis", Axis, skX, skZ);
    return FAngleLimitHigh[Axis];
}

}  // namespace qtz
