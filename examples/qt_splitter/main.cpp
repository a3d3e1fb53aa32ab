// The plot of a 200 x 200 grid of sin(r)/r in a QSplitter, with a slider for the view angle,
// a label naming the cell under the pointer and a button that saves the plot as a PNG file.
//   qt_splitter             opens the window
//   qt_splitter --save FILE writes the plot as it first shows to FILE and ends
#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QSplitter>
#include <QStatusBar>
#include <QVBoxLayout>
#include <QVector>
#include <cmath>

#include "qtz/widgets/Plot3DWidget.h"

namespace {

constexpr int GridSize = 200;

// sin(r)/r over -20..20 on both axes, row after row.
QVector<double> RippleHeights() {
    QVector<double> Heights;
    Heights.reserve(GridSize * GridSize);
    for (int Row = 0; Row < GridSize; ++Row)
        for (int Column = 0; Column < GridSize; ++Column) {
            const double X = -20 + 40.0 * Column / (GridSize - 1);
            const double Y = -20 + 40.0 * Row / (GridSize - 1);
            const double R = std::hypot(X, Y);
            Heights.push_back(R < 1e-9 ? 1.0 : std::sin(R) / R);
        }
    return Heights;
}

class TMainWindow : public QMainWindow {
public:
    TMainWindow() {
        setWindowTitle("Plot in a splitter");
        auto* Splitter = new QSplitter;
        Plot = new qtz::TPlot3DWidget;
        Plot->setData(RippleHeights(), GridSize);
        Plot->setRangeXLow(-20);
        Plot->setRangeXHigh(20);
        Plot->setRangeYLow(-20);
        Plot->setRangeYHigh(20);
        Plot->setRangeZLow(-0.3);
        Plot->setRangeZHigh(1);
        Plot->setColorScaleLow(-0.3);
        Plot->setColorScaleHigh(1);
        Plot->setColorCodingMode(qtz::TPlot3DWidget::ccmThreeColors);
        Plot->setColorLow(QColor(0x20, 0x30, 0x90));
        Plot->setColorMid(QColor(0x30, 0xb0, 0x90));
        Plot->setColorHigh(QColor(0xff, 0xe0, 0x40));
        Plot->setMeshVisible(false);
        Plot->setFitToWidget(true);
        Splitter->addWidget(Plot);

        auto* Panel = new QWidget;
        auto* Layout = new QVBoxLayout(Panel);
        Layout->addWidget(new QLabel("View angle"));
        auto* Angle = new QSlider(Qt::Horizontal);
        Angle->setRange(0, 359);
        Angle->setValue(static_cast<int>(Plot->viewAngleZ()));
        Layout->addWidget(Angle);
        auto* Cell = new QLabel("Cell: -");
        Layout->addWidget(Cell);
        auto* Save = new QPushButton("Save PNG");
        Layout->addWidget(Save);
        Layout->addStretch();
        Splitter->addWidget(Panel);
        Splitter->setStretchFactor(0, 1);
        setCentralWidget(Splitter);
        resize(960, 700);

        connect(Angle, &QSlider::valueChanged, Plot, &qtz::TPlot3DWidget::setViewAngleZ);
        // A drag turns the plot; the slider follows without turning it again.
        connect(Plot, &qtz::TPlot3DWidget::viewAngleZChanged, Angle, [Angle](double Value) {
            const QSignalBlocker Blocker(Angle);
            Angle->setValue(static_cast<int>(std::lround(Value)) % 360);
        });
        connect(Plot, &qtz::TPlot3DWidget::cellHovered, Cell,
                [Cell](bool OverPlot, int CellX, int CellY) {
                    Cell->setText(OverPlot ? QString("Cell: %1, %2").arg(CellX).arg(CellY)
                                           : QString("Cell: -"));
                });
        connect(Save, &QPushButton::clicked, this, [this] {
            const QString File =
                QFileDialog::getSaveFileName(this, "Save PNG", "plot.png", "PNG (*.png)");
            if (!File.isEmpty() && !SavePlot(File))
                statusBar()->showMessage("Could not write " + File);
        });
    }

    bool SavePlot(const QString& File) const { return Plot->grab().save(File, "PNG"); }

private:
    qtz::TPlot3DWidget* Plot;
};

}  // namespace

int main(int argc, char** argv) {
    QApplication App(argc, argv);
    TMainWindow Window;
    Window.show();
    const QStringList Arguments = App.arguments();
    if (Arguments.size() == 3 && Arguments[1] == "--save") {
        QApplication::processEvents();
        return Window.SavePlot(Arguments[2]) ? 0 : 1;
    }
    return App.exec();
}
