/*
 * Gives screen readers a text interface for the plot, the number label and the colour selector.
 * The interfaces hold no copy of a widget's state: they read the widget when a text is asked for,
 * so the answer is current at that moment. A name the application gave wins over the built-in one,
 * and text kinds without an answer of their own fall through to QAccessibleWidget.
 * InstallAccessibility registers the factory NewAccessible with Qt, which calls it with a class
 * name and an object; the class name decides which interface is made.
 */
#include "Accessibility.h"

#include <QAccessibleWidget>
#include <QCursor>

#include "qtz/controls/QTZ_NumFormat.h"
#include "qtz/widgets/ColSelWidget.h"
#include "qtz/widgets/NumLabWidget.h"
#include "qtz/widgets/Plot3DWidget.h"

namespace qtz {

namespace {

// The application's name for the widget where it gave one, Own otherwise.
QString NameOr(const QWidget* Widget, const QString& Own) {
    const QString Given = Widget->accessibleName();
    return Given.isEmpty() ? Own : Given;
}

// The plot as a chart: the grid as its value, the view and the cell under the pointer as its
// description.
class TPlotAccessible : public QAccessibleWidget {
public:
    explicit TPlotAccessible(TPlot3DWidget* Widget)
        : QAccessibleWidget(Widget, QAccessible::Chart) {}

    QString text(QAccessible::Text Kind) const override {
        const auto* W = static_cast<const TPlot3DWidget*>(widget());
        const TPlot3D* P = W->Plot();
        switch (Kind) {
            case QAccessible::Name:
                return NameOr(W, TPlot3DWidget::tr("3D surface plot"));
            case QAccessible::Value:
                // Columns come first: 40 columns and 30 rows read as "40 x 30 grid".
                return TPlot3DWidget::tr("%1 x %2 grid")
                    .arg(P->DataGrid()->NrOfColumns())
                    .arg(P->DataGrid()->NrOfRows());
            case QAccessible::Description: {
                // A description from the application replaces the whole generated text, the cell
                // under the pointer included.
                if (!W->accessibleDescription().isEmpty()) return W->accessibleDescription();
                QString View = TPlot3DWidget::tr(
                                   "Turned %1 degrees about X and %2 about Z, "
                                   "magnified %3")
                                   .arg(P->ViewAngleX(), 0, 'f', 1)
                                   .arg(P->ViewAngleZ(), 0, 'f', 1)
                                   .arg(P->Magnification(), 0, 'f', 2);
                int CellX = 0, CellY = 0;
                const QPoint Pointer = W->mapFromGlobal(QCursor::pos());
                // underMouse is asked first, so a pointer outside the widget adds no cell. CellAt
                // takes the pointer in widget coordinates and fills CellX and CellY.
                if (W->underMouse() && P->CellAt(Pointer.x(), Pointer.y(), CellX, CellY))
                    View +=
                        TPlot3DWidget::tr("; cell %1, %2 under the pointer").arg(CellX).arg(CellY);
                return View;
            }
            default:
                return QAccessibleWidget::text(Kind);
        }
    }
};

// The label as static text named by its caption, the number it shows as its value and its
// unit as the description.
class TLabelAccessible : public QAccessibleWidget {
public:
    explicit TLabelAccessible(TNumLabWidget* Widget)
        : QAccessibleWidget(Widget, QAccessible::StaticText) {}

    QString text(QAccessible::Text Kind) const override {
        const auto* W = static_cast<const TNumLabWidget*>(widget());
        const TNumLab* L = W->Label();
        switch (Kind) {
            case QAccessible::Name:
                return NameOr(W, QString::fromStdString(L->LeftText()).trimmed());
            case QAccessible::Value:
                // An empty label has no value to read out, whatever number it may still hold.
                if (L->Empty()) return QString();
                // Uses the label's own settings, so its precision, forced plus sign and overflow
                // text apply to the spoken value too.
                return QString::fromStdString(FormatValue(
                    L->DisplayType(), L->Value(), L->Precision(), L->Comma(), L->ForcePlusSign(),
                    L->DTFormat(), L->StateText(), L->OverflowIndicator()));
            case QAccessible::Description:
                if (!W->accessibleDescription().isEmpty()) return W->accessibleDescription();
                return QString::fromStdString(L->RightText()).trimmed();
            default:
                return QAccessibleWidget::text(Kind);
        }
    }
};

// The selector as a combo box whose value is the selected colour's name.
class TSelectorAccessible : public QAccessibleWidget {
public:
    explicit TSelectorAccessible(TColSelWidget* Widget)
        : QAccessibleWidget(Widget, QAccessible::ComboBox) {}

    QString text(QAccessible::Text Kind) const override {
        const auto* W = static_cast<const TColSelWidget*>(widget());
        switch (Kind) {
            case QAccessible::Name:
                return NameOr(W, TColSelWidget::tr("Colour"));
            case QAccessible::Value: {
                const TColSel* S = W->Selector();
                return QString::fromStdString(S->ColorNames(S->SelIndex()));
            }
            default:
                return QAccessibleWidget::text(Kind);
        }
    }
};

// Compares the full class name from the meta-object, so the name of a derived class does not
// match. Qt asks again with the name of the next base class until a factory answers, which is how
// a subclass still gets an interface from here.
template <class TWidget>
bool Is(const QString& ClassName) {
    return ClassName == QLatin1String(TWidget::staticMetaObject.className());
}

// Qt takes over the interface returned. The static casts hold because the class name Qt passes
// comes from Object's own inheritance chain.
QAccessibleInterface* NewAccessible(const QString& ClassName, QObject* Object) {
    if (Is<TPlot3DWidget>(ClassName))
        return new TPlotAccessible(static_cast<TPlot3DWidget*>(Object));
    if (Is<TNumLabWidget>(ClassName))
        return new TLabelAccessible(static_cast<TNumLabWidget*>(Object));
    if (Is<TColSelWidget>(ClassName))
        return new TSelectorAccessible(static_cast<TColSelWidget*>(Object));
    // Null leaves the class to Qt's other factories and its own interfaces.
    return nullptr;
}

}  // namespace

void InstallAccessibility() {
    // The initialiser of a function-local static runs once, even with several threads calling, so
    // the widgets' constructors can all call this without adding the factory again.
    [[maybe_unused]] static const bool Installed = [] {
        QAccessible::installFactory(&NewAccessible);
        return true;
    }();
}

}  // namespace qtz
