// TPlot3D: the plot as a picture file of any size, scale and format.
#include <algorithm>
#include <memory>
#include <utility>

#include "QTZ_plot3d_renderer.h"
#include "qtz/platform/cairo/VectorDevice.h"
#include "qtz/plot3d/QTZ_plot3d.h"

namespace qtz {

// Lays the chart out for a picture of Width x Height and records the vertices apart from the
// control's; gives everything back when it goes, unless a handler deleted the plot.
class TPlot3D::TExportScope {
public:
    TExportScope(TPlot3D& Plot, int Width, int Height)
        : FPlot(Plot),
          FSelf(Plot),
          FCentX(Plot.FCentX),
          FCentY(Plot.FCentY),
          FMagnification(Plot.FMagnification),
          FPaintSuppressed(Plot.FPaintSuppressed) {
        // All three are made before any is swapped in, so a failed allocation changes nothing.
        const int Columns = Plot.FDataGrid->NrOfColumns(), Rows = Plot.FDataGrid->NrOfRows();
        for (int K = 0; K < 3; ++K) {
            FSaved.push_back(std::make_unique<TIntMatrix>(nullptr));
            FSaved.back()->Resize(Columns, Rows);
        }
        std::swap(Plot.FVertexScreenX, FSaved[0]);
        std::swap(Plot.FVertexScreenY, FSaved[1]);
        std::swap(Plot.FCellDrawOrder, FSaved[2]);
        const double RatioX = Plot.Width() > 0 ? static_cast<double>(Width) / Plot.Width() : 1;
        const double RatioY = Plot.Height() > 0 ? static_cast<double>(Height) / Plot.Height() : 1;
        Plot.FCentX = RoundToInt32(Plot.FCentX * RatioX);
        Plot.FCentY = RoundToInt32(Plot.FCentY * RatioY);
        Plot.FMagnification *= std::min(RatioX, RatioY);
        // A handler's property change must not paint the control with this view.
        Plot.FPaintSuppressed = true;
    }
    ~TExportScope() {
        if (!FSelf.Alive()) return;
        FPlot.FCentX = FCentX;
        FPlot.FCentY = FCentY;
        FPlot.FMagnification = FMagnification;
        FPlot.FPaintSuppressed = FPaintSuppressed;
        // A handler that resized the grid left the control's records of no use; the export's
        // fit the new size.
        if (FSaved[0]->NrOfColumns() != FPlot.FDataGrid->NrOfColumns() ||
            FSaved[0]->NrOfRows() != FPlot.FDataGrid->NrOfRows())
            return;
        std::swap(FPlot.FVertexScreenX, FSaved[0]);
        std::swap(FPlot.FVertexScreenY, FSaved[1]);
        std::swap(FPlot.FCellDrawOrder, FSaved[2]);
    }
    TExportScope(const TExportScope&) = delete;
    TExportScope& operator=(const TExportScope&) = delete;

    bool Alive() const { return FSelf.Alive(); }

private:
    TPlot3D& FPlot;
    TLiveness FSelf;
    int FCentX, FCentY;
    double FMagnification;
    bool FPaintSuppressed;
    std::vector<std::unique_ptr<TIntMatrix>> FSaved;
};

void TPlot3D::TRenderer::CheckVectorCells(const std::string& FileName, TImageFormat Format) const {
    const TMatrix& Grid = *FPlot.FDataGrid;
    const size_t PerCell = ShapesPerCell();
    const size_t AllCells = static_cast<size_t>(std::max(Grid.NrOfColumns() - 1, 0)) *
                            static_cast<size_t>(std::max(Grid.NrOfRows() - 1, 0));
    // Counting the cells drawn takes a pass over the grid, worth it only near the limit.
    if (AllCells * PerCell <= TVectorDevice::MaxShapes) return;
    const size_t Cells = CellsDrawn();
    const size_t Shapes = Cells * PerCell;
    if (Shapes <= TVectorDevice::MaxShapes) return;
    throw EOutOfResources(std::string("Cannot make the ") + ImageFormatName(Format) +
                          " picture \"" + FileName + "\" of a grid of " +
                          std::to_string(Grid.NrOfColumns()) + " x " +
                          std::to_string(Grid.NrOfRows()) + " heights: its " +
                          std::to_string(Cells) + " cells take " + std::to_string(Shapes) +
                          " shapes, more than the " + std::to_string(TVectorDevice::MaxShapes) +
                          " a vector picture holds (about 2 GB of memory); use a grid of at most " +
                          std::to_string(TVectorDevice::MaxShapes / PerCell) +
                          " cells, or a raster picture (.png, .jpg)");
}

void TPlot3D::Export(const std::string& FileName, int Width, int Height, double Scale,
                     int JpegQuality) {
    const TImageFormat Format = ImageFormatOf(FileName);
    CheckPictureSize(FileName, Width, Height, Scale);
    if (IsVectorFormat(Format)) {
        FRenderer->CheckVectorCells(FileName, Format);
        std::unique_ptr<TVectorDevice> Picture;
        try {
            Picture = std::make_unique<TVectorDevice>(Format, Width, Height, Scale);
        } catch (const EInvalidGraphicOperation& E) {
            throw EInvalidGraphicOperation("\"" + FileName + "\": " + E.Message());
        }
        TCanvas Canvas(Picture.get());
        {
            const TExportScope Scope(*this, Width, Height);
            DrawPlot(&Canvas);
            if (!Scope.Alive()) return;
        }
        Picture->SaveToFile(FileName);
        return;
    }
    TBitmap Picture;
    Picture.SetLogicalSize(Width, Height, Scale);
    {
        const TExportScope Scope(*this, Width, Height);
        DrawPlot(Picture.Canvas());
        if (!Scope.Alive()) return;
    }
    Picture.SaveToFile(FileName, JpegQuality);
}

}  // namespace qtz
