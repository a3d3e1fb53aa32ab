/*
 * Wraps the application's style, changing a single hint.
 */
#include "QtListPopupStyle.h"

#include <QApplication>

namespace qtz {

// Built by name, the proxy gets its own base style instead of taking ownership of the
// application's.
TListPopupStyle::TListPopupStyle() : QProxyStyle(QApplication::style()->name()) {}

int TListPopupStyle::styleHint(StyleHint Hint, const QStyleOption* Option, const QWidget* Widget,
                               QStyleHintReturn* Return) const {
    if (Hint == SH_ComboBox_Popup) return 0;
    return QProxyStyle::styleHint(Hint, Option, Widget, Return);
}

}  // namespace qtz
