// TPlot3D: the coarse picture drawn while the view moves, and the exact one once it rests.
#include "motion/QTZ_plot3d_motion.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "QTZ_plot3d_renderer.h"
#include "qtz/plot3d/QTZ_plot3d.h"

namespace qtz {

namespace detail {

namespace {

// The cells of Lines lines at a step of Step: their Lines - 1 gaps, Step to a cell.
int64_t CoarseCells(int Lines, int Step) {
    return (int64_t{Lines} - 1 + Step - 1) / Step;
}

}  // namespace

int CoarseStep(int NC, int NR, int MaxCells) {
    if (NC < 2 || NR < 2 || MaxCells < 1) return 1;
    const auto Cells = [&](int Step) { return CoarseCells(NC, Step) * CoarseCells(NR, Step); };
    if (Cells(1) <= MaxCells) return 1;
    // Below the square root of the share no step is enough; the least one lies a few above
    // it, as each line's last cell may be a short one.
    int Step = std::max(2, static_cast<int>(std::sqrt(double(Cells(1)) / MaxCells)));
    while (Cells(Step) > MaxCells) ++Step;
    return Step;
}

std::vector<int> CoarseLines(int Count, int Step) {
    std::vector<int> Lines;
    Lines.reserve(size_t(CoarseCells(Count, Step)) + 1);
    for (int Line = 1; Line < Count; Line += Step) Lines.push_back(Line);
    Lines.push_back(Count);
    return Lines;
}

}  // namespace detail

void TPlot3D::TRenderer::DrawSurfaceCoarse(TCanvas* C, const TModelFrame& Frame, int Step) {
    const TMatrix& Grid = *FPlot.FDataGrid;
    const std::vector<int> Columns = detail::CoarseLines(Grid.NrOfColumns(), Step);
    const std::vector<int> Rows = detail::CoarseLines(Grid.NrOfRows(), Step);
    const size_t NC = Columns.size(), NR = Rows.size(), Vertices = NC * NR;
    FCoarseValues.resize(Vertices);
    for (size_t Column = 0; Column < NC; ++Column) {
        const double* Fine = Grid.Data() + size_t(Columns[Column] - 1) * size_t(Grid.NrOfRows());
        double* Coarse = FCoarseValues.data() + Column * NR;
        for (size_t Row = 0; Row < NR; ++Row) Coarse[Row] = Fine[Rows[Row] - 1];
    }
    FCoarseRecords.resize(3 * Vertices);
    int32_t* const Records = FCoarseRecords.data();
    TCellColorEvent FineCell;
    if (FPlot.OnCellColor)
        FineCell = [&](TObject* Sender, int ix, int iy, TColor& Color) {
            FPlot.OnCellColor(Sender, Columns[size_t(ix - 1)], Rows[size_t(iy - 1)], Color);
        };
    const TModelFrame CoarseFrame(Frame, Columns, Rows);
    DrawSurfacePrepared(C, CoarseFrame,
                        {FCoarseValues.data(), int(NC), int(NR), Records, Records + Vertices,
                         Records + 2 * Vertices, FineCell ? &FineCell : nullptr, false},
                        nullptr);
}

void TPlot3D::SetCoarseWhileMoving(int MaxCells) {
    FRenderer->Motion.SetMaxCells(MaxCells);
    if (FRenderer->Motion.MaxCells() == 0) SettleView();
}

int TPlot3D::CoarseWhileMoving() const {
    return FRenderer->Motion.MaxCells();
}

bool TPlot3D::ViewMoving() const {
    return FRenderer->Motion.Moving();
}

void TPlot3D::SettleView() {
    if (FRenderer->Motion.Settle()) Paint();
}

}  // namespace qtz
