// The style of a combo box peer's widget.
#pragma once

#include <QProxyStyle>

namespace qtz {

// The application's style, with the open list dropping below the box as a plain list: so it
// shows the rows asked for and scrolls, rather than every entry at once.
class TListPopupStyle : public QProxyStyle {
public:
    TListPopupStyle();
    int styleHint(StyleHint Hint, const QStyleOption* Option, const QWidget* Widget,
                  QStyleHintReturn* Return) const override;
};

}  // namespace qtz
