// TPlot3D: the paint cycle and the rendering of cube, surface and axes into a canvas.
#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "QTZ_plot3d_parallel.h"
#include "QTZ_plot3d_renderer.h"
#include "qtz/plot3d/QTZ_plot3d.h"
#include "qtz/plot3d/QTZ_plot3d_round.h"

namespace qtz {

namespace {

// The three corners joined to each corner by an edge.
constexpr int CornerNeighbours[8][3] = {{1, 2, 4}, {0, 3, 5}, {0, 3, 6}, {1, 2, 7},
                                        {0, 5, 6}, {1, 4, 7}, {2, 4, 7}, {3, 5, 6}};
// The four corners of each face in outline order: Z+, Y+, Z-, Y-, X+, X-.
constexpr int FaceCorners[6][4] = {{1, 5, 7, 3}, {2, 3, 7, 6}, {2, 6, 4, 0},
                                   {0, 4, 5, 1}, {4, 5, 7, 6}, {0, 1, 3, 2}};
// The three faces that meet at each corner, in drawing order.
constexpr int CornerFaces[8][3] = {{5, 3, 2}, {0, 3, 5}, {1, 2, 5}, {0, 1, 5},
                                   {3, 4, 2}, {0, 3, 4}, {1, 2, 4}, {0, 4, 1}};

int Channel(TColor Color, int Shift) {
    return (static_cast<uint32_t>(Color) >> Shift) & 0xFF;
}

TColor FromChannels(int Red, int Green, int Blue) {
    return static_cast<TColor>((Red & 0xFF) | (Green & 0xFF) << 8 | (Blue & 0xFF) << 16);
}

void DrawLine(TCanvas* C, TPoint From, TPoint To) {
    C->MoveTo(From.X, From.Y);
    C->LineTo(To.X, To.Y);
}

// What a cell looks like apart from its colour.
struct TCellLook {
    TMeshKind Kind;
    bool MeshVisible;
    TColor Mesh;
};

// What every cell of Look shares: the mesh kind's lines or corner pixels in the mesh colour,
// and the outline, in Pen (the mesh colour the canvas has for mkMesh) or in the cell's colour.
struct TCellModel {
    uint8_t Marks = 0;
    TColor Mark = 0;
    bool OutlinedInPen = false;
    TColor Pen = 0;

    TCellModel(const TCellLook& Look, TColor CanvasPen) : Mark(Look.Mesh), Pen(CanvasPen) {
        switch (Look.Kind) {
            case mkMesh:
                OutlinedInPen = Look.MeshVisible;
                break;
            case mkWaterfallHorz:
                Marks = TCellShape::LineFrom0To3 | TCellShape::LineFrom2To1;
                break;
            case mkWaterfallVert:
                Marks = TCellShape::LineFrom0To1 | TCellShape::LineFrom2To3;
                break;
            case mkWaterfallDiag:
                Marks = TCellShape::LineFrom0To2;
                break;
            case mkGrid:
                Marks = TCellShape::CornerPixels;
                break;
        }
    }
    // Shape made the cell Quad in Color.
    void Shape(TCellShape& Cell, const TQuad& Quad, TColor Color) const {
        Cell.Quad = Quad;
        Cell.Fill = Color;
        Cell.Outline = OutlinedInPen ? Pen : Color;
        Cell.Mark = Mark;
        Cell.Marks = Marks;
    }
};

// A cell of Look in Color.
TCellShape CellShape(const TCellLook& Look, const TQuad& Quad, TColor Color, TColor Pen) {
    TCellShape Cell;
    TCellModel(Look, Pen).Shape(Cell, Quad, Color);
    return Cell;
}

constexpr uint8_t CellLines = TCellShape::LineFrom0To3 | TCellShape::LineFrom2To1 |
                              TCellShape::LineFrom0To1 | TCellShape::LineFrom2To3 |
                              TCellShape::LineFrom0To2;

// Leaves C's pen and brush as drawing Shape through C would: the last colours it drew with.
void ColorCanvas(TCanvas* C, const TCellShape& Shape) {
    C->Brush()->SetColor(Shape.Fill);
    C->Pen()->SetColor((Shape.Marks & CellLines) != 0 ? Shape.Mark : Shape.Outline);
}

// Draws Shape through C's pen and brush, which keep the last colours.
void DrawCellThrough(TCanvas* C, const TCellShape& Shape) {
    const TQuad& Q = Shape.Quad;
    C->Brush()->SetColor(Shape.Fill);
    C->Pen()->SetColor(Shape.Outline);
    C->Polygon(Q);
    if (Shape.Marks == 0) return;
    if ((Shape.Marks & CellLines) != 0) C->Pen()->SetColor(Shape.Mark);
    constexpr std::array<std::array<int, 2>, 5> Lines{{{0, 3}, {2, 1}, {0, 1}, {2, 3}, {0, 2}}};
    for (size_t K = 0; K < Lines.size(); ++K)
        if ((Shape.Marks >> K & 1) != 0)
            DrawLine(C, Q[size_t(Lines[K][0])], Q[size_t(Lines[K][1])]);
    if ((Shape.Marks & TCellShape::CornerPixels) != 0)
        for (size_t K : {0, 1, 3, 2}) C->SetPixels(Q[K].X, Q[K].Y, Shape.Mark);
}

// Cells gathered for a device's cell painter and handed to it many at once, so that a paint
// costs one call into the device for every Size cells rather than one for each. Flush hands on
// the last ones.
class TCellBatch {
public:
    explicit TCellBatch(TCellPainter& Painter) : FPainter(Painter) {}
    TCellBatch(const TCellBatch&) = delete;
    TCellBatch& operator=(const TCellBatch&) = delete;

    // The next cell, for the caller to fill in before Added.
    TCellShape& Next() { return FCells[FCount]; }
    void Added() {
        if (++FCount == FCells.size()) Flush();
    }
    void Flush() {
        if (FCount > 0) FPainter.Paint(std::span<const TCellShape>(FCells.data(), FCount));
        FCount = 0;
    }

private:
    static constexpr size_t Size = 64;
    TCellPainter& FPainter;
    std::array<TCellShape, Size> FCells;
    size_t FCount = 0;
};

// PaintCell followed by the contour segments of each cell on Surface, so that they go to the
// cell painter in painter's order with the cells and later cells hide them.
template <typename TPaint>
auto WithContourSegments(const TContourPass& Surface, TPaint PaintCell) {
    return [&Surface, PaintCell](TCellBatch& Batch, int ix, int iy, uint32_t Id, const TQuad& Quad,
                                 TColor Color, unsigned Redrawn) {
        PaintCell(Batch, ix, iy, Id, Quad, Color, Redrawn);
        Surface.ForEachSegment(ix, iy, false, [&Batch, Id](TPoint From, TPoint To, TColor Line) {
            Batch.Next() = ContourSegmentShape(From, To, Line, Id);
            Batch.Added();
        });
    };
}

// Whether C draws a cell as a cell painter of its device would: with the canvas's origin at
// the device's and a pen and a brush that paint.
bool PaintsAsPainter(const TCanvas* C) {
    return C->Origin() == TPoint{} && C->Pen()->Style() != psClear &&
           C->Brush()->Style() != bsClear;
}

// A cell's four values as its colour takes them: their maximum and their sum, and whether all
// four are finite, without which the cell is a hole.
struct TCellValues {
    double Maximum, Sum;
    bool Complete;
};

TCellValues CellValues(const double (&Values)[4]) {
    TCellValues Cell{Values[0], 0, true};
    for (double Value : Values) {
        if (Value > Cell.Maximum) Cell.Maximum = Value;
        Cell.Sum += Value;
    }
    // A finite sum needs four finite values; an overflowing one is looked at value by value.
    if (!std::isfinite(Cell.Sum))
        for (double Value : Values) Cell.Complete = Cell.Complete && std::isfinite(Value);
    return Cell;
}

}  // namespace

// --- paint cycle ---

void TPlot3D::Paint() {
    if (FPaintSuppressed || !Visible()) {
        // Not drawn now, the change is still the host's to know.
        FRenderer->SetPictureShown(false);
        StateChanged({pcContent});
        return;
    }
    if (TCanvas* Target = PaintTarget()) return DrawPlot(Target);
    // The chart's handlers may delete the plot, or its parent.
    const TLiveness Self(*this);
    FOffscreenBitmap->SetLogicalSize(Width(), Height(), Surface()->Scale());
    FRenderer->StartPicture();
    DrawPlot(FOffscreenBitmap->Canvas());
    if (!Self.Alive()) return;
    PresentSurface();
    FRenderer->SetPictureShown(true);
}

void TPlot3D::DrawPlot(TCanvas* Canvas) {
    const TLiveness Self(*this);
    PrepareBackground(Canvas);
    if (!ComponentState().Contains(csDesigning)) RenderChart(Canvas);
    if (!Self.Alive()) return;
    DrawFrame(Canvas, FFrameStyle, 0, 0, Canvas->Width() - 1, Canvas->Height() - 1, clWhite,
              clSilver, clGray, clBlack, FColorFrame);
}

void TPlot3D::PresentSurface() {
    Surface()->Canvas()->Draw(0, 0, FOffscreenBitmap.get());
    SurfaceChanged(ClientRect());
}

void TPlot3D::PrepareBackground(TCanvas* Canvas) {
    Canvas->Pen()->SetStyle(psSolid);
    Canvas->Pen()->SetMode(pmCopy);
    Canvas->Brush()->SetStyle(bsSolid);
    Canvas->Brush()->SetColor(FColorBakGnd);
    Canvas->Pen()->SetColor(FColorBakGnd);
    Canvas->Rectangle(0, 0, Canvas->Width(), Canvas->Height());
    if (ComponentState().Contains(csDesigning)) {
        const int R = Channel(FColorBakGnd, 0);
        const int G = Channel(FColorBakGnd, 8);
        const int B = Channel(FColorBakGnd, 16);
        Canvas->Font()->SetColor(R * R + G * G + B * B > 50000 ? clBlack : clWhite);
        Canvas->TextOut(10, 10, "Plot3D");
    }
}

// --- chart ---

void TPlot3D::RenderChart(TCanvas* Canvas) {
    // Handlers may store another canvas here; everything drawn later goes there. They may also
    // delete the plot, which ends the chart.
    TCanvas* C = Canvas;
    const TLiveness Self(*this);
    const int Back = BackCorner();
    const int Front = 7 - Back;
    if (FBoundBoxStyle != bbNone && C) {
        DrawCubeFaces(C, Front);
        DrawCornerEdges(C, Back, FColorCubeHidLin);
    }
    DrawSurface(C);
    if (!Self.Alive()) return;
    FRenderer->PickNothing();
    // The faces' outlines drew the front edges already, behind the surface.
    if (FBoundBoxStyle != bbNone && C && !FRenderer->Layout.EdgesBehind)
        DrawCornerEdges(C, Front, FColorCubeFrame);
    if (C) DrawAxes(C, Front);
    if (!Self.Alive()) return;
    if (C) FRenderer->DrawFigure(C);
    if (OnDataRendered) OnDataRendered(this, C);
}

int TPlot3D::FaceShade(int Face) const {
    double S = 0.0;
    for (int Corner : FaceCorners[Face]) S += UnitDepth(Corner);
    return RoundToInt32(S * 50);
}

TColor TPlot3D::FaceColor(int Face) const {
    const int G = FaceShade(Face);
    auto Blend = [G](int Low, int High) { return Low + (High - Low) * G / 200; };
    return FromChannels(Blend(Channel(FColorCubeFaceLow, 0), Channel(FColorCubeFaceHigh, 0)),
                        Blend(Channel(FColorCubeFaceLow, 8), Channel(FColorCubeFaceHigh, 8)),
                        Blend(Channel(FColorCubeFaceLow, 16), Channel(FColorCubeFaceHigh, 16)));
}

void TPlot3D::DrawCubeFaces(TCanvas* C, int Front) {
    C->Pen()->SetColor(FColorCubeFrame);
    for (int Face : CornerFaces[Front]) {
        TQuad Outline;
        for (int k = 0; k < 4; ++k) Outline[k] = ProjectCorner(FaceCorners[Face][k]);
        C->Brush()->SetColor(FaceColor(Face));
        C->Brush()->SetStyle(FBoundBoxStyle == bbFrame ? bsClear : bsSolid);
        C->Polygon(Outline);
    }
}

void TPlot3D::DrawCornerEdges(TCanvas* C, int Corner, TColor Color) {
    C->Pen()->SetColor(Color);
    const TPoint From = ProjectCorner(Corner);
    for (int Neighbour : CornerNeighbours[Corner]) DrawLine(C, From, ProjectCorner(Neighbour));
}

// ValueToColor with the division by the span replaced by a multiplication by its reciprocal.
// That can move the share of the span by an ulp or two, which moves a channel's unrounded value
// by far less than 1e-9; only a value that close to a rounding boundary (or a span too wide
// for a reciprocal) could round otherwise, and those are left to ValueToColor itself. A share
// moved across one half in three colours gives ColorMid's channels either way, far from any
// boundary. So the colours are exactly ValueToColor's.
//
// The shares 0..1 fall into the plot's table of TableSize equal buckets. A bucket whose two
// ends give the same rounded channels, neither close to a boundary, gives them to every share
// within it: each channel grows or falls with the share, also as rounded arithmetic computes
// it. The other buckets, a few in a hundred, are worked out share by share. A nested paint
// with other settings takes the table over, which the generation tells.
class TPlot3D::TRenderer::TColorCoder {
public:
    explicit TColorCoder(TPlot3D& Plot) : FPlot(Plot), FTable(Plot.FRenderer->FColorTable) {
        Take();
    }

    // Takes up the plot's present colour settings, which a handler may have changed.
    void Follow() {
        if (FPlot.FColorChanges != FChanges || FTable.Generation != FGeneration) Take();
    }

    TColor operator()(double Value) const {
        if (FExactOnly) return FPlot.ValueToColor(Value);
        if (Value < FSettings.Low && FSettings.Under != clNone) return FSettings.Under;
        if (Value > FSettings.High && FSettings.Over != clNone) return FSettings.Over;
        double v = Value;
        if (!(v >= FSettings.Low)) v = FSettings.Low;
        if (v > FSettings.High) v = FSettings.High;
        const double Share = (v - FSettings.Low) * FReciprocal;
        if (Share < 1 && FTable.Generation == FGeneration) {
            const size_t Bucket = size_t(Share * TableSize);
            std::atomic<uint32_t>& Entry = FTable.Entries[Bucket];
            uint32_t Known = Entry.load(std::memory_order_relaxed);
            if (Known == Unknown) {
                Known = BucketEntry(Bucket);
                Entry.store(Known, std::memory_order_relaxed);
            }
            if (Known != Mixed) return static_cast<TColor>(Known);
        }
        const TChannels C = ChannelsOf(Share);
        return C.Close ? FPlot.ValueToColor(Value)
                       : FromChannels(C.Rounded[0], C.Rounded[1], C.Rounded[2]);
    }

private:
    // A power of two, so that the buckets' ends are exact; even, so that none straddles the
    // half where three colours change from one pair to the other.
    static constexpr size_t TableSize = 16384;
    // Entries that are no colour: not yet worked out, or worked out share by share.
    static constexpr uint32_t Unknown = 0xFFFFFFFF, Mixed = 0xFFFFFFFE;

    struct TChannels {
        int32_t Rounded[3];
        bool Close;  // a channel lies within 1e-9 of a rounding boundary
    };

    static TColorSettings SettingsOf(const TPlot3D& P) {
        const detail::TFigure& Figure = P.FRenderer->Figure();
        return {P.FColorScaleLow, P.FColorScaleHigh, P.FColorCodingMode, P.FColorLow,  P.FColorMid,
                P.FColorHigh,     P.FColorMap,       Figure.LookChanges, Figure.Under, Figure.Over};
    }

    TChannels ChannelsOf(double Share) const {
        const TColorSettings& S = FSettings;
        const std::array<double, 3> Unrounded =
            S.Map ? S.Map->Channels(Share)
                  : TBlendColorMap(S.Mode, S.ColorLow, S.ColorMid, S.ColorHigh).Channels(Share);
        TChannels C{{}, false};
        for (int I = 0; I < 3; ++I) {
            C.Rounded[I] = RoundToInt32(Unrounded[I]);
            C.Close = C.Close || std::fabs(Unrounded[I] - C.Rounded[I]) > 0.5 - 1e-9;
        }
        return C;
    }

    // The entry of the bucket of shares Bucket / TableSize up to (Bucket + 1) / TableSize.
    uint32_t BucketEntry(size_t Bucket) const {
        const double First = double(Bucket) / TableSize;
        const double Last = std::nextafter(double(Bucket + 1) / TableSize, 0.0);
        const TChannels A = ChannelsOf(First), B = ChannelsOf(Last);
        if (A.Close || B.Close || !std::equal(A.Rounded, A.Rounded + 3, B.Rounded)) return Mixed;
        return static_cast<uint32_t>(FromChannels(A.Rounded[0], A.Rounded[1], A.Rounded[2]));
    }

    void Take() {
        FChanges = FPlot.FColorChanges;
        FSettings = SettingsOf(FPlot);
        const double Span = FSettings.High - FSettings.Low;
        FReciprocal = 1 / Span;
        FExactOnly = !std::isfinite(Span) || !std::isfinite(FReciprocal) || !(Span > 0);
        if (!FTable.Entries) FTable.Entries = std::make_unique<std::atomic<uint32_t>[]>(TableSize);
        if (FTable.Generation == 0 || !(FTable.Key == FSettings)) {
            for (size_t I = 0; I < TableSize; ++I)
                FTable.Entries[I].store(Unknown, std::memory_order_relaxed);
            FTable.Key = FSettings;
            ++FTable.Generation;
        }
        FGeneration = FTable.Generation;
    }

    const TPlot3D& FPlot;
    TColorTable& FTable;
    TColorSettings FSettings;
    uint64_t FChanges;
    uint64_t FGeneration;
    bool FExactOnly;
    double FReciprocal;
};

namespace {

// Below this many cells, projecting and colouring on several threads costs more than it saves:
// at about 100 x 100 vertices two threads already gain a quarter, fifteen a third.
constexpr int64_t ParallelCellThreshold = 10000;
// A prepared paint visits a row's cells in runs of this many; a band passes over the runs
// whose rows lie outside it.
constexpr int RunLength = 32;
// The most bands a paint on several threads splits the rows into: two per thread, so that a
// thread done early takes another.
constexpr int MaxBands = 128;

int RunCount(int Columns) {
    return (Columns - 1 + RunLength - 1) / RunLength;
}

}  // namespace

void TPlot3D::DrawSurface(TCanvas*& C) {
    FRenderer->DrawSurface(C);
}

void TPlot3D::TRenderer::DrawSurface(TCanvas*& C) {
    const int NC = FPlot.FDataGrid->NrOfColumns();
    const int NR = FPlot.FDataGrid->NrOfRows();
    if (C) {
        C->Brush()->SetColor(FPlot.FColorHigh);
        C->Pen()->SetColor(FPlot.FColorMesh);
    }
    // Cells watched one by one are drawn as they are, moving or not.
    const bool Observable = CellOrderObservable();
    const int Step = Motion.TakeStep(NC, NR, !Observable);
    if (NC < 2 || NR < 2) return;
    const TModelFrame Frame(FPlot, Shape, NC, NR, ++FFrames);
    FRowsFall = Frame.RowsFall();
    FColumnsFall = Frame.ColumnsFall();
    // The coarse picture of a moving view has no contour lines: they follow the grid's cells.
    std::optional<TContourPass> Lines;
    if (Contours.Any() && Step <= 1) {
        Lines.emplace(FPlot, Contours, Frame,
                      detail::TPaintThreads(int64_t{NC - 1} * (NR - 1) >= ParallelCellThreshold));
        if (C && Contours.OnFloor) DrawFloorContours(C, *Lines);
    }
    const TContourPass* Surface = Lines && Contours.OnSurface ? &*Lines : nullptr;
    if (Observable)
        DrawSurfaceCellByCell(C, Frame, Surface);
    else if (Step > 1)
        DrawSurfaceCoarse(C, Frame, Step);
    else
        DrawSurfacePrepared(C, Frame, ExactGrid(), Surface);
}

bool TPlot3D::TRenderer::CellOrderObservable() const {
    if (FPlot.OnBeforeRenderPolygon) return true;
    for (const TIntMatrix* Matrix :
         {FPlot.FVertexScreenX.get(), FPlot.FVertexScreenY.get(), FPlot.FCellDrawOrder.get()})
        if (Matrix->OnChange || Matrix->NrOfColumns() != FPlot.FDataGrid->NrOfColumns() ||
            Matrix->NrOfRows() != FPlot.FDataGrid->NrOfRows())
            return true;
    return false;
}

// The slots of the plot's cell painters that a paint uses, from the first no outer paint
// holds; given back as the paint ends, unless a handler deleted the plot.
class TPlot3D::TRenderer::TPainterSlots {
public:
    TPainterSlots(TPlot3D& Plot, const TLiveness& Self, size_t Count)
        : FPlot(Plot), FSelf(Self), FFirst(Plot.FRenderer->FCellPaintersInUse) {
        Plot.FRenderer->FCellPaintersInUse += Count;
    }
    ~TPainterSlots() {
        if (FSelf.Alive()) FPlot.FRenderer->FCellPaintersInUse = FFirst;
    }
    TPainterSlots(const TPainterSlots&) = delete;
    TPainterSlots& operator=(const TPainterSlots&) = delete;
    size_t operator[](size_t K) const { return FFirst + K; }

private:
    TPlot3D& FPlot;
    const TLiveness& FSelf;
    size_t FFirst;
};

TCellPainter* TPlot3D::TRenderer::OpenCellPainter(size_t Slot, TCanvas* C, const TRect& Band) {
    if (!C || !C->Device() || !PaintsAsPainter(C)) return nullptr;
    if (FCellPainters.size() <= Slot) FCellPainters.resize(Slot + 1);
    std::unique_ptr<TCellPainter>& Painter = FCellPainters[Slot];
    TDrawDevice& Device = *C->Device();
    // The band's columns narrow the clip; its rows are the painter's band.
    TRect Clip = C->DeviceClip();
    Clip.Left = std::max(Clip.Left, Band.Left);
    Clip.Right = std::max(Clip.Left, std::min(Clip.Right, Band.Right));
    if (Painter && Painter->Open(Device, Clip, Band.Top, Band.Bottom)) return Painter.get();
    Painter = Device.NewCellPainter();
    return Painter && Painter->Open(Device, Clip, Band.Top, Band.Bottom) ? Painter.get() : nullptr;
}

// Paints the cells of a paint straight into the device behind the canvas through a cell
// painter of it, while the canvas stays as PaintsAsPainter wants it, with the clip it had when
// the painter was opened and the same pixels; otherwise they go through the canvas. A handler
// may change any of these between two cells. The pick buffer learns what each cell recorded at
// once, as a handler may draw, throw or paint anew after any cell.
class TPlot3D::TRenderer::TCellTarget {
public:
    TCellTarget(TPlot3D& Plot, const TLiveness& Self) : FPlot(Plot), FSlot(Plot, Self, 1) {}

    // Draws the cell of Id, Quad in Color, as the plot's mesh settings say, on C.
    void Draw(TCanvas* C, uint32_t Id, const TQuad& Quad, TColor Color) {
        const TCellLook Look{FPlot.FMeshKind, FPlot.FMeshVisible, FPlot.FColorMesh};
        TCellShape Shape = CellShape(Look, Quad, Color, C->Pen()->Color());
        Shape.PickId = Id;
        const std::span<const TCellShape> Cell(&Shape, 1);
        const bool Painted = (SamePainter(C) && FPainter->PaintAndPublish(Cell)) ||
                             (OpenPainter(C) && FPainter->PaintAndPublish(Cell));
        if (!Painted) return DrawCellThrough(C, Shape);
        // The canvas as the cell drawn through it leaves it, for the handlers to come.
        ColorCanvas(C, Shape);
    }

private:
    // Whether the painter is the one for C as it was, as far as the canvas tells; whether its
    // device's pixels are still those it paints, PaintAndPublish tells.
    bool SamePainter(TCanvas* C) const {
        return C == FCanvas && FPainter && C->Device() == FDevice && C->ClipRect() == FClip &&
               PaintsAsPainter(C);
    }
    TCellPainter* OpenPainter(TCanvas* C) {
        FCanvas = C;
        FDevice = C->Device();
        FClip = C->ClipRect();
        FPainter = FPlot.FRenderer->OpenCellPainter(FSlot[0], C);
        return FPainter;
    }

    TPlot3D& FPlot;
    TPainterSlots FSlot;
    TCanvas* FCanvas = nullptr;
    TDrawDevice* FDevice = nullptr;
    TRect FClip;
    TCellPainter* FPainter = nullptr;
};

void TPlot3D::TRenderer::DrawSurfaceCellByCell(TCanvas*& C, const TModelFrame& Frame,
                                               const TContourPass* Surface) {
    const int NC = FPlot.FDataGrid->NrOfColumns();
    const int NR = FPlot.FDataGrid->NrOfRows();
    // Each vertex row is read, projected and recorded once; the next step reuses one of the two
    // rows. The rows are this paint's own while it runs: a handler may start a nested paint.
    std::array<std::vector<TVertex>, 2> Rows = std::move(FVertexRows);
    const TLiveness Self(FPlot);
    TColorCoder Coder(FPlot);
    TCellTarget Target(FPlot, Self);
    int RowIn[2] = {0, 0};
    auto Row = [&](int iy, int Keep) -> const TVertex* {
        for (int Slot : {0, 1})
            if (RowIn[Slot] == iy) return Rows[Slot].data();
        const int Slot = RowIn[0] == Keep ? 1 : 0;
        std::vector<TVertex>& Vertices = Rows[Slot];
        Vertices.resize(NC + 1);
        ProjectRow(iy, NC, NR, Vertices.data(), Frame);
        RowIn[Slot] = iy;
        return Vertices.data();
    };

    const bool RowsUp = RowsUpward();
    const bool ColumnsUp = ColumnsUpward();
    for (int m = 1; m <= NR - 1; ++m) {
        const int iy = RowsUp ? m : NR - m;
        const TVertex* Near = Row(iy, iy + 1);
        const TVertex* Far = Row(iy + 1, iy);
        for (int n = 1; n <= NC - 1; ++n) {
            DrawCell(C, Near, Far, ColumnsUp ? n : NC - n, iy, m, n, Coder, Target, Self, Frame,
                     Surface);
            if (!Self.Alive()) return;
        }
    }
    FVertexRows = std::move(Rows);
}

const TPlot3D::TRenderer::TColumnTerms& TPlot3D::TRenderer::ColumnTermsFor(
    int NC, const TModelFrame& Frame) {
    TColumnTerms& Columns = FColumnTerms;
    // A handler, or a paint it started, may have turned the view since the last row.
    if (Columns.Terms.size() != size_t(NC) + 1 || Columns.Rot00 != FPlot.FRotMat[0][0] ||
        Columns.Rot10 != FPlot.FRotMat[1][0] || Columns.ScaleX != FPlot.FScaleFactX ||
        Columns.Frame != Frame.Id()) {
        Columns.Terms.resize(size_t(NC) + 1);
        Columns.Rot00 = FPlot.FRotMat[0][0];
        Columns.Rot10 = FPlot.FRotMat[1][0];
        Columns.ScaleX = FPlot.FScaleFactX;
        Columns.Frame = Frame.Id();
        for (int ix = 1; ix <= NC; ++ix) {
            const double SX = FPlot.FScaleFactX * Frame.ColumnX(ix);
            Columns.Terms[size_t(ix)] = {FPlot.FRotMat[0][0] * SX, FPlot.FRotMat[1][0] * SX};
        }
    }
    return Columns;
}

void TPlot3D::TRenderer::ProjectRow(int iy, int NC, int NR, TVertex* Vertices,
                                    const TModelFrame& Frame) {
    TIntMatrix& ScreenX = *FPlot.FVertexScreenX;
    TIntMatrix& ScreenY = *FPlot.FVertexScreenY;
    const double Y = Frame.RowY(iy);
    const double ZStretch = Frame.ZStretch();
    const auto Sized = [NC, NR](const auto& M) {
        return M.NrOfColumns() == NC && M.NrOfRows() == NR;
    };
    if (ScreenX.OnChange || ScreenY.OnChange || !Sized(*FPlot.FDataGrid) || !Sized(ScreenX) ||
        !Sized(ScreenY)) {
        // A handler may change the view, or paint anew, after any vertex; stores of other
        // sizes take only their own elements.
        for (int ix = 1; ix <= NC; ++ix) {
            const double v = FPlot.FDataGrid->Element(ix, iy);
            Vertices[ix] = {
                v, FPlot.ProjectToScreen(Frame.ColumnX(ix), Y, ZStretch * FPlot.ScaleZ(v))};
            ScreenX.SetElement(ix, iy, Vertices[ix].Screen.X);
            ScreenY.SetElement(ix, iy, Vertices[ix].Screen.Y);
        }
        return;
    }
    // Nothing runs until the row is done, so it goes straight through the stores: row iy - 1
    // of each, NR elements apart. FPlot.ProjectToScreen's sums, with each column's term worked out
    // once for the view.
    const TColumnTerms& Columns = ColumnTermsFor(NC, Frame);
    const double SY = FPlot.FScaleFactY * Y;
    const double ScaleZ = FPlot.FScaleFactZ * ZStretch;
    const double RowX = FPlot.FRotMat[0][1] * SY, RowY = FPlot.FRotMat[1][1] * SY;
    const double* Values = FPlot.FDataGrid->Data() + (iy - 1);
    int32_t* RecordX = ScreenX.Data() + (iy - 1);
    int32_t* RecordY = ScreenY.Data() + (iy - 1);
    for (int ix = 1; ix <= NC; ++ix, Values += NR, RecordX += NR, RecordY += NR) {
        const double SZ = ScaleZ * FPlot.ScaleZ(*Values);
        const std::array<double, 2>& Column = Columns.Terms[size_t(ix)];
        const TPoint P{
            RoundToInt32(FPlot.FMagnification * (Column[0] + RowX + FPlot.FRotMat[0][2] * SZ) +
                         FPlot.FCentX),
            RoundToInt32(FPlot.FMagnification * (Column[1] + RowY + FPlot.FRotMat[1][2] * SZ) +
                         FPlot.FCentY)};
        Vertices[ix] = {*Values, P};
        *RecordX = P.X;
        *RecordY = P.Y;
    }
}

namespace {

// Corner numbers Near + 0 and + 1 on row iy, Far + 0 and + 1 on row iy + 1, element by element
// in outline order, each telling Order's watcher.
[[gnu::cold]] void SetCornerElements(TIntMatrix& Order, int ix, int iy, int64_t Near, int64_t Far) {
    Order.SetElement(ix, iy, SaturateToInt32(Near));
    Order.SetElement(ix + 1, iy, SaturateToInt32(Near + 1));
    Order.SetElement(ix + 1, iy + 1, SaturateToInt32(Far + 1));
    Order.SetElement(ix, iy + 1, SaturateToInt32(Far));
}

}  // namespace

// Inlined into the cell loop, which calls it for every cell.
[[gnu::always_inline]] inline void TPlot3D::TRenderer::RecordDrawOrder(int ix, int iy, int64_t Near,
                                                                       int64_t Far) {
    TIntMatrix& Order = *FPlot.FCellDrawOrder;
    const int Rows = Order.NrOfRows();
    if (Order.OnChange || ix < 1 || iy < 1 || ix >= Order.NrOfColumns() || iy >= Rows)
        return SetCornerElements(Order, ix, iy, Near, Far);
    // No one watches the stores one by one.
    int32_t* const Corner = Order.Data() + size_t(ix - 1) * size_t(Rows) + size_t(iy - 1);
    Corner[0] = SaturateToInt32(Near);
    Corner[Rows] = SaturateToInt32(Near + 1);
    Corner[Rows + 1] = SaturateToInt32(Far + 1);
    Corner[1] = SaturateToInt32(Far);
}

// Inlined into the cell loop, which calls it for every cell.
[[gnu::always_inline]] inline uint32_t TPlot3D::TRenderer::PickCell(TCanvas* C, int ix, int iy,
                                                                    bool Handled,
                                                                    const TQuad& Quad) {
    const uint32_t Id = CellPickId(ix, iy, FPlot.FDataGrid->NrOfColumns());
    FPick.SetId(Id);
    if (Handled && C) C->PickPolygon(Quad);
    return Id;
}

size_t TPlot3D::TRenderer::ShapesPerCell() const {
    const TCellModel Model({FPlot.FMeshKind, FPlot.FMeshVisible, FPlot.FColorMesh}, 0);
    const size_t Lines = std::popcount(static_cast<unsigned>(Model.Marks & CellLines));
    const size_t Corners = (Model.Marks & TCellShape::CornerPixels) != 0 ? 4 : 0;
    return 2 + Lines + Corners;
}

size_t TPlot3D::TRenderer::CellsDrawn() const {
    const TMatrix& Grid = *FPlot.FDataGrid;
    const size_t NC = static_cast<size_t>(Grid.NrOfColumns());
    const size_t NR = static_cast<size_t>(Grid.NrOfRows());
    // Column after column, as the grid lays its values out.
    std::vector<bool> Finite(NR), Before(NR);
    size_t Cells = 0;
    for (size_t c = 0; c < NC; ++c) {
        const double* Column = Grid.Data() + c * NR;
        for (size_t r = 0; r < NR; ++r) Finite[r] = std::isfinite(Column[r]);
        if (c > 0)
            for (size_t r = 0; r + 1 < NR; ++r)
                Cells += Before[r] && Before[r + 1] && Finite[r] && Finite[r + 1];
        std::swap(Finite, Before);
    }
    return Cells;
}

void TPlot3D::TRenderer::DrawCell(TCanvas*& C, const TVertex* Near, const TVertex* Far, int ix,
                                  int iy, int m, int n, TColorCoder& Coder, TCellTarget& Target,
                                  const TLiveness& Self, const TModelFrame& Frame,
                                  const TContourPass* Surface) {
    const int NC = FPlot.FDataGrid->NrOfColumns();
    const TVertex* Corners[4] = {&Near[ix], &Near[ix + 1], &Far[ix + 1], &Far[ix]};

    RecordDrawOrder(ix, iy, int64_t{m - 1} * NC + n, int64_t{m} * NC + n);
    TQuad Quad;
    double Values[4];
    for (int k = 0; k < 4; ++k) {
        Values[k] = Corners[k]->Value;
        Quad[k] = Corners[k]->Screen;
    }
    const TCellValues Cell = CellValues(Values);
    // Missing data leaves a hole in the surface.
    if (!Cell.Complete) return;

    TColor Color = Coder(FPlot.FColorCodeAvg ? Cell.Sum / 4 : Cell.Maximum);
    if (Frame.Shades()) Color = Frame.Shade(Color, ix, iy, Values);
    if (FPlot.OnCellColor) {
        FPlot.OnCellColor(&FPlot, ix, iy, Color);
        if (!Self.Alive()) return;
    }
    bool Handled = false;
    if (FPlot.OnBeforeRenderPolygon) {
        FPick.SetId(TPickBuffer::None);  // what the handler draws itself is no cell's
        FPlot.OnBeforeRenderPolygon(&FPlot, C, Handled, ix, iy, Quad, Color);
        if (!Self.Alive()) return;
        Coder.Follow();
    }
    const uint32_t Id = PickCell(C, ix, iy, Handled, Quad);
    if (Handled || !C) return;
    Target.Draw(C, Id, Quad, Color);
    if (Surface) DrawCellContours(C, *Surface, ix, iy, false);
}

// Everything a tile needs, by value, so that the stores into the integer matrices cannot be
// taken to change it. The projection is FPlot.ProjectToScreen's, with the terms that stay the same
// along a column or a row worked out once for it.
class TPlot3D::TRenderer::TSurfacePreparation {
public:
    TSurfacePreparation(TPlot3D& Plot, const TModelFrame& Frame, const TPreparedGrid& Grid)
        : FSender(&Plot),
          FFrame(Frame),
          FRecolour(Grid.Recolour),
          FCoder(Plot),
          FColumns(Grid.NC),
          FRows(Grid.NR),
          FColumnsUp(Plot.FRenderer->ColumnsUpward()),
          FRowsUp(Plot.FRenderer->RowsUpward()),
          FAverage(Plot.FColorCodeAvg),
          FScaleX(Plot.FScaleFactX),
          FScaleY(Plot.FScaleFactY),
          FScaleZ(Plot.FScaleFactZ * Frame.ZStretch()),
          FZScale(Plot.FZNormScale),
          FZOffset(Plot.FZNormOffset),
          FMagnification(Plot.FMagnification),
          FCentX(Plot.FCentX),
          FCentY(Plot.FCentY),
          FRot(Plot.FRotMat),
          FValues(Grid.Values),
          FScreenX(Grid.ScreenX),
          FScreenY(Grid.ScreenY),
          FDrawOrder(Grid.DrawOrder),
          FPoints(Plot.FRenderer->FScreenPoints.data()),
          FCells(Plot.FRenderer->FCellPaints.data()) {}

    // Projects, records and numbers the vertices of rows RowBegin..RowEnd - 1 and columns
    // ColumnBegin..ColumnEnd - 1 (at most detail::TileSize of each), and colours the cells whose
    // first corner they are.
    void operator()(int RowBegin, int RowEnd, int ColumnBegin, int ColumnEnd) const {
        const int NC = FColumns, NR = FRows;
        const TColorCoder Coder = FCoder;
        double RowTermX[detail::TileSize], RowTermY[detail::TileSize];
        int64_t RowNumber[detail::TileSize];
        for (int Row = RowBegin; Row < RowEnd; ++Row) {
            const int iy = Row + 1;
            const double SY = FScaleY * FFrame.RowY(iy);
            RowTermX[Row - RowBegin] = FRot[0][1] * SY;
            RowTermY[Row - RowBegin] = FRot[1][1] * SY;
            // The row's part of the number the last of the vertex's cells wrote there.
            const int CellY = FRowsUp ? std::min(iy, NR - 1) : std::max(iy - 1, 1);
            const int m = FRowsUp ? CellY : NR - CellY;
            RowNumber[Row - RowBegin] = (int64_t{m} - 1 + (iy - CellY)) * NC;
        }
        for (int Column = ColumnBegin; Column < ColumnEnd; ++Column) {
            const int ix = Column + 1;
            const double SX = FScaleX * FFrame.ColumnX(ix);
            const double ColumnTermX = FRot[0][0] * SX, ColumnTermY = FRot[1][0] * SX;
            const int CellX = FColumnsUp ? std::min(ix, NC - 1) : std::max(ix - 1, 1);
            const int ColumnNumber = (FColumnsUp ? CellX : NC - CellX) + (ix - CellX);
            const size_t Store = size_t(Column) * size_t(NR);
            const double* const Values = FValues + Store;
            for (int Row = RowBegin; Row < RowEnd; ++Row) {
                const double SZ = FScaleZ * (FZScale * Values[Row] + FZOffset);
                const TPoint P{
                    RoundToInt32(FMagnification *
                                     (ColumnTermX + RowTermX[Row - RowBegin] + FRot[0][2] * SZ) +
                                 FCentX),
                    RoundToInt32(FMagnification *
                                     (ColumnTermY + RowTermY[Row - RowBegin] + FRot[1][2] * SZ) +
                                 FCentY)};
                FScreenX[Store + Row] = P.X;
                FScreenY[Store + Row] = P.Y;
                FDrawOrder[Store + Row] = SaturateToInt32(RowNumber[Row - RowBegin] + ColumnNumber);
                FPoints[size_t(Row) * size_t(NC) + Column] = P;
                if (ix < NC && Row + 1 < NR)
                    FCells[size_t(Row) * size_t(NC - 1) + Column] =
                        PaintOf(Coder, Values + Row, Values + Row + NR, ix, Row + 1);
            }
        }
    }

private:
    // The cell whose first corner is Corner, with Corner + NrOfRows the next column's vertex.
    TCellPaint PaintOf(const TColorCoder& Coder, const double* Corner, const double* Next, int ix,
                       int iy) const {
        const double Values[4] = {Corner[0], Next[0], Next[1], Corner[1]};
        const TCellValues Cell = CellValues(Values);
        if (!Cell.Complete) return {0, false};
        TColor Color = Coder(FAverage ? Cell.Sum / 4 : Cell.Maximum);
        if (FFrame.Shades()) Color = FFrame.Shade(Color, ix, iy, Values);
        if (FRecolour) (*FRecolour)(FSender, ix, iy, Color);
        return {Color, true};
    }

    TObject* FSender;
    const TModelFrame& FFrame;
    const TCellColorEvent* FRecolour;
    TColorCoder FCoder;
    int FColumns, FRows;
    bool FColumnsUp, FRowsUp, FAverage;
    double FScaleX, FScaleY, FScaleZ, FZScale, FZOffset, FMagnification;
    int FCentX, FCentY;
    std::array<std::array<double, 3>, 3> FRot;
    const double* FValues;
    int32_t *FScreenX, *FScreenY, *FDrawOrder;
    TPoint* FPoints;
    TCellPaint* FCells;
};

TPlot3D::TRenderer::TPreparedGrid TPlot3D::TRenderer::ExactGrid() const {
    return {FPlot.FDataGrid->Data(),
            FPlot.FDataGrid->NrOfColumns(),
            FPlot.FDataGrid->NrOfRows(),
            FPlot.FVertexScreenX->Data(),
            FPlot.FVertexScreenY->Data(),
            FPlot.FCellDrawOrder->Data(),
            FPlot.OnCellColor ? &FPlot.OnCellColor : nullptr,
            true};
}

void TPlot3D::TRenderer::DrawSurfacePrepared(TCanvas* C, const TModelFrame& Frame,
                                             const TPreparedGrid& Grid,
                                             const TContourPass* Surface) {
    const int NC = Grid.NC, NR = Grid.NR;
    FPrepared = {NC, NR, Grid.Picked};
    FScreenPoints.resize(size_t(NC) * size_t(NR));
    FCellPaints.resize(size_t(NC - 1) * size_t(NR - 1));
    const TLiveness Self(FPlot);
    TSurfacePreparation Prepare(FPlot, Frame, Grid);
    const detail::TPaintThreads Threads(int64_t{NC - 1} * (NR - 1) >= ParallelCellThreshold);
    Threads.ForEachTile(NR, NC, Prepare);
    if (!Self.Alive() || !C) return;

    const TCellLook Look{FPlot.FMeshKind, FPlot.FMeshVisible, FPlot.FColorMesh};
    const TColor Pen = C->Pen()->Color();
    const TCellModel Model(Look, Pen);
    const auto PaintCell = [&Model](TCellBatch& Batch, int, int, uint32_t Id, const TQuad& Quad,
                                    TColor Color, unsigned Redrawn) {
        TCellShape& Cell = Batch.Next();
        Model.Shape(Cell, Quad, Color);
        Cell.PickId = Id;
        Cell.Redrawn = static_cast<uint8_t>(Redrawn);
        Batch.Added();
    };
    const int Bands = Threads.Count() > 1 ? std::min(MaxBands, 2 * Threads.Count()) : 1;
    const bool Painted =
        Surface ? PaintBands(Threads, C, Bands, WithContourSegments(*Surface, PaintCell))
                : PaintBands(Threads, C, Bands, PaintCell);
    if (!Painted) {
        const TPreparedOrder Order = PreparedOrder();
        ForEachPreparedCell([&](int ix, int iy, const TQuad& Quad, TColor Color, unsigned) {
            FPick.SetId(Order.PickId(ix, iy));
            DrawCellShape(C, Quad, Color);
            if (Surface) DrawCellContours(C, *Surface, ix, iy, false);
        });
        return;
    }
    // The canvas as the last cell drawn through it would leave it.
    VisitLastPreparedCell([&](const TQuad& Quad, TColor Color) {
        ColorCanvas(C, CellShape(Look, Quad, Color, Pen));
    });
}

TPlot3D::TRenderer::TPreparedOrder TPlot3D::TRenderer::PreparedOrder() const {
    const int NC = FPrepared.NC, NR = FPrepared.NR;
    return {NC, NR, size_t(RunCount(NC)), RowsUpward(), ColumnsUpward(), FPrepared.Picked};
}

template <typename TVisitRun>
void TPlot3D::TRenderer::ForEachPreparedRun(const TPreparedOrder& Order, size_t Begin, size_t End,
                                            TVisitRun VisitRun) const {
    if (Begin >= End) return;
    const int Runs = int(Order.Runs);
    int m = int(Begin / Order.Runs) + 1, r = int(Begin % Order.Runs);
    for (size_t Step = Begin; Step < End; ++Step) {
        VisitRun(TRunAt{Order.RowsUp ? m : Order.NR - m, Order.ColumnsUp ? r : Runs - 1 - r});
        if (++r == Runs) {
            r = 0;
            ++m;
        }
    }
}

template <typename TVisit>
void TPlot3D::TRenderer::ForEachCellOfRun(const TPreparedOrder& Order, TRunAt At,
                                          TVisit Visit) const {
    const int NC = Order.NC, NR = Order.NR;
    const bool RowsUp = Order.RowsUp, ColumnsUp = Order.ColumnsUp;
    // The edges of a quad {Near[ix], Near[ix + 1], Far[ix + 1], Far[ix]} that the next cell
    // along the row, and the cell beside it in the next row, share with it.
    const unsigned ColumnEdge = ColumnsUp ? 1u << 1 : 1u << 3;
    const unsigned RowEdge = RowsUp ? 1u << 2 : 1u << 0;
    const int NextColumn = ColumnsUp ? 1 : -1;
    const int iy = At.iy, Run = At.Run;
    const int m = RowsUp ? iy : NR - iy;
    // Indexed from 1 by column, as the grid is.
    const TPoint* Near = FScreenPoints.data() + size_t(iy - 1) * size_t(NC) - 1;
    const TPoint* Far = Near + NC;
    const TCellPaint* Row = FCellPaints.data() + size_t(iy - 1) * size_t(NC - 1) - 1;
    // The row painted next, if there is one.
    const TCellPaint* NextRow = m < NR - 1 ? Row + (RowsUp ? 1 : -1) * ptrdiff_t(NC - 1) : nullptr;
    const int First = Run * RunLength + 1;
    const int Last = std::min(First + RunLength - 1, NC - 1);
    for (int k = 0; k <= Last - First; ++k) {
        const int ix = ColumnsUp ? First + k : Last - k;
        if (!Row[ix].Complete) continue;
        const int Next = ix + NextColumn;
        const unsigned Redrawn =
            (Next >= 1 && Next <= NC - 1 && Row[Next].Complete ? ColumnEdge : 0) |
            (NextRow && NextRow[ix].Complete ? RowEdge : 0);
        Visit(ix, iy, TQuad{Near[ix], Near[ix + 1], Far[ix + 1], Far[ix]}, Row[ix].Color, Redrawn);
    }
}

template <typename TVisit>
void TPlot3D::TRenderer::ForEachPreparedCell(TVisit Visit) const {
    const TPreparedOrder Order = PreparedOrder();
    ForEachPreparedRun(Order, 0, Order.RunTotal(),
                       [&](TRunAt At) { ForEachCellOfRun(Order, At, Visit); });
}

TPlot3D::TRenderer::TBandReach TPlot3D::TRenderer::TBandReach::OfRows(const TCellPainter& Painter) {
    TBandReach Reach;
    if (!Painter.Touches(INT32_MIN, INT32_MAX)) return Reach;
    // The first top that reaches no more, and the first bottom that reaches.
    int64_t Low = INT32_MIN, High = int64_t{INT32_MAX} + 1;
    while (High - Low > 1) {
        const int64_t Middle = Low + (High - Low) / 2;
        (Painter.Touches(int32_t(Middle), INT32_MAX) ? Low : High) = Middle;
    }
    Reach.Below = High;
    Low = int64_t{INT32_MIN} - 1;
    High = INT32_MAX;
    while (High - Low > 1) {
        const int64_t Middle = Low + (High - Low) / 2;
        (Painter.Touches(INT32_MIN, int32_t(Middle)) ? High : Low) = Middle;
    }
    Reach.From = High;
    return Reach;
}

TPlot3D::TRenderer::TBandReach TPlot3D::TRenderer::TBandReach::OfColumns(const TRect& Band,
                                                                         double Scale) {
    // A cell's pixels lie from its first point's device column, which must lie before the
    // band's end, to a line's thickness past its last one, or the block of the logical pixel
    // there: within Reach logical columns of it, as round(v * Scale) moves v by half a pixel.
    const double Thick = std::max(1.0, std::round(Scale));
    const int64_t Reach = int64_t(std::ceil((Thick + 1) / Scale)) + 1;
    return {Band.Right == INT32_MAX ? INT64_MAX : Band.Right,
            Band.Left == INT32_MIN ? INT64_MIN : Band.Left - Reach};
}

namespace {

// Device's scale, asked of its table of virtual functions: GCC's guess that the device is the
// base class itself would copy the base's inline Scale into this library's exported symbols,
// as if the base's table had grown.
#if defined(__GNUC__) && !defined(__clang__)
__attribute__((noinline, optimize("no-devirtualize-speculatively")))
#endif
double
DeviceScale(const TDrawDevice& Device) {
    return Device.Scale();
}

int32_t CellTop(const TQuad& Quad) {
    return std::min({Quad[0].Y, Quad[1].Y, Quad[2].Y, Quad[3].Y});
}

int32_t CellBottom(const TQuad& Quad) {
    return std::max({Quad[0].Y, Quad[1].Y, Quad[2].Y, Quad[3].Y});
}

int32_t CellLeft(const TQuad& Quad) {
    return std::min({Quad[0].X, Quad[1].X, Quad[2].X, Quad[3].X});
}

int32_t CellRight(const TQuad& Quad) {
    return std::max({Quad[0].X, Quad[1].X, Quad[2].X, Quad[3].X});
}

}  // namespace

template <typename TPaint>
bool TPlot3D::TRenderer::PaintBands(const detail::TPaintThreads& Threads, TCanvas* C, int Bands,
                                    TPaint PaintCell) {
    const TPreparedOrder Order = PreparedOrder();
    const TLiveness Self(FPlot);
    const TPainterSlots Slots(FPlot, Self, size_t(Bands));
    if (Bands == 1) {
        TCellPainter* Painter = OpenCellPainter(Slots[0], C);
        if (!Painter) return false;
        TCellBatch Batch(*Painter);
        ForEachPreparedCell([&](int ix, int iy, const TQuad& Quad, TColor Color, unsigned Redrawn) {
            PaintCell(Batch, ix, iy, Order.PickId(ix, iy), Quad, Color, Redrawn);
        });
        Batch.Flush();
        Painter->Publish();
        return true;
    }
    MeasureRuns(Threads);
    const TRect Clip = C->DeviceClip();
    const bool Columns = BandsOfColumns(Clip);
    int32_t Edges[MaxBands + 1];
    SplitIntoBands(Clip, Bands, Columns, Edges);
    // Opened and published here, as they read and join the pick buffer's box.
    std::array<TCellPainter*, MaxBands> Painters;
    std::array<TBandReach, MaxBands> Reaches;
    for (int Band = 0; Band < Bands; ++Band) {
        const TRect Area = Columns ? TRect{Edges[Band], INT32_MIN, Edges[Band + 1], INT32_MAX}
                                   : TRect{INT32_MIN, Edges[Band], INT32_MAX, Edges[Band + 1]};
        Painters[Band] = OpenCellPainter(Slots[size_t(Band)], C, Area);
        if (!Painters[Band]) return false;
        Reaches[Band] = Columns ? TBandReach::OfColumns(Area, DeviceScale(*C->Device()))
                                : TBandReach::OfRows(*Painters[Band]);
    }
    const size_t Parts = BinRuns(Threads, std::span(Reaches.data(), size_t(Bands)), Columns);
    auto PaintBand = [&](int Band) {
        const TBandReach Reach = Reaches[Band];
        TCellBatch Batch(*Painters[Band]);
        for (size_t Part = 0; Part < Parts; ++Part)
            for (const TRunAt Run : FBandRuns[Part * size_t(Bands) + size_t(Band)])
                ForEachCellOfRun(
                    Order, Run,
                    [&](int ix, int iy, const TQuad& Quad, TColor Color, unsigned Redrawn) {
                        if (Columns ? Reach.Reaches(CellLeft(Quad), CellRight(Quad))
                                    : Reach.Reaches(CellTop(Quad), CellBottom(Quad)))
                            PaintCell(Batch, ix, iy, Order.PickId(ix, iy), Quad, Color, Redrawn);
                    });
        Batch.Flush();
    };
    Threads.ForEachIndex(Bands, PaintBand);
    for (int Band = 0; Band < Bands; ++Band) Painters[Band]->Publish();
    return true;
}

void TPlot3D::TRenderer::MeasureRuns(const detail::TPaintThreads& Threads) {
    const int NC = FPrepared.NC, NR = FPrepared.NR;
    const int Runs = RunCount(NC);
    FRunBoxes.resize(size_t(NR - 1) * size_t(Runs));
    auto Measure = [&](int RowBegin, int RowEnd, int RunBegin, int RunEnd) {
        for (int Row = RowBegin; Row < RowEnd; ++Row) {
            const TPoint* Near = FScreenPoints.data() + size_t(Row) * size_t(NC);
            const TPoint* Far = Near + NC;
            for (int Run = RunBegin; Run < RunEnd; ++Run) {
                // The run's cells have the vertices First..Last of both rows.
                const int First = Run * RunLength;
                const int Last = std::min(First + RunLength, NC - 1);
                TRunBox Box{INT32_MAX, INT32_MIN, INT32_MAX, INT32_MIN};
                for (int Column = First; Column <= Last; ++Column) {
                    Box.Top = std::min({Box.Top, Near[Column].Y, Far[Column].Y});
                    Box.Bottom = std::max({Box.Bottom, Near[Column].Y, Far[Column].Y});
                    Box.Left = std::min({Box.Left, Near[Column].X, Far[Column].X});
                    Box.Right = std::max({Box.Right, Near[Column].X, Far[Column].X});
                }
                FRunBoxes[size_t(Row) * size_t(Runs) + size_t(Run)] = Box;
            }
        }
    };
    Threads.ForEachTile(NR - 1, Runs, Measure);
}

namespace {

// The rows, or the columns, a run spans.
std::pair<int32_t, int32_t> SpanOf(const auto& Box, bool Columns) {
    return Columns ? std::pair(Box.Left, Box.Right) : std::pair(Box.Top, Box.Bottom);
}

// The bands are chosen and split by the runs' boxes, which only balance the bands' work, so
// every Step-th run of a big grid tells enough, in a share of the time.
size_t SampleStep(size_t Runs) {
    constexpr size_t MostSampled = 65536;
    return std::max<size_t>(1, Runs / MostSampled);
}

}  // namespace

bool TPlot3D::TRenderer::BandsOfColumns(const TRect& Clip) const {
    // A cell is cut about as often as its size over the bands' size, which is the surface's
    // size over the number of bands, the same each way.
    double Tall = 0, Wide = 0;
    TRect Surface{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
    for (size_t Run = 0; Run < FRunBoxes.size(); Run += SampleStep(FRunBoxes.size())) {
        const TRunBox& Box = FRunBoxes[Run];
        Tall += double(Box.Bottom) - Box.Top;
        Wide += double(Box.Right) - Box.Left;
        Surface = {std::min(Surface.Left, Box.Left), std::min(Surface.Top, Box.Top),
                   std::max(Surface.Right, Box.Right), std::max(Surface.Bottom, Box.Bottom)};
    }
    const auto Within = [](double Span, double ClipSpan) {
        return std::max(1.0, std::min(Span, ClipSpan));
    };
    const double Rows =
        Within(double(Surface.Bottom) - Surface.Top, double(Clip.Bottom) - Clip.Top);
    const double Columns =
        Within(double(Surface.Right) - Surface.Left, double(Clip.Right) - Clip.Left);
    return Tall * Columns > Wide * Rows;
}

size_t TPlot3D::TRenderer::BinRuns(const detail::TPaintThreads& Threads,
                                   std::span<const TBandReach> Reaches, bool Columns) {
    // Bounds that grow from band to band, by which the bands a run may reach are found by
    // halving: those that reach it lie among them.
    const size_t Bands = Reaches.size();
    std::array<int64_t, MaxBands> Below, From;
    for (size_t Band = 0; Band < Bands; ++Band)
        Below[Band] = std::max(Reaches[Band].Below, Band > 0 ? Below[Band - 1] : INT64_MIN);
    for (size_t Band = Bands; Band-- > 0;)
        From[Band] = std::min(Reaches[Band].From, Band + 1 < Bands ? From[Band + 1] : INT64_MAX);
    const TPreparedOrder Order = PreparedOrder();
    const size_t Parts = size_t(Threads.Count()), Runs = Order.RunTotal();
    if (FBandRuns.size() < Parts * Bands) FBandRuns.resize(Parts * Bands);
    auto Bin = [&](int Part) {
        std::vector<TRunAt>* const Lists = FBandRuns.data() + size_t(Part) * Bands;
        for (size_t Band = 0; Band < Bands; ++Band) Lists[Band].clear();
        const size_t Begin = Runs * size_t(Part) / Parts, End = Runs * size_t(Part + 1) / Parts;
        ForEachPreparedRun(Order, Begin, End, [&](TRunAt Run) {
            const auto [Low, High] = SpanOf(FRunBoxes[Order.Index(Run)], Columns);
            const size_t First = size_t(
                std::upper_bound(Below.data(), Below.data() + Bands, int64_t{Low}) - Below.data());
            const size_t Last = size_t(
                std::upper_bound(From.data(), From.data() + Bands, int64_t{High}) - From.data());
            for (size_t Band = First; Band < Last; ++Band)
                if (Reaches[Band].Reaches(Low, High)) Lists[Band].push_back(Run);
        });
    };
    Threads.ForEachIndex(int(Parts), Bin);
    return Parts;
}

void TPlot3D::TRenderer::SplitIntoBands(const TRect& Clip, int Bands, bool Columns,
                                        int32_t* Edges) {
    // The work on each row (column) of the clip, those before and after it counting as its
    // first and last: a set-up for each cell that begins there, worth SetUp rows, and a pass
    // over each row that a cell covers.
    constexpr int64_t SetUp = 8;
    const int32_t Start = Columns ? Clip.Left : Clip.Top;
    const int32_t End = Columns ? Clip.Right : Clip.Bottom;
    const size_t Size = size_t(std::max(End - Start, 1));
    // The cells that begin on each row, and how many more cover each row than the one before.
    FWorkByRow.assign(2 * Size + 1, 0);
    int64_t* const Work = FWorkByRow.data();
    int64_t* const Change = Work + Size;
    const auto RowOf = [&](int32_t Y) {
        return size_t(std::clamp<int64_t>(int64_t{Y} - Start, 0, int64_t(Size) - 1));
    };
    const size_t Step = SampleStep(FRunBoxes.size());
    for (size_t Run = 0; Run < FRunBoxes.size(); Run += Step) {
        const auto [Low, High] = SpanOf(FRunBoxes[Run], Columns);
        Work[RowOf(Low)] += RunLength;
        Change[RowOf(Low)] += RunLength;
        Change[RowOf(High) + 1] -= RunLength;
    }
    int64_t Total = 0, Covering = 0;
    for (size_t Row = 0; Row < Size; ++Row) {
        Covering += Change[Row];
        Work[Row] = SetUp * Work[Row] + Covering;
        Total += Work[Row];
    }
    Edges[0] = INT32_MIN;
    int Band = 1;
    int64_t Done = 0;
    for (size_t Row = 0; Row < Size && Band < Bands; ++Row) {
        Done += Work[Row];
        for (; Band < Bands && Done * Bands >= Band * Total; ++Band)
            Edges[Band] = Start + int32_t(Row) + 1;
    }
    for (; Band < Bands; ++Band) Edges[Band] = End;
    Edges[Bands] = INT32_MAX;
}

template <typename TVisit>
void TPlot3D::TRenderer::VisitLastPreparedCell(TVisit Visit) const {
    const int NC = FPrepared.NC, NR = FPrepared.NR;
    const bool RowsUp = RowsUpward();
    const bool ColumnsUp = ColumnsUpward();
    for (int m = NR - 1; m >= 1; --m) {
        const int iy = RowsUp ? m : NR - m;
        const TPoint* Near = FScreenPoints.data() + size_t(iy - 1) * size_t(NC) - 1;
        const TPoint* Far = Near + NC;
        const TCellPaint* Row = FCellPaints.data() + size_t(iy - 1) * size_t(NC - 1) - 1;
        for (int n = NC - 1; n >= 1; --n) {
            const int ix = ColumnsUp ? n : NC - n;
            if (Row[ix].Complete)
                return Visit(TQuad{Near[ix], Near[ix + 1], Far[ix + 1], Far[ix]}, Row[ix].Color);
        }
    }
}

void TPlot3D::TRenderer::DrawCellShape(TCanvas* C, const TQuad& Quad, TColor Color) {
    DrawCellThrough(C, CellShape({FPlot.FMeshKind, FPlot.FMeshVisible, FPlot.FColorMesh}, Quad,
                                 Color, C->Pen()->Color()));
}

TColor TPlot3D::ValueToColor(double Value) const {
    const detail::TFigure& Figure = FRenderer->Figure();
    if (Value < FColorScaleLow && Figure.Under != clNone) return Figure.Under;
    if (Value > FColorScaleHigh && Figure.Over != clNone) return Figure.Over;
    double v = Value;
    if (!(v >= FColorScaleLow)) v = FColorScaleLow;
    if (v > FColorScaleHigh) v = FColorScaleHigh;
    const double Share = ShareOfSpan(v, FColorScaleLow, FColorScaleHigh);
    const std::array<double, 3> Unrounded =
        FColorMap
            ? FColorMap->Channels(Share)
            : TBlendColorMap(FColorCodingMode, FColorLow, FColorMid, FColorHigh).Channels(Share);
    return FromChannels(RoundToInt32(Unrounded[0]), RoundToInt32(Unrounded[1]),
                        RoundToInt32(Unrounded[2]));
}

// --- axes along the cube's edges ---

void TPlot3D::DrawAxes(TCanvas* C, int Front) {
    // The label handler may delete the plot, which ends the axes.
    const TLiveness Self(*this);
    // The labels of these axes are kept apart from each other only.
    TChartLayout& Layout = FRenderer->Layout;
    Layout.LabelBoxes.clear();
    Layout.Covers = !FRenderer->Figure().BarSide.empty();
    Layout.Covered = {};
    for (int Corner = 0; Layout.Covers && Corner < 8; ++Corner) {
        const TPoint Point = ProjectCorner(Corner);
        Layout.Cover({Point.X, Point.Y, SaturateToInt32(int64_t{Point.X} + 1),
                      SaturateToInt32(int64_t{Point.Y} + 1)});
    }
    const int Low = Front ^ 1;  // the front corner on the face away from the viewer in Z
    auto Axis = [&](TP3ScaleKind Kind, int Bit, double TModelPoint::*Coordinate, double RangeLow,
                    double RangeHigh, bool Mirrored) {
        int a = Low, b = Low ^ Bit;
        if ((FCubeCorner[a].*Coordinate > FCubeCorner[b].*Coordinate) != Mirrored) std::swap(a, b);
        const TPoint Start = ProjectCorner(a), End = ProjectCorner(b);
        DrawScale(C, Kind, Start.X, Start.Y, End.X, End.Y, RangeLow, RangeHigh);
    };
    if (FVisibleXCoords) Axis(skX, 4, &TModelPoint::X, FRangeXLow, FRangeXHigh, false);
    if (!Self.Alive()) return;
    // The rows run the other way in the peers' orientation, and their labels with them.
    if (FVisibleYCoords)
        Axis(skY, 2, &TModelPoint::Y, FRangeYLow, FRangeYHigh, FRenderer->Shape.Peers);
    if (!Self.Alive()) return;
    if (FVisibleZCoords) {
        const int K = RightmostEdgeCorner();
        const TPoint Start = ProjectCorner(K), End = ProjectCorner(K + 1);
        DrawScale(C, skZ, Start.X, Start.Y, End.X, End.Y, FRangeZLow, FRangeZHigh);
    }
}

}  // namespace qtz
