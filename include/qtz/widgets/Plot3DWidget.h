/// @file
/// TPlot3DWidget: the 3D surface plot as an ordinary Qt widget, with its properties, signals
/// and data in Qt's terms.
#pragma once

#include <QColor>
#include <QSize>
#include <QString>
#include <QVariant>
#include <QVector>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "qtz/platform/qt/QtControlWidget.h"
#include "qtz/plot3d/QTZ_plot3d.h"
#include "qtz/widgets/WidgetEnums.h"

// The enumerators of the widgets' Qt enumerations mirror the pack's constants of the same
// names on purpose, which clang's -Wshadow reports.
#if defined(__clang__)
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wshadow"
#endif

namespace qtz {

class TPropertySignals;

/// A TPlot3D shown as a Qt widget: every published property of the plot as a Q_PROPERTY
/// whose NOTIFY signal fires once per change, whoever makes it (a setter, the user's drag, the
/// plot's own clamping); the plot's events as signals; its data from a matrix, a span or a
/// QVector.
///
/// Resized, the widget keeps the surface where it was relative to its middle: centred at
/// first, and at the user's offset once a pan or CentX and CentY moved it.
///
/// Colours the application has not set follow the widget's palette, so that a dark theme
/// stays readable: the background is the palette's Base, the frame and the Z axis its Text,
/// the Y axis its Link colour. A light palette gives the plot's own defaults; a colour set
/// through the widget always wins. The cube's faces follow it too when cubeFollowsPalette
/// says so.
///
/// The axes' labels are in the plot's own 8-point font until the widget's font is set (on the
/// widget, on a parent or for the whole application); from then on they are in the widget's
/// font.
///
/// The widget takes the focus by click and by Tab and shows it with a thin frame inside the
/// plot's own; focused, the plot zooms with the wheel and '+'/'-', turns with the arrow keys
/// and resets with Home (keyboardNavigation, on by default).
///
/// Screen readers read the widget as a chart named "3D surface plot" (or its accessibleName),
/// the grid's size as its value and the view with the cell under the pointer as its
/// description.
///
/// A big grid stays smooth to drag: the widget sets the plot's CoarseWhileMoving to
/// CoarseCells, so while the view moves a grid of more cells is drawn resampled to at most
/// that many, and SettleDelay milliseconds after the last drag, key or wheel step the widget
/// settles the view and the exact picture shows. Plot()->SetCoarseWhileMoving(0) draws every
/// picture exactly.
///
/// The widget handles the plot's OnMouseAction, OnMouseMoveOverPlot and OnDataRendered; use
/// its signals rather than assigning those.
///
/// A slot connected to any of its signals may delete the widget, with a plain delete as well
/// as with deleteLater(), whether a setter, the user's input or a paint raised the signal:
/// once the widget is gone, nothing of it or of its plot is touched.
class TPlot3DWidget : public TQtControlWidget {
    Q_OBJECT
    /// Whether the widget fits the cube to its size: read with fitToWidget(), written with
    /// setFitToWidget().
    Q_PROPERTY(bool fitToWidget READ fitToWidget WRITE setFitToWidget NOTIFY fitToWidgetChanged)
    /// Whether the cube's faces follow the palette: read with cubeFollowsPalette(), written
    /// with setCubeFollowsPalette().
    Q_PROPERTY(bool cubeFollowsPalette READ cubeFollowsPalette WRITE setCubeFollowsPalette NOTIFY
                   cubeFollowsPaletteChanged)
    /// The plot's BoundBoxStyle: read with boundBoxStyle(), written with setBoundBoxStyle().
    Q_PROPERTY(BoundingBox boundBoxStyle READ boundBoxStyle WRITE setBoundBoxStyle NOTIFY
                   boundBoxStyleChanged)
    /// The plot's CentX: read with centX(), written with setCentX().
    Q_PROPERTY(int centX READ centX WRITE setCentX NOTIFY centXChanged)
    /// The plot's CentY: read with centY(), written with setCentY().
    Q_PROPERTY(int centY READ centY WRITE setCentY NOTIFY centYChanged)
    /// The plot's ColorFrame: read with colorFrame(), written with setColorFrame().
    Q_PROPERTY(QColor colorFrame READ colorFrame WRITE setColorFrame NOTIFY colorFrameChanged)
    /// The plot's ColorBakGnd: read with colorBakGnd(), written with setColorBakGnd().
    Q_PROPERTY(QColor colorBakGnd READ colorBakGnd WRITE setColorBakGnd NOTIFY colorBakGndChanged)
    /// The plot's ColorCodeAvg: read with colorCodeAvg(), written with setColorCodeAvg().
    Q_PROPERTY(bool colorCodeAvg READ colorCodeAvg WRITE setColorCodeAvg NOTIFY colorCodeAvgChanged)
    /// The plot's ColorCubeFrame: read with colorCubeFrame(), written with setColorCubeFrame().
    Q_PROPERTY(QColor colorCubeFrame READ colorCubeFrame WRITE setColorCubeFrame NOTIFY
                   colorCubeFrameChanged)
    /// The plot's ColorCubeHidLin: read with colorCubeHidLin(), written with setColorCubeHidLin().
    Q_PROPERTY(QColor colorCubeHidLin READ colorCubeHidLin WRITE setColorCubeHidLin NOTIFY
                   colorCubeHidLinChanged)
    /// The plot's ColorCubeFaceLow: read with colorCubeFaceLow(), written with
    /// setColorCubeFaceLow().
    Q_PROPERTY(QColor colorCubeFaceLow READ colorCubeFaceLow WRITE setColorCubeFaceLow NOTIFY
                   colorCubeFaceLowChanged)
    /// The plot's ColorCubeFaceHigh: read with colorCubeFaceHigh(), written with
    /// setColorCubeFaceHigh().
    Q_PROPERTY(QColor colorCubeFaceHigh READ colorCubeFaceHigh WRITE setColorCubeFaceHigh NOTIFY
                   colorCubeFaceHighChanged)
    /// The plot's ColorXCoords: read with colorXCoords(), written with setColorXCoords().
    Q_PROPERTY(
        QColor colorXCoords READ colorXCoords WRITE setColorXCoords NOTIFY colorXCoordsChanged)
    /// The plot's ColorYCoords: read with colorYCoords(), written with setColorYCoords().
    Q_PROPERTY(
        QColor colorYCoords READ colorYCoords WRITE setColorYCoords NOTIFY colorYCoordsChanged)
    /// The plot's ColorZCoords: read with colorZCoords(), written with setColorZCoords().
    Q_PROPERTY(
        QColor colorZCoords READ colorZCoords WRITE setColorZCoords NOTIFY colorZCoordsChanged)
    /// The plot's ColorMesh: read with colorMesh(), written with setColorMesh().
    Q_PROPERTY(QColor colorMesh READ colorMesh WRITE setColorMesh NOTIFY colorMeshChanged)
    /// The plot's ColorHigh: read with colorHigh(), written with setColorHigh().
    Q_PROPERTY(QColor colorHigh READ colorHigh WRITE setColorHigh NOTIFY colorHighChanged)
    /// The plot's ColorMid: read with colorMid(), written with setColorMid().
    Q_PROPERTY(QColor colorMid READ colorMid WRITE setColorMid NOTIFY colorMidChanged)
    /// The plot's ColorLow: read with colorLow(), written with setColorLow().
    Q_PROPERTY(QColor colorLow READ colorLow WRITE setColorLow NOTIFY colorLowChanged)
    /// The plot's ColorScaleHigh: read with colorScaleHigh(), written with setColorScaleHigh().
    Q_PROPERTY(double colorScaleHigh READ colorScaleHigh WRITE setColorScaleHigh NOTIFY
                   colorScaleHighChanged)
    /// The plot's ColorScaleLow: read with colorScaleLow(), written with setColorScaleLow().
    Q_PROPERTY(
        double colorScaleLow READ colorScaleLow WRITE setColorScaleLow NOTIFY colorScaleLowChanged)
    /// The plot's ColorCodingMode: read with colorCodingMode(), written with setColorCodingMode().
    Q_PROPERTY(ColorCoding colorCodingMode READ colorCodingMode WRITE setColorCodingMode NOTIFY
                   colorCodingModeChanged)
    /// The plot's ColorMap: read with colorMap(), written with setColorMap().
    Q_PROPERTY(QString colorMap READ colorMap WRITE setColorMap NOTIFY colorMapChanged)
    /// The plot's ColorMapReversed: read with colorMapReversed(), written with
    /// setColorMapReversed().
    Q_PROPERTY(bool colorMapReversed READ colorMapReversed WRITE setColorMapReversed NOTIFY
                   colorMapReversedChanged)
    /// The plot's ColorMapStops: read with colorMapStops(), written with setColorMapStops().
    Q_PROPERTY(
        QString colorMapStops READ colorMapStops WRITE setColorMapStops NOTIFY colorMapStopsChanged)
    /// The plot's ColorMapCenter: read with colorMapCenter(), written with setColorMapCenter().
    Q_PROPERTY(double colorMapCenter READ colorMapCenter WRITE setColorMapCenter NOTIFY
                   colorMapCenterChanged)
    /// The plot's ColorBar: read with colorBar(), written with setColorBar().
    Q_PROPERTY(QString colorBar READ colorBar WRITE setColorBar NOTIFY colorBarChanged)
    /// The plot's ColorBarLength: read with colorBarLength(), written with setColorBarLength().
    Q_PROPERTY(double colorBarLength READ colorBarLength WRITE setColorBarLength NOTIFY
                   colorBarLengthChanged)
    /// The plot's ColorBarTitle: read with colorBarTitle(), written with setColorBarTitle().
    Q_PROPERTY(
        QString colorBarTitle READ colorBarTitle WRITE setColorBarTitle NOTIFY colorBarTitleChanged)
    /// The plot's Title: read with title(), written with setTitle().
    Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY titleChanged)
    /// The plot's TitleX: read with titleX(), written with setTitleX().
    Q_PROPERTY(QString titleX READ titleX WRITE setTitleX NOTIFY titleXChanged)
    /// The plot's TitleY: read with titleY(), written with setTitleY().
    Q_PROPERTY(QString titleY READ titleY WRITE setTitleY NOTIFY titleYChanged)
    /// The plot's TitleZ: read with titleZ(), written with setTitleZ().
    Q_PROPERTY(QString titleZ READ titleZ WRITE setTitleZ NOTIFY titleZChanged)
    /// The plot's ColorScheme: read with colorScheme(), written with setColorScheme().
    Q_PROPERTY(qtz::TWidgetEnums::BevelColors colorScheme READ colorScheme WRITE setColorScheme
                   NOTIFY colorSchemeChanged)
    /// The plot's DecPlaceX: read with decPlaceX(), written with setDecPlaceX().
    Q_PROPERTY(int decPlaceX READ decPlaceX WRITE setDecPlaceX NOTIFY decPlaceXChanged)
    /// The plot's DecPlaceY: read with decPlaceY(), written with setDecPlaceY().
    Q_PROPERTY(int decPlaceY READ decPlaceY WRITE setDecPlaceY NOTIFY decPlaceYChanged)
    /// The plot's DecPlaceZ: read with decPlaceZ(), written with setDecPlaceZ().
    Q_PROPERTY(int decPlaceZ READ decPlaceZ WRITE setDecPlaceZ NOTIFY decPlaceZChanged)
    /// The plot's FrameStyle: read with frameStyle(), written with setFrameStyle().
    Q_PROPERTY(qtz::TWidgetEnums::Frame frameStyle READ frameStyle WRITE setFrameStyle NOTIFY
                   frameStyleChanged)
    /// The plot's MeshVisible: read with meshVisible(), written with setMeshVisible().
    Q_PROPERTY(bool meshVisible READ meshVisible WRITE setMeshVisible NOTIFY meshVisibleChanged)
    /// The plot's MeshKind: read with meshKind(), written with setMeshKind().
    Q_PROPERTY(Mesh meshKind READ meshKind WRITE setMeshKind NOTIFY meshKindChanged)
    /// The plot's Magnification: read with magnification(), written with setMagnification().
    Q_PROPERTY(
        double magnification READ magnification WRITE setMagnification NOTIFY magnificationChanged)
    /// The plot's MouseAction: read with mouseAction(), written with setMouseAction().
    Q_PROPERTY(
        DragAction mouseAction READ mouseAction WRITE setMouseAction NOTIFY mouseActionChanged)
    /// The plot's KeyboardNavigation, true in the widget: read with keyboardNavigation(), written
    /// with setKeyboardNavigation().
    Q_PROPERTY(bool keyboardNavigation READ keyboardNavigation WRITE setKeyboardNavigation NOTIFY
                   keyboardNavigationChanged)
    /// The plot's MinTickX: read with minTickX(), written with setMinTickX().
    Q_PROPERTY(int minTickX READ minTickX WRITE setMinTickX NOTIFY minTickXChanged)
    /// The plot's MinTickY: read with minTickY(), written with setMinTickY().
    Q_PROPERTY(int minTickY READ minTickY WRITE setMinTickY NOTIFY minTickYChanged)
    /// The plot's MinTickZ: read with minTickZ(), written with setMinTickZ().
    Q_PROPERTY(int minTickZ READ minTickZ WRITE setMinTickZ NOTIFY minTickZChanged)
    /// The plot's RangeXLow: read with rangeXLow(), written with setRangeXLow().
    Q_PROPERTY(double rangeXLow READ rangeXLow WRITE setRangeXLow NOTIFY rangeXLowChanged)
    /// The plot's RangeYLow: read with rangeYLow(), written with setRangeYLow().
    Q_PROPERTY(double rangeYLow READ rangeYLow WRITE setRangeYLow NOTIFY rangeYLowChanged)
    /// The plot's RangeZLow: read with rangeZLow(), written with setRangeZLow().
    Q_PROPERTY(double rangeZLow READ rangeZLow WRITE setRangeZLow NOTIFY rangeZLowChanged)
    /// The plot's RangeXHigh: read with rangeXHigh(), written with setRangeXHigh().
    Q_PROPERTY(double rangeXHigh READ rangeXHigh WRITE setRangeXHigh NOTIFY rangeXHighChanged)
    /// The plot's RangeYHigh: read with rangeYHigh(), written with setRangeYHigh().
    Q_PROPERTY(double rangeYHigh READ rangeYHigh WRITE setRangeYHigh NOTIFY rangeYHighChanged)
    /// The plot's RangeZHigh: read with rangeZHigh(), written with setRangeZHigh().
    Q_PROPERTY(double rangeZHigh READ rangeZHigh WRITE setRangeZHigh NOTIFY rangeZHighChanged)
    /// The plot's ScaleFactX: read with scaleFactX(), written with setScaleFactX().
    Q_PROPERTY(double scaleFactX READ scaleFactX WRITE setScaleFactX NOTIFY scaleFactXChanged)
    /// The plot's ScaleFactY: read with scaleFactY(), written with setScaleFactY().
    Q_PROPERTY(double scaleFactY READ scaleFactY WRITE setScaleFactY NOTIFY scaleFactYChanged)
    /// The plot's ScaleFactZ: read with scaleFactZ(), written with setScaleFactZ().
    Q_PROPERTY(double scaleFactZ READ scaleFactZ WRITE setScaleFactZ NOTIFY scaleFactZChanged)
    /// The plot's ViewAngleX, 66 in a new widget: read with viewAngleX(), written with
    /// setViewAngleX().
    Q_PROPERTY(double viewAngleX READ viewAngleX WRITE setViewAngleX NOTIFY viewAngleXChanged)
    /// The plot's ViewAngleZ, 135 in a new widget: read with viewAngleZ(), written with
    /// setViewAngleZ().
    Q_PROPERTY(double viewAngleZ READ viewAngleZ WRITE setViewAngleZ NOTIFY viewAngleZChanged)
    /// The plot's VisibleXCoords: read with visibleXCoords(), written with setVisibleXCoords().
    Q_PROPERTY(bool visibleXCoords READ visibleXCoords WRITE setVisibleXCoords NOTIFY
                   visibleXCoordsChanged)
    /// The plot's VisibleYCoords: read with visibleYCoords(), written with setVisibleYCoords().
    Q_PROPERTY(bool visibleYCoords READ visibleYCoords WRITE setVisibleYCoords NOTIFY
                   visibleYCoordsChanged)
    /// The plot's VisibleZCoords: read with visibleZCoords(), written with setVisibleZCoords().
    Q_PROPERTY(bool visibleZCoords READ visibleZCoords WRITE setVisibleZCoords NOTIFY
                   visibleZCoordsChanged)
    /// The plot's Orientation: read with orientation(), written with setOrientation().
    Q_PROPERTY(QString orientation READ orientation WRITE setOrientation NOTIFY orientationChanged)
    /// The plot's Aspect: read with aspect(), written with setAspect().
    Q_PROPERTY(QString aspect READ aspect WRITE setAspect NOTIFY aspectChanged)
    /// The plot's Shading: read with shading(), written with setShading().
    Q_PROPERTY(bool shading READ shading WRITE setShading NOTIFY shadingChanged)
    /// The plot's LightAzimuth: read with lightAzimuth(), written with setLightAzimuth().
    Q_PROPERTY(
        double lightAzimuth READ lightAzimuth WRITE setLightAzimuth NOTIFY lightAzimuthChanged)
    /// The plot's LightElevation: read with lightElevation(), written with setLightElevation().
    Q_PROPERTY(double lightElevation READ lightElevation WRITE setLightElevation NOTIFY
                   lightElevationChanged)
    /// The plot's OverlappingLabels: read with overlappingLabels(), written with
    /// setOverlappingLabels().
    Q_PROPERTY(QString overlappingLabels READ overlappingLabels WRITE setOverlappingLabels NOTIFY
                   overlappingLabelsChanged)
    /// The plot's FrontEdges: read with frontEdges(), written with setFrontEdges().
    Q_PROPERTY(QString frontEdges READ frontEdges WRITE setFrontEdges NOTIFY frontEdgesChanged)
    /// The plot's Contours: read with contours(), written with setContours().
    Q_PROPERTY(QString contours READ contours WRITE setContours NOTIFY contoursChanged)
    /// The plot's ContoursOn: read with contoursOn(), written with setContoursOn().
    Q_PROPERTY(QString contoursOn READ contoursOn WRITE setContoursOn NOTIFY contoursOnChanged)
    /// The plot's ContourColor: read with contourColor(), written with setContourColor().
    Q_PROPERTY(
        QString contourColor READ contourColor WRITE setContourColor NOTIFY contourColorChanged)

public:
    /// The most cells the plot draws while its view moves (see TPlot3D::CoarseWhileMoving).
    static constexpr int CoarseCells = 250000;
    /// Milliseconds after the last step of the view at which the exact picture is painted.
    static constexpr int SettleDelay = 100;
    /// TBoundingBox in Qt's terms.
    enum BoundingBox { bbNone = qtz::bbNone, bbFrame = qtz::bbFrame, bbFaces = qtz::bbFaces };
    Q_ENUM(BoundingBox)
    /// TColorCodingMode in Qt's terms.
    enum ColorCoding { ccmTwoColors = qtz::ccmTwoColors, ccmThreeColors = qtz::ccmThreeColors };
    Q_ENUM(ColorCoding)
    /// TMeshKind in Qt's terms.
    enum Mesh {
        mkMesh = qtz::mkMesh,
        mkWaterfallHorz = qtz::mkWaterfallHorz,
        mkWaterfallVert = qtz::mkWaterfallVert,
        mkWaterfallDiag = qtz::mkWaterfallDiag,
        mkGrid = qtz::mkGrid
    };
    Q_ENUM(Mesh)
    /// TMouseActMode in Qt's terms: what a drag does.
    enum DragAction {
        maNone = qtz::maNone,
        maPan = qtz::maPan,
        maPanHoriz = qtz::maPanHoriz,
        maPanVert = qtz::maPanVert,
        maRubberBand = qtz::maRubberBand,
        maZoom = qtz::maZoom,
        maZoomWind = qtz::maZoomWind,
        maZoomWindPos = qtz::maZoomWindPos,
        maZoomDrag = qtz::maZoomDrag,
        maDragCrossH = qtz::maDragCrossH,
        maDragLabel = qtz::maDragLabel,
        maRotate = qtz::maRotate,
        maRotAndZoom = qtz::maRotAndZoom,
        maRotXOnly = qtz::maRotXOnly,
        maRotZOnly = qtz::maRotZOnly
    };
    Q_ENUM(DragAction)

    /// A plot with the plot's defaults in the view that TPlot3D::Reset gives and Home gives
    /// back (ViewAngleX 66, ViewAngleZ 135), at its default size as the size hint.
    explicit TPlot3DWidget(QWidget* Parent = nullptr);
    ~TPlot3DWidget() override;

    /// The plot, for its whole interface. A change made there rather than through the widget
    /// is signalled on Qt's next turn, or as the plot draws, whichever comes first.
    TPlot3D* Plot() const { return static_cast<TPlot3D*>(Control()); }

    /// Whether the magnification makes the bounding cube, as the view shows it, fill the
    /// widget but for a margin for the axes' labels: set now and after each resize. With a
    /// title or a colour bar the cube is made as small as the part they leave
    /// (TPlot3D::ChartArea). Default false.
    ///@{
    bool fitToWidget() const { return FFitToWidget; }
    void setFitToWidget(bool Value);
    ///@}

    /// Whether the cube's faces take the palette's colours as the other colours the
    /// application has not set do: ColorCubeFaceHigh its Button, ColorCubeFaceLow its Mid.
    /// Default false, which keeps the plot's own light grey faces; set false again, the faces
    /// not set through the widget get those back.
    ///@{
    bool cubeFollowsPalette() const;
    void setCubeFollowsPalette(bool Value);
    ///@}

    /// Shows Data as the heights, its columns along X and its rows along Y.
    void setData(const TMatrix& Data);
    /// Shows Heights, row after row of Columns values each, as the heights; a last row that
    /// is not full is left out. Without one full row nothing changes.
    void setData(std::span<const double> Heights, int Columns);
    /// Shows Heights, row after row of Columns values each, as the heights.
    void setData(const QVector<double>& Heights, int Columns);
    /// Shows Heights, row after row of Columns values each, as the heights, as the overload of
    /// doubles does.
    void setData(std::span<const float> Heights, int Columns);
    /// Shows Heights as a grid of Columns x Rows, row after row, and returns true; returns
    /// false and leaves the data as it was when Columns or Rows is below 1 or Heights does not
    /// hold exactly Columns * Rows values.
    ///@{
    bool setData(std::span<const double> Heights, int Columns, int Rows);
    bool setData(std::span<const float> Heights, int Columns, int Rows);
    ///@}

    /// Writes the plot to FileName as TPlot3D::Export does, in the format its extension names
    /// (.png, .jpg, .svg, .pdf), at Size (the widget's size when empty) and Scale device pixels
    /// per pixel. Returns whether the picture was written; when not, no file is left behind
    /// and ErrorMessage, unless null, tells why, naming the file.
    bool exportPicture(const QString& FileName, QString* ErrorMessage = nullptr,
                       const QSize& Size = QSize(), double Scale = 1.0);

    /// The plot's BoundBoxStyle, as TPlot3D::BoundBoxStyle and TPlot3D::SetBoundBoxStyle say.
    ///@{
    BoundingBox boundBoxStyle() const;
    void setBoundBoxStyle(BoundingBox Value);
    ///@}
    /// The plot's CentX, as TPlot3D::CentX and TPlot3D::SetCentX say.
    ///@{
    int centX() const;
    void setCentX(int Value);
    ///@}
    /// The plot's CentY, as TPlot3D::CentY and TPlot3D::SetCentY say.
    ///@{
    int centY() const;
    void setCentY(int Value);
    ///@}
    /// The plot's ColorFrame, as TPlot3D::ColorFrame and TPlot3D::SetColorFrame say.
    ///@{
    QColor colorFrame() const;
    void setColorFrame(const QColor& Value);
    ///@}
    /// The plot's ColorBakGnd, as TPlot3D::ColorBakGnd and TPlot3D::SetColorBakGnd say.
    ///@{
    QColor colorBakGnd() const;
    void setColorBakGnd(const QColor& Value);
    ///@}
    /// The plot's ColorCodeAvg, as TPlot3D::ColorCodeAvg and TPlot3D::SetColorCodeAvg say.
    ///@{
    bool colorCodeAvg() const;
    void setColorCodeAvg(bool Value);
    ///@}
    /// The plot's ColorCubeFrame, as TPlot3D::ColorCubeFrame and TPlot3D::SetColorCubeFrame say.
    ///@{
    QColor colorCubeFrame() const;
    void setColorCubeFrame(const QColor& Value);
    ///@}
    /// The plot's ColorCubeHidLin, as TPlot3D::ColorCubeHidLin and TPlot3D::SetColorCubeHidLin say.
    ///@{
    QColor colorCubeHidLin() const;
    void setColorCubeHidLin(const QColor& Value);
    ///@}
    /// The plot's ColorCubeFaceLow, as TPlot3D::ColorCubeFaceLow and TPlot3D::SetColorCubeFaceLow
    /// say.
    ///@{
    QColor colorCubeFaceLow() const;
    void setColorCubeFaceLow(const QColor& Value);
    ///@}
    /// The plot's ColorCubeFaceHigh, as TPlot3D::ColorCubeFaceHigh and
    /// TPlot3D::SetColorCubeFaceHigh say.
    ///@{
    QColor colorCubeFaceHigh() const;
    void setColorCubeFaceHigh(const QColor& Value);
    ///@}
    /// The plot's ColorXCoords, as TPlot3D::ColorXCoords and TPlot3D::SetColorXCoords say.
    ///@{
    QColor colorXCoords() const;
    void setColorXCoords(const QColor& Value);
    ///@}
    /// The plot's ColorYCoords, as TPlot3D::ColorYCoords and TPlot3D::SetColorYCoords say.
    ///@{
    QColor colorYCoords() const;
    void setColorYCoords(const QColor& Value);
    ///@}
    /// The plot's ColorZCoords, as TPlot3D::ColorZCoords and TPlot3D::SetColorZCoords say.
    ///@{
    QColor colorZCoords() const;
    void setColorZCoords(const QColor& Value);
    ///@}
    /// The plot's ColorMesh, as TPlot3D::ColorMesh and TPlot3D::SetColorMesh say.
    ///@{
    QColor colorMesh() const;
    void setColorMesh(const QColor& Value);
    ///@}
    /// The plot's ColorHigh, as TPlot3D::ColorHigh and TPlot3D::SetColorHigh say.
    ///@{
    QColor colorHigh() const;
    void setColorHigh(const QColor& Value);
    ///@}
    /// The plot's ColorMid, as TPlot3D::ColorMid and TPlot3D::SetColorMid say.
    ///@{
    QColor colorMid() const;
    void setColorMid(const QColor& Value);
    ///@}
    /// The plot's ColorLow, as TPlot3D::ColorLow and TPlot3D::SetColorLow say.
    ///@{
    QColor colorLow() const;
    void setColorLow(const QColor& Value);
    ///@}
    /// The plot's ColorScaleHigh, as TPlot3D::ColorScaleHigh and TPlot3D::SetColorScaleHigh say.
    ///@{
    double colorScaleHigh() const;
    void setColorScaleHigh(double Value);
    ///@}
    /// The plot's ColorScaleLow, as TPlot3D::ColorScaleLow and TPlot3D::SetColorScaleLow say.
    ///@{
    double colorScaleLow() const;
    void setColorScaleLow(double Value);
    ///@}
    /// The plot's ColorCodingMode, as TPlot3D::ColorCodingMode and TPlot3D::SetColorCodingMode say.
    ///@{
    ColorCoding colorCodingMode() const;
    void setColorCodingMode(ColorCoding Value);
    ///@}
    /// The plot's ColorMap, as TPlot3D::ColorMap and TPlot3D::SetColorMap say: a name of
    /// ColorMapNames, or empty for the colorCodingMode's blend. A name that is neither is
    /// ignored and the map stays as it was, as a property's setter does not throw.
    ///@{
    QString colorMap() const;
    void setColorMap(const QString& Value);
    ///@}
    /// The plot's ColorMapReversed, as TPlot3D::ColorMapReversed and TPlot3D::SetColorMapReversed
    /// say.
    ///@{
    bool colorMapReversed() const;
    void setColorMapReversed(bool Value);
    ///@}
    /// The plot's ColorMapStops, as TPlot3D::ColorMapStops and TPlot3D::SetColorMapStops say. A
    /// text the plot refuses is ignored and the stops stay as they were, as a property's setter
    /// does not throw.
    ///@{
    QString colorMapStops() const;
    void setColorMapStops(const QString& Value);
    ///@}
    /// The plot's ColorMapCenter, as TPlot3D::ColorMapCenter and TPlot3D::SetColorMapCenter say.
    ///@{
    double colorMapCenter() const;
    void setColorMapCenter(double Value);
    ///@}
    /// The plot's ColorBar, as TPlot3D::ColorBar and TPlot3D::SetColorBar say. A name that is none
    /// of TPlot3D::ColorBarSides is ignored and the side stays as it was.
    ///@{
    QString colorBar() const;
    void setColorBar(const QString& Value);
    ///@}
    /// The plot's ColorBarLength, as TPlot3D::ColorBarLength and TPlot3D::SetColorBarLength say.
    ///@{
    double colorBarLength() const;
    void setColorBarLength(double Value);
    ///@}
    /// The plot's ColorBarTitle, as TPlot3D::ColorBarTitle and TPlot3D::SetColorBarTitle say.
    ///@{
    QString colorBarTitle() const;
    void setColorBarTitle(const QString& Value);
    ///@}
    /// The plot's Title, as TPlot3D::Title and TPlot3D::SetTitle say.
    ///@{
    QString title() const;
    void setTitle(const QString& Value);
    ///@}
    /// The plot's TitleX, as TPlot3D::TitleX and TPlot3D::SetTitleX say.
    ///@{
    QString titleX() const;
    void setTitleX(const QString& Value);
    ///@}
    /// The plot's TitleY, as TPlot3D::TitleY and TPlot3D::SetTitleY say.
    ///@{
    QString titleY() const;
    void setTitleY(const QString& Value);
    ///@}
    /// The plot's TitleZ, as TPlot3D::TitleZ and TPlot3D::SetTitleZ say.
    ///@{
    QString titleZ() const;
    void setTitleZ(const QString& Value);
    ///@}
    /// The plot's ColorScheme, as TPlot3D::ColorScheme and TPlot3D::SetColorScheme say.
    ///@{
    qtz::TWidgetEnums::BevelColors colorScheme() const;
    void setColorScheme(qtz::TWidgetEnums::BevelColors Value);
    ///@}
    /// The plot's DecPlaceX, as TPlot3D::DecPlaceX and TPlot3D::SetDecPlaceX say.
    ///@{
    int decPlaceX() const;
    void setDecPlaceX(int Value);
    ///@}
    /// The plot's DecPlaceY, as TPlot3D::DecPlaceY and TPlot3D::SetDecPlaceY say.
    ///@{
    int decPlaceY() const;
    void setDecPlaceY(int Value);
    ///@}
    /// The plot's DecPlaceZ, as TPlot3D::DecPlaceZ and TPlot3D::SetDecPlaceZ say.
    ///@{
    int decPlaceZ() const;
    void setDecPlaceZ(int Value);
    ///@}
    /// The plot's FrameStyle, as TPlot3D::FrameStyle and TPlot3D::SetFrameStyle say.
    ///@{
    qtz::TWidgetEnums::Frame frameStyle() const;
    void setFrameStyle(qtz::TWidgetEnums::Frame Value);
    ///@}
    /// The plot's MeshVisible, as TPlot3D::MeshVisible and TPlot3D::SetMeshVisible say.
    ///@{
    bool meshVisible() const;
    void setMeshVisible(bool Value);
    ///@}
    /// The plot's MeshKind, as TPlot3D::MeshKind and TPlot3D::SetMeshKind say.
    ///@{
    Mesh meshKind() const;
    void setMeshKind(Mesh Value);
    ///@}
    /// The plot's Magnification, as TPlot3D::Magnification and TPlot3D::SetMagnification say.
    ///@{
    double magnification() const;
    void setMagnification(double Value);
    ///@}
    /// The plot's MouseAction, as TPlot3D::MouseAction and TPlot3D::SetMouseAction say.
    ///@{
    DragAction mouseAction() const;
    void setMouseAction(DragAction Value);
    ///@}
    /// The plot's KeyboardNavigation, as TPlot3D::KeyboardNavigation and
    /// TPlot3D::SetKeyboardNavigation say; true in a new widget.
    ///@{
    bool keyboardNavigation() const;
    void setKeyboardNavigation(bool Value);
    ///@}
    /// The plot's MinTickX, as TPlot3D::MinTickX and TPlot3D::SetMinTickX say.
    ///@{
    int minTickX() const;
    void setMinTickX(int Value);
    ///@}
    /// The plot's MinTickY, as TPlot3D::MinTickY and TPlot3D::SetMinTickY say.
    ///@{
    int minTickY() const;
    void setMinTickY(int Value);
    ///@}
    /// The plot's MinTickZ, as TPlot3D::MinTickZ and TPlot3D::SetMinTickZ say.
    ///@{
    int minTickZ() const;
    void setMinTickZ(int Value);
    ///@}
    /// The plot's RangeXLow, as TPlot3D::RangeXLow and TPlot3D::SetRangeXLow say.
    ///@{
    double rangeXLow() const;
    void setRangeXLow(double Value);
    ///@}
    /// The plot's RangeYLow, as TPlot3D::RangeYLow and TPlot3D::SetRangeYLow say.
    ///@{
    double rangeYLow() const;
    void setRangeYLow(double Value);
    ///@}
    /// The plot's RangeZLow, as TPlot3D::RangeZLow and TPlot3D::SetRangeZLow say.
    ///@{
    double rangeZLow() const;
    void setRangeZLow(double Value);
    ///@}
    /// The plot's RangeXHigh, as TPlot3D::RangeXHigh and TPlot3D::SetRangeXHigh say.
    ///@{
    double rangeXHigh() const;
    void setRangeXHigh(double Value);
    ///@}
    /// The plot's RangeYHigh, as TPlot3D::RangeYHigh and TPlot3D::SetRangeYHigh say.
    ///@{
    double rangeYHigh() const;
    void setRangeYHigh(double Value);
    ///@}
    /// The plot's RangeZHigh, as TPlot3D::RangeZHigh and TPlot3D::SetRangeZHigh say.
    ///@{
    double rangeZHigh() const;
    void setRangeZHigh(double Value);
    ///@}
    /// The plot's ScaleFactX, as TPlot3D::ScaleFactX and TPlot3D::SetScaleFactX say.
    ///@{
    double scaleFactX() const;
    void setScaleFactX(double Value);
    ///@}
    /// The plot's ScaleFactY, as TPlot3D::ScaleFactY and TPlot3D::SetScaleFactY say.
    ///@{
    double scaleFactY() const;
    void setScaleFactY(double Value);
    ///@}
    /// The plot's ScaleFactZ, as TPlot3D::ScaleFactZ and TPlot3D::SetScaleFactZ say.
    ///@{
    double scaleFactZ() const;
    void setScaleFactZ(double Value);
    ///@}
    /// The plot's ViewAngleX, as TPlot3D::ViewAngleX and TPlot3D::SetViewAngleX say.
    ///@{
    double viewAngleX() const;
    void setViewAngleX(double Value);
    ///@}
    /// The plot's ViewAngleZ, as TPlot3D::ViewAngleZ and TPlot3D::SetViewAngleZ say.
    ///@{
    double viewAngleZ() const;
    void setViewAngleZ(double Value);
    ///@}
    /// The plot's VisibleXCoords, as TPlot3D::VisibleXCoords and TPlot3D::SetVisibleXCoords say.
    ///@{
    bool visibleXCoords() const;
    void setVisibleXCoords(bool Value);
    ///@}
    /// The plot's VisibleYCoords, as TPlot3D::VisibleYCoords and TPlot3D::SetVisibleYCoords say.
    ///@{
    bool visibleYCoords() const;
    void setVisibleYCoords(bool Value);
    ///@}
    /// The plot's VisibleZCoords, as TPlot3D::VisibleZCoords and TPlot3D::SetVisibleZCoords say.
    ///@{
    bool visibleZCoords() const;
    void setVisibleZCoords(bool Value);
    ///@}
    /// The plot's Orientation, as TPlot3D::Orientation and TPlot3D::SetOrientation say. A name the
    /// plot's setter refuses is ignored, as a property's setter does not throw.
    ///@{
    QString orientation() const;
    void setOrientation(const QString& Value);
    ///@}
    /// The plot's Aspect, as TPlot3D::Aspect and TPlot3D::SetAspect say. A name the plot's setter
    /// refuses is ignored, as a property's setter does not throw.
    ///@{
    QString aspect() const;
    void setAspect(const QString& Value);
    ///@}
    /// The plot's Shading, as TPlot3D::Shading and TPlot3D::SetShading say.
    ///@{
    bool shading() const;
    void setShading(bool Value);
    ///@}
    /// The plot's LightAzimuth, as TPlot3D::LightAzimuth and TPlot3D::SetLightAzimuth say.
    ///@{
    double lightAzimuth() const;
    void setLightAzimuth(double Value);
    ///@}
    /// The plot's LightElevation, as TPlot3D::LightElevation and TPlot3D::SetLightElevation
    /// say.
    ///@{
    double lightElevation() const;
    void setLightElevation(double Value);
    ///@}
    /// The plot's OverlappingLabels, as TPlot3D::OverlappingLabels and
    /// TPlot3D::SetOverlappingLabels say. A name the plot's setter refuses is ignored, as a
    /// property's setter does not throw.
    ///@{
    QString overlappingLabels() const;
    void setOverlappingLabels(const QString& Value);
    ///@}
    /// The plot's FrontEdges, as TPlot3D::FrontEdges and TPlot3D::SetFrontEdges say. A name the
    /// plot's setter refuses is ignored, as a property's setter does not throw.
    ///@{
    QString frontEdges() const;
    void setFrontEdges(const QString& Value);
    ///@}
    /// The plot's Contours, ContoursOn and ContourColor, as TPlot3D::SetContours,
    /// TPlot3D::SetContoursOn and TPlot3D::SetContourColor say. A text the plot's setter
    /// refuses is ignored, as a property's setter does not throw.
    ///@{
    QString contours() const;
    void setContours(const QString& Value);
    QString contoursOn() const;
    void setContoursOn(const QString& Value);
    QString contourColor() const;
    void setContourColor(const QString& Value);
    ///@}

Q_SIGNALS:
    /// fitToWidget changed.
    void fitToWidgetChanged(bool Value);
    /// cubeFollowsPalette changed.
    void cubeFollowsPaletteChanged(bool Value);
    /// boundBoxStyle changed: by a setter, by the user's drag or by the plot's own rules.
    void boundBoxStyleChanged(BoundingBox Value);
    /// centX changed: by a setter, by the user's drag or by the plot's own rules.
    void centXChanged(int Value);
    /// centY changed: by a setter, by the user's drag or by the plot's own rules.
    void centYChanged(int Value);
    /// colorFrame changed: by a setter, by the user's drag or by the plot's own rules.
    void colorFrameChanged(const QColor& Value);
    /// colorBakGnd changed: by a setter, by the user's drag or by the plot's own rules.
    void colorBakGndChanged(const QColor& Value);
    /// colorCodeAvg changed: by a setter, by the user's drag or by the plot's own rules.
    void colorCodeAvgChanged(bool Value);
    /// colorCubeFrame changed: by a setter, by the user's drag or by the plot's own rules.
    void colorCubeFrameChanged(const QColor& Value);
    /// colorCubeHidLin changed: by a setter, by the user's drag or by the plot's own rules.
    void colorCubeHidLinChanged(const QColor& Value);
    /// colorCubeFaceLow changed: by a setter, by the user's drag or by the plot's own rules.
    void colorCubeFaceLowChanged(const QColor& Value);
    /// colorCubeFaceHigh changed: by a setter, by the user's drag or by the plot's own rules.
    void colorCubeFaceHighChanged(const QColor& Value);
    /// colorXCoords changed: by a setter, by the user's drag or by the plot's own rules.
    void colorXCoordsChanged(const QColor& Value);
    /// colorYCoords changed: by a setter, by the user's drag or by the plot's own rules.
    void colorYCoordsChanged(const QColor& Value);
    /// colorZCoords changed: by a setter, by the user's drag or by the plot's own rules.
    void colorZCoordsChanged(const QColor& Value);
    /// colorMesh changed: by a setter, by the user's drag or by the plot's own rules.
    void colorMeshChanged(const QColor& Value);
    /// colorHigh changed: by a setter, by the user's drag or by the plot's own rules.
    void colorHighChanged(const QColor& Value);
    /// colorMid changed: by a setter, by the user's drag or by the plot's own rules.
    void colorMidChanged(const QColor& Value);
    /// colorLow changed: by a setter, by the user's drag or by the plot's own rules.
    void colorLowChanged(const QColor& Value);
    /// colorScaleHigh changed: by a setter, by the user's drag or by the plot's own rules.
    void colorScaleHighChanged(double Value);
    /// colorScaleLow changed: by a setter, by the user's drag or by the plot's own rules.
    void colorScaleLowChanged(double Value);
    /// colorCodingMode changed: by a setter, by the user's drag or by the plot's own rules.
    void colorCodingModeChanged(ColorCoding Value);
    /// colorMap changed: by a setter or on the plot itself.
    void colorMapChanged(const QString& Value);
    /// colorMapReversed changed: by a setter or on the plot itself.
    void colorMapReversedChanged(bool Value);
    /// colorMapStops changed: by a setter or on the plot itself.
    void colorMapStopsChanged(const QString& Value);
    /// colorMapCenter changed: by a setter or on the plot itself.
    void colorMapCenterChanged(double Value);
    /// colorBar changed: by a setter or on the plot itself.
    void colorBarChanged(const QString& Value);
    /// colorBarLength changed: by a setter or on the plot itself.
    void colorBarLengthChanged(double Value);
    /// colorBarTitle changed: by a setter or on the plot itself.
    void colorBarTitleChanged(const QString& Value);
    /// title changed: by a setter or on the plot itself.
    void titleChanged(const QString& Value);
    /// titleX changed: by a setter or on the plot itself.
    void titleXChanged(const QString& Value);
    /// titleY changed: by a setter or on the plot itself.
    void titleYChanged(const QString& Value);
    /// titleZ changed: by a setter or on the plot itself.
    void titleZChanged(const QString& Value);
    /// colorScheme changed: by a setter, by the user's drag or by the plot's own rules.
    void colorSchemeChanged(qtz::TWidgetEnums::BevelColors Value);
    /// decPlaceX changed: by a setter, by the user's drag or by the plot's own rules.
    void decPlaceXChanged(int Value);
    /// decPlaceY changed: by a setter, by the user's drag or by the plot's own rules.
    void decPlaceYChanged(int Value);
    /// decPlaceZ changed: by a setter, by the user's drag or by the plot's own rules.
    void decPlaceZChanged(int Value);
    /// frameStyle changed: by a setter, by the user's drag or by the plot's own rules.
    void frameStyleChanged(qtz::TWidgetEnums::Frame Value);
    /// meshVisible changed: by a setter, by the user's drag or by the plot's own rules.
    void meshVisibleChanged(bool Value);
    /// meshKind changed: by a setter, by the user's drag or by the plot's own rules.
    void meshKindChanged(Mesh Value);
    /// magnification changed: by a setter, by the user's drag or by the plot's own rules.
    void magnificationChanged(double Value);
    /// mouseAction changed: by a setter, by the user's drag or by the plot's own rules.
    void mouseActionChanged(DragAction Value);
    /// keyboardNavigation changed by a setter.
    void keyboardNavigationChanged(bool Value);
    /// minTickX changed: by a setter, by the user's drag or by the plot's own rules.
    void minTickXChanged(int Value);
    /// minTickY changed: by a setter, by the user's drag or by the plot's own rules.
    void minTickYChanged(int Value);
    /// minTickZ changed: by a setter, by the user's drag or by the plot's own rules.
    void minTickZChanged(int Value);
    /// rangeXLow changed: by a setter, by the user's drag or by the plot's own rules.
    void rangeXLowChanged(double Value);
    /// rangeYLow changed: by a setter, by the user's drag or by the plot's own rules.
    void rangeYLowChanged(double Value);
    /// rangeZLow changed: by a setter, by the user's drag or by the plot's own rules.
    void rangeZLowChanged(double Value);
    /// rangeXHigh changed: by a setter, by the user's drag or by the plot's own rules.
    void rangeXHighChanged(double Value);
    /// rangeYHigh changed: by a setter, by the user's drag or by the plot's own rules.
    void rangeYHighChanged(double Value);
    /// rangeZHigh changed: by a setter, by the user's drag or by the plot's own rules.
    void rangeZHighChanged(double Value);
    /// scaleFactX changed: by a setter, by the user's drag or by the plot's own rules.
    void scaleFactXChanged(double Value);
    /// scaleFactY changed: by a setter, by the user's drag or by the plot's own rules.
    void scaleFactYChanged(double Value);
    /// scaleFactZ changed: by a setter, by the user's drag or by the plot's own rules.
    void scaleFactZChanged(double Value);
    /// viewAngleX changed: by a setter, by the user's drag or by the plot's own rules.
    void viewAngleXChanged(double Value);
    /// viewAngleZ changed: by a setter, by the user's drag or by the plot's own rules.
    void viewAngleZChanged(double Value);
    /// visibleXCoords changed: by a setter, by the user's drag or by the plot's own rules.
    void visibleXCoordsChanged(bool Value);
    /// visibleYCoords changed: by a setter, by the user's drag or by the plot's own rules.
    void visibleYCoordsChanged(bool Value);
    /// visibleZCoords changed: by a setter, by the user's drag or by the plot's own rules.
    void visibleZCoordsChanged(bool Value);
    /// orientation changed: by a setter or on the plot itself.
    void orientationChanged(const QString& Value);
    /// aspect changed: by a setter or on the plot itself.
    void aspectChanged(const QString& Value);
    /// shading changed: by a setter or on the plot itself.
    void shadingChanged(bool Value);
    /// lightAzimuth changed: by a setter or on the plot itself.
    void lightAzimuthChanged(double Value);
    /// lightElevation changed: by a setter or on the plot itself.
    void lightElevationChanged(double Value);
    /// overlappingLabels changed: by a setter or on the plot itself.
    void overlappingLabelsChanged(const QString& Value);
    /// frontEdges changed: by a setter or on the plot itself.
    void frontEdgesChanged(const QString& Value);
    /// contours changed: by a setter or on the plot itself.
    void contoursChanged(const QString& Value);
    /// contoursOn changed: by a setter or on the plot itself.
    void contoursOnChanged(const QString& Value);
    /// contourColor changed: by a setter or on the plot itself.
    void contourColorChanged(const QString& Value);
    /// The pointer moved over the widget: OverPlot tells whether a cell lies under it, CellX
    /// and CellY are its column and row (0, 0 when there is none). The pointer leaving the
    /// widget signals no cell.
    void cellHovered(bool OverPlot, int CellX, int CellY);
    /// The pointer moved over the widget, after cellHovered: OverPlot tells whether a cell lies
    /// under it, Column and Row are the grid point nearest the pointer, the corner of that cell
    /// TPlot3D::PointAt names (0, 0 when there is none). The pointer leaving the widget signals
    /// no point.
    void pointHovered(bool OverPlot, int Column, int Row);
    /// A drag changed the view: the centre in pixels, both view angles and the magnification.
    void viewChanged(int CentX, int CentY, double ViewAngleX, double ViewAngleZ,
                     double Magnification);
    /// The plot drew its picture anew.
    void rendered();

protected:
    /// The colours that follow the palette follow its changes, and the labels the font's.
    bool event(QEvent* Event) override;
    /// Keeps the surface's offset from the middle.
    void resizeEvent(QResizeEvent* Event) override;
    /// Signals the properties that changed on the plot itself.
    void ControlChanged() override;

private:
    // Gives the colours the application has not set the palette's.
    void FollowPalette();
    // Gives the plot's labels the widget's font.
    void FollowFont();
    // Runs Change, which moves the part a title and a colour bar leave the chart, and fits the
    // cube anew when the widget fits it, in one picture.
    template <class TChange>
    void ChangeChartArea(TChange&& Change);
    // Sets the magnification that makes the cube fill the widget.
    void Fit();
    // Resizes the data grid to Columns x Rows and fills it with Height(Column, Row).
    template <class THeight>
    void Fill(int Columns, int Rows, THeight Height);

    std::unique_ptr<TPropertySignals> FSignals;
    // The colours set through the widget, which the palette no longer touches.
    std::set<std::string> FExplicitColors;
    bool FDragged = false;
    bool FFitToWidget = false;
};

}  // namespace qtz

#if defined(__clang__)
#pragma clang diagnostic pop
#endif
