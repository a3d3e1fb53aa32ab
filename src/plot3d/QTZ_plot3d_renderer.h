// The plot's renderer: how a paint draws the surface and what it keeps between paints. Its
// state and workings are the plot's own, out of the installed header, so that a change in how
// the plot paints changes no application's build.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "QTZ_plot3d_parallel.h"
#include "contour/QTZ_plot3d_contour.h"
#include "figure/QTZ_plot3d_figure.h"
#include "motion/QTZ_plot3d_motion.h"
#include "qtz/plot3d/QTZ_plot3d.h"
#include "shape/QTZ_plot3d_shape.h"

namespace qtz {

namespace detail {
// The length in pixels of an axis's tick marks.
inline constexpr int TickLength = 8;
// The label of an axis tick at Value on the range RangeLow..RangeHigh with Decimals.
std::string TickLabel(double Value, double RangeLow, double RangeHigh, int Decimals);
// Whether the ticks and labels of the X and Y axes hang below them at the view angle
// ViewAngleX: while the cube is seen from above, or from below through the far side.
inline bool TicksHangDown(double ViewAngleX) {
    return ViewAngleX <= 90 || (ViewAngleX > 180 && ViewAngleX <= 270);
}
}  // namespace detail

class TPlot3D::TRenderer {
public:
    explicit TRenderer(TPlot3D& Plot) : FPlot(Plot) {}
    TRenderer(const TRenderer&) = delete;
    TRenderer& operator=(const TRenderer&) = delete;

    // ValueToColor as a paint applies it to every cell, without a division per cell.
    class TColorCoder;
    // A prepared paint's projection, numbering and colouring of the grid, tile by tile.
    class TSurfacePreparation;
    // Where a paint's cells go: straight into the device behind the canvas through a cell
    // painter of it while the canvas lets them, through the canvas otherwise.
    class TCellTarget;
    // The slots of the renderer's cell painters that a paint holds.
    class TPainterSlots;

    // A grid vertex as one paint sees it: its value and its screen point.
    struct TVertex {
        double Value;
        TPoint Screen;
    };

    // Draws the surface cells on C in painter's order and records the vertices; a handler may
    // replace C.
    void DrawSurface(TCanvas*& C);
    // Sizes and clears the pick buffer for the off-screen bitmap and attaches it, before a
    // paint draws.
    void StartPicture();
    // Whether the surface shows the picture the pick buffer records: set once a paint has
    // presented it, cleared by anything that changes the picture.
    bool PictureShown() const { return FPictureShown; }
    void SetPictureShown(bool Value) { FPictureShown = Value; }
    // The label texts of the ticks First, First + Step, ... of axis ScaleKind up to RangeHigh,
    // kept until that axis's MinTick, Decimals or range change.
    const std::vector<std::string>& TickLabels(TP3ScaleKind ScaleKind, int MinTick, int Decimals,
                                               double RangeLow, double RangeHigh, double First,
                                               double Step);
    // The shapes a vector device keeps for a cell: the polygon's fill and outline and the marks
    // of the mesh kind.
    size_t ShapesPerCell() const;
    // The cells a paint draws: those whose four values are finite.
    size_t CellsDrawn() const;
    // Refuses, before anything is drawn, a vector picture for FileName whose cells would take
    // more shapes than the device holds, naming the grid and the ways out.
    void CheckVectorCells(const std::string& FileName, TImageFormat Format) const;
    // Makes the pixels drawn from now on no cell's.
    void PickNothing() { FPick.SetId(TPickBuffer::None); }

    // The shape's settings: orientation, proportions, coordinates and light.
    TPlotShape Shape;
    // Where the labels and the front edges go.
    TChartLayout Layout;
    // Whether the view moves, and the picture drawn coarse while it does.
    detail::TViewMotion Motion;
    // The figure's settings; after a change of its map's, TakeColorMap.
    detail::TFigure& Figure() { return FFigure; }
    const detail::TFigure& Figure() const { return FFigure; }
    // Gives the plot the map the figure's settings make of its named map, for the next paint.
    void TakeColorMap();
    // Draws the titles and the colour bar on C, over the chart; nothing when none is set.
    void DrawFigure(TCanvas* C);
    // The contours' settings.
    TContourSettings Contours;

private:
    // Draws cell (ix, iy) at painter's step (m, n) on C, from the vertices of its rows iy
    // (Near) and iy + 1 (Far), both indexed by column; records its draw order and fires
    // OnCellColor and OnBeforeRenderPolygon. A handler may replace C, or delete the plot, which
    // Self, the surface's watch on it, then tells. Coder colours the cell, and Target draws it.
    // Surface, when not null, draws the cell's contour segments after it.
    void DrawCell(TCanvas*& C, const TVertex* Near, const TVertex* Far, int ix, int iy, int m,
                  int n, TColorCoder& Coder, TCellTarget& Target, const TLiveness& Self,
                  const TModelFrame& Frame, const TContourPass* Surface);
    // Whether a handler could watch the cells being recorded one by one: an
    // OnBeforeRenderPolygon handler, a change handler on a vertex matrix, or a vertex matrix of
    // another size than the grid (which ignores the writes outside it). Then the surface is
    // drawn cell by cell, recording each as it goes.
    bool CellOrderObservable() const;
    // Draws the surface cell by cell: each vertex row projected and recorded when the pass
    // reaches it, each cell coloured, numbered and handed to the handlers in painter's order.
    // A handler may replace C. Surface, when not null, gives each cell's contour segments.
    void DrawSurfaceCellByCell(TCanvas*& C, const TModelFrame& Frame, const TContourPass* Surface);
    // The grid a prepared paint draws: NC x NR values column after column, where each
    // vertex's screen point and draw order go, what recolours a cell, and whether the pointer
    // finds its cells.
    struct TPreparedGrid {
        const double* Values;
        int NC, NR;
        int32_t *ScreenX, *ScreenY, *DrawOrder;
        const TCellColorEvent* Recolour;
        bool Picked;
    };
    // The plot's own grid, recorded in its vertex matrices.
    TPreparedGrid ExactGrid() const;
    // Draws the surface when nothing watches the cells: projects and records every vertex of
    // Grid, numbers the draw order and colours every cell first (on several threads for a big
    // grid), then draws the cells in painter's order, each followed by its contour segments on
    // Surface when that is not null.
    void DrawSurfacePrepared(TCanvas* C, const TModelFrame& Frame, const TPreparedGrid& Grid,
                             const TContourPass* Surface);
    // Draws the contour segments of every cell of Pass on the box's floor on C.
    void DrawFloorContours(TCanvas* C, const TContourPass& Pass);
    // Draws the grid resampled at Step in Frame's places, leaving the vertex records as they
    // were and the cells found nowhere; OnCellColor sees each cell as the cell of its first
    // corner.
    void DrawSurfaceCoarse(TCanvas* C, const TModelFrame& Frame, int Step);
    // Draws one surface cell with its screen points Quad in Color, as MeshKind says.
    void DrawCellShape(TCanvas* C, const TQuad& Quad, TColor Color);
    // Makes cell (ix, iy) the one recorded for the pixels drawn from now on and returns its
    // id; for a cell the handler drew itself (Handled) records its Quad on C as the plot would
    // have drawn it.
    uint32_t PickCell(TCanvas* C, int ix, int iy, bool Handled, const TQuad& Quad);

    // The box a run of a row's cells spans on the screen: the rows Top..Bottom and the columns
    // Left..Right of its points.
    struct TRunBox {
        int32_t Top, Bottom, Left, Right;
    };
    // The pick id of cell (ix, iy) of a grid of Columns columns: the cells numbered row by row
    // from 1, None beyond 32 bits.
    static uint32_t CellPickId(int ix, int iy, int Columns) {
        const uint64_t Number = uint64_t(iy - 1) * uint64_t(Columns - 1) + uint64_t(ix);
        return Number <= UINT32_MAX ? static_cast<uint32_t>(Number) : TPickBuffer::None;
    }
    // Each column's part of its vertices' screen points, {X, Y}, by column from 1, in the
    // view whose rotation entries and X scale, and the frame, are kept with them.
    struct TColumnTerms {
        double Rot00 = 0, Rot10 = 0, ScaleX = 0;
        uint64_t Frame = 0;
        std::vector<std::array<double, 2>> Terms;
    };
    // The column terms of NC columns in the present view and Frame, kept in FColumnTerms
    // while they stay.
    const TColumnTerms& ColumnTermsFor(int NC, const TModelFrame& Frame);
    // Projects vertex row iy of a grid of NC x NR in Frame into Vertices, indexed by column
    // from 1, and records the points in VertexScreenX and VertexScreenY.
    void ProjectRow(int iy, int NC, int NR, TVertex* Vertices, const TModelFrame& Frame);
    // The painter's passes of the view, each turned where its frame's lines run against model
    // space.
    bool RowsUpward() const { return FPlot.RowPassUpward() != FRowsFall; }
    bool ColumnsUpward() const { return FPlot.ColumnPassUpward() != FColumnsFall; }
    // Numbers the corners of cell (ix, iy) in CellDrawOrder, Near + 0 and + 1 on row iy, Far
    // + 0 and + 1 on row iy + 1, as four SetElement calls in outline order do.
    void RecordDrawOrder(int ix, int iy, int64_t Near, int64_t Far);
    // A run of prepared cells: run Run of vertex row iy's cells.
    struct TRunAt {
        int iy, Run;
    };
    // What a walk over the prepared cells in painter's order follows, found once for it: the
    // grid's size, the runs of cells of a row, and the directions of the passes.
    struct TPreparedOrder {
        int NC, NR;
        size_t Runs;
        bool RowsUp, ColumnsUp, Picked;
        size_t RunTotal() const { return size_t(NR - 1) * Runs; }
        uint32_t PickId(int ix, int iy) const {
            return Picked ? CellPickId(ix, iy, NC) : TPickBuffer::None;
        }
        // Where the run's values lie in a store of them row after row, as FRunBoxes.
        size_t Index(TRunAt At) const { return size_t(At.iy - 1) * Runs + size_t(At.Run); }
    };
    TPreparedOrder PreparedOrder() const;
    // Calls VisitRun(Run) for each run of prepared cells from the Begin-th to the one before
    // the End-th in painter's order.
    template <typename TVisitRun>
    void ForEachPreparedRun(const TPreparedOrder& Order, size_t Begin, size_t End,
                            TVisitRun VisitRun) const;
    // Calls Visit(ix, iy, Quad, Color, Redrawn) for the prepared cells with four values of the
    // run At, in painter's order. Redrawn marks, as TCellShape::Redrawn takes it, the
    // edges that a later cell shares.
    template <typename TVisit>
    void ForEachCellOfRun(const TPreparedOrder& Order, TRunAt At, TVisit Visit) const;
    // ForEachCellOfRun for every run in painter's order.
    template <typename TVisit>
    void ForEachPreparedCell(TVisit Visit) const;
    // Calls Visit(Quad, Color) for the last prepared cell with four values, if there is one.
    template <typename TVisit>
    void VisitLastPreparedCell(TVisit Visit) const;
    // Paints the prepared cells through cell painters of C's device on Threads, in Bands bands
    // of rows, or of columns when the cells are so much taller than wide that bands of rows
    // would cut more of them, each painting the cells that reach it in painter's order, with
    // PaintCell(Batch, ix, iy, Id, Quad, Color,
    // Redrawn); false, with nothing painted, when C's device
    // offers no cell painter.
    template <typename TPaint>
    bool PaintBands(const detail::TPaintThreads& Threads, TCanvas* C, int Bands, TPaint PaintCell);
    // The cell painter of slot Slot opened on C's device for the part of its clip within Band,
    // made when the slot has none of that device's kind; null when the device offers none or
    // C would not draw a cell as a painter paints it.
    TCellPainter* OpenCellPainter(size_t Slot, TCanvas* C,
                                  const TRect& Band = {INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX});
    // The cells that reach a band: one whose points lie in the rows, or the columns, Low..High
    // reaches it when Low lies before Below and High at From or after. The pixels a cell may
    // cover grow with both its ends, so each end has a bound of its own, found once a paint.
    struct TBandReach {
        int64_t Below = INT32_MIN;
        int64_t From = INT32_MAX;
        bool Reaches(int32_t Low, int32_t High) const { return Low < Below && High >= From; }
        // The rows of a band of rows, as its painter's Touches tells them.
        static TBandReach OfRows(const TCellPainter& Painter);
        // The columns of a band of the columns Band.Left..Band.Right - 1 on a device of Scale,
        // whose lines reach max(1, round(Scale)) device pixels beyond a point.
        static TBandReach OfColumns(const TRect& Band, double Scale);
    };
    // Whether bands of columns of Clip cut fewer runs than bands of rows: the runs are taller,
    // for the rows the surface spans, than they are wide for its columns.
    bool BandsOfColumns(const TRect& Clip) const;
    // Records in FBandRuns, for each band of Reaches, the runs in painter's order that hold a
    // cell reaching it, bands of columns when Columns: on Threads, each taking a part of the
    // runs in order, and returns the number of parts. Part p's runs for band b are in
    // FBandRuns[p * Reaches.size() + b].
    size_t BinRuns(const detail::TPaintThreads& Threads, std::span<const TBandReach> Reaches,
                   bool Columns);
    // Records the box each run of a row's prepared cells spans in FRunBoxes.
    void MeasureRuns(const detail::TPaintThreads& Threads);
    // Splits the rows of Clip, or with Columns its columns, into Bands bands of about as much
    // work each, the first reaching up and the last down without end: band b is the rows (or
    // columns) Edges[b]..Edges[b + 1] - 1. A band's work is a set-up for each cell that begins
    // in it and a pass over each row (column) of a cell.
    void SplitIntoBands(const TRect& Clip, int Bands, bool Columns, int32_t* Edges);

    TPlot3D& FPlot;
    // The frames made so far, and which way the last one's lines run.
    uint64_t FFrames = 0;
    bool FRowsFall = false, FColumnsFall = false;
    // Two vertex rows of the grid, projected once per paint; they grow with the grid only.
    std::array<std::vector<TVertex>, 2> FVertexRows;
    TColumnTerms FColumnTerms;
    // What a prepared paint draws from, in row order: each vertex's screen point, and each
    // cell's colour, with whether its four values are finite. They grow with the grid only.
    struct TCellPaint {
        TColor Color;
        bool Complete;
    };
    std::vector<TPoint> FScreenPoints;
    std::vector<TCellPaint> FCellPaints;
    // The size of the grid they were prepared for, and whether its cells are picked.
    struct {
        int NC = 0, NR = 0;
        bool Picked = true;
    } FPrepared;
    // A coarse paint's resampled values and its vertex records, which no one reads.
    std::vector<double> FCoarseValues;
    std::vector<int32_t> FCoarseRecords;
    // The settings a cell's colour follows from.
    struct TColorSettings {
        double Low, High;
        TColorCodingMode Mode;
        TColor ColorLow, ColorMid, ColorHigh;
        const TColorMap* Map;
        uint64_t LookChanges;
        TColor Under, Over;
        bool operator==(const TColorSettings&) const = default;
    };
    // The colours of equal shares of the colour scale for the settings Key, each found by the
    // first paint that needs it (see TColorCoder). Generation counts the changes of Key.
    struct TColorTable {
        TColorSettings Key{};
        uint64_t Generation = 0;
        std::unique_ptr<std::atomic<uint32_t>[]> Entries;
    };
    TColorTable FColorTable;
    // A paint on several threads: the box of each run of cells, and the work on each row or
    // column, to split them by.
    std::vector<TRunBox> FRunBoxes;
    std::vector<int64_t> FWorkByRow;
    // Each part's runs for each band, those that hold a cell reaching it, in painter's order.
    std::vector<std::vector<TRunAt>> FBandRuns;
    // Cell painters of the devices painted on, kept for later paints. The first
    // FCellPaintersInUse are those of the paints under way, nested ones after outer ones.
    std::vector<std::unique_ptr<TCellPainter>> FCellPainters;
    size_t FCellPaintersInUse = 0;
    // Which cell painted each device pixel of the off-screen bitmap; it stays attached to the
    // bitmap's device, and grows with the control only.
    TPickBuffer FPick;
    bool FPictureShown = false;
    // Each axis's label texts, kept while its range, decimals and tick minimum stay.
    struct TAxisLabels {
        int MinTick = 0, Decimals = 0;
        double RangeLow = 0, RangeHigh = 0;
        std::vector<std::string> Texts;
    };
    std::array<TAxisLabels, 3> FAxisLabels;
    detail::TFigure FFigure{FPlot};

    // The figure's parts, each drawn over C's whole size.
    void DrawTitles(TCanvas* C);
    void DrawColorBar(TCanvas* C);

public:
    // The colour bar's place in a picture of W x H, its texts measured on C, whose font it
    // sets.
    detail::TBarLayout LayOutBar(TCanvas* C, int W, int H) const;
};

}  // namespace qtz
