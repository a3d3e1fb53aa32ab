/*
 * Wraps a TPlot3D in a Qt widget: properties pass through to the plot, and the plot's events come
 * back as Qt signals. Changes that should show as one picture run inside AsOnePicture, and
 * property setters hand their change to FSignals->NotifyAfter. Palette and font are followed,
 * except for colours listed in FExplicitColors. A drag restarts a timer whose timeout settles the
 * view, and viewChanged is emitted once the dragged view is drawn. Painting emits signals whose
 * slots may delete the widget, so code that goes on after it checks a QPointer first.
 */
#include "qtz/widgets/Plot3DWidget.h"

#include <QEvent>
#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QMouseEvent>
#include <QPalette>
#include <QPointer>
#include <QResizeEvent>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <memory>

#include "Accessibility.h"
#include "PropertySignals.h"
#include "qtz/platform/qt/QtConvert.h"

namespace qtz {

namespace {

// What the widget keeps besides its members.
class TPlotWidgetState final : public TPropertySignals {
public:
    // While this is false, FollowPalette leaves the cube's faces out, and they keep the plot's own
    // colours or those the application set.
    bool CubeFollowsPalette = false;
    // The plot's own face colours, which the faces go back to.
    TColor OwnFaceLow = clNone;
    TColor OwnFaceHigh = clNone;
    // Paints the exact picture once the view has rested for a while.
    QTimer Settle;
};

// The cast holds because the widget's constructor makes FSignals a TPlotWidgetState. With a plain
// TPropertySignals in its place the behaviour would be undefined.
TPlotWidgetState& StateOf(TPropertySignals& Signals) {
    return static_cast<TPlotWidgetState&>(Signals);
}

// Gives Result Font's family, character height in pixels and styles.
void CopyFont(const QFont& Font, TFont& Result) {
    Result.SetName(Font.family().toStdString());
    // pointSizeF is -1 for a font sized in pixels, which selects the pixel branch below.
    const double Points = Font.pointSizeF();
    // A point is 1/72 inch: 9 points at 96 pixels per inch are 12 pixels, given as -12. The minus
    // sign marks a character height rather than the height of a whole text cell.
    Result.SetHeight(Points > 0 ? -static_cast<int>(std::lround(Points * TFont::PixelsPerInch / 72))
                                : -Font.pixelSize());
    // Starts from an empty set, so styles that Result had before and Font lacks are dropped.
    TFontStyles Style;
    if (Font.bold()) Style.Include(fsBold);
    if (Font.italic()) Style.Include(fsItalic);
    if (Font.underline()) Style.Include(fsUnderline);
    if (Font.strikeOut()) Style.Include(fsStrikeOut);
    Result.SetStyle(Style);
}

// The plot with its default size as the widget's size hint.
std::unique_ptr<TWinControl> NewPlot() {
    return std::make_unique<TPlot3D>(nullptr);
}

// Where the pointer is over Plot, seen before the plot's host dispatches the movement, and
// the pointer leaving it.
class TPointerWatch : public QObject {
public:
    // As a child of the plot the watch is deleted with it and needs no other owner. Qt runs the
    // event filter installed last before the earlier ones, so the moment of construction decides
    // what this one sees first.
    explicit TPointerWatch(TPlot3DWidget* Plot) : QObject(Plot), FPlot(Plot) {
        Plot->installEventFilter(this);
    }
    QPoint Position() const { return FPosition; }

    // Returns false to let the event go on to its other receivers. Position() therefore already
    // holds the current movement when the plot's OnMouseMoveOverPlot handler reads it.
    bool eventFilter(QObject* Watched, QEvent* Event) override {
        if (Watched != FPlot) return false;
        if (Event->type() == QEvent::MouseMove)
            FPosition = static_cast<QMouseEvent*>(Event)->position().toPoint();
        else if (Event->type() == QEvent::Leave)
            // Taken when a slot deleted the widget: Qt then looks at it no further.
            return !SignalNothingHovered();
        return false;
    }

private:
    // Whether the widget outlived its slots.
    bool SignalNothingHovered() {
        // A slot of the first signal may delete the widget and, as its child, this object too.
        // FPlot may be read again only while the local Alive holds.
        const QPointer<TPlot3DWidget> Alive(FPlot);
        Q_EMIT FPlot->cellHovered(false, 0, 0);
        if (Alive) Q_EMIT FPlot->pointHovered(false, 0, 0);
        return !Alive.isNull();
    }

    TPlot3DWidget* FPlot;
    QPoint FPosition;
};
// The height at (Column, Row), counted from 1, of Heights laid out row after row of Columns.
template <class TValue>
auto RowMajor(std::span<const TValue> Heights, int Columns) {
    // Taking 1 off each index turns counting from 1 into offsets: with 3 columns, column 2 of row
    // 2 is at 1 * 3 + 1 = 4, the fifth value. The product is formed in size_t, so it is not bound
    // by the range of int.
    const size_t Width = static_cast<size_t>(Columns);
    // Captures the span, not the values, so the caller's array must live until Fill has finished.
    return [Heights, Width](int Column, int Row) {
        return static_cast<double>(
            Heights[static_cast<size_t>(Row - 1) * Width + static_cast<size_t>(Column - 1)]);
    };
}

// The full rows of Columns values that Count values make; 0 for Columns below 1.
int FullRows(size_t Count, int Columns) {
    // Integer division drops an unfinished row: 10 values in 4 columns make 2 rows, and 3 values
    // make none.
    return Columns > 0 ? static_cast<int>(Count / static_cast<size_t>(Columns)) : 0;
}

// Whether Count values make a grid of Columns x Rows.
bool IsGridOf(size_t Count, int Columns, int Rows) {
    // The order matters: a Rows above 0 that equals FullRows proves that Columns is above 0, so
    // the remainder cannot divide by zero. 10 values pass for 5 x 2 but not for 4 x 2, where 2 are
    // left over.
    return Rows > 0 && FullRows(Count, Columns) == Rows &&
           Count % static_cast<size_t>(Columns) == 0;
}

// Gives Plot the name or text Value through Set, which leaves the plot as it was for one it
// refuses: a property's setter does not throw.
void SetName(TPlot3D& Plot, void (TPlot3D::*Set)(const std::string&), const QString& Value) {
    // Only EQTZError counts as a refusal; other exceptions, such as a failed allocation, still
    // reach the caller.
    try {
        (Plot.*Set)(Value.toStdString());
    } catch (const EQTZError&) {
    }
}

}  // namespace

TPlot3DWidget::TPlot3DWidget(QWidget* Parent)
    : TQtControlWidget(NewPlot(), Parent), FSignals(std::make_unique<TPlotWidgetState>()) {
    InstallAccessibility();
    TPlot3D* P = Plot();
    // Installed after the host's filter, so it sees each movement first.
    const auto* Pointer = new TPointerWatch(this);
    // Turns one movement into two signals: the cell as the plot reports it, and the grid point,
    // which PointAt looks up from the position TPointerWatch noted.
    P->OnMouseMoveOverPlot = [this, Pointer](TObject*, bool OverPlot, TShiftState, int CellX,
                                             int CellY) {
        // If a slot of cellHovered deletes the widget, the plot and Pointer are gone as well, so
        // the second half must not run.
        const QPointer<TPlot3DWidget> Alive(this);
        Q_EMIT cellHovered(OverPlot, CellX, CellY);
        if (!Alive) return;
        int Column = 0, Row = 0;
        const bool OverPoint =
            Plot()->PointAt(Pointer->Position().x(), Pointer->Position().y(), Column, Row);
        Q_EMIT pointHovered(OverPoint, Column, Row);
    };
    // Marks the view as dragged, for OnDataRendered to report once it is drawn. Starting a running
    // QTimer begins its wait anew, so the timeout comes only after SettleDelay milliseconds
    // without a further movement.
    P->OnMouseAction = [this](TObject*, int&, int&, double&, double&, double&, TShiftState) {
        FDragged = true;
        if (Plot()->ViewMoving()) StateOf(*FSignals).Settle.start();
    };
    QTimer& Settle = StateOf(*FSignals).Settle;
    Settle.setSingleShot(true);
    Settle.setInterval(SettleDelay);
    // With this as the context object, the connection ends with the widget.
    connect(&Settle, &QTimer::timeout, this, [this] { Plot()->SettleView(); });
    P->SetCoarseWhileMoving(CoarseCells);
    // The view a drag made is the plot's once it has drawn it. A slot may delete the widget,
    // and the plot with it, at each signal.
    P->OnDataRendered = [this](TObject*, TCanvas*&) {
        // FDragged is cleared before the signal, so a slot that draws the plot again does not
        // report the same drag twice. viewChanged comes first, then Notify, then rendered.
        if (FDragged) {
            FDragged = false;
            TPlot3D* P = Plot();
            const QPointer<TPlot3DWidget> Alive(this);
            Q_EMIT viewChanged(P->CentX(), P->CentY(), P->ViewAngleX(), P->ViewAngleZ(),
                               P->Magnification());
            if (!Alive) return;
        }
        if (FSignals->Notify(this)) Q_EMIT rendered();
    };
    // A widget on its own is navigated as users expect of a 3D view.
    P->SetKeyboardNavigation(true);
    // Grouped so that the reset, the colours and the font make one picture instead of several.
    AsOnePicture(*P, [&] {
        // The view Home gives back, which the plot's own defaults are not.
        P->Reset();
        // Read before the first FollowPalette, while the faces still have the colours the plot
        // came with.
        StateOf(*FSignals).OwnFaceLow = P->ColorCubeFaceLow();
        StateOf(*FSignals).OwnFaceHigh = P->ColorCubeFaceHigh();
        FollowPalette();
        // A font given to a parent or to the application before the widget was made.
        if (font() != QFontDatabase::systemFont(QFontDatabase::GeneralFont)) FollowFont();
    });
    FSignals->Start(this);
}

TPlot3DWidget::~TPlot3DWidget() {
    // The plot may draw while it goes; nothing of this widget is left to tell.
    TPlot3D* P = Plot();
    // The handlers capture this widget and use FSignals, which is destroyed before the base class
    // that holds the plot.
    P->OnMouseMoveOverPlot = nullptr;
    P->OnMouseAction = nullptr;
    P->OnDataRendered = nullptr;
}

void TPlot3DWidget::FollowPalette() {
    const QPalette& P = palette();
    // Set is a pointer to a TPlot3D setter, and Name is the key that the matching property setter
    // puts into FExplicitColors. A colour whose key is there is skipped.
    const auto Follow = [&](const char* Name, QPalette::ColorRole Role, auto Set) {
        if (!FExplicitColors.contains(Name)) (Plot()->*Set)(FromQColor(P.color(Role)));
    };
    // A paint signals rendered, whose slot may delete the widget.
    const QPointer<TPlot3DWidget> Alive(this);
    AsOnePicture(*Plot(), [&] {
        Follow("colorBakGnd", QPalette::Base, &TPlot3D::SetColorBakGnd);
        Follow("colorFrame", QPalette::Text, &TPlot3D::SetColorFrame);
        Follow("colorZCoords", QPalette::Text, &TPlot3D::SetColorZCoords);
        Follow("colorYCoords", QPalette::Link, &TPlot3D::SetColorYCoords);
        // When this is off the faces are not touched here; setCubeFollowsPalette(false) is what
        // gives them back their own colours.
        if (StateOf(*FSignals).CubeFollowsPalette) {
            Follow("colorCubeFaceHigh", QPalette::Button, &TPlot3D::SetColorCubeFaceHigh);
            Follow("colorCubeFaceLow", QPalette::Mid, &TPlot3D::SetColorCubeFaceLow);
        }
    });
    if (Alive) FSignals->Notify(this);
}

void TPlot3DWidget::ControlChanged() {
    FSignals->Notify(this);
}

bool TPlot3DWidget::event(QEvent* Event) {
    // The base class handles the event first, and its result is what Qt gets: following the
    // palette or the font does not count as handling.
    const bool Handled = TQtControlWidget::event(Event);
    if (Event->type() == QEvent::PaletteChange) FollowPalette();
    if (Event->type() == QEvent::FontChange) FollowFont();
    return Handled;
}

void TPlot3DWidget::FollowFont() {
    // Unlike a colour, a font is not recorded as set explicitly, so the plot's font is replaced at
    // each FontChange.
    TFont Labels;
    CopyFont(font(), Labels);
    AsOnePicture(*Plot(), [&] {
        Plot()->SetFont(&Labels);
        Plot()->Invalidate();
    });
}

bool TPlot3DWidget::cubeFollowsPalette() const {
    return StateOf(*FSignals).CubeFollowsPalette;
}

void TPlot3DWidget::setCubeFollowsPalette(bool Value) {
    TPlotWidgetState& State = StateOf(*FSignals);
    State.CubeFollowsPalette = Value;
    if (Value) {
        // FollowPalette sends the notification itself, hence the early return.
        FollowPalette();
        return;
    }
    // Turning it off restores the face colours noted at construction, but leaves a face the
    // application coloured itself.
    AsOnePicture(*Plot(), [&] {
        if (!FExplicitColors.contains("colorCubeFaceHigh"))
            Plot()->SetColorCubeFaceHigh(State.OwnFaceHigh);
        if (!FExplicitColors.contains("colorCubeFaceLow"))
            Plot()->SetColorCubeFaceLow(State.OwnFaceLow);
    });
    FSignals->Notify(this);
}

// The offset has to be taken before the base class handles the event, because the plot's width and
// height change there. A centre at 230 in a plot 400 wide is 30 right of the middle; at 600 wide
// it becomes 300 + 30 = 330.
void TPlot3DWidget::resizeEvent(QResizeEvent* Event) {
    TPlot3D* P = Plot();
    // The surface's offset from the middle, kept across the resize.
    const int OffsetX = P->CentX() - P->Width() / 2;
    const int OffsetY = P->CentY() - P->Height() / 2;
    // A paint signals rendered, whose slot may delete the widget.
    const QPointer<TPlot3DWidget> Alive(this);
    AsOnePicture(*P, [&] {
        TQtControlWidget::resizeEvent(Event);
        P->SetCentX(P->Width() / 2 + OffsetX);
        P->SetCentY(P->Height() / 2 + OffsetY);
        // Without FFitToWidget the magnification keeps its value across a resize.
        if (FFitToWidget) Fit();
    });
    if (Alive) FSignals->Notify(this);
}

// Height is called with (Column, Row), both counted from 1, once for each element and before Fill
// returns, so it may refer to the caller's data. Grid is the plot's own matrix and gets its new
// size before any element is written.
template <class THeight>
void TPlot3DWidget::Fill(int Columns, int Rows, THeight Height) {
    TPlot3D* P = Plot();
    TMatrix* Grid = P->DataGrid();
    // A paint signals rendered, whose slot may delete the widget.
    const QPointer<TPlot3DWidget> Alive(this);
    // Grouping the refill keeps the plot from drawing a grid that is only partly filled.
    AsOnePicture(*P, [&] {
        Grid->Resize(Columns, Rows);
        for (int Row = 1; Row <= Rows; ++Row)
            for (int Column = 1; Column <= Columns; ++Column)
                Grid->SetElement(Column, Row, Height(Column, Row));
    });
    if (Alive) FSignals->Notify(this);
}

void TPlot3DWidget::setFitToWidget(bool Value) {
    FFitToWidget = Value;
    // Turning it on fits at once; turning it off leaves the magnification where it is.
    FSignals->NotifyAfter(this, [&] {
        if (FFitToWidget) Fit();
    });
}

// For changes that alter the room or the shape that Fit works from. Change runs first, since Fit
// reads BoxReach and ChartArea afresh.
template <class TChange>
void TPlot3DWidget::ChangeChartArea(TChange&& Change) {
    AsOnePicture(*Plot(), [&] {
        Change();
        if (FFitToWidget) Fit();
    });
}

void TPlot3DWidget::Fit() {
    TPlot3D* P = Plot();
    // The box's reach from the centre on the screen at magnification 1.
    const TScreenReach Reach = P->BoxReach();
    // The axes' labels stand outside the cube, and a title and a colour bar beside it.
    constexpr double Margin = 0.8;
    const TRect Area = P->ChartArea();
    // Half the area, less the margin, divided by the reach gives the largest magnification for
    // each direction; the smaller one fits both. An area of 500 x 400 with reaches 200 and 100
    // gives 0.8 * 500 / 2 / 200 = 1.0 and 0.8 * 400 / 2 / 100 = 1.6, so the result is 1.0. The
    // floor of 1.0 under each reach prevents a division by zero.
    const double Fitted =
        std::min(Margin * (Area.Right - Area.Left) / 2 / std::max(Reach.HalfWidth, 1.0),
                 Margin * (Area.Bottom - Area.Top) / 2 / std::max(Reach.HalfHeight, 1.0));
    P->SetMagnification(Fitted);
}

// Takes the size from the matrix and copies it element by element; Data is read only during the
// call.
void TPlot3DWidget::setData(const TMatrix& Data) {
    Fill(Data.NrOfColumns(), Data.NrOfRows(),
         [&](int Column, int Row) { return Data.Element(Column, Row); });
}

// Values after the last full row are ignored: 10 values in 4 columns fill a 4 x 2 grid with the
// first 8. Less than one full row, or Columns below 1, leaves the plot unchanged and sends no
// notification.
void TPlot3DWidget::setData(std::span<const double> Heights, int Columns) {
    if (const int Rows = FullRows(Heights.size(), Columns))
        Fill(Columns, Rows, RowMajor(Heights, Columns));
}

// Views the vector's storage without copying it, which is enough because Fill has read the values
// before this returns.
void TPlot3DWidget::setData(const QVector<double>& Heights, int Columns) {
    setData(std::span<const double>(Heights.constData(), static_cast<size_t>(Heights.size())),
            Columns);
}

void TPlot3DWidget::setData(std::span<const float> Heights, int Columns) {
    if (const int Rows = FullRows(Heights.size(), Columns))
        Fill(Columns, Rows, RowMajor(Heights, Columns));
}

// Stricter than the form without Rows: a count that does not match exactly is refused with false
// before the plot is touched.
bool TPlot3DWidget::setData(std::span<const double> Heights, int Columns, int Rows) {
    if (!IsGridOf(Heights.size(), Columns, Rows)) return false;
    Fill(Columns, Rows, RowMajor(Heights, Columns));
    return true;
}

bool TPlot3DWidget::setData(std::span<const float> Heights, int Columns, int Rows) {
    if (!IsGridOf(Heights.size(), Columns, Rows)) return false;
    Fill(Columns, Rows, RowMajor(Heights, Columns));
    return true;
}

// Reports a failure through its result instead of throwing. ErrorMessage may be null, and it is
// left as it was on success.
bool TPlot3DWidget::exportPicture(const QString& FileName, QString* ErrorMessage, const QSize& Size,
                                  double Scale) {
    // isEmpty holds when either side is below 1, so a default QSize stands for the widget's own
    // size.
    const QSize Picture = Size.isEmpty() ? size() : Size;
    try {
        // encodeName gives the name in the encoding used for files, which the UTF-8 of a plain
        // toStdString need not match.
        Plot()->Export(QFile::encodeName(FileName).toStdString(), Picture.width(), Picture.height(),
                       Scale);
        return true;
    } catch (const std::exception& E) {
        if (ErrorMessage) *ErrorMessage = QString::fromStdString(E.what());
        return false;
    }
}

// The cast keeps the numeric value, so the widget's enum must number its choices as the plot's own
// type does. The enum properties further down depend on this too.
TPlot3DWidget::BoundingBox TPlot3DWidget::boundBoxStyle() const {
    return static_cast<BoundingBox>(Plot()->BoundBoxStyle());
}

// The change goes to NotifyAfter as a lambda instead of being followed by Notify: setting a
// property may paint, a slot of rendered may then delete the widget, and nothing here touches it
// afterwards.
void TPlot3DWidget::setBoundBoxStyle(BoundingBox Value) {
    FSignals->NotifyAfter(this,
                          [&] { Plot()->SetBoundBoxStyle(static_cast<TBoundingBox>(Value)); });
}

int TPlot3DWidget::centX() const {
    return Plot()->CentX();
}

// A later resize keeps the distance from the middle that this sets, not the number itself.
void TPlot3DWidget::setCentX(int Value) {
    FSignals->NotifyAfter(this, [&] { Plot()->SetCentX(Value); });
}

int TPlot3DWidget::centY() const {
    return Plot()->CentY();
}

void TPlot3DWidget::setCentY(int Value) {
    FSignals->NotifyAfter(this, [&] { Plot()->SetCentY(Value); });
}

QColor TPlot3DWidget::colorFrame() const {
    return ToQColor(Plot()->ColorFrame());
}

void TPlot3DWidget::setColorFrame(const QColor& Value) {
    // Keeps later palette changes from replacing the colour. The string must equal the one
    // FollowPalette passes to Follow, which looks it up.
    FExplicitColors.insert("colorFrame");
    FSignals->NotifyAfter(this, [&] { Plot()->SetColorFrame(FromQColor(Value)); });
}

QColor TPlot3DWidget::colorBakGnd() const {
    return ToQColor(Plot()->ColorBakGnd());
}

void TPlot3DWidget::setColorBakGnd(const QColor& Value) {
    FExplicitColors.insert("colorBakGnd");
    FSignals->NotifyAfter(this, [&] { Plot()->SetColorBakGnd(FromQColor(Value)); });
}

bool TPlot3DWidget::colorCodeAvg() const {
    return Plot()->ColorCodeAvg();
}

void TPlot3DWidget::setColorCodeAvg(bool Value) {
    FSignals->NotifyAfter(this, [&] { Plot()->SetColorCodeAvg(Value); });
}

QColor TPlot3DWidget::colorCubeFrame() const {
    return ToQColor(Plot()->ColorCubeFrame());
}

void TPlot3DWidget::setColorCubeFrame(const QColor& Value) {
    FExplicitColors.insert("colorCubeFrame");
    FSignals->NotifyAfter(this, [&] { Plot()->SetColorCubeFrame(FromQColor(Value)); });
}

QColor TPlot3DWidget::colorCubeHidLin() const {
    return ToQColor(Plot()->ColorCubeHidLin());
}

void TPlot3DWidget::setColorCubeHidLin(const QColor& Value) {
    FExplicitColors.insert("colorCubeHidLin");
    FSignals->NotifyAfter(this, [&] { Plot()->SetColorCubeHidLin(FromQColor(Value)); });
}

QColor TPlot3DWidget::colorCubeFaceLow() const {
    return ToQColor(Plot()->ColorCubeFaceLow());
}

void TPlot3DWidget::setColorCubeFaceLow(const QColor& Value) {
    // This key is read by FollowPalette and by setCubeFollowsPalette, so neither the palette nor
    // turning it off replaces a colour set here.
    FExplicitColors.insert("colorCubeFaceLow");
    FSignals->NotifyAfter(this, [&] { Plot()->SetColorCubeFaceLow(FromQColor(Value)); });
}

QColor TPlot3DWidget::colorCubeFaceHigh() const {
    return ToQColor(Plot()->ColorCubeFaceHigh());
}

void TPlot3DWidget::setColorCubeFaceHigh(const QColor& Value) {
    FExplicitColors.insert("colorCubeFaceHigh");
    FSignals->NotifyAfter(this, [&] { Plot()->SetColorCubeFaceHigh(FromQColor(Value)); });
}

QColor TPlot3DWidget::colorXCoords() const {
    return ToQColor(Plot()->ColorXCoords());
}

void TPlot3DWidget::setColorXCoords(const QColor& Value) {
    FExplicitColors.insert("colorXCoords");
    FSignals->NotifyAfter(this, [&] { Plot()->SetColorXCoords(FromQColor(Value)); });
}

QColor TPlot3DWidget::colorYCoords() const {
    return ToQColor(Plot()->ColorYCoords());
}

void TPlot3DWidget::setColorYCoords(const QColor& Value) {
    FExplicitColors.insert("colorYCoords");
    FSignals->NotifyAfter(this, [&] { Plot()->SetColorYCoords(FromQColor(Value)); });
}

QColor TPlot3DWidget::colorZCoords() const {
    return ToQColor(Plot()->ColorZCoords());
}

void TPlot3DWidget::setColorZCoords(const QColor& Value) {
    // The frame and the Z coordinates share the palette's Text role but have separate keys, so
    // setting one colour leaves the other following the palette.
    FExplicitColors.insert("colorZCoords");
    FSignals->NotifyAfter(this, [&] { Plot()->SetColorZCoords(FromQColor(Value)); });
}

QColor TPlot3DWidget::colorMesh() const {
    return ToQColor(Plot()->ColorMesh());
}

void TPlot3DWidget::setColorMesh(const QColor& Value) {
    FExplicitColors.insert("colorMesh");
    FSignals->NotifyAfter(this, [&] { Plot()->SetColorMesh(FromQColor(Value)); });
}

QColor TPlot3DWidget::colorHigh() const {
    return ToQColor(Plot()->ColorHigh());
}

void TPlot3DWidget::setColorHigh(const QColor& Value) {
    FExplicitColors.insert("colorHigh");
    FSignals->NotifyAfter(this, [&] { Plot()->SetColorHigh(FromQColor(Value)); });
}

QColor TPlot3DWidget::colorMid() const {
    return ToQColor(Plot()->ColorMid());
}

void TPlot3DWidget::setColorMid(const QColor& Value) {
    FExplicitColors.insert("colorMid");
    FSignals->NotifyAfter(this, [&] { Plot()->SetColorMid(FromQColor(Value)); });
}

QColor TPlot3DWidget::colorLow() const {
    return ToQColor(Plot()->ColorLow());
}

void TPlot3DWidget::setColorLow(const QColor& Value) {
    FExplicitColors.insert("colorLow");
    FSignals->NotifyAfter(this, [&] { Plot()->SetColorLow(FromQColor(Value)); });
}

double TPlot3DWidget::colorScaleHigh() const {
    return Plot()->ColorScaleHigh();
}

void TPlot3DWidget::setColorScaleHigh(double Value) {
    FSignals->NotifyAfter(this, [&] { Plot()->SetColorScaleHigh(Value); });
}

double TPlot3DWidget::colorScaleLow() const {
    return Plot()->ColorScaleLow();
}

void TPlot3DWidget::setColorScaleLow(double Value) {
    FSignals->NotifyAfter(this, [&] { Plot()->SetColorScaleLow(Value); });
}

TPlot3DWidget::ColorCoding TPlot3DWidget::colorCodingMode() const {
    return static_cast<ColorCoding>(Plot()->ColorCodingMode());
}

void TPlot3DWidget::setColorCodingMode(ColorCoding Value) {
    FSignals->NotifyAfter(
        this, [&] { Plot()->SetColorCodingMode(static_cast<TColorCodingMode>(Value)); });
}

QString TPlot3DWidget::colorMap() const {
    return QString::fromStdString(Plot()->ColorMap());
}

void TPlot3DWidget::setColorMap(const QString& Value) {
    // SetName absorbs the plot's refusal of a name, and colorMap() then still gives the former
    // one.
    FSignals->NotifyAfter(this, [&] { SetName(*Plot(), &TPlot3D::SetColorMap, Value); });
}

bool TPlot3DWidget::colorMapReversed() const {
    return Plot()->ColorMapReversed();
}

void TPlot3DWidget::setColorMapReversed(bool Value) {
    FSignals->NotifyAfter(this, [&] { Plot()->SetColorMapReversed(Value); });
}

QString TPlot3DWidget::colorMapStops() const {
    return QString::fromStdString(Plot()->ColorMapStops());
}

void TPlot3DWidget::setColorMapStops(const QString& Value) {
    FSignals->NotifyAfter(this, [&] { SetName(*Plot(), &TPlot3D::SetColorMapStops, Value); });
}

double TPlot3DWidget::colorMapCenter() const {
    return Plot()->ColorMapCenter();
}

void TPlot3DWidget::setColorMapCenter(double Value) {
    FSignals->NotifyAfter(this, [&] { Plot()->SetColorMapCenter(Value); });
}

QString TPlot3DWidget::colorBar() const {
    return QString::fromStdString(Plot()->ColorBar());
}

void TPlot3DWidget::setColorBar(const QString& Value) {
    // Refused here, as a property's setter does not throw.
    const std::string Side = Value.toStdString();
    const std::vector<std::string> Sides = TPlot3D::ColorBarSides();
    // An empty text is passed on without being looked up. An unknown side returns before
    // NotifyAfter, so it causes no refit and no notification.
    if (!Side.empty() && std::find(Sides.begin(), Sides.end(), Side) == Sides.end()) return;
    FSignals->NotifyAfter(this, [&] { ChangeChartArea([&] { Plot()->SetColorBar(Side); }); });
}

double TPlot3DWidget::colorBarLength() const {
    return Plot()->ColorBarLength();
}

void TPlot3DWidget::setColorBarLength(double Value) {
    FSignals->NotifyAfter(this,
                          [&] { ChangeChartArea([&] { Plot()->SetColorBarLength(Value); }); });
}

QString TPlot3DWidget::colorBarTitle() const {
    return QString::fromStdString(Plot()->ColorBarTitle());
}

void TPlot3DWidget::setColorBarTitle(const QString& Value) {
    FSignals->NotifyAfter(
        this, [&] { ChangeChartArea([&] { Plot()->SetColorBarTitle(Value.toStdString()); }); });
}

QString TPlot3DWidget::title() const {
    return QString::fromStdString(Plot()->Title());
}

void TPlot3DWidget::setTitle(const QString& Value) {
    // The title takes room beside the cube, so the fit is made again when FFitToWidget is on. The
    // titles of the three axes are set without a refit.
    FSignals->NotifyAfter(this,
                          [&] { ChangeChartArea([&] { Plot()->SetTitle(Value.toStdString()); }); });
}

QString TPlot3DWidget::titleX() const {
    return QString::fromStdString(Plot()->TitleX());
}

void TPlot3DWidget::setTitleX(const QString& Value) {
    FSignals->NotifyAfter(this, [&] { Plot()->SetTitleX(Value.toStdString()); });
}

QString TPlot3DWidget::titleY() const {
    return QString::fromStdString(Plot()->TitleY());
}

void TPlot3DWidget::setTitleY(const QString& Value) {
    FSignals->NotifyAfter(this, [&] { Plot()->SetTitleY(Value.toStdString()); });
}

QString TPlot3DWidget::titleZ() const {
    return QString::fromStdString(Plot()->TitleZ());
}

void TPlot3DWidget::setTitleZ(const QString& Value) {
    FSignals->NotifyAfter(this, [&] { Plot()->SetTitleZ(Value.toStdString()); });
}

TWidgetEnums::BevelColors TPlot3DWidget::colorScheme() const {
    return static_cast<TWidgetEnums::BevelColors>(Plot()->ColorScheme());
}

void TPlot3DWidget::setColorScheme(TWidgetEnums::BevelColors Value) {
    FSignals->NotifyAfter(this, [&] { Plot()->SetColorScheme(static_cast<TColorScheme>(Value)); });
}

int TPlot3DWidget::decPlaceX() const {
    return Plot()->DecPlaceX();
}

void TPlot3DWidget::setDecPlaceX(int Value) {
    FSignals->NotifyAfter(this, [&] { Plot()->SetDecPlaceX(Value); });
}

int TPlot3DWidget::decPlaceY() const {
    return Plot()->DecPlaceY();
}

void TPlot3DWidget::setDecPlaceY(int Value) {
    FSignals->NotifyAfter(this, [&] { Plot()->SetDecPlaceY(Value); });
}

int TPlot3DWidget::decPlaceZ() const {
    return Plot()->DecPlaceZ();
}

void TPlot3DWidget::setDecPlaceZ(int Value) {
    FSignals->NotifyAfter(this, [&] { Plot()->SetDecPlaceZ(Value); });
}

TWidgetEnums::Frame TPlot3DWidget::frameStyle() const {
    return static_cast<TWidgetEnums::Frame>(Plot()->FrameStyle());
}

void TPlot3DWidget::setFrameStyle(TWidgetEnums::Frame Value) {
    FSignals->NotifyAfter(this, [&] { Plot()->SetFrameStyle(static_cast<TFrameStyle>(Value)); });
}

bool TPlot3DWidget::meshVisible() const {
    return Plot()->MeshVisible();
}

void TPlot3DWidget::setMeshVisible(bool Value) {
    FSignals->NotifyAfter(this, [&] { Plot()->SetMeshVisible(Value); });
}

TPlot3DWidget::Mesh TPlot3DWidget::meshKind() const {
    return static_cast<Mesh>(Plot()->MeshKind());
}

void TPlot3DWidget::setMeshKind(Mesh Value) {
    FSignals->NotifyAfter(this, [&] { Plot()->SetMeshKind(static_cast<TMeshKind>(Value)); });
}

double TPlot3DWidget::magnification() const {
    return Plot()->Magnification();
}

// Does not turn FFitToWidget off: while that is on, the next resize or chart area change computes
// the magnification anew and this value is lost.
void TPlot3DWidget::setMagnification(double Value) {
    FSignals->NotifyAfter(this, [&] { Plot()->SetMagnification(Value); });
}

TPlot3DWidget::DragAction TPlot3DWidget::mouseAction() const {
    return static_cast<DragAction>(Plot()->MouseAction());
}

void TPlot3DWidget::setMouseAction(DragAction Value) {
    FSignals->NotifyAfter(this, [&] { Plot()->SetMouseAction(static_cast<TMouseActMode>(Value)); });
}

bool TPlot3DWidget::keyboardNavigation() const {
    return Plot()->KeyboardNavigation();
}

void TPlot3DWidget::setKeyboardNavigation(bool Value) {
    FSignals->NotifyAfter(this, [&] { Plot()->SetKeyboardNavigation(Value); });
}

int TPlot3DWidget::minTickX() const {
    return Plot()->MinTickX();
}

void TPlot3DWidget::setMinTickX(int Value) {
    FSignals->NotifyAfter(this, [&] { Plot()->SetMinTickX(Value); });
}

int TPlot3DWidget::minTickY() const {
    return Plot()->MinTickY();
}

void TPlot3DWidget::setMinTickY(int Value) {
    FSignals->NotifyAfter(this, [&] { Plot()->SetMinTickY(Value); });
}

int TPlot3DWidget::minTickZ() const {
    return Plot()->MinTickZ();
}

void TPlot3DWidget::setMinTickZ(int Value) {
    FSignals->NotifyAfter(this, [&] { Plot()->SetMinTickZ(Value); });
}

double TPlot3DWidget::rangeXLow() const {
    return Plot()->RangeXLow();
}

// The low and high ends are separate properties, so giving an axis a new range takes two changes,
// each with its own notification.
void TPlot3DWidget::setRangeXLow(double Value) {
    FSignals->NotifyAfter(this, [&] { Plot()->SetRangeXLow(Value); });
}

double TPlot3DWidget::rangeYLow() const {
    return Plot()->RangeYLow();
}

void TPlot3DWidget::setRangeYLow(double Value) {
    FSignals->NotifyAfter(this, [&] { Plot()->SetRangeYLow(Value); });
}

double TPlot3DWidget::rangeZLow() const {
    return Plot()->RangeZLow();
}

void TPlot3DWidget::setRangeZLow(double Value) {
    FSignals->NotifyAfter(this, [&] { Plot()->SetRangeZLow(Value); });
}

double TPlot3DWidget::rangeXHigh() const {
    return Plot()->RangeXHigh();
}

void TPlot3DWidget::setRangeXHigh(double Value) {
    FSignals->NotifyAfter(this, [&] { Plot()->SetRangeXHigh(Value); });
}

double TPlot3DWidget::rangeYHigh() const {
    return Plot()->RangeYHigh();
}

void TPlot3DWidget::setRangeYHigh(double Value) {
    FSignals->NotifyAfter(this, [&] { Plot()->SetRangeYHigh(Value); });
}

double TPlot3DWidget::rangeZHigh() const {
    return Plot()->RangeZHigh();
}

void TPlot3DWidget::setRangeZHigh(double Value) {
    FSignals->NotifyAfter(this, [&] { Plot()->SetRangeZHigh(Value); });
}

double TPlot3DWidget::scaleFactX() const {
    return Plot()->ScaleFactX();
}

void TPlot3DWidget::setScaleFactX(double Value) {
    FSignals->NotifyAfter(this, [&] { Plot()->SetScaleFactX(Value); });
}

double TPlot3DWidget::scaleFactY() const {
    return Plot()->ScaleFactY();
}

void TPlot3DWidget::setScaleFactY(double Value) {
    FSignals->NotifyAfter(this, [&] { Plot()->SetScaleFactY(Value); });
}

double TPlot3DWidget::scaleFactZ() const {
    return Plot()->ScaleFactZ();
}

void TPlot3DWidget::setScaleFactZ(double Value) {
    FSignals->NotifyAfter(this, [&] { Plot()->SetScaleFactZ(Value); });
}

// Read from the plot and not from a copy in the widget, so it also gives the angle that dragging
// has reached.
double TPlot3DWidget::viewAngleX() const {
    return Plot()->ViewAngleX();
}

void TPlot3DWidget::setViewAngleX(double Value) {
    FSignals->NotifyAfter(this, [&] { Plot()->SetViewAngleX(Value); });
}

double TPlot3DWidget::viewAngleZ() const {
    return Plot()->ViewAngleZ();
}

void TPlot3DWidget::setViewAngleZ(double Value) {
    FSignals->NotifyAfter(this, [&] { Plot()->SetViewAngleZ(Value); });
}

bool TPlot3DWidget::visibleXCoords() const {
    return Plot()->VisibleXCoords();
}

void TPlot3DWidget::setVisibleXCoords(bool Value) {
    FSignals->NotifyAfter(this, [&] { Plot()->SetVisibleXCoords(Value); });
}

bool TPlot3DWidget::visibleYCoords() const {
    return Plot()->VisibleYCoords();
}

void TPlot3DWidget::setVisibleYCoords(bool Value) {
    FSignals->NotifyAfter(this, [&] { Plot()->SetVisibleYCoords(Value); });
}

bool TPlot3DWidget::visibleZCoords() const {
    return Plot()->VisibleZCoords();
}

void TPlot3DWidget::setVisibleZCoords(bool Value) {
    FSignals->NotifyAfter(this, [&] { Plot()->SetVisibleZCoords(Value); });
}

QString TPlot3DWidget::orientation() const {
    return QString::fromStdString(Plot()->Orientation());
}

// A text the plot refuses leaves the orientation as it was and throws nothing.
void TPlot3DWidget::setOrientation(const QString& Value) {
    FSignals->NotifyAfter(this, [&] { SetName(*Plot(), &TPlot3D::SetOrientation, Value); });
}

QString TPlot3DWidget::aspect() const {
    return QString::fromStdString(Plot()->Aspect());
}

// SetName absorbs a refusal inside ChangeChartArea, so with FFitToWidget on a fit follows even
// then, from the unchanged proportions.
void TPlot3DWidget::setAspect(const QString& Value) {
    // The box's reach changes with its proportions.
    FSignals->NotifyAfter(
        this, [&] { ChangeChartArea([&] { SetName(*Plot(), &TPlot3D::SetAspect, Value); }); });
}

bool TPlot3DWidget::shading() const {
    return Plot()->Shading();
}

void TPlot3DWidget::setShading(bool Value) {
    FSignals->NotifyAfter(this, [&] { Plot()->SetShading(Value); });
}

double TPlot3DWidget::lightAzimuth() const {
    return Plot()->LightAzimuth();
}

void TPlot3DWidget::setLightAzimuth(double Value) {
    FSignals->NotifyAfter(this, [&] { Plot()->SetLightAzimuth(Value); });
}

double TPlot3DWidget::lightElevation() const {
    return Plot()->LightElevation();
}

void TPlot3DWidget::setLightElevation(double Value) {
    FSignals->NotifyAfter(this, [&] { Plot()->SetLightElevation(Value); });
}

QString TPlot3DWidget::overlappingLabels() const {
    return QString::fromStdString(Plot()->OverlappingLabels());
}

void TPlot3DWidget::setOverlappingLabels(const QString& Value) {
    FSignals->NotifyAfter(this, [&] { SetName(*Plot(), &TPlot3D::SetOverlappingLabels, Value); });
}

QString TPlot3DWidget::frontEdges() const {
    return QString::fromStdString(Plot()->FrontEdges());
}

void TPlot3DWidget::setFrontEdges(const QString& Value) {
    FSignals->NotifyAfter(this, [&] { SetName(*Plot(), &TPlot3D::SetFrontEdges, Value); });
}

QString TPlot3DWidget::contours() const {
    return QString::fromStdString(Plot()->Contours());
}

void TPlot3DWidget::setContours(const QString& Value) {
    FSignals->NotifyAfter(this, [&] { SetName(*Plot(), &TPlot3D::SetContours, Value); });
}

QString TPlot3DWidget::contoursOn() const {
    return QString::fromStdString(Plot()->ContoursOn());
}

void TPlot3DWidget::setContoursOn(const QString& Value) {
    FSignals->NotifyAfter(this, [&] { SetName(*Plot(), &TPlot3D::SetContoursOn, Value); });
}

QString TPlot3DWidget::contourColor() const {
    return QString::fromStdString(Plot()->ContourColor());
}

// The colour is a text that the plot interprets, not a QColor, so it has no key in FExplicitColors
// and FollowPalette does not touch it.
void TPlot3DWidget::setContourColor(const QString& Value) {
    FSignals->NotifyAfter(this, [&] { SetName(*Plot(), &TPlot3D::SetContourColor, Value); });
}

}  // namespace qtz
