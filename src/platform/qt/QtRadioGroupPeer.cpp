/*
 * Shows a radio group as a group box with one button per item, the model holding the choice. A
 * click passes the button's index to SetItemIndex through Dispatch, and Sync then brings the
 * buttons in line with ItemIndex. FButtons runs parallel to the items, so a button's position is
 * its item's index. Tab policy, focus and arrangement are derived from that list and must follow
 * any rebuild of it.
 */
#include "QtRadioGroupPeer.h"

#include <QFocusEvent>
#include <QFontMetrics>
#include <QGroupBox>
#include <QKeyEvent>
#include <QRadioButton>
#include <QSignalBlocker>
#include <algorithm>

#include "QtPeerParts.h"

namespace qtz {

TQtRadioGroupPeer::TQtRadioGroupPeer(TQtPeerHost* Host, TRadioGroup* Control, QWidget* Parent)
    : TQtPeer(Host, Control, new QGroupBox(Parent)), FGroup(Control) {
    // Mouse events that a button or the box leaves unaccepted stop at the box instead of going on
    // to the parent widget.
    Widget()->setAttribute(Qt::WA_NoMousePropagation);
}

std::vector<QWidget*> TQtRadioGroupPeer::FocusWidgets() const {
    return std::vector<QWidget*>(FButtons.begin(), FButtons.end());
}

void TQtRadioGroupPeer::SyncFocus() {
    if (!Widget()) return;
    Widget()->setFocusPolicy(Qt::NoFocus);
    // StrongFocus includes Tab and ClickFocus does not, so Tab stops once in the group, or nowhere
    // when TabStop is off.
    for (QRadioButton* Button : FButtons)
        Button->setFocusPolicy(Button == EntryButton() && FGroup->TabStop() ? Qt::StrongFocus
                                                                            : Qt::ClickFocus);
}

void TQtRadioGroupPeer::FocusSet() {
    if (QRadioButton* Entry = EntryButton(); Entry && !Entry->hasFocus())
        Entry->setFocus(Qt::OtherFocusReason);
}

bool TQtRadioGroupPeer::eventFilter(QObject* Watched, QEvent* Event) {
    if (std::find(FButtons.begin(), FButtons.end(), Watched) == FButtons.end())
        return TQtPeer::eventFilter(Watched, Event);
    // A key the model took returns true and never reaches the button; focus events are reported
    // but still go on to it.
    switch (Event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
            return DispatchKey(static_cast<QKeyEvent*>(Event));
        case QEvent::FocusIn:
            DispatchFocusIn();
            return false;
        case QEvent::FocusOut:
            DispatchFocusOut(static_cast<QFocusEvent*>(Event)->reason());
            return false;
        default:
            return false;
    }
}

void TQtRadioGroupPeer::Sync() {
    auto* Box = static_cast<QGroupBox*>(Widget());
    Box->setTitle(QString::fromStdString(FGroup->Caption()));
    // A rebuild deletes the buttons, and the focus with them, so it is done only when the items
    // differ from those shown.
    if (!ShowsItems(FGroup->Items(), static_cast<int>(FButtons.size()),
                    [this](int I) { return FButtons[I]->text(); }))
        Rebuild();
    // An ItemIndex of -1 unchecks all buttons, which Qt allows only because auto-exclusivity is
    // off.
    for (int I = 0; I < static_cast<int>(FButtons.size()); ++I) {
        const QSignalBlocker Blocker(FButtons[I]);
        FButtons[I]->setChecked(I == FGroup->ItemIndex());
    }
    SyncFocus();
    Arrange();
    // The focus within the group follows the checked button, as the arrow keys move both.
    QRadioButton* Entry = EntryButton();
    // Focus moves only if a button of this group has it already, so mirroring takes none from
    // other controls.
    if (Entry && !Entry->hasFocus() &&
        std::any_of(FButtons.begin(), FButtons.end(),
                    [](const QRadioButton* Button) { return Button->hasFocus(); }))
        Entry->setFocus(Qt::OtherFocusReason);
}

QRadioButton* TQtRadioGroupPeer::EntryButton() const {
    if (FButtons.empty()) return nullptr;
    const int Index = FGroup->ItemIndex();
    return Index >= 0 && Index < static_cast<int>(FButtons.size()) ? FButtons[Index]
                                                                   : FButtons.front();
}

void TQtRadioGroupPeer::Rebuild() {
    for (QRadioButton* Button : FButtons) delete Button;
    FButtons.clear();
    for (int I = 0; I < FGroup->Items()->Count(); ++I) {
        auto* Button =
            new QRadioButton(QString::fromStdString(FGroup->Items()->Strings(I)), Widget());
        // The model keeps one item checked; the buttons only report clicks.
        Button->setAutoExclusive(false);
        Button->setMouseTracking(true);
        Button->installEventFilter(this);
        QObject::connect(Button, &QRadioButton::clicked, this,
                         [this, I] { Dispatch([&] { FGroup->SetItemIndex(I); }); });
        Button->show();
        FButtons.push_back(Button);
    }
}

void TQtRadioGroupPeer::Arrange() {
    const int Count = static_cast<int>(FButtons.size());
    if (Count == 0) return;
    const int Columns = FGroup->Columns();
    // Rounded up: 5 items in 2 columns give 3 rows, so items 0 to 2 fill the first column and 3
    // and 4 the second.
    const int PerColumn = (Count + Columns - 1) / Columns;
    const int ButtonWidth = (FGroup->Width() - 10) / Columns;
    const int TextHeight = QFontMetrics(Widget()->font()).height();
    const int Space = std::max(FGroup->Height() - TextHeight - 5, 0);
    const int ButtonHeight = Space / PerColumn;
    // Half the pixels left over by the division go above the first row: Height 107 and TextHeight
    // 16 leave 86, so 3 rows get 28 each and the margin is 17 + 1 = 18.
    const int TopMargin = TextHeight + 1 + (Space % PerColumn) / 2;
    for (int I = 0; I < Count; ++I)
        FButtons[I]->setGeometry((I / PerColumn) * ButtonWidth + 8,
                                 (I % PerColumn) * ButtonHeight + TopMargin, ButtonWidth,
                                 ButtonHeight);
}

}  // namespace qtz
