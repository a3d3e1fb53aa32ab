// What the programs do with a plot: a grid from a file, a plot configured from the settings a
// user gave, and its picture.
#include "qtz/programs/QTZ_PlotOptions.h"

#include <algorithm>
#include <optional>
#include <tuple>
#include <utility>
#include <vector>

namespace qtz {

namespace {

// The range Options give under Name, if they do.
std::optional<TGridRange> GivenRange(const TPlotOptions& Options, std::string_view Name) {
    const auto Found = Options.Settings.find(Name);
    if (Found == Options.Settings.end()) return std::nullopt;
    const auto* Range = std::get_if<TRangeValue>(&Found->second);
    if (!Range) return std::nullopt;
    return TGridRange{Range->Low, Range->High};
}

// The message of a setting that cannot be given.
std::string SettingProblem(const std::string& Name, const std::string& Problem) {
    std::string Message = "plot setting ";
    Message += Name;
    Message += ": ";
    Message += Problem;
    return Message;
}

// The settings of Options with their values, each checked against the table.
using TCheckedSettings = std::vector<std::pair<const TPlotSetting*, const TSettingValue*>>;

TCheckedSettings CheckSettings(const TPlotOptions& Options) {
    TCheckedSettings Checked;
    for (const auto& [Name, Value] : Options.Settings) {
        const TPlotSetting* Setting = FindPlotSetting(Name);
        if (!Setting) throw EQTZError("no plot setting is named " + Name);
        const std::string Problem = CheckSettingValue(*Setting, Value);
        if (!Problem.empty()) throw EQTZError(SettingProblem(Name, Problem));
        Checked.emplace_back(Setting, &Value);
    }
    return Checked;
}

// Centres and shrinks the chart, centred in the plot by Reset, in the part the title and the
// colour bar leave it.
void FitChartArea(TPlot3D& Plot) {
    const TRect Area = Plot.ChartArea(), All = Plot.ClientRect();
    if (Area == All || Area.Right <= Area.Left || Area.Bottom <= Area.Top) return;
    Plot.SetCentX((Area.Left + Area.Right) / 2);
    Plot.SetCentY((Area.Top + Area.Bottom) / 2);
    Plot.SetMagnification(Plot.Magnification() *
                          std::min(double(Area.Right - Area.Left) / All.Right,
                                   double(Area.Bottom - Area.Top) / All.Bottom));
}

// Magnifies a box of other proportions than the cube's, which the magnification fits, so that
// it fills the chart's part of the picture as the cube does: as far as the side it meets first.
void FillWithBox(TPlot3D& Plot) {
    const TScreenReach Cube = Plot.CubeReach(), Box = Plot.BoxReach();
    const TRect Area = Plot.ChartArea();
    const double W = Area.Right - Area.Left, H = Area.Bottom - Area.Top;
    if (Box.HalfWidth <= 0 || Box.HalfHeight <= 0 || W <= 0 || H <= 0) return;
    const double Fill = std::min(W / Box.HalfWidth, H / Box.HalfHeight) /
                        std::min(W / Cube.HalfWidth, H / Cube.HalfHeight);
    // The cube's own proportions come to exactly 1 and keep the magnification as it is.
    if (Fill != 1) Plot.SetMagnification(Plot.Magnification() * Fill);
}

void Apply(TPlot3D& Plot, const TCheckedSettings& Settings) {
    for (const auto& [Setting, Value] : Settings) SetSetting(Plot, *Setting, *Value);
}

// The coordinates of Count lines: those a header gives, else 1, 2, ... Count.
std::vector<double> LineCoordinates(const std::vector<double>& Header, int Count) {
    if (Header.size() == size_t(Count)) return Header;
    std::vector<double> Coordinates(size_t(std::max(Count, 0)));
    for (size_t K = 0; K < Coordinates.size(); ++K) Coordinates[K] = double(K + 1);
    return Coordinates;
}

}  // namespace

TGridData ReadPlotGrid(const std::string& FileName, const TGridTextOptions& Text) {
    return ReadGridFile(FileName, Text);
}

bool CellsTakeMeshLines(const TGridData& Grid, int Width, int Height) {
    const int Cells = std::max(Grid.Columns, Grid.Rows) - 1;
    return Cells < 1 || 0.5 * std::min(Width, Height) / Cells >= MinMeshCell;
}

TGridData ReadPlotGrid(const std::string& FileName, const TGridTextOptions& Text,
                       std::uint64_t MaxInput) {
    return ReadGridFile(FileName, Text, MaxInput);
}

void ApplySettings(TPlot3D& Plot, const TPlotOptions& Options) {
    Apply(Plot, CheckSettings(Options));
}

void ShowGrid(TPlot3D& Plot, const TGridData& Grid, const TPlotOptions& Options) {
    FillMatrix(Grid, *Plot.DataGrid());
    // The cells lie at their coordinates on the axes, so that a range given, reversed or not,
    // tells the truth; coordinates that do not rise or fall throughout are spread evenly.
    for (auto [Set, Header, Count] :
         {std::tuple{&TPlot3D::SetColumnCoordinates, &Grid.X, Grid.Columns},
          std::tuple{&TPlot3D::SetRowCoordinates, &Grid.Y, Grid.Rows}}) {
        try {
            (Plot.*Set)(LineCoordinates(*Header, Count));
        } catch (const EQTZError&) {
            (Plot.*Set)(LineCoordinates({}, Count));
        }
    }
    const auto Set = [&](std::string_view Name, const TGridRange& Range,
                         void (TPlot3D::*SetRange)(double, double)) {
        if (!GivenRange(Options, Name)) (Plot.*SetRange)(Range.Low, Range.High);
    };
    Set("RangeX", ColumnRange(Grid), &TPlot3D::SetRangeX);
    Set("RangeY", RowRange(Grid), &TPlot3D::SetRangeY);
    const TGridRange Z = GivenRange(Options, "RangeZ").value_or(HeightRange(Grid));
    Set("RangeZ", Z, &TPlot3D::SetRangeZ);
    Set("ColorScale", Z, &TPlot3D::SetColorScale);
}

void ConfigurePlot(TPlot3D& Plot, const TGridData& Grid, const TPlotOptions& Options) {
    const TCheckedSettings Settings = CheckSettings(Options);
    AsOnePicture(Plot, [&] {
        Plot.Reset();
        Apply(Plot, Settings);
        // The cube fits a picture of FitWidth x FitHeight at magnification 1.
        const double Fit =
            std::min(Plot.Width() / double(FitWidth), Plot.Height() / double(FitHeight));
        Plot.SetMagnification(Plot.Magnification() * Fit);
        ShowGrid(Plot, Grid, Options);
        FillWithBox(Plot);
        FitChartArea(Plot);
    });
}

void WritePicture(TPlot3D& Plot, const TPictureOptions& Picture) {
    Plot.Export(Picture.FileName, Picture.Width, Picture.Height, Picture.Scale,
                Picture.JpegQuality);
}

void RenderPicture(const TGridData& Grid, const TPlotOptions& Options,
                   const TPictureOptions& Picture) {
    TWinControl Window(nullptr);
    auto* Plot = new TPlot3D(&Window);  // owned by the window
    Plot->SuppressPaint(true);
    Plot->SetParent(&Window);
    Plot->SetBounds(0, 0, Picture.Width, Picture.Height);
    // The control itself is never painted: the export draws the picture on its own.
    ConfigurePlot(*Plot, Grid, Options);
    WritePicture(*Plot, Picture);
}

}  // namespace qtz
