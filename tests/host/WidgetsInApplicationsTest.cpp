// The widgets as an application uses them: the label passed by in the tab order, the plot's
// labels in the application's font, its cube in the palette when asked, its picture written
// to a file by name, and its data from spans of either precision.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>
#include <span>
#include <vector>

#include "HostTestSupport.h"
#include "qtz/widgets/ColSelWidget.h"
#include "qtz/widgets/NumLabWidget.h"
#include "qtz/widgets/Plot3DWidget.h"

using namespace qtz;

namespace {

// The widgets of Window that the Tab key stops at, in the order it visits them.
std::vector<QWidget*> TabStops(QWidget& Window) {
    std::vector<QWidget*> Stops;
    QWidget* W = &Window;
    do {
        if (W != &Window && (W->focusPolicy() & Qt::TabFocus)) Stops.push_back(W);
        W = W->nextInFocusChain();
    } while (W != &Window);
    return Stops;
}

TEST(WidgetsInApplicationsTest, TheLabelIsNoTabStopAndTakesNoFocusByClick) {
    QWidget Window;
    auto* Layout = new QVBoxLayout(&Window);
    auto* Before = new QLineEdit;
    auto* Label = new TNumLabWidget;
    auto* Plot = new TPlot3DWidget;
    auto* Selector = new TColSelWidget;
    for (QWidget* W : std::initializer_list<QWidget*>{Before, Label, Plot, Selector})
        Layout->addWidget(W);
    Window.show();
    // Changes the label mirrors anew leave it out too.
    Label->setValue(3.25);
    Label->resize(200, 30);
    QApplication::processEvents();
    EXPECT_EQ(Label->focusPolicy(), Qt::NoFocus);
    const std::vector<QWidget*> Stops = TabStops(Window);
    EXPECT_EQ(std::count(Stops.begin(), Stops.end(), Label), 0);
    // The interactive widgets stay in the tab order.
    EXPECT_EQ(std::count(Stops.begin(), Stops.end(), Plot), 1);
    EXPECT_EQ(Plot->focusPolicy(), Qt::StrongFocus);
    EXPECT_NE(std::find_if(Stops.begin(), Stops.end(),
                           [&](QWidget* W) { return Selector->isAncestorOf(W); }),
              Stops.end());

    Window.activateWindow();
    ASSERT_TRUE(ProcessUntil([&] { return Window.isActiveWindow(); }));
    Before->setFocus();
    ASSERT_TRUE(ProcessUntil([&] { return Before->hasFocus(); }));
    Click(Label, QPoint(80, 10));
    QApplication::processEvents();
    EXPECT_TRUE(Before->hasFocus());
}

// What the plot shows.
QImage Picture(TPlot3DWidget& Widget) {
    return Widget.grab().toImage();
}

TEST(WidgetsInApplicationsTest, ThePlotsLabelsFollowAFontTheApplicationSets) {
    // Unset, the labels keep the plot's own 8-point font: the picture of a plain plot.
    TPlot3DWidget Widget;
    const std::vector<double> Heights{0, 1, 2, 3, 4, 5, 6, 7, 8};
    Widget.setData(Heights, 3);
    Widget.setFitToWidget(true);
    Widget.resize(400, 300);
    QApplication::processEvents();
    EXPECT_TRUE(Widget.Plot()->ParentFont());
    const QImage Own = Picture(Widget);

    QFont Large = Widget.font();
    Large.setPointSize(15);
    Large.setBold(true);
    Widget.setFont(Large);
    QApplication::processEvents();
    const TFont* Font = Widget.Plot()->Font();
    EXPECT_FALSE(Widget.Plot()->ParentFont());
    EXPECT_EQ(Font->Name(), Large.family().toStdString());
    EXPECT_EQ(Font->Height(), -20);  // 15 points at 96 pixels an inch
    EXPECT_TRUE(Font->Style().Contains(fsBold));
    EXPECT_NE(Picture(Widget), Own);

    // A font given to the parent reaches the plot inside it, before and after it was made.
    QWidget Parent;
    auto* Early = new TPlot3DWidget(&Parent);
    QFont Small = Parent.font();
    Small.setPixelSize(9);
    Parent.setFont(Small);
    auto* Late = new TPlot3DWidget(&Parent);
    for (const TPlot3DWidget* W : {Early, Late}) {
        EXPECT_FALSE(W->Plot()->ParentFont());
        EXPECT_EQ(W->Plot()->Font()->Height(), -9);
    }

    // The application's font, set while a plot is shown and before another is made.
    const QFont Before = QApplication::font();
    const TPlot3DWidget Standing;
    QFont Application = Before;
    Application.setPointSize(12);
    QApplication::setFont(Application);
    QApplication::processEvents();
    const TPlot3DWidget Made;
    for (const TPlot3DWidget* W : {&Standing, &Made}) {
        EXPECT_FALSE(W->Plot()->ParentFont());
        EXPECT_EQ(W->Plot()->Font()->Height(), -16);
    }
    QApplication::setFont(Before);
}

TEST(WidgetsInApplicationsTest, TheCubesFacesFollowThePaletteWhenAsked) {
    TPlot3DWidget Widget;
    const TPlot3D Defaults(nullptr);
    QPalette Dark;
    Dark.setColor(QPalette::Button, QColor(0x35, 0x35, 0x35));
    Dark.setColor(QPalette::Mid, QColor(0x20, 0x20, 0x20));
    Widget.setPalette(Dark);
    // Not asked, the faces stay the plot's own.
    EXPECT_FALSE(Widget.cubeFollowsPalette());
    EXPECT_EQ(Widget.Plot()->ColorCubeFaceHigh(), Defaults.ColorCubeFaceHigh());
    EXPECT_EQ(Widget.Plot()->ColorCubeFaceLow(), Defaults.ColorCubeFaceLow());

    QSignalSpy Faces(&Widget, &TPlot3DWidget::colorCubeFaceHighChanged);
    Widget.setCubeFollowsPalette(true);
    EXPECT_EQ(Widget.colorCubeFaceHigh(), QColor(0x35, 0x35, 0x35));
    EXPECT_EQ(Widget.colorCubeFaceLow(), QColor(0x20, 0x20, 0x20));
    EXPECT_EQ(Faces.count(), 1);
    // A face colour set through the widget wins over the palette's changes.
    Widget.setColorCubeFaceLow(QColor(0x00, 0x40, 0x00));
    Dark.setColor(QPalette::Button, QColor(0x44, 0x44, 0x44));
    Widget.setPalette(Dark);
    EXPECT_EQ(Widget.colorCubeFaceHigh(), QColor(0x44, 0x44, 0x44));
    EXPECT_EQ(Widget.colorCubeFaceLow(), QColor(0x00, 0x40, 0x00));

    // No longer asked, the face that followed is the plot's own again.
    Widget.setCubeFollowsPalette(false);
    EXPECT_EQ(Widget.Plot()->ColorCubeFaceHigh(), Defaults.ColorCubeFaceHigh());
    EXPECT_EQ(Widget.colorCubeFaceLow(), QColor(0x00, 0x40, 0x00));
}

TEST(WidgetsInApplicationsTest, ExportWritesThePictureOrSaysWhyNot) {
    QTemporaryDir Folder;
    ASSERT_TRUE(Folder.isValid());
    TPlot3DWidget Widget;
    Widget.resize(320, 240);

    QString Message = "untouched";
    const QString Png = Folder.filePath("plot é.png");
    ASSERT_TRUE(Widget.exportPicture(Png, &Message));
    EXPECT_EQ(Message, "untouched");
    EXPECT_EQ(QImage(Png).size(), QSize(320, 240));
    ASSERT_TRUE(Widget.exportPicture(Png, nullptr, QSize(100, 80), 2));
    EXPECT_EQ(QImage(Png).size(), QSize(200, 160));

    struct TCase {
        const char* What;
        QString FileName;
    };
    const TCase Failures[] = {
        {"an unknown extension", Folder.filePath("plot.xyz")},
        {"a folder that is not there", Folder.filePath("none/plot.png")},
    };
    for (const TCase& C : Failures) {
        SCOPED_TRACE(C.What);
        Message.clear();
        EXPECT_FALSE(Widget.exportPicture(C.FileName, &Message));
        EXPECT_TRUE(Message.contains(QFileInfo(C.FileName).fileName())) << Message.toStdString();
        EXPECT_FALSE(QFileInfo::exists(C.FileName));
        EXPECT_FALSE(Widget.exportPicture(C.FileName));  // without a message as well
    }
}

TEST(WidgetsInApplicationsTest, DataComesFromSpansOfEitherPrecisionWithTheGridsSize) {
    const std::vector<double> Doubles{1.5, 2, 3, 4, 5, 6.25};
    const std::vector<float> Floats(Doubles.begin(), Doubles.end());
    const std::function<bool(TPlot3DWidget&, size_t, int, int)> Setters[] = {
        [&](TPlot3DWidget& W, size_t Count, int Columns, int Rows) {
            return W.setData(std::span(Doubles).first(Count), Columns, Rows);
        },
        [&](TPlot3DWidget& W, size_t Count, int Columns, int Rows) {
            return W.setData(std::span(Floats).first(Count), Columns, Rows);
        },
    };
    for (const auto& Set : Setters) {
        TPlot3DWidget Widget;
        QSignalSpy Rendered(&Widget, &TPlot3DWidget::rendered);
        ASSERT_TRUE(Set(Widget, 6, 2, 3));
        const TMatrix* Grid = Widget.Plot()->DataGrid();
        ASSERT_EQ(Grid->NrOfColumns(), 2);
        ASSERT_EQ(Grid->NrOfRows(), 3);
        for (int Row = 1; Row <= 3; ++Row)
            for (int Column = 1; Column <= 2; ++Column)
                EXPECT_EQ(Grid->Element(Column, Row), Doubles[(Row - 1) * 2 + Column - 1]);
        EXPECT_EQ(Rendered.count(), 1);
        // A size the values do not fill exactly changes nothing.
        struct TBad {
            size_t Count;
            int Columns, Rows;
        };
        for (const TBad& Bad : {TBad{6, 3, 3}, TBad{5, 2, 3}, TBad{5, 2, 2}, TBad{6, 0, 3},
                                TBad{6, 6, 0}, TBad{6, -2, -3}, TBad{0, 0, 0}}) {
            EXPECT_FALSE(Set(Widget, Bad.Count, Bad.Columns, Bad.Rows))
                << Bad.Count << " values, " << Bad.Columns << " x " << Bad.Rows;
            EXPECT_EQ(Grid->NrOfColumns(), 2);
            EXPECT_EQ(Grid->NrOfRows(), 3);
        }
    }
    // Floats by row length alone, as doubles are: a last row that is not full is left out.
    TPlot3DWidget Widget;
    Widget.setData(std::span(Floats).first(5), 2);
    EXPECT_EQ(Widget.Plot()->DataGrid()->NrOfRows(), 2);
    EXPECT_EQ(Widget.Plot()->DataGrid()->Element(2, 2), 4);
}

}  // namespace
