// A control shown by its widget draws at the screen's device pixel ratio: its surface holds
// the device pixels, and what the widget shows is sharp rather than enlarged. QtPixelRatio runs
// under QT_SCALE_FACTOR=2 (the host_tests_scaled test), QtScreens on three screens of ratios 1,
// 1.5 and 2 (host_tests_screens); elsewhere they skip.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QSignalSpy>
#include <QStyleOptionComboBox>
#include <array>
#include <memory>

#include "HostTestSupport.h"
#include "app/SamplePlot.h"
#include "app/uplot3d.h"
#include "qtz/platform/Controls.h"
#include "qtz/platform/qt/QtControlWidget.h"
#include "qtz/platform/qt/QtConvert.h"
#include "qtz/widgets/NumLabWidget.h"
#include "qtz/widgets/Plot3DWidget.h"

using namespace qtz;

namespace {

// A navy wedge with sloped edges on white.
class TWedge : public TCustomControl {
public:
    TWedge() : TCustomControl(nullptr) { SetBounds(0, 0, 90, 60); }

protected:
    void Paint() override {
        Canvas()->Brush()->SetColor(clWhite);
        Canvas()->FillRect(ClientRect());
        const std::array<TPoint, 3> Wedge = {Point(3, 4), Point(85, 21), Point(11, 55)};
        Canvas()->Pen()->SetColor(clNavy);
        Canvas()->Brush()->SetColor(clNavy);
        Canvas()->Polygon(Wedge);
    }
};

// Aligned 2 x 2 device-pixel blocks of more than one colour, among those inside Area (device
// pixels) that touch Color: none in a picture drawn at ratio 1 and enlarged to ratio 2.
int MixedBlocksTouching(const QImage& Image, TColor Color, QRect Area = {}) {
    const QImage Shot = Image.convertToFormat(QImage::Format_RGB32);
    if (Area.isNull()) Area = Shot.rect();
    Area &= Shot.rect();
    const QRgb Wanted = ToQColor(Color).rgb();
    int Mixed = 0;
    for (int Y = Area.top() & ~1; Y + 1 <= Area.bottom(); Y += 2)
        for (int X = Area.left() & ~1; X + 1 <= Area.right(); X += 2) {
            const QRgb P[4] = {Shot.pixel(X, Y), Shot.pixel(X + 1, Y), Shot.pixel(X, Y + 1),
                               Shot.pixel(X + 1, Y + 1)};
            bool Touches = false, Same = true;
            for (QRgb Pixel : P) {
                Touches |= Pixel == Wanted;
                Same &= Pixel == P[0];
            }
            Mixed += Touches && !Same;
        }
    return Mixed;
}

// What Widget shows, in device pixels.
QImage Shown(QWidget& Widget) {
    return Widget.grab().toImage();
}

TEST(QtPixelRatio, AControlDrawsAtTheWidgetsDevicePixelRatio) {
    TQtControlWidget Shown(std::make_unique<TWedge>());
    Shown.show();
    const double Ratio = Shown.devicePixelRatioF();
    if (Ratio == 1.0) GTEST_SKIP() << "the screen's device pixel ratio is 1";
    TWinControl* C = Shown.Control();
    ASSERT_TRUE(ProcessUntil([&] { return C->PixelRatio() == Ratio; }));
    EXPECT_EQ(C->Width(), Shown.width());
    EXPECT_EQ(C->Surface()->Width(), qRound(Shown.width() * Ratio));
    EXPECT_EQ(C->Surface()->Height(), qRound(Shown.height() * Ratio));

    const QImage Shot = Shown.grab().toImage();
    ASSERT_EQ(Shot.width(), C->Surface()->Width());
    EXPECT_GT(MixedBlocksTouching(Shot, clNavy), 20);
}

// The typed widgets show sharp pictures: the plot's polygon edges and a label's glyph stems.
TEST(QtPixelRatio, ThePlotAndTheLabelWidgetsShowSharpEdgesAndGlyphs) {
    TPlot3DWidget Plot;
    ApplySampleSettings(*Plot.Plot());
    FillSampleSurface(*Plot.Plot());
    Plot.resize(400, 300);
    TNumLabWidget Label;
    Label.resize(180, 28);
    Label.setValue(-1234.5678);
    Label.Label()->SetColorLabText(clMaroon);
    Plot.show();
    Label.show();
    if (Plot.devicePixelRatioF() != 2.0) GTEST_SKIP() << "the screen's device pixel ratio is not 2";
    ASSERT_TRUE(ProcessUntil(
        [&] { return Plot.Plot()->PixelRatio() == 2.0 && Label.Control()->PixelRatio() == 2.0; }));
    const QImage PlotShot = Shown(Plot), LabelShot = Shown(Label);
    EXPECT_EQ(PlotShot.size(), QSize(800, 600));
    EXPECT_GT(MixedBlocksTouching(PlotShot, Plot.Plot()->ColorMesh()), 100);
    EXPECT_GT(MixedBlocksTouching(LabelShot, clMaroon), 10);
}

// --- windows moved between screens ------------------------------------------------------

// The screen of device pixel ratio Ratio among the platform's, or null.
QScreen* ScreenOfRatio(double Ratio) {
    for (QScreen* S : QGuiApplication::screens())
        if (S->devicePixelRatio() == Ratio) return S;
    return nullptr;
}

#define REQUIRE_SCREENS()                                                  \
    if (!ScreenOfRatio(1.0) || !ScreenOfRatio(1.5) || !ScreenOfRatio(2.0)) \
    GTEST_SKIP() << "no screens of ratios 1, 1.5 and 2"

// Moves the window Window to Screen, and waits until it is there.
bool MoveTo(QWidget& Window, QScreen* Screen) {
    Window.move(Screen->geometry().topLeft() + QPoint(30, 30));
    return ProcessUntil([&] { return Window.screen() == Screen; });
}

TEST(QtScreens, AControlFollowsItsWindowToAScreenOfAnotherRatio) {
    REQUIRE_SCREENS();
    TQtControlWidget Widget(std::make_unique<TWedge>());
    Widget.show();
    TWinControl* C = Widget.Control();
    for (double Ratio : {2.0, 1.5, 1.0, 2.0}) {
        SCOPED_TRACE(Ratio);
        ASSERT_TRUE(MoveTo(Widget, ScreenOfRatio(Ratio)));
        EXPECT_EQ(Widget.size(), QSize(90, 60));
        EXPECT_EQ(C->Width(), 90);
        EXPECT_EQ(C->PixelRatio(), Ratio);
        EXPECT_EQ(C->Surface()->Width(), qRound(90 * Ratio));
        // Drawn anew at the ratio, and shown so.
        const QImage Shot = Shown(Widget);
        EXPECT_EQ(Shot.width(), qRound(90 * Ratio));
        EXPECT_EQ(Shot.pixelColor(qRound(30 * Ratio), qRound(25 * Ratio)), ToQColor(clNavy));
        EXPECT_EQ(Shot.pixelColor(qRound(80 * Ratio), qRound(50 * Ratio)), ToQColor(clWhite));
    }
}

TEST(QtScreens, AControlShownInAWindowOnAnotherScreenTakesItsRatio) {
    REQUIRE_SCREENS();
    QWidget Near, Far;
    for (QWidget* Window : {&Near, &Far}) Window->resize(200, 100);
    Near.show();
    Far.show();
    ASSERT_TRUE(MoveTo(Near, ScreenOfRatio(1.0)));
    ASSERT_TRUE(MoveTo(Far, ScreenOfRatio(2.0)));
    auto* Widget = new TQtControlWidget(std::make_unique<TWedge>(), &Near);
    Widget->show();
    ASSERT_TRUE(ProcessUntil([&] { return Widget->isVisible(); }));
    EXPECT_EQ(Widget->Control()->PixelRatio(), 1.0);
    // Moved into the other window at the same size: no resize tells it.
    Widget->setParent(&Far);
    Widget->show();
    ASSERT_TRUE(ProcessUntil([&] { return Widget->isVisible(); }));
    EXPECT_EQ(Widget->Control()->PixelRatio(), 2.0);
    EXPECT_EQ(Shown(*Widget).pixelColor(60, 50), ToQColor(clNavy));
}

// The plot widget's signals carry logical pixels: the same cell under the same logical
// pointer, the same centre and angles after the same drag, at every ratio.
TEST(QtScreens, ThePlotWidgetsSignalsAreTheSameAtEveryRatio) {
    REQUIRE_SCREENS();
    TPlot3DWidget Widget;
    ApplySampleSettings(*Widget.Plot());
    FillSampleSurface(*Widget.Plot());
    Widget.resize(500, 400);
    Widget.show();
    ASSERT_TRUE(MoveTo(Widget, ScreenOfRatio(1.0)));
    const QPoint Over = CellMiddle(Widget.Plot(), 20, 20);
    const double AngleZ = Widget.viewAngleZ(), AngleX = Widget.viewAngleX();
    QList<QVariant> Hover1, View1;
    for (double Ratio : {1.0, 1.5, 2.0}) {
        SCOPED_TRACE(Ratio);
        ASSERT_TRUE(MoveTo(Widget, ScreenOfRatio(Ratio)));
        ASSERT_EQ(Widget.Plot()->PixelRatio(), Ratio);
        QSignalSpy Hovered(&Widget, &TPlot3DWidget::cellHovered);
        QSignalSpy View(&Widget, &TPlot3DWidget::viewChanged);
        SendMouse(&Widget, QEvent::MouseMove, Over, Qt::NoButton, Qt::NoButton);
        SendMouse(&Widget, QEvent::MouseButtonPress, Over, Qt::LeftButton, Qt::LeftButton);
        SendMouse(&Widget, QEvent::MouseMove, Over + QPoint(45, -25), Qt::NoButton, Qt::LeftButton);
        SendMouse(&Widget, QEvent::MouseButtonRelease, Over, Qt::LeftButton, Qt::NoButton);
        ASSERT_FALSE(Hovered.isEmpty());
        ASSERT_FALSE(View.isEmpty());
        if (Ratio == 1.0) {
            Hover1 = Hovered.first();
            View1 = View.last();
            EXPECT_TRUE(Hover1.at(0).toBool());
        }
        EXPECT_EQ(Hovered.first(), Hover1);
        EXPECT_EQ(View.last(), View1);
        Widget.setViewAngleZ(AngleZ);
        Widget.setViewAngleX(AngleX);
    }
}

// The sample window, shown through the form host, on each screen in turn.
class QtScreensSampleWindow : public ::testing::Test, protected THostEnvironment {
protected:
    QtScreensSampleWindow() {
        App.CreateForm(Form);
        Form->Show();
        ProcessUntil([&] { return Window() && Window()->isVisible(); });
    }

    QWidget* Window() const { return Host.WidgetOf(Form); }
    QWidget* Plot() const { return Host.WidgetOf(Form->Plot3D1()); }
    void Mouse(QEvent::Type Type, QPoint Pos, Qt::MouseButton Button, Qt::MouseButtons Buttons) {
        SendMouse(Plot(), Type, Pos, Button, Buttons);
    }
    // Shows the window on the screen of Ratio, drawn there.
    bool OnScreenOf(double Ratio) {
        return MoveTo(*Window(), ScreenOfRatio(Ratio)) && ProcessUntil([&] {
                   return Form->PixelRatio() == Ratio && Form->Plot3D1()->PixelRatio() == Ratio;
               });
    }

    TForm1* Form = nullptr;
};

TEST_F(QtScreensSampleWindow, ThePlotLabelsAndSelectorsDrawAtTheScreensRatio) {
    REQUIRE_SCREENS();
    for (double Ratio : {1.5, 2.0}) {
        SCOPED_TRACE(Ratio);
        ASSERT_TRUE(OnScreenOf(Ratio));
        EXPECT_EQ(Window()->size(), QSize(996, 605));
        EXPECT_EQ(Form->Surface()->Width(), qRound(Form->Width() * Ratio));
        EXPECT_EQ(Form->Plot3D1()->Surface()->Width(), qRound(701 * Ratio));
        EXPECT_EQ(Shown(*Plot()).width(), qRound(701 * Ratio));
    }
    // At ratio 2 nothing is an enlarged picture.
    const QImage Shot = Shown(*Window());
    EXPECT_GT(MixedBlocksTouching(Shown(*Plot()), Form->Plot3D1()->ColorMesh()), 100);
    const TRect L = Form->NLabZ()->BoundsRect();
    const QPoint LabelAt = Window()->mapFromGlobal(
        Host.WidgetOf(Form->NLabZ()->Parent())->mapToGlobal(QPoint(L.Left, L.Top)));
    EXPECT_GT(MixedBlocksTouching(Shot, Form->NLabZ()->ColorLabText(),
                                  QRect(LabelAt * 2, QSize(L.Width(), L.Height()) * 2)),
              10);
    auto* Selector = dynamic_cast<QComboBox*>(Host.WidgetOf(Form->CSelHigh()));
    ASSERT_NE(Selector, nullptr);
    QStyleOptionComboBox Option;
    Option.initFrom(Selector);
    const QRect Field = Selector->style()->subControlRect(QStyle::CC_ComboBox, &Option,
                                                          QStyle::SC_ComboBoxEditField, Selector);
    EXPECT_GT(MixedBlocksTouching(Shown(*Selector), clBlack,
                                  QRect(Field.topLeft() * 2, Field.size() * 2)),
              10);
}

TEST_F(QtScreensSampleWindow, ThePointerTheCellCursorAndADragStayInLogicalPixels) {
    REQUIRE_SCREENS();
    TPlot3D* P = Form->Plot3D1();
    Form->CBoxGridCursor()->SetChecked(true);
    ASSERT_TRUE(OnScreenOf(1.0));
    const QPoint Over = CellMiddle(P, 20, 20);
    const int VertexX = P->VertexScreenX()->Element(20, 20);
    const int VertexY = P->VertexScreenY()->Element(20, 20);
    const double AngleZ = P->ViewAngleZ(), AngleX = P->ViewAngleX();
    int CellX = 0, CellY = 0;
    for (double Ratio : {1.0, 1.5, 2.0}) {
        SCOPED_TRACE(Ratio);
        ASSERT_TRUE(OnScreenOf(Ratio));
        EXPECT_EQ(P->VertexScreenX()->Element(20, 20), VertexX);
        EXPECT_EQ(P->VertexScreenY()->Element(20, 20), VertexY);
        Mouse(QEvent::MouseMove, Over, Qt::NoButton, Qt::NoButton);
        ASSERT_GT(Form->HoverCellX(), 0);
        if (Ratio == 1.0) {
            CellX = Form->HoverCellX();
            CellY = Form->HoverCellY();
        }
        EXPECT_EQ(Form->HoverCellX(), CellX);
        EXPECT_EQ(Form->HoverCellY(), CellY);
        EXPECT_EQ(Form->NLabCellX()->Value(), CellX);
        EXPECT_EQ(Plot()->cursor().shape(), Qt::PointingHandCursor);
        // The cell cursor marks the cell under the pointer, on the surface and on the screen.
        EXPECT_EQ(P->Surface()->Canvas()->Pixels(Over.x(), Over.y()), clBlue);
        EXPECT_EQ(Shown(*Plot()).pixelColor(Over * Ratio), ToQColor(clBlue));
        // A drag of 70 and 60 logical pixels turns the plot as far at every ratio, and back.
        Mouse(QEvent::MouseButtonPress, Over, Qt::LeftButton, Qt::LeftButton);
        Mouse(QEvent::MouseMove, Over + QPoint(-70, 60), Qt::NoButton, Qt::LeftButton);
        EXPECT_NEAR(P->ViewAngleZ(), AngleZ + 70 * 360.0 / 701, 1e-9);
        EXPECT_NEAR(P->ViewAngleX(), AngleX - 60 * 360.0 / 605, 1e-9);
        EXPECT_EQ(Form->NLabZ()->Value(), P->ViewAngleZ());
        Mouse(QEvent::MouseMove, Over, Qt::NoButton, Qt::LeftButton);
        Mouse(QEvent::MouseButtonRelease, Over, Qt::LeftButton, Qt::NoButton);
        EXPECT_NEAR(P->ViewAngleZ(), AngleZ, 1e-9);
        EXPECT_NEAR(P->ViewAngleX(), AngleX, 1e-9);
    }
}

}  // namespace
