/*
 * Shows a TNumLab inside a Qt widget. The label cannot be the widget's control itself, so a
 * TLabelRoot stands between them: it is the control the base class holds, and the label fills it
 * as its child. Properties are read from the label and written to it, with a call of
 * FSignals->Notify after the write. The label's four colours and the root's own colour come from
 * the palette, at construction and at each palette change, but a colour set through its property
 * is noted in FExplicitColors and then left alone.
 */
#include "qtz/widgets/NumLabWidget.h"

#include <QEvent>
#include <QPalette>
#include <memory>

#include "Accessibility.h"
#include "PropertySignals.h"
#include "qtz/platform/qt/QtConvert.h"

namespace qtz {

namespace {

// The windowed control the label draws on, which it fills.
class TLabelRoot : public TCustomControl {
public:
    TLabelRoot() : TCustomControl(nullptr) {
        // The root is both owner and parent of the label. Label() later relies on it being the
        // root's first child.
        auto* Label = new TNumLab(this);
        // Takes over the label's default size before alClient makes the label follow the size of
        // the root.
        SetBounds(0, 0, Label->Width(), Label->Height());
        Label->SetParent(this);
        Label->SetAlign(alClient);
    }

protected:
    // Fills the area behind the label with the root's colour, which FollowPalette sets to the
    // palette's Window colour.
    void Paint() override {
        Canvas()->Brush()->SetColor(Color());
        Canvas()->FillRect(ClientRect());
    }
};

}  // namespace

TNumLabWidget::TNumLabWidget(QWidget* Parent)
    : TQtControlWidget(std::make_unique<TLabelRoot>(), Parent),
      FSignals(std::make_unique<TPropertySignals>()) {
    // The label only shows a value: neither Tab nor a click stops at it.
    setFocusPolicy(Qt::NoFocus);
    InstallAccessibility();
    FollowPalette();
    FSignals->Start(this);
}

// Defined here and not in the header because deleting FSignals needs the complete
// TPropertySignals, which PropertySignals.h supplies.
TNumLabWidget::~TNumLabWidget() = default;

TNumLab* TNumLabWidget::Label() const {
    // Index 0 is the label because TLabelRoot's constructor adds it and nothing here adds another
    // child. A control placed before it would make this cast wrong.
    return static_cast<TNumLab*>(Control()->Controls(0));
}

void TNumLabWidget::FollowPalette() {
    const QPalette& P = palette();
    // Set is a pointer to one of the label's colour setters. Name must match the string that the
    // property's setter puts into FExplicitColors, or the palette would overwrite a colour the
    // application chose.
    const auto Follow = [&](const char* Name, QPalette::ColorRole Role, auto Set) {
        if (!FExplicitColors.contains(Name)) (Label()->*Set)(FromQColor(P.color(Role)));
    };
    // The root's own colour has no property here, so it follows the palette without a check.
    Control()->SetColor(FromQColor(P.color(QPalette::Window)));
    Follow("colorLabBakG", QPalette::Button, &TNumLab::SetColorLabBakG);
    Follow("colorLabText", QPalette::ButtonText, &TNumLab::SetColorLabText);
    Follow("colorOutBakG", QPalette::Window, &TNumLab::SetColorOutBakG);
    Follow("colorOutText", QPalette::WindowText, &TNumLab::SetColorOutText);
    FSignals->Notify(this);
}

void TNumLabWidget::ControlChanged() {
    FSignals->Notify(this);
}

bool TNumLabWidget::event(QEvent* Event) {
    const bool Handled = TQtControlWidget::event(Event);
    // palette() already holds the new colours when PaletteChange arrives.
    if (Event->type() == QEvent::PaletteChange) FollowPalette();
    return Handled;
}

int TNumLabWidget::leftSpace() const {
    return Label()->LeftSpace();
}

void TNumLabWidget::setLeftSpace(int Value) {
    Label()->SetLeftSpace(Value);
    // The label is changed first and Notify called after it, so a slot that reads the property
    // back gets the new value. It stays the last statement, as a slot may delete the widget.
    FSignals->Notify(this);
}

int TNumLabWidget::labelWidth() const {
    return Label()->LabelWidth();
}

void TNumLabWidget::setLabelWidth(int Value) {
    Label()->SetLabelWidth(Value);
    FSignals->Notify(this);
}

QString TNumLabWidget::leftText() const {
    return QString::fromStdString(Label()->LeftText());
}

void TNumLabWidget::setLeftText(const QString& Value) {
    // toStdString and fromStdString both use UTF-8, so text outside ASCII survives the round trip.
    Label()->SetLeftText(Value.toStdString());
    FSignals->Notify(this);
}

QString TNumLabWidget::rightText() const {
    return QString::fromStdString(Label()->RightText());
}

void TNumLabWidget::setRightText(const QString& Value) {
    Label()->SetRightText(Value.toStdString());
    FSignals->Notify(this);
}

TNumLabWidget::TextAlignment TNumLabWidget::leftTextAlignment() const {
    // The cast carries the number over unchanged, so TextAlignment and TAlignment must give the
    // same numbers to the same choices. The other enum properties here depend on this in the same
    // way.
    return static_cast<TextAlignment>(Label()->LeftTextAlignment());
}

void TNumLabWidget::setLeftTextAlignment(TextAlignment Value) {
    Label()->SetLeftTextAlignment(static_cast<TAlignment>(Value));
    FSignals->Notify(this);
}

TNumLabWidget::TextAlignment TNumLabWidget::rightTextAlignment() const {
    return static_cast<TextAlignment>(Label()->RightTextAlignment());
}

void TNumLabWidget::setRightTextAlignment(TextAlignment Value) {
    Label()->SetRightTextAlignment(static_cast<TAlignment>(Value));
    FSignals->Notify(this);
}

TNumLabWidget::TextAlignment TNumLabWidget::alignment() const {
    return static_cast<TextAlignment>(Label()->Alignment());
}

void TNumLabWidget::setAlignment(TextAlignment Value) {
    Label()->SetAlignment(static_cast<TAlignment>(Value));
    FSignals->Notify(this);
}

double TNumLabWidget::value() const {
    return Label()->Value();
}

void TNumLabWidget::setValue(double Value) {
    Label()->SetValue(Value);
    FSignals->Notify(this);
}

TNumLabWidget::Display TNumLabWidget::displayType() const {
    return static_cast<Display>(Label()->DisplayType());
}

void TNumLabWidget::setDisplayType(Display Value) {
    Label()->SetDisplayType(static_cast<TDisplay>(Value));
    FSignals->Notify(this);
}

int TNumLabWidget::precision() const {
    return Label()->Precision();
}

void TNumLabWidget::setPrecision(int Value) {
    Label()->SetPrecision(Value);
    FSignals->Notify(this);
}

bool TNumLabWidget::comma() const {
    return Label()->Comma();
}

void TNumLabWidget::setComma(bool Value) {
    Label()->SetComma(Value);
    FSignals->Notify(this);
}

bool TNumLabWidget::forcePlusSign() const {
    return Label()->ForcePlusSign();
}

void TNumLabWidget::setForcePlusSign(bool Value) {
    Label()->SetForcePlusSign(Value);
    FSignals->Notify(this);
}

QString TNumLabWidget::dtFormat() const {
    return QString::fromStdString(Label()->DTFormat());
}

void TNumLabWidget::setDTFormat(const QString& Value) {
    Label()->SetDTFormat(Value.toStdString());
    FSignals->Notify(this);
}

QString TNumLabWidget::stateText() const {
    return QString::fromStdString(Label()->StateText());
}

void TNumLabWidget::setStateText(const QString& Value) {
    Label()->SetStateText(Value.toStdString());
    FSignals->Notify(this);
}

QString TNumLabWidget::overflowIndicator() const {
    return QString::fromStdString(Label()->OverflowIndicator());
}

void TNumLabWidget::setOverflowIndicator(const QString& Value) {
    Label()->SetOverflowIndicator(Value.toStdString());
    FSignals->Notify(this);
}

bool TNumLabWidget::empty() const {
    return Label()->Empty();
}

// While this is set, screen readers get an empty text as the label's value.
void TNumLabWidget::setEmpty(bool Value) {
    Label()->SetEmpty(Value);
    FSignals->Notify(this);
}

TWidgetEnums::Frame TNumLabWidget::frameStyle() const {
    return static_cast<TWidgetEnums::Frame>(Label()->FrameStyle());
}

void TNumLabWidget::setFrameStyle(TWidgetEnums::Frame Value) {
    Label()->SetFrameStyle(static_cast<TFrameStyle>(Value));
    FSignals->Notify(this);
}

TWidgetEnums::BevelColors TNumLabWidget::colorScheme() const {
    return static_cast<TWidgetEnums::BevelColors>(Label()->ColorScheme());
}

void TNumLabWidget::setColorScheme(TWidgetEnums::BevelColors Value) {
    Label()->SetColorScheme(static_cast<TColorScheme>(Value));
    FSignals->Notify(this);
}

QColor TNumLabWidget::colorLabBakG() const {
    return ToQColor(Label()->ColorLabBakG());
}

void TNumLabWidget::setColorLabBakG(const QColor& Value) {
    // From here on FollowPalette leaves this colour alone, even if Value equals the palette's
    // colour. No setter here takes a name out again.
    FExplicitColors.insert("colorLabBakG");
    Label()->SetColorLabBakG(FromQColor(Value));
    FSignals->Notify(this);
}

QColor TNumLabWidget::colorLabText() const {
    return ToQColor(Label()->ColorLabText());
}

void TNumLabWidget::setColorLabText(const QColor& Value) {
    FExplicitColors.insert("colorLabText");
    Label()->SetColorLabText(FromQColor(Value));
    FSignals->Notify(this);
}

QColor TNumLabWidget::colorOutBakG() const {
    return ToQColor(Label()->ColorOutBakG());
}

void TNumLabWidget::setColorOutBakG(const QColor& Value) {
    FExplicitColors.insert("colorOutBakG");
    Label()->SetColorOutBakG(FromQColor(Value));
    FSignals->Notify(this);
}

QColor TNumLabWidget::colorOutText() const {
    return ToQColor(Label()->ColorOutText());
}

void TNumLabWidget::setColorOutText(const QColor& Value) {
    // The string is the key that FollowPalette looks up; another spelling would let the next
    // palette change undo the colour.
    FExplicitColors.insert("colorOutText");
    Label()->SetColorOutText(FromQColor(Value));
    FSignals->Notify(this);
}

bool TNumLabWidget::transparent() const {
    return Label()->Transparent();
}

void TNumLabWidget::setTransparent(bool Value) {
    Label()->SetTransparent(Value);
    FSignals->Notify(this);
}

}  // namespace qtz
