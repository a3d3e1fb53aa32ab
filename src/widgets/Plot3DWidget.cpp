#include "qtz/widgets/Plot3DWidget.h"

#include <QEvent>
#include <QPalette>
#include <QResizeEvent>
#include <algorithm>
#include <cmath>
#include <memory>

#include "PropertySignals.h"
#include "qtz/platform/qt/QtConvert.h"

namespace qtz {

namespace {

// The plot with its default size as the widget's size hint.
std::unique_ptr<TWinControl> NewPlot() {
    return std::make_unique<TPlot3D>(nullptr);
}

}  // namespace

TPlot3DWidget::TPlot3DWidget(QWidget* Parent)
    : TQtControlWidget(NewPlot(), Parent), FSignals(std::make_unique<TPropertySignals>()) {
    TPlot3D* P = Plot();
    P->OnMouseMoveOverPlot = [this](TObject*, bool OverPlot, TShiftState, int CellX, int CellY) {
        Q_EMIT cellHovered(OverPlot, CellX, CellY);
    };
    P->OnMouseAction = [this](TObject*, int&, int&, double&, double&, double&, TShiftState) {
        FDragged = true;
    };
    // The view a drag made is the plot's once it has drawn it.
    P->OnDataRendered = [this](TObject*, TCanvas*&) {
        if (FDragged) {
            FDragged = false;
            TPlot3D* P = Plot();
            Q_EMIT viewChanged(P->CentX(), P->CentY(), P->ViewAngleX(), P->ViewAngleZ(),
                               P->Magnification());
        }
        FSignals->Notify(this);
        Q_EMIT rendered();
    };
    // A widget on its own is navigated as users expect of a 3D view.
    P->SetKeyboardNavigation(true);
    AsOnePicture(*P, [&] {
        // The view Home gives back, which the plot's own defaults are not.
        P->Reset();
        FollowPalette();
    });
    FSignals->Start(this);
}

TPlot3DWidget::~TPlot3DWidget() {
    // The plot may draw while it goes; nothing of this widget is left to tell.
    TPlot3D* P = Plot();
    P->OnMouseMoveOverPlot = nullptr;
    P->OnMouseAction = nullptr;
    P->OnDataRendered = nullptr;
}

void TPlot3DWidget::FollowPalette() {
    const QPalette& P = palette();
    const auto Follow = [&](const char* Name, QPalette::ColorRole Role, auto Set) {
        if (!FExplicitColors.contains(Name)) (Plot()->*Set)(FromQColor(P.color(Role)));
    };
    AsOnePicture(*Plot(), [&] {
        Follow("colorBakGnd", QPalette::Base, &TPlot3D::SetColorBakGnd);
        Follow("colorFrame", QPalette::Text, &TPlot3D::SetColorFrame);
        Follow("colorZCoords", QPalette::Text, &TPlot3D::SetColorZCoords);
        Follow("colorYCoords", QPalette::Link, &TPlot3D::SetColorYCoords);
    });
    FSignals->Notify(this);
}

void TPlot3DWidget::ControlChanged() {
    FSignals->Notify(this);
}

bool TPlot3DWidget::event(QEvent* Event) {
    const bool Handled = TQtControlWidget::event(Event);
    if (Event->type() == QEvent::PaletteChange) FollowPalette();
    return Handled;
}

void TPlot3DWidget::resizeEvent(QResizeEvent* Event) {
    TPlot3D* P = Plot();
    // The surface's offset from the middle, kept across the resize.
    const int OffsetX = P->CentX() - P->Width() / 2;
    const int OffsetY = P->CentY() - P->Height() / 2;
    AsOnePicture(*P, [&] {
        TQtControlWidget::resizeEvent(Event);
        P->SetCentX(P->Width() / 2 + OffsetX);
        P->SetCentY(P->Height() / 2 + OffsetY);
        if (FFitToWidget) Fit();
    });
    FSignals->Notify(this);
}

template <class THeight>
void TPlot3DWidget::Fill(int Columns, int Rows, THeight Height) {
    TPlot3D* P = Plot();
    TMatrix* Grid = P->DataGrid();
    AsOnePicture(*P, [&] {
        Grid->Resize(Columns, Rows);
        for (int Row = 1; Row <= Rows; ++Row)
            for (int Column = 1; Column <= Columns; ++Column)
                Grid->SetElement(Column, Row, Height(Column, Row));
    });
    FSignals->Notify(this);
}

void TPlot3DWidget::setFitToWidget(bool Value) {
    FFitToWidget = Value;
    if (FFitToWidget) Fit();
    FSignals->Notify(this);
}

template <class TChange>
void TPlot3DWidget::ChangeChartArea(TChange&& Change) {
    AsOnePicture(*Plot(), [&] {
        Change();
        if (FFitToWidget) Fit();
    });
}

void TPlot3DWidget::Fit() {
    TPlot3D* P = Plot();
    // The cube's reach from the centre on the screen at magnification 1.
    double HalfWidth = 0, HalfHeight = 0;
    for (int Corner = 0; Corner < 8; ++Corner) {
        const TModelPoint C = P->CubeCorner(Corner);
        const double Stretched[3] = {P->ScaleFactX() * C.X, P->ScaleFactY() * C.Y,
                                     P->ScaleFactZ() * C.Z};
        double X = 0, Y = 0;
        for (int K = 0; K < 3; ++K) {
            X += P->RotMat(1, K + 1) * Stretched[K];
            Y += P->RotMat(2, K + 1) * Stretched[K];
        }
        HalfWidth = std::max(HalfWidth, std::abs(X));
        HalfHeight = std::max(HalfHeight, std::abs(Y));
    }
    // The axes' labels stand outside the cube, and a title and a colour bar beside it.
    constexpr double Margin = 0.8;
    const TRect Area = P->ChartArea();
    const double Fitted =
        std::min(Margin * (Area.Right - Area.Left) / 2 / std::max(HalfWidth, 1.0),
                 Margin * (Area.Bottom - Area.Top) / 2 / std::max(HalfHeight, 1.0));
    P->SetMagnification(Fitted);
}

void TPlot3DWidget::setData(const TMatrix& Data) {
    Fill(Data.NrOfColumns(), Data.NrOfRows(),
         [&](int Column, int Row) { return Data.Element(Column, Row); });
}

void TPlot3DWidget::setData(std::span<const double> Heights, int Columns) {
    if (Columns <= 0 || Heights.size() < static_cast<size_t>(Columns)) return;
    const size_t Width = static_cast<size_t>(Columns);
    Fill(Columns, static_cast<int>(Heights.size() / Width), [&](int Column, int Row) {
        return Heights[static_cast<size_t>(Row - 1) * Width + static_cast<size_t>(Column - 1)];
    });
}

void TPlot3DWidget::setData(const QVector<double>& Heights, int Columns) {
    setData(std::span<const double>(Heights.constData(), static_cast<size_t>(Heights.size())),
            Columns);
}

TPlot3DWidget::BoundingBox TPlot3DWidget::boundBoxStyle() const {
    return static_cast<BoundingBox>(Plot()->BoundBoxStyle());
}

void TPlot3DWidget::setBoundBoxStyle(BoundingBox Value) {
    Plot()->SetBoundBoxStyle(static_cast<TBoundingBox>(Value));
    FSignals->Notify(this);
}

int TPlot3DWidget::centX() const {
    return Plot()->CentX();
}

void TPlot3DWidget::setCentX(int Value) {
    Plot()->SetCentX(Value);
    FSignals->Notify(this);
}

int TPlot3DWidget::centY() const {
    return Plot()->CentY();
}

void TPlot3DWidget::setCentY(int Value) {
    Plot()->SetCentY(Value);
    FSignals->Notify(this);
}

QColor TPlot3DWidget::colorFrame() const {
    return ToQColor(Plot()->ColorFrame());
}

void TPlot3DWidget::setColorFrame(const QColor& Value) {
    FExplicitColors.insert("colorFrame");
    Plot()->SetColorFrame(FromQColor(Value));
    FSignals->Notify(this);
}

QColor TPlot3DWidget::colorBakGnd() const {
    return ToQColor(Plot()->ColorBakGnd());
}

void TPlot3DWidget::setColorBakGnd(const QColor& Value) {
    FExplicitColors.insert("colorBakGnd");
    Plot()->SetColorBakGnd(FromQColor(Value));
    FSignals->Notify(this);
}

bool TPlot3DWidget::colorCodeAvg() const {
    return Plot()->ColorCodeAvg();
}

void TPlot3DWidget::setColorCodeAvg(bool Value) {
    Plot()->SetColorCodeAvg(Value);
    FSignals->Notify(this);
}

QColor TPlot3DWidget::colorCubeFrame() const {
    return ToQColor(Plot()->ColorCubeFrame());
}

void TPlot3DWidget::setColorCubeFrame(const QColor& Value) {
    FExplicitColors.insert("colorCubeFrame");
    Plot()->SetColorCubeFrame(FromQColor(Value));
    FSignals->Notify(this);
}

QColor TPlot3DWidget::colorCubeHidLin() const {
    return ToQColor(Plot()->ColorCubeHidLin());
}

void TPlot3DWidget::setColorCubeHidLin(const QColor& Value) {
    FExplicitColors.insert("colorCubeHidLin");
    Plot()->SetColorCubeHidLin(FromQColor(Value));
    FSignals->Notify(this);
}

QColor TPlot3DWidget::colorCubeFaceLow() const {
    return ToQColor(Plot()->ColorCubeFaceLow());
}

void TPlot3DWidget::setColorCubeFaceLow(const QColor& Value) {
    FExplicitColors.insert("colorCubeFaceLow");
    Plot()->SetColorCubeFaceLow(FromQColor(Value));
    FSignals->Notify(this);
}

QColor TPlot3DWidget::colorCubeFaceHigh() const {
    return ToQColor(Plot()->ColorCubeFaceHigh());
}

void TPlot3DWidget::setColorCubeFaceHigh(const QColor& Value) {
    FExplicitColors.insert("colorCubeFaceHigh");
    Plot()->SetColorCubeFaceHigh(FromQColor(Value));
    FSignals->Notify(this);
}

QColor TPlot3DWidget::colorXCoords() const {
    return ToQColor(Plot()->ColorXCoords());
}

void TPlot3DWidget::setColorXCoords(const QColor& Value) {
    FExplicitColors.insert("colorXCoords");
    Plot()->SetColorXCoords(FromQColor(Value));
    FSignals->Notify(this);
}

QColor TPlot3DWidget::colorYCoords() const {
    return ToQColor(Plot()->ColorYCoords());
}

void TPlot3DWidget::setColorYCoords(const QColor& Value) {
    FExplicitColors.insert("colorYCoords");
    Plot()->SetColorYCoords(FromQColor(Value));
    FSignals->Notify(this);
}

QColor TPlot3DWidget::colorZCoords() const {
    return ToQColor(Plot()->ColorZCoords());
}

void TPlot3DWidget::setColorZCoords(const QColor& Value) {
    FExplicitColors.insert("colorZCoords");
    Plot()->SetColorZCoords(FromQColor(Value));
    FSignals->Notify(this);
}

QColor TPlot3DWidget::colorMesh() const {
    return ToQColor(Plot()->ColorMesh());
}

void TPlot3DWidget::setColorMesh(const QColor& Value) {
    FExplicitColors.insert("colorMesh");
    Plot()->SetColorMesh(FromQColor(Value));
    FSignals->Notify(this);
}

QColor TPlot3DWidget::colorHigh() const {
    return ToQColor(Plot()->ColorHigh());
}

void TPlot3DWidget::setColorHigh(const QColor& Value) {
    FExplicitColors.insert("colorHigh");
    Plot()->SetColorHigh(FromQColor(Value));
    FSignals->Notify(this);
}

QColor TPlot3DWidget::colorMid() const {
    return ToQColor(Plot()->ColorMid());
}

void TPlot3DWidget::setColorMid(const QColor& Value) {
    FExplicitColors.insert("colorMid");
    Plot()->SetColorMid(FromQColor(Value));
    FSignals->Notify(this);
}

QColor TPlot3DWidget::colorLow() const {
    return ToQColor(Plot()->ColorLow());
}

void TPlot3DWidget::setColorLow(const QColor& Value) {
    FExplicitColors.insert("colorLow");
    Plot()->SetColorLow(FromQColor(Value));
    FSignals->Notify(this);
}

double TPlot3DWidget::colorScaleHigh() const {
    return Plot()->ColorScaleHigh();
}

void TPlot3DWidget::setColorScaleHigh(double Value) {
    Plot()->SetColorScaleHigh(Value);
    FSignals->Notify(this);
}

double TPlot3DWidget::colorScaleLow() const {
    return Plot()->ColorScaleLow();
}

void TPlot3DWidget::setColorScaleLow(double Value) {
    Plot()->SetColorScaleLow(Value);
    FSignals->Notify(this);
}

TPlot3DWidget::ColorCoding TPlot3DWidget::colorCodingMode() const {
    return static_cast<ColorCoding>(Plot()->ColorCodingMode());
}

void TPlot3DWidget::setColorCodingMode(ColorCoding Value) {
    Plot()->SetColorCodingMode(static_cast<TColorCodingMode>(Value));
    FSignals->Notify(this);
}

QString TPlot3DWidget::colorMap() const {
    return QString::fromStdString(Plot()->ColorMap());
}

void TPlot3DWidget::setColorMap(const QString& Value) {
    const std::string Name = Value.toStdString();
    if (!Name.empty() && !FindColorMap(Name)) return;
    Plot()->SetColorMap(Name);
    FSignals->Notify(this);
}

bool TPlot3DWidget::colorMapReversed() const {
    return Plot()->ColorMapReversed();
}

void TPlot3DWidget::setColorMapReversed(bool Value) {
    Plot()->SetColorMapReversed(Value);
    FSignals->Notify(this);
}

QString TPlot3DWidget::colorMapStops() const {
    return QString::fromStdString(Plot()->ColorMapStops());
}

void TPlot3DWidget::setColorMapStops(const QString& Value) {
    try {
        Plot()->SetColorMapStops(Value.toStdString());
    } catch (const EQTZError&) {
        return;
    }
    FSignals->Notify(this);
}

double TPlot3DWidget::colorMapCenter() const {
    return Plot()->ColorMapCenter();
}

void TPlot3DWidget::setColorMapCenter(double Value) {
    Plot()->SetColorMapCenter(Value);
    FSignals->Notify(this);
}

QString TPlot3DWidget::colorBar() const {
    return QString::fromStdString(Plot()->ColorBar());
}

void TPlot3DWidget::setColorBar(const QString& Value) {
    try {
        ChangeChartArea([&] { Plot()->SetColorBar(Value.toStdString()); });
    } catch (const EQTZError&) {
        return;
    }
    FSignals->Notify(this);
}

double TPlot3DWidget::colorBarLength() const {
    return Plot()->ColorBarLength();
}

void TPlot3DWidget::setColorBarLength(double Value) {
    ChangeChartArea([&] { Plot()->SetColorBarLength(Value); });
    FSignals->Notify(this);
}

QString TPlot3DWidget::colorBarTitle() const {
    return QString::fromStdString(Plot()->ColorBarTitle());
}

void TPlot3DWidget::setColorBarTitle(const QString& Value) {
    ChangeChartArea([&] { Plot()->SetColorBarTitle(Value.toStdString()); });
    FSignals->Notify(this);
}

QString TPlot3DWidget::title() const {
    return QString::fromStdString(Plot()->Title());
}

void TPlot3DWidget::setTitle(const QString& Value) {
    ChangeChartArea([&] { Plot()->SetTitle(Value.toStdString()); });
    FSignals->Notify(this);
}

QString TPlot3DWidget::titleX() const {
    return QString::fromStdString(Plot()->TitleX());
}

void TPlot3DWidget::setTitleX(const QString& Value) {
    Plot()->SetTitleX(Value.toStdString());
    FSignals->Notify(this);
}

QString TPlot3DWidget::titleY() const {
    return QString::fromStdString(Plot()->TitleY());
}

void TPlot3DWidget::setTitleY(const QString& Value) {
    Plot()->SetTitleY(Value.toStdString());
    FSignals->Notify(this);
}

QString TPlot3DWidget::titleZ() const {
    return QString::fromStdString(Plot()->TitleZ());
}

void TPlot3DWidget::setTitleZ(const QString& Value) {
    Plot()->SetTitleZ(Value.toStdString());
    FSignals->Notify(this);
}

TWidgetEnums::BevelColors TPlot3DWidget::colorScheme() const {
    return static_cast<TWidgetEnums::BevelColors>(Plot()->ColorScheme());
}

void TPlot3DWidget::setColorScheme(TWidgetEnums::BevelColors Value) {
    Plot()->SetColorScheme(static_cast<TColorScheme>(Value));
    FSignals->Notify(this);
}

int TPlot3DWidget::decPlaceX() const {
    return Plot()->DecPlaceX();
}

void TPlot3DWidget::setDecPlaceX(int Value) {
    Plot()->SetDecPlaceX(Value);
    FSignals->Notify(this);
}

int TPlot3DWidget::decPlaceY() const {
    return Plot()->DecPlaceY();
}

void TPlot3DWidget::setDecPlaceY(int Value) {
    Plot()->SetDecPlaceY(Value);
    FSignals->Notify(this);
}

int TPlot3DWidget::decPlaceZ() const {
    return Plot()->DecPlaceZ();
}

void TPlot3DWidget::setDecPlaceZ(int Value) {
    Plot()->SetDecPlaceZ(Value);
    FSignals->Notify(this);
}

TWidgetEnums::Frame TPlot3DWidget::frameStyle() const {
    return static_cast<TWidgetEnums::Frame>(Plot()->FrameStyle());
}

void TPlot3DWidget::setFrameStyle(TWidgetEnums::Frame Value) {
    Plot()->SetFrameStyle(static_cast<TFrameStyle>(Value));
    FSignals->Notify(this);
}

bool TPlot3DWidget::meshVisible() const {
    return Plot()->MeshVisible();
}

void TPlot3DWidget::setMeshVisible(bool Value) {
    Plot()->SetMeshVisible(Value);
    FSignals->Notify(this);
}

TPlot3DWidget::Mesh TPlot3DWidget::meshKind() const {
    return static_cast<Mesh>(Plot()->MeshKind());
}

void TPlot3DWidget::setMeshKind(Mesh Value) {
    Plot()->SetMeshKind(static_cast<TMeshKind>(Value));
    FSignals->Notify(this);
}

double TPlot3DWidget::magnification() const {
    return Plot()->Magnification();
}

void TPlot3DWidget::setMagnification(double Value) {
    Plot()->SetMagnification(Value);
    FSignals->Notify(this);
}

TPlot3DWidget::DragAction TPlot3DWidget::mouseAction() const {
    return static_cast<DragAction>(Plot()->MouseAction());
}

void TPlot3DWidget::setMouseAction(DragAction Value) {
    Plot()->SetMouseAction(static_cast<TMouseActMode>(Value));
    FSignals->Notify(this);
}

bool TPlot3DWidget::keyboardNavigation() const {
    return Plot()->KeyboardNavigation();
}

void TPlot3DWidget::setKeyboardNavigation(bool Value) {
    Plot()->SetKeyboardNavigation(Value);
    FSignals->Notify(this);
}

int TPlot3DWidget::minTickX() const {
    return Plot()->MinTickX();
}

void TPlot3DWidget::setMinTickX(int Value) {
    Plot()->SetMinTickX(Value);
    FSignals->Notify(this);
}

int TPlot3DWidget::minTickY() const {
    return Plot()->MinTickY();
}

void TPlot3DWidget::setMinTickY(int Value) {
    Plot()->SetMinTickY(Value);
    FSignals->Notify(this);
}

int TPlot3DWidget::minTickZ() const {
    return Plot()->MinTickZ();
}

void TPlot3DWidget::setMinTickZ(int Value) {
    Plot()->SetMinTickZ(Value);
    FSignals->Notify(this);
}

double TPlot3DWidget::rangeXLow() const {
    return Plot()->RangeXLow();
}

void TPlot3DWidget::setRangeXLow(double Value) {
    Plot()->SetRangeXLow(Value);
    FSignals->Notify(this);
}

double TPlot3DWidget::rangeYLow() const {
    return Plot()->RangeYLow();
}

void TPlot3DWidget::setRangeYLow(double Value) {
    Plot()->SetRangeYLow(Value);
    FSignals->Notify(this);
}

double TPlot3DWidget::rangeZLow() const {
    return Plot()->RangeZLow();
}

void TPlot3DWidget::setRangeZLow(double Value) {
    Plot()->SetRangeZLow(Value);
    FSignals->Notify(this);
}

double TPlot3DWidget::rangeXHigh() const {
    return Plot()->RangeXHigh();
}

void TPlot3DWidget::setRangeXHigh(double Value) {
    Plot()->SetRangeXHigh(Value);
    FSignals->Notify(this);
}

double TPlot3DWidget::rangeYHigh() const {
    return Plot()->RangeYHigh();
}

void TPlot3DWidget::setRangeYHigh(double Value) {
    Plot()->SetRangeYHigh(Value);
    FSignals->Notify(this);
}

double TPlot3DWidget::rangeZHigh() const {
    return Plot()->RangeZHigh();
}

void TPlot3DWidget::setRangeZHigh(double Value) {
    Plot()->SetRangeZHigh(Value);
    FSignals->Notify(this);
}

double TPlot3DWidget::scaleFactX() const {
    return Plot()->ScaleFactX();
}

void TPlot3DWidget::setScaleFactX(double Value) {
    Plot()->SetScaleFactX(Value);
    FSignals->Notify(this);
}

double TPlot3DWidget::scaleFactY() const {
    return Plot()->ScaleFactY();
}

void TPlot3DWidget::setScaleFactY(double Value) {
    Plot()->SetScaleFactY(Value);
    FSignals->Notify(this);
}

double TPlot3DWidget::scaleFactZ() const {
    return Plot()->ScaleFactZ();
}

void TPlot3DWidget::setScaleFactZ(double Value) {
    Plot()->SetScaleFactZ(Value);
    FSignals->Notify(this);
}

double TPlot3DWidget::viewAngleX() const {
    return Plot()->ViewAngleX();
}

void TPlot3DWidget::setViewAngleX(double Value) {
    Plot()->SetViewAngleX(Value);
    FSignals->Notify(this);
}

double TPlot3DWidget::viewAngleZ() const {
    return Plot()->ViewAngleZ();
}

void TPlot3DWidget::setViewAngleZ(double Value) {
    Plot()->SetViewAngleZ(Value);
    FSignals->Notify(this);
}

bool TPlot3DWidget::visibleXCoords() const {
    return Plot()->VisibleXCoords();
}

void TPlot3DWidget::setVisibleXCoords(bool Value) {
    Plot()->SetVisibleXCoords(Value);
    FSignals->Notify(this);
}

bool TPlot3DWidget::visibleYCoords() const {
    return Plot()->VisibleYCoords();
}

void TPlot3DWidget::setVisibleYCoords(bool Value) {
    Plot()->SetVisibleYCoords(Value);
    FSignals->Notify(this);
}

bool TPlot3DWidget::visibleZCoords() const {
    return Plot()->VisibleZCoords();
}

void TPlot3DWidget::setVisibleZCoords(bool Value) {
    Plot()->SetVisibleZCoords(Value);
    FSignals->Notify(this);
}

}  // namespace qtz
