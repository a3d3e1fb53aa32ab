/*
 * Ties a check box of the model to Qt's: a click runs the model's Toggle, and Sync writes the
 * model's state over whatever the widget shows.
 */
#include "QtCheckBoxPeer.h"

#include <QCheckBox>
#include <QSignalBlocker>

namespace qtz {

TQtCheckBoxPeer::TQtCheckBoxPeer(TQtPeerHost* Host, TCheckBox* Control, QWidget* Parent)
    : TQtPeer(Host, Control, new QCheckBox(Parent)), FBox(Control) {
    auto* Box = static_cast<QCheckBox*>(Widget());
    Box->setAttribute(Qt::WA_NoMousePropagation);
    // The model decides the next state; the widget only reports the click.
    QObject::connect(Box, &QCheckBox::clicked, this, [this] { Dispatch([&] { FBox->Toggle(); }); });
}

void TQtCheckBoxPeer::Sync() {
    auto* Box = static_cast<QCheckBox*>(Widget());
    // Keeps the state change signals of setCheckState from announcing the model's own change as
    // news.
    const QSignalBlocker Blocker(Box);
    Box->setText(QString::fromStdString(FBox->Caption()));
    Box->setTristate(FBox->AllowGrayed());
    // Right-to-left layout puts the box to the right of its text.
    Box->setLayoutDirection(FBox->Alignment() == taLeftJustify ? Qt::RightToLeft : Qt::LeftToRight);
    // Indexed by the model's state, so the order must follow its numbering: state 2 gives
    // PartiallyChecked.
    static constexpr Qt::CheckState States[] = {Qt::Unchecked, Qt::Checked, Qt::PartiallyChecked};
    Box->setCheckState(States[FBox->State()]);
}

}  // namespace qtz
