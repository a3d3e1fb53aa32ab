/*
 * Wraps a TColSel drop-down in a Qt widget whose properties read and write the selector directly.
 * A setter changes the selector and then calls FSignals->Notify, and the selector's own events do
 * the same before their Qt signal is emitted. The background follows the palette until
 * setBackgroundColor fixes it. The handlers on the selector capture this widget, so they are set
 * in the constructor and cleared in the destructor.
 */
#include "qtz/widgets/ColSelWidget.h"

#include <QEvent>
#include <QPalette>

#include "Accessibility.h"
#include "PropertySignals.h"
#include "qtz/platform/qt/QtConvert.h"

namespace qtz {

namespace {

std::unique_ptr<TWinControl> NewSelector() {
    auto Selector = std::make_unique<TColSel>(nullptr);
    Selector->SetBounds(0, 0, 145, 22);
    // A selector made in code offers nothing until its list is filled.
    Selector->FillList();
    return Selector;
}

// Whether the selector's black names read on Background.
bool ReadableUnderBlack(const QColor& Background) {
    // qGray weights the channels into one value in 0..255, and 128 is the middle: a base of (30,
    // 30, 30) gives 30 and fails, white gives 255 and passes.
    return qGray(Background.rgb()) >= 128;
}

}  // namespace

TColSelWidget::TColSelWidget(QWidget* Parent)
    : TQtControlWidget(NewSelector(), Parent), FSignals(std::make_unique<TPropertySignals>()) {
    InstallAccessibility();
    TColSel* S = Selector();
    // A slot may delete the widget, and the selector with it, at each signal.
    S->OnClick = [this](TObject*) {
        // Notify returns false once a slot has deleted the widget, and then nothing of it may be
        // touched.
        if (FSignals->Notify(this)) Q_EMIT clicked();
    };
    S->OnChange = [this](TObject*) {
        if (FSignals->Notify(this)) Q_EMIT colorPicked(selColor());
    };
    S->OnDropDown = [this](TObject*) {
        if (FSignals->Notify(this)) Q_EMIT droppedDown();
    };
    FollowPalette();
    FSignals->Start(this);
}

TColSelWidget::~TColSelWidget() {
    TColSel* S = Selector();
    // FSignals is destroyed before the base class that holds the selector, so a late event must
    // find no handler that uses it.
    S->OnClick = nullptr;
    S->OnChange = nullptr;
    S->OnDropDown = nullptr;
}

TColSel* TColSelWidget::Selector() const {
    return static_cast<TColSel*>(Control());
}

void TColSelWidget::FollowPalette() {
    // A colour given through setBackgroundColor outlasts palette changes.
    if (FBackgroundSet) return;
    const QColor Base = palette().color(QPalette::Base);
    // The names are drawn in black, so the base colour of a dark theme is replaced by clWindow.
    Selector()->SetColor(ReadableUnderBlack(Base) ? FromQColor(Base) : clWindow);
    FSignals->Notify(this);
}

bool TColSelWidget::event(QEvent* Event) {
    const bool Handled = TQtControlWidget::event(Event);
    if (Event->type() == QEvent::PaletteChange) FollowPalette();
    if (Event->type() == QEvent::EnabledChange) Selector()->SetEnabled(isEnabled());
    return Handled;
}

void TColSelWidget::ControlChanged() {
    FSignals->Notify(this);
}

QColor TColSelWidget::selColor() const {
    return ToQColor(Selector()->SelColor());
}

void TColSelWidget::setSelColor(const QColor& Value) {
    Selector()->SetSelColor(FromQColor(Value));
    FSignals->Notify(this);
}

int TColSelWidget::numColors() const {
    return Selector()->NumColors();
}

void TColSelWidget::setNumColors(int Value) {
    Selector()->SetNumColors(Value);
    FSignals->Notify(this);
}

int TColSelWidget::colorBarWidth() const {
    return Selector()->ColorBarWidth();
}

void TColSelWidget::setColorBarWidth(int Value) {
    Selector()->SetColorBarWidth(Value);
    FSignals->Notify(this);
}

int TColSelWidget::dropDownCount() const {
    return Selector()->DropDownCount();
}

void TColSelWidget::setDropDownCount(int Value) {
    Selector()->SetDropDownCount(Value);
    FSignals->Notify(this);
}

QColor TColSelWidget::backgroundColor() const {
    return ToQColor(Selector()->Color());
}

void TColSelWidget::setBackgroundColor(const QColor& Value) {
    FBackgroundSet = true;
    Selector()->SetColor(FromQColor(Value));
    FSignals->Notify(this);
}

}  // namespace qtz
