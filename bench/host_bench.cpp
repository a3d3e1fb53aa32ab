// One mouse movement through the Qt host while dragging over the sample window's plot: the
// drag's repaint, the hit test, the window's repaint request and both copies to the screen.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

#include "app/uplot3d.h"
#include "qtz/platform/qt/QtWidgetSet.h"

using namespace qtz;

namespace {

void Send(QWidget* Widget, QEvent::Type Type, QPoint Pos, Qt::MouseButton Button,
          Qt::MouseButtons Buttons) {
    QMouseEvent Event(Type, QPointF(Pos), QPointF(Widget->mapToGlobal(Pos)), Button, Buttons,
                      Qt::NoModifier);
    QApplication::sendEvent(Widget, &Event);
}

// The sample window shown on the offscreen platform.
struct TShownWindow {
    TShownWindow() {
        App.CreateForm(Form);
        Form->Show();
        QApplication::processEvents();
    }
    bool Offscreen = qputenv("QT_QPA_PLATFORM", "offscreen");
    int Argc = 1;
    char Name[16] = "host_bench";
    char* Argv[2] = {Name, nullptr};
    TApplication App{nullptr};
    TQtWidgetSet Host{Argc, Argv, &App};
    TForm1* Form = nullptr;
};

void BM_HostMouseMoveWhileDragging(benchmark::State& State) {
    TShownWindow Shown;
    TForm1* Form = Shown.Form;
    QWidget* Plot = Shown.Host.WidgetOf(Form->Plot3D1());
    const QPoint Start(350, 300);
    Send(Plot, QEvent::MouseMove, Start, Qt::NoButton, Qt::NoButton);
    Send(Plot, QEvent::MouseButtonPress, Start, Qt::LeftButton, Qt::LeftButton);
    int Step = 0;
    for (auto _ : State) {
        // To and fro across the surface, so every movement turns the plot.
        const QPoint To = Start + QPoint(Step % 2 ? 20 : -20, Step % 2 ? -10 : 10);
        Send(Plot, QEvent::MouseMove, To, Qt::NoButton, Qt::LeftButton);
        ++Step;
    }
    Send(Plot, QEvent::MouseButtonRelease, Start, Qt::LeftButton, Qt::NoButton);
    State.counters["ViewAngleZ"] = Form->Plot3D1()->ViewAngleZ();
}
// The host's share of it: one copy of the plot's surface to the screen.
void BM_HostPresentPlotSurface(benchmark::State& State) {
    TShownWindow Shown;
    QWidget* Plot = Shown.Host.WidgetOf(Shown.Form->Plot3D1());
    for (auto _ : State) Plot->repaint();
}
BENCHMARK(BM_HostPresentPlotSurface)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

BENCHMARK(BM_HostMouseMoveWhileDragging)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
