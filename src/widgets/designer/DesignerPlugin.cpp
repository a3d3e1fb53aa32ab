// Qt Designer's collection of the components' widgets: the plot, the numeric label and the
// colour selector in a group of their own, each with its picture as its icon, the plot showing
// a surface.
#include <QDesignerCustomWidgetCollectionInterface>
#include <QDesignerCustomWidgetInterface>
#include <QIcon>
#include <QVector>
#include <QtPlugin>
#include <cmath>
#include <functional>
#include <memory>

#include "qtz/widgets/ColSelWidget.h"
#include "qtz/widgets/NumLabWidget.h"
#include "qtz/widgets/Plot3DWidget.h"

namespace qtz {

namespace {

// A surface for the form being designed, so that a plot dropped on it shows what it is.
void ShowDesignSurface(TPlot3DWidget& Plot) {
    constexpr int Size = 30;
    QVector<double> Heights;
    for (int Row = 0; Row < Size; ++Row)
        for (int Column = 0; Column < Size; ++Column) {
            const double R = std::hypot(Column - Size / 2.0, Row - Size / 2.0) / 2;
            Heights.push_back(R < 1e-9 ? 1.0 : std::sin(R) / R);
        }
    Plot.setData(Heights, Size);
    Plot.setRangeZLow(-0.3);
    Plot.setRangeZHigh(1);
    Plot.setColorScaleLow(-0.3);
    Plot.setColorScaleHigh(1);
}

// One widget as Designer offers it.
class TWidgetEntry : public QObject, public QDesignerCustomWidgetInterface {
    Q_OBJECT
    Q_INTERFACES(QDesignerCustomWidgetInterface)

public:
    TWidgetEntry(QString Class, QString Header, QString ToolTip, QSize Size,
                 std::function<QWidget*(QWidget*)> Make, QObject* Parent)
        : QObject(Parent),
          FClass(std::move(Class)),
          FHeader(std::move(Header)),
          FToolTip(std::move(ToolTip)),
          FSize(Size),
          FMake(std::move(Make)) {}

    QString name() const override { return FClass; }
    QString group() const override { return "Plot3D"; }
    QString toolTip() const override { return FToolTip; }
    QString whatsThis() const override { return FToolTip; }
    QString includeFile() const override { return FHeader; }
    bool isContainer() const override { return false; }
    QWidget* createWidget(QWidget* Parent) override { return FMake(Parent); }
    // The widget's own picture, made once Designer asks for it.
    QIcon icon() const override {
        if (FIcon.isNull()) {
            const std::unique_ptr<QWidget> Widget(FMake(nullptr));
            Widget->resize(FSize);
            FIcon = QIcon(Widget->grab());
        }
        return FIcon;
    }
    QString domXml() const override {
        // The object name: the class name without its namespace, starting in lower case.
        QString Object = FClass.section("::", -1).mid(1);
        Object[0] = Object[0].toLower();
        return QString(
                   "<ui language=\"c++\"><widget class=\"%1\" name=\"%2\">"
                   "<property name=\"geometry\"><rect><x>0</x><y>0</y>"
                   "<width>%3</width><height>%4</height></rect></property>"
                   "</widget></ui>")
            .arg(FClass, Object)
            .arg(FSize.width())
            .arg(FSize.height());
    }

private:
    QString FClass, FHeader, FToolTip;
    QSize FSize;
    std::function<QWidget*(QWidget*)> FMake;
    mutable QIcon FIcon;
};

class TDesignerPlugin : public QObject, public QDesignerCustomWidgetCollectionInterface {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "org.qt-project.Qt.QDesignerCustomWidgetCollectionInterface")
    Q_INTERFACES(QDesignerCustomWidgetCollectionInterface)

public:
    explicit TDesignerPlugin(QObject* Parent = nullptr) : QObject(Parent) {
        FWidgets.append(new TWidgetEntry(
            "qtz::TPlot3DWidget", "qtz/widgets/Plot3DWidget.h", "3D surface plot", QSize(400, 300),
            [](QWidget* Parent) {
                auto* Plot = new TPlot3DWidget(Parent);
                ShowDesignSurface(*Plot);
                Plot->setFitToWidget(true);
                return Plot;
            },
            this));
        FWidgets.append(new TWidgetEntry(
            "qtz::TNumLabWidget", "qtz/widgets/NumLabWidget.h", "Numeric label", QSize(160, 28),
            [](QWidget* Parent) { return new TNumLabWidget(Parent); }, this));
        FWidgets.append(new TWidgetEntry(
            "qtz::TColSelWidget", "qtz/widgets/ColSelWidget.h", "Colour selector", QSize(145, 22),
            [](QWidget* Parent) { return new TColSelWidget(Parent); }, this));
    }
    QList<QDesignerCustomWidgetInterface*> customWidgets() const override { return FWidgets; }

private:
    QList<QDesignerCustomWidgetInterface*> FWidgets;
};

}  // namespace

}  // namespace qtz

#include "DesignerPlugin.moc"
