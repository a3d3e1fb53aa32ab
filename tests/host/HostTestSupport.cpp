/*
 * Keeps one QApplication alive around the whole test run and gives the tests their simulated
 * pointer and readings of the result. The environment object registers itself during static
 * initialisation, before any test runs. The other functions keep no state: a test takes a point
 * from CellMiddle or NearVertex, passes it to SendMouse or Click, and checks pixels or the tab
 * order. The points come from the plot's vertex matrices, so the plot must have painted first.
 */
#include "HostTestSupport.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <algorithm>
#include <memory>

using namespace qtz;

namespace {

// One QApplication for the whole program, on the offscreen platform.
class TQtEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        // Offscreen, with the screens a test asked for, if any.
        if (!qEnvironmentVariable("QT_QPA_PLATFORM").startsWith("offscreen"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        // The constructor picks the platform plugin, so the variable above has to be set by now.
        FApplication = std::make_unique<QApplication>(FArgc, FArgv);
        // The desktop the sample program asks for.
        ApplyClassicDesktop();
    }
    void TearDown() override { FApplication.reset(); }

private:
    // QApplication keeps referring to the argument count and strings, so they are members,
    // declared before FApplication to outlive it.
    int FArgc = 1;
    char FName[16] = "host_tests";
    char* FArgv[2] = {FName, nullptr};
    std::unique_ptr<QApplication> FApplication;
};

[[maybe_unused]] ::testing::Environment* const QtEnvironment =
    ::testing::AddGlobalTestEnvironment(new TQtEnvironment);

}  // namespace

QColor ScreenPixel(QWidget* Window, QPoint Pos) {
    // The offscreen platform grabs from its backing store without painting anew.
    const QPixmap Grab = Window->screen()->grabWindow(Window->winId(), Pos.x(), Pos.y(), 1, 1);
    return Grab.toImage().pixelColor(0, 0);
}

void SendMouse(QWidget* Widget, QEvent::Type Type, QPoint Pos, Qt::MouseButton Button,
               Qt::MouseButtons Buttons, Qt::KeyboardModifiers Modifiers) {
    QMouseEvent Event(Type, QPointF(Pos), QPointF(Widget->mapToGlobal(Pos)), Button, Buttons,
                      Modifiers);
    QApplication::sendEvent(Widget, &Event);
}

void Click(QWidget* Widget, QPoint Pos, Qt::MouseButton Button) {
    SendMouse(Widget, QEvent::MouseMove, Pos, Qt::NoButton, Qt::NoButton);
    SendMouse(Widget, QEvent::MouseButtonPress, Pos, Button, Button);
    SendMouse(Widget, QEvent::MouseButtonRelease, Pos, Button, Qt::NoButton);
}

QPoint CellMiddle(const TPlot3D* Plot, int I, int J) {
    const TIntMatrix* X = Plot->VertexScreenX();
    const TIntMatrix* Y = Plot->VertexScreenY();
    return QPoint((X->Element(I, J) + X->Element(I + 1, J + 1)) / 2,
                  (Y->Element(I, J) + Y->Element(I + 1, J + 1)) / 2);
}

QPoint NearVertex(const TPlot3D* Plot, int I, int J) {
    // A vertex on the last column or row starts no cell, so the one before it is taken: with 10
    // columns, I = 10 uses cell 9.
    const QPoint Middle = CellMiddle(Plot, std::min(I, Plot->DataGrid()->NrOfColumns() - 1),
                                     std::min(J, Plot->DataGrid()->NrOfRows() - 1));
    const QPoint Vertex(Plot->VertexScreenX()->Element(I, J), Plot->VertexScreenY()->Element(I, J));
    // Vertex (100, 50) and middle (110, 60) give (102, 52).
    return Vertex + (Middle - Vertex) / 5;
}

std::vector<TControl*> TabChain(const TQtWidgetSet& Host, QWidget* First) {
    std::vector<TControl*> Order;
    QWidget* W = First;
    // The focus chain is a ring, so the walk ends on meeting First again. Neighbouring widgets of
    // one control count once.
    do {
        if (W->focusPolicy() & Qt::TabFocus) {
            TControl* C = Host.ControlOf(W);
            if (Order.empty() || Order.back() != C) Order.push_back(C);
        }
        W = W->nextInFocusChain();
    } while (W != First);
    return Order;
}
