// What the host tests share: Qt on its offscreen platform and simulated user input.
#pragma once

#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QWidget>
#include <vector>

#include "qtz/platform/Forms.h"
#include "qtz/platform/qt/QtWidgetSet.h"
#include "qtz/plot3d/QTZ_plot3d.h"

// An application object with the Qt widget set installed, as a program has it.
struct THostEnvironment {
    qtz::TApplication App{nullptr};
    int Argc = 1;
    char Name[16] = "host_tests";
    char* Argv[2] = {Name, nullptr};
    qtz::TQtWidgetSet Host{Argc, Argv, &App};
};

// The colour of the pixel at Pos of what Window last put on the screen.
QColor ScreenPixel(QWidget* Window, QPoint Pos);

// Sends a mouse event to Widget as the platform would deliver it.
void SendMouse(QWidget* Widget, QEvent::Type Type, QPoint Pos, Qt::MouseButton Button,
               Qt::MouseButtons Buttons, Qt::KeyboardModifiers Modifiers = Qt::NoModifier);
// A press and release of Button at Pos, after a movement there without buttons.
void Click(QWidget* Widget, QPoint Pos, Qt::MouseButton Button = Qt::LeftButton);

// The middle of cell (I, J) of Plot as its last paint placed it.
QPoint CellMiddle(const qtz::TPlot3D* Plot, int I, int J);
// A fifth of the way from vertex (I, J) of Plot to the middle of a cell it is a corner of,
// where the pointer is over that cell and nearest that vertex.
QPoint NearVertex(const qtz::TPlot3D* Plot, int I, int J);

// The controls whose widgets the Tab key visits, in order, from First round to First again.
std::vector<qtz::TControl*> TabChain(const qtz::TQtWidgetSet& Host, QWidget* First);

// Delivers Qt's pending events, until Done holds or a second has passed.
template <class TDone>
bool ProcessUntil(TDone Done) {
    QElapsedTimer Timer;
    Timer.start();
    while (!Done() && Timer.elapsed() < 1000)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    return Done();
}
