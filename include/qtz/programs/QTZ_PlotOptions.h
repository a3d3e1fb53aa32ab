/// @file
/// What the programs do with a plot, for each of them to call alike: read a grid from a file,
/// configure a plot from the settings a user gave, and write its picture.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "qtz/io/QTZ_GridFile.h"
#include "qtz/platform/ImageFile.h"
#include "qtz/plot3d/QTZ_plot3d.h"
#include "qtz/programs/QTZ_PlotSettings.h"

namespace qtz {

/// The plot settings a user gave, by the names of PlotSettings(); a setting not given keeps
/// the plot's value, a range not given comes from the grid.
struct TPlotOptions {
    /// The values given, by the component's name of each setting.
    std::map<std::string, TSettingValue, std::less<>> Settings;
};

/// The size of a picture in which the plot's cube fits at Magnification 1: the programs take
/// Magnification for the picture's size, so that 1 fits the cube to a picture of any size.
///@{
constexpr int FitWidth = 800;
constexpr int FitHeight = 600;
///@}

/// The least width in pixels of a grid cell that the data programs draw with mesh lines;
/// finer cells would turn the surface the mesh colour.
constexpr double MinMeshCell = 4;

/// Whether the cells of Grid come out at least MinMeshCell pixels wide in a plot of Width x
/// Height fitted as the programs fit it, where the cube spans about half the smaller side.
bool CellsTakeMeshLines(const TGridData& Grid, int Width, int Height);

/// How a picture of a plot is written.
struct TPictureOptions {
    /// The file; its extension names the format, as TPlot3D::Export takes it.
    std::string FileName;
    int Width = FitWidth;                  ///< The picture's width in logical pixels.
    int Height = FitHeight;                ///< The picture's height in logical pixels.
    double Scale = 1;                      ///< Device pixels per logical pixel.
    int JpegQuality = DefaultJpegQuality;  ///< The quality of a JPEG picture, 1..100.
};

/// Reads the grid of the data file FileName, or of standard input for "-", as the programs
/// read it: ReadGridFile.
/// @throws qtz::EGridFileError and qtz::EGridReadCancelled as ReadGridFile does.
TGridData ReadPlotGrid(const std::string& FileName, const TGridTextOptions& Text = {});

/// Reads as ReadPlotGrid(FileName, Text), taking at most MaxInput bytes: ReadGridFile with the
/// bound, as `--max-input` sets it.
/// @throws qtz::EGridFileError and qtz::EGridReadCancelled as ReadGridFile does.
TGridData ReadPlotGrid(const std::string& FileName, const TGridTextOptions& Text,
                       std::uint64_t MaxInput);

/// Writes each setting that Options give to Plot, with the plot's own rules (see SetSetting).
/// @throws qtz::EQTZError naming the setting for a name that PlotSettings() does not hold or a
/// value CheckSettingValue refuses; then nothing is written.
void ApplySettings(TPlot3D& Plot, const TPlotOptions& Options);

/// Gives Plot the heights of Grid (FillMatrix), its columns' and rows' coordinates (Grid.X and
/// Grid.Y, else 1, 2, ..., and so too for a header's that neither rise nor fall throughout),
/// so that each cell lies at its coordinates on the axes, and each range that Options do not
/// give: RangeX from ColumnRange, RangeY from RowRange, RangeZ from HeightRange, and
/// ColorScale the Z range, given or not.
/// @throws qtz::EQTZMatrixError when the data grid cannot take Grid's size.
void ShowGrid(TPlot3D& Plot, const TGridData& Grid, const TPlotOptions& Options = {});

/// Configures Plot to show Grid as the programs draw it, in one picture: the default view
/// centred in the plot's size (TPlot3D::Reset), the settings of Options (ApplySettings),
/// Magnification taken for the plot's size (multiplied by the smaller of Width / FitWidth and
/// Height / FitHeight), then the heights and the ranges (ShowGrid), a box of other
/// proportions than the cube's magnified to fill the picture as the cube does
/// (TPlot3D::BoxReach), and last the chart moved
/// and shrunk into TPlot3D::ChartArea, clear of a title and a colour bar. Painting held back
/// by the caller stays held back.
/// @throws qtz::EQTZError as ApplySettings, before anything changes, and as ShowGrid.
void ConfigurePlot(TPlot3D& Plot, const TGridData& Grid, const TPlotOptions& Options);

/// Writes the picture of Plot that Picture describes (TPlot3D::Export), leaving the control as
/// it was.
/// @throws qtz::EWriteError, qtz::EInvalidGraphicOperation and qtz::EOutOfResources as
/// TPlot3D::Export does.
void WritePicture(TPlot3D& Plot, const TPictureOptions& Picture);

/// Draws Grid on a plot of the picture's size made for the purpose, configured with Options
/// (ConfigurePlot), into the picture Picture describes (WritePicture), with no display.
/// @throws as ConfigurePlot and WritePicture.
void RenderPicture(const TGridData& Grid, const TPlotOptions& Options,
                   const TPictureOptions& Picture);

}  // namespace qtz
