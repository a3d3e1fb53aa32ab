// The scroll bar widget of a scroll bar's peer.
#pragma once

#include <QScrollBar>

namespace qtz {

// A scroll bar that shows the focus on its thumb, as the style shows none.
class TQtScrollBarWidget : public QScrollBar {
public:
    using QScrollBar::QScrollBar;

protected:
    void paintEvent(QPaintEvent* Event) override;
};

}  // namespace qtz
