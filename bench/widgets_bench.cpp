// One mouse movement through TPlot3DWidget while dragging the sample's 40 x 40 plot: the
// drag's repaint, the hit test, the signals and the copy of the surface to the screen, on
// offscreen screens of device pixel ratio 1 and 2.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMouseEvent>
#include <QScreen>

#include "app/SamplePlot.h"
#include "qtz/widgets/Plot3DWidget.h"

using namespace qtz;

namespace {

void Send(QWidget* Widget, QEvent::Type Type, QPoint Pos, Qt::MouseButton Button,
          Qt::MouseButtons Buttons) {
    QMouseEvent Event(Type, QPointF(Pos), QPointF(Widget->mapToGlobal(Pos)), Button, Buttons,
                      Qt::NoModifier);
    QApplication::sendEvent(Widget, &Event);
}

QScreen* ScreenOfRatio(double Ratio) {
    for (QScreen* S : QGuiApplication::screens())
        if (S->devicePixelRatio() == Ratio) return S;
    return nullptr;
}

// Range 0: the device pixel ratio.
void BM_Plot3DWidgetMouseMoveWhileDragging(benchmark::State& State) {
    const double Ratio = static_cast<double>(State.range(0));
    QScreen* Screen = ScreenOfRatio(Ratio);
    if (!Screen) {
        State.SkipWithError("no screen of that device pixel ratio");
        return;
    }
    TPlot3DWidget Widget;
    ApplySampleSettings(*Widget.Plot());
    FillSampleSurface(*Widget.Plot());
    Widget.resize(712, 612);
    Widget.move(Screen->geometry().topLeft());
    Widget.show();
    QApplication::processEvents();
    if (Widget.Plot()->PixelRatio() != Ratio) {
        State.SkipWithError("the plot did not take the screen's ratio");
        return;
    }
    const QPoint Start(350, 300);
    Send(&Widget, QEvent::MouseMove, Start, Qt::NoButton, Qt::NoButton);
    Send(&Widget, QEvent::MouseButtonPress, Start, Qt::LeftButton, Qt::LeftButton);
    int Step = 0;
    for (auto _ : State) {
        // To and fro across the surface, so every movement turns the plot.
        const QPoint To = Start + QPoint(Step % 2 ? 20 : -20, Step % 2 ? -10 : 10);
        Send(&Widget, QEvent::MouseMove, To, Qt::NoButton, Qt::LeftButton);
        ++Step;
    }
    Send(&Widget, QEvent::MouseButtonRelease, Start, Qt::LeftButton, Qt::NoButton);
    State.counters["ViewAngleZ"] = Widget.viewAngleZ();
}
BENCHMARK(BM_Plot3DWidgetMouseMoveWhileDragging)
    ->ArgName("ratio")
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" QTZ_SCREENS_CONFIG);
    QApplication App(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
