/*
 * Drives a Qt button from a model button and back. A click reaches the model's Click through
 * Dispatch, and Sync copies the caption, the glyph and, for a tool button, the flat look to the
 * widget.
 */
#include "QtButtonPeer.h"

#include <QIcon>
#include <QPushButton>
#include <QToolButton>
#include <type_traits>

#include "qtz/platform/qt/QtConvert.h"

namespace qtz {

template <class TModel, class TButton>
TQtButtonPeer<TModel, TButton>::TQtButtonPeer(TQtPeerHost* Host, TModel* Control, QWidget* Parent)
    : TQtPeer(Host, Control, new TButton(Parent)), FButton(Control) {
    auto* Button = static_cast<TButton*>(Widget());
    // A mouse event the button ignores would otherwise go on to its parent widget, whose own peer
    // could report it a second time.
    Button->setAttribute(Qt::WA_NoMousePropagation);
    QObject::connect(Button, &QAbstractButton::clicked, this,
                     [this] { Dispatch([&] { FButton->Click(); }); });
}

template <class TModel, class TButton>
void TQtButtonPeer<TModel, TButton>::Sync() {
    auto* Button = static_cast<TButton*>(Widget());
    Button->setText(QString::fromStdString(FButton->Caption()));
    const TBitmap* Glyph = FButton->Glyph();
    if (Glyph->Width() > 0 && Glyph->Height() > 0) {
        Button->setIcon(QIcon(GlyphPixmap(*Glyph, FButton->GlyphTransparentColor())));
        Button->setIconSize(QSize(Glyph->Width(), Glyph->Height()));
    } else {
        // Clears the icon of an earlier glyph once the model's glyph is empty.
        Button->setIcon(QIcon());
    }
    // Discarded at compile time for QPushButton, which lacks these two setters.
    if constexpr (std::is_same_v<TButton, QToolButton>) {
        Button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        Button->setAutoRaise(FButton->Flat());
    }
}

// The member definitions are visible only here, so each pairing declared extern in the header
// needs its instantiation below.
template class TQtButtonPeer<TBitBtn, QPushButton>;
template class TQtButtonPeer<TSpeedButton, QToolButton>;

}  // namespace qtz
