#include "QtPeers.h"

#include <cxxabi.h>
#include <QAbstractItemDelegate>
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QProxyStyle>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyleOptionComboBox>
#include <QStyleOptionSlider>
#include <QStylePainter>
#include <QTimer>
#include <QToolButton>
#include <QWheelEvent>
#include <algorithm>
#include <cstdio>
#include <map>
#include <type_traits>
#include <typeindex>

#include "qtz/platform/Buttons.h"
#include "qtz/platform/ExtCtrls.h"
#include "qtz/platform/Forms.h"
#include "qtz/platform/Menus.h"
#include "qtz/platform/StdCtrls.h"
#include "qtz/platform/qt/QtControlWidget.h"
#include "qtz/platform/qt/QtConvert.h"

namespace qtz {

void ReportException(const char* What) {
    std::fprintf(stderr, "Unhandled exception: %s\n", What);
}

// --- TQtPeer ----------------------------------------------------------------------------

TQtPeer::TQtPeer(TQtPeerHost* Host, TControl* Control, QWidget* Widget)
    : FHost(Host), FControl(Control), FWidget(Widget) {
    Widget->setMouseTracking(true);
    Widget->installEventFilter(this);
}

TQtPeer::~TQtPeer() {
    delete FWidget.data();
}

QWidget* TQtPeer::TakeWidget() {
    QWidget* W = FWidget;
    if (W) W->removeEventFilter(this);
    FWidget = nullptr;
    return W;
}

void TQtPeer::Dispatch(const std::function<void()>& Action, bool Resync) {
    // The reaction may destroy the control, and this peer with it.
    const QPointer<TQtPeer> Alive(this);
    TQtPeerHost* Host = FHost;
    Host->ReactionStarted();
    {
        // Forms the reaction releases go when it ends, while their windows can still be retired.
        const TApplication::TEvent Event(*ApplicationOf(FControl));
        RunReported(Action);
    }
    Host->ReactionEnded();
    if (Resync && Alive) StateChanged(AllPeerChanges);
}

void TQtPeer::StateChanged(TPeerChanges What) {
    if (!FWidget || FSyncing) return;
    FSyncing = true;
    SyncCommon(What);
    // The cursor and the enabled state are common state alone; the rest may change what the
    // kind shows.
    if (!(What - TPeerChanges{pcCursor, pcEnabled}).IsEmpty()) Sync();
    FSyncing = false;
}

void TQtPeer::SurfaceChanged(const TRect&) {
    if (FWidget) FWidget->update();
}

void TQtPeer::InvalidateRequested() {
    if (FWidget) FWidget->update();
}

void TQtPeer::FocusSet() {
    const std::vector<QWidget*> Widgets = FocusWidgets();
    if (!Widgets.empty() && Widgets.front() && !Widgets.front()->hasFocus())
        Widgets.front()->setFocus(Qt::OtherFocusReason);
}

void TQtPeer::ControlDestroyed() {
    // Deletes this peer.
    FHost->PeerDestroyed(FControl);
}

void TQtPeer::SyncCommon(TPeerChanges What) {
    QWidget* W = FWidget;
    // A control without a parent is a form's window or a widget that Qt places.
    if (FControl->Parent() && !(What * TPeerChanges{pcBounds, pcVisible, pcParent}).IsEmpty()) {
        W->setGeometry(FControl->Left(), FControl->Top(), FControl->Width(), FControl->Height());
        W->setVisible(FControl->Visible());
    }
    if (What.Contains(pcEnabled)) W->setEnabled(FControl->Enabled());
    if (What.Contains(pcCursor)) {
        if (FControl->Cursor() == crDefault)
            W->unsetCursor();
        else
            W->setCursor(ToQCursor(FControl->Cursor()));
    }
    if (What.Contains(pcFont) || What.Contains(pcParent)) W->setFont(ToQFont(*FControl->Font()));
    SyncFocus();
}

void TQtPeer::SyncFocus() {
    if (!FWidget) return;
    auto* Win = dynamic_cast<TWinControl*>(FControl);
    if (!Win)
        FWidget->setFocusPolicy(Qt::NoFocus);
    else if (Win->TabStop())
        FWidget->setFocusPolicy(Qt::StrongFocus);
    else
        FWidget->setFocusPolicy(PresentsSurface() ? Qt::NoFocus : Qt::ClickFocus);
}

bool TQtPeer::eventFilter(QObject* Watched, QEvent* Event) {
    if (Watched != FWidget) return false;
    // Keys reach every control first. Native controls keep the wheel, but take it only while
    // they have the focus: a turn over another one passes on to the parent rather than change
    // a setting unasked. Every control learns of the focus.
    switch (Event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
            return DispatchKey(static_cast<QKeyEvent*>(Event));
        case QEvent::Wheel:
            if (PresentsSurface()) return DispatchWheel(static_cast<QWheelEvent*>(Event));
            if (FWidget->hasFocus()) return false;
            Event->ignore();
            return true;
        case QEvent::FocusIn:
            DispatchFocusIn();
            return false;
        case QEvent::FocusOut:
            DispatchFocusOut(static_cast<QFocusEvent*>(Event)->reason());
            return false;
        default:
            break;
    }
    switch (Event->type()) {
        case QEvent::MouseMove:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseButtonRelease:
            break;
        default:
            return false;
    }
    const bool Surface = PresentsSurface();
    DispatchMouse(static_cast<QMouseEvent*>(Event));
    // A native control handles the event as well (its widget outlives the reaction, which may
    // destroy the control); a surface has no other use for it.
    return Surface;
}

namespace {

TMouseButton ButtonOf(Qt::MouseButton Button) {
    if (Button == Qt::RightButton) return mbRight;
    if (Button == Qt::MiddleButton) return mbMiddle;
    return mbLeft;
}

int16_t ClampToMessage(int Value) {
    return static_cast<int16_t>(std::clamp(Value, -32768, 32767));
}

}  // namespace

void TQtPeer::DispatchMouse(QMouseEvent* Event) {
    const QPoint P = Event->position().toPoint();
    const TShiftState Shift = ShiftStateOf(Event->buttons(), Event->modifiers());
    const QPointer<TQtPeer> Alive(this);
    TControl* C = FControl;
    const bool Surface = PresentsSurface();
    auto React = [&] {
        switch (Event->type()) {
            case QEvent::MouseMove:
                if (auto* Win = dynamic_cast<TWinControl*>(C)) {
                    TWMMouseMove Message{ClampToMessage(P.x()), ClampToMessage(P.y()),
                                         MouseKeysOf(Event->buttons(), Event->modifiers())};
                    Win->WMMouseMove(Message);
                } else {
                    C->MouseMove(Shift, P.x(), P.y());
                }
                break;
            case QEvent::MouseButtonPress:
                C->MouseDown(ButtonOf(Event->button()), Shift, P.x(), P.y());
                break;
            case QEvent::MouseButtonDblClick:
                C->MouseDown(ButtonOf(Event->button()), TShiftState(Shift).Include(ssDouble), P.x(),
                             P.y());
                if (Alive && Surface && C->OnDblClick) C->OnDblClick(C);
                break;
            case QEvent::MouseButtonRelease: {
                C->MouseUp(ButtonOf(Event->button()), Shift, P.x(), P.y());
                if (!Alive) return;
                const bool Inside = C->ClientRect().Contains(P.x(), P.y());
                if (Event->button() == Qt::LeftButton && Surface && Inside &&
                    C->ControlStyle().Contains(csClickEvents))
                    C->Click();
                // The context menu follows the release, after whatever the drag did.
                if (Alive && Event->button() == Qt::RightButton) {
                    const QPoint G = Event->globalPosition().toPoint();
                    ContextPopup(C, Point(G.x(), G.y()));
                }
                break;
            }
            default:
                break;
        }
    };
    Dispatch(React, false);
}

bool TQtPeer::DispatchKey(QKeyEvent* Event) {
    auto* Win = dynamic_cast<TWinControl*>(FControl);
    const uint16_t Code = VirtualKeyOf(Event->key());
    // Tab moves the focus, which Qt does.
    if (!Win || Code == VK_TAB) return false;
    const uint32_t Keys = KeyFlagsOf(QGuiApplication::mouseButtons(), Event->modifiers());
    const QString Text = Event->text();
    bool Taken = false;
    auto React = [&] {
        const TLiveness Control(*Win);
        if (Code != 0) {
            TWMKey Message{Code, Keys};
            if (Event->type() == QEvent::KeyPress)
                Win->WMKeyDown(Message);
            else
                Win->WMKeyUp(Message);
            Taken = Message.CharCode == 0;
        }
        if (Taken || Event->type() != QEvent::KeyPress) return;
        // The characters of the key, after its key-down message.
        for (const char32_t Ch : Text.toUcs4()) {
            if (!Control.Alive() || Ch < 0x20 || Ch == 0x7F) return;
            TWMChar Message{Ch, Keys};
            Win->WMChar(Message);
            Taken = Taken || Message.CharCode == 0;
        }
    };
    if (Code == 0 && Text.isEmpty()) return false;
    Dispatch(React, false);
    return Taken;
}

bool TQtPeer::DispatchWheel(QWheelEvent* Event) {
    auto* Win = dynamic_cast<TWinControl*>(FControl);
    if (!Win) return false;
    // Qt's 120 per notch is the message's.
    const QPoint P = Event->position().toPoint();
    TWMMouseWheel Message{Event->angleDelta().y(), ClampToMessage(P.x()), ClampToMessage(P.y()),
                          KeyFlagsOf(Event->buttons(), Event->modifiers())};
    Dispatch([&] { Win->WMMouseWheel(Message); }, false);
    return Message.Handled;
}

void TQtPeer::DispatchFocusIn() {
    auto* Win = dynamic_cast<TWinControl*>(FControl);
    if (!Win || Win->Focused() || !Win->CanFocus()) return;
    Dispatch([Win] { Win->SetFocus(); }, false);
}

void TQtPeer::DispatchFocusOut(Qt::FocusReason Reason) {
    // Another window or a popup (an open list, a menu) takes Qt's focus for a while; the model
    // keeps its own, as the classic desktop does.
    if (Reason == Qt::ActiveWindowFocusReason || Reason == Qt::PopupFocusReason) return;
    // Qt enters the new widget after this: a control of the model there takes the focus
    // itself, so only a focus that went elsewhere is taken from the control, on Qt's next turn.
    QTimer::singleShot(0, this, [this] {
        auto* Win = dynamic_cast<TWinControl*>(FControl);
        const std::vector<QWidget*> Own = FocusWidgets();
        QWidget* Now = QApplication::focusWidget();
        if (!Win || !Win->Focused() || Now == FWidget ||
            std::find(Own.begin(), Own.end(), Now) != Own.end())
            return;
        Dispatch([Win] { Win->KillFocus(); }, false);
    });
}

namespace {

// The dotted rectangle the platform draws just inside R to show the focus.
void DrawFocusRect(QPainter& Painter, const QRect& R) {
    Painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
    Painter.setBrush(Qt::NoBrush);
    Painter.drawRect(R.adjusted(0, 0, -1, -1));
}

// --- scroll bar -------------------------------------------------------------------------

// A scroll bar that shows the focus on its thumb, as the style shows none.
class TQtScrollBarWidget : public QScrollBar {
public:
    using QScrollBar::QScrollBar;

protected:
    void paintEvent(QPaintEvent* Event) override {
        QScrollBar::paintEvent(Event);
        if (!hasFocus()) return;
        QStyleOptionSlider Option;
        initStyleOption(&Option);
        const QRect Thumb = style()->subControlRect(QStyle::CC_ScrollBar, &Option,
                                                    QStyle::SC_ScrollBarSlider, this);
        QPainter Painter(this);
        DrawFocusRect(Painter, Thumb.adjusted(2, 2, -2, -2));
    }
};

class TQtScrollBarPeer : public TQtPeer {
public:
    TQtScrollBarPeer(TQtPeerHost* Host, TScrollBar* Control, QWidget* Parent)
        : TQtPeer(Host, Control, new TQtScrollBarWidget(Parent)), FBar(Control) {
        auto* Bar = static_cast<QScrollBar*>(Widget());
        Bar->setAttribute(Qt::WA_NoMousePropagation);
        QObject::connect(Bar, &QScrollBar::valueChanged, this, [this](int Value) {
            if (!Syncing()) Dispatch([&] { FBar->SetPosition(Value); });
        });
    }

protected:
    void Sync() override {
        auto* Bar = static_cast<QScrollBar*>(Widget());
        const QSignalBlocker Blocker(Bar);
        Bar->setOrientation(FBar->Kind() == sbHorizontal ? Qt::Horizontal : Qt::Vertical);
        Bar->setRange(FBar->Min(), FBar->MaxPosition());
        Bar->setSingleStep(FBar->SmallChange());
        Bar->setPageStep(FBar->PageSize() > 0 ? FBar->PageSize() : FBar->LargeChange());
        Bar->setValue(FBar->Position());
    }

private:
    TScrollBar* FBar;
};

// --- check box --------------------------------------------------------------------------

class TQtCheckBoxPeer : public TQtPeer {
public:
    TQtCheckBoxPeer(TQtPeerHost* Host, TCheckBox* Control, QWidget* Parent)
        : TQtPeer(Host, Control, new QCheckBox(Parent)), FBox(Control) {
        auto* Box = static_cast<QCheckBox*>(Widget());
        Box->setAttribute(Qt::WA_NoMousePropagation);
        // The model decides the next state; the widget only reports the click.
        QObject::connect(Box, &QCheckBox::clicked, this,
                         [this] { Dispatch([&] { FBox->Toggle(); }); });
    }

protected:
    void Sync() override {
        auto* Box = static_cast<QCheckBox*>(Widget());
        const QSignalBlocker Blocker(Box);
        Box->setText(QString::fromStdString(FBox->Caption()));
        Box->setTristate(FBox->AllowGrayed());
        Box->setLayoutDirection(FBox->Alignment() == taLeftJustify ? Qt::RightToLeft
                                                                   : Qt::LeftToRight);
        static constexpr Qt::CheckState States[] = {Qt::Unchecked, Qt::Checked,
                                                    Qt::PartiallyChecked};
        Box->setCheckState(States[FBox->State()]);
    }

private:
    TCheckBox* FBox;
};

// Whether a widget's Count entries, TextAt(I) the text of each, show the texts of Items.
template <class TTextAt>
bool ShowsItems(const TStrings* Items, int Count, TTextAt TextAt) {
    if (Count != Items->Count()) return false;
    for (int I = 0; I < Count; ++I)
        if (TextAt(I) != QString::fromStdString(Items->Strings(I))) return false;
    return true;
}

// --- radio group ------------------------------------------------------------------------

class TQtRadioGroupPeer : public TQtPeer {
public:
    TQtRadioGroupPeer(TQtPeerHost* Host, TRadioGroup* Control, QWidget* Parent)
        : TQtPeer(Host, Control, new QGroupBox(Parent)), FGroup(Control) {
        Widget()->setAttribute(Qt::WA_NoMousePropagation);
    }

    std::vector<QWidget*> FocusWidgets() const override {
        return std::vector<QWidget*>(FButtons.begin(), FButtons.end());
    }
    // The buttons take the focus, the frame around them does not; the group is one tab stop,
    // at the button the focus enters by.
    void SyncFocus() override {
        if (!Widget()) return;
        Widget()->setFocusPolicy(Qt::NoFocus);
        for (QRadioButton* Button : FButtons)
            Button->setFocusPolicy(Button == EntryButton() && FGroup->TabStop() ? Qt::StrongFocus
                                                                                : Qt::ClickFocus);
    }
    void FocusSet() override {
        if (QRadioButton* Entry = EntryButton(); Entry && !Entry->hasFocus())
            Entry->setFocus(Qt::OtherFocusReason);
    }

protected:
    // The buttons' keys and focus are the group's.
    bool eventFilter(QObject* Watched, QEvent* Event) override {
        if (std::find(FButtons.begin(), FButtons.end(), Watched) == FButtons.end())
            return TQtPeer::eventFilter(Watched, Event);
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
    void Sync() override {
        auto* Box = static_cast<QGroupBox*>(Widget());
        Box->setTitle(QString::fromStdString(FGroup->Caption()));
        if (!ShowsItems(FGroup->Items(), static_cast<int>(FButtons.size()),
                        [this](int I) { return FButtons[I]->text(); }))
            Rebuild();
        for (int I = 0; I < static_cast<int>(FButtons.size()); ++I) {
            const QSignalBlocker Blocker(FButtons[I]);
            FButtons[I]->setChecked(I == FGroup->ItemIndex());
        }
        SyncFocus();
        Arrange();
        // The focus within the group follows the checked button, as the arrow keys move both.
        QRadioButton* Entry = EntryButton();
        if (Entry && !Entry->hasFocus() &&
            std::any_of(FButtons.begin(), FButtons.end(),
                        [](const QRadioButton* Button) { return Button->hasFocus(); }))
            Entry->setFocus(Qt::OtherFocusReason);
    }

private:
    // The checked button, or the first while none is.
    QRadioButton* EntryButton() const {
        if (FButtons.empty()) return nullptr;
        const int Index = FGroup->ItemIndex();
        return Index >= 0 && Index < static_cast<int>(FButtons.size()) ? FButtons[Index]
                                                                       : FButtons.front();
    }
    void Rebuild() {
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
    // The classic arrangement: columns of equal width below the caption, rows sharing the
    // height that is left.
    void Arrange() {
        const int Count = static_cast<int>(FButtons.size());
        if (Count == 0) return;
        const int Columns = FGroup->Columns();
        const int PerColumn = (Count + Columns - 1) / Columns;
        const int ButtonWidth = (FGroup->Width() - 10) / Columns;
        const int TextHeight = QFontMetrics(Widget()->font()).height();
        const int Space = std::max(FGroup->Height() - TextHeight - 5, 0);
        const int ButtonHeight = Space / PerColumn;
        const int TopMargin = TextHeight + 1 + (Space % PerColumn) / 2;
        for (int I = 0; I < Count; ++I)
            FButtons[I]->setGeometry((I / PerColumn) * ButtonWidth + 8,
                                     (I % PerColumn) * ButtonHeight + TopMargin, ButtonWidth,
                                     ButtonHeight);
    }

    TRadioGroup* FGroup;
    std::vector<QRadioButton*> FButtons;
};

// --- buttons ----------------------------------------------------------------------------

template <class TModel, class TButton>
class TQtButtonPeer : public TQtPeer {
public:
    TQtButtonPeer(TQtPeerHost* Host, TModel* Control, QWidget* Parent)
        : TQtPeer(Host, Control, new TButton(Parent)), FButton(Control) {
        auto* Button = static_cast<TButton*>(Widget());
        Button->setAttribute(Qt::WA_NoMousePropagation);
        QObject::connect(Button, &QAbstractButton::clicked, this,
                         [this] { Dispatch([&] { FButton->Click(); }); });
    }

protected:
    void Sync() override {
        auto* Button = static_cast<TButton*>(Widget());
        Button->setText(QString::fromStdString(FButton->Caption()));
        const TBitmap* Glyph = FButton->Glyph();
        if (Glyph->Width() > 0 && Glyph->Height() > 0) {
            Button->setIcon(QIcon(GlyphPixmap(*Glyph, FButton->GlyphTransparentColor())));
            Button->setIconSize(QSize(Glyph->Width(), Glyph->Height()));
        } else {
            Button->setIcon(QIcon());
        }
        if constexpr (std::is_same_v<TButton, QToolButton>) {
            Button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
            Button->setAutoRaise(FButton->Flat());
        }
    }

private:
    TModel* FButton;
};

// --- combo box --------------------------------------------------------------------------

// Draws entry Index of Combo at R through the control's DrawItem on Item, then the focus
// rectangle around a focused entry.
void DrawEntry(QPainter& Painter, TCustomComboBox* Combo, TBitmap& Item, int Index, const QRect& R,
               TOwnerDrawState State) {
    // Drawn at the screen's device pixel ratio, as sharp as the native frame around it.
    const double Ratio =
        std::clamp(Painter.device()->devicePixelRatio(), TBitmap::MinScale, TBitmap::MaxScale);
    Item.SetLogicalSize(R.width(), R.height(), Ratio);
    RunReported([&] { Combo->DrawItemOn(&Item, Index, Rect(0, 0, R.width(), R.height()), State); });
    Painter.drawImage(QRectF(R), BitmapImage(Item));
    if (State.Contains(odFocused)) DrawFocusRect(Painter, R);
}

class TQtComboBoxPeer;

// Draws each entry of the open list through the control's DrawItem.
class TQtItemDelegate : public QAbstractItemDelegate {
public:
    TQtItemDelegate(TQtComboBoxPeer* Peer, TCustomComboBox* Combo, QObject* Parent)
        : QAbstractItemDelegate(Parent), FPeer(Peer), FCombo(Combo) {}

    void paint(QPainter* Painter, const QStyleOptionViewItem& Option,
               const QModelIndex& Index) const override {
        if (!FPeer) return;
        TOwnerDrawState State;
        if (Option.state & QStyle::State_Selected) State.Include(odSelected).Include(odFocused);
        if (!(Option.state & QStyle::State_Enabled)) State.Include(odDisabled);
        DrawEntry(*Painter, FCombo, FItem, Index.row(), Option.rect, State);
    }
    QSize sizeHint(const QStyleOptionViewItem& Option, const QModelIndex&) const override {
        return QSize(Option.rect.width(), FPeer ? FCombo->ItemHeight() : 0);
    }

private:
    QPointer<TQtComboBoxPeer> FPeer;
    TCustomComboBox* FCombo;
    mutable TBitmap FItem;
};

// The application's style, with the open list dropping below the box as a plain list: so it
// shows the rows asked for and scrolls, rather than every entry at once.
class TListPopupStyle : public QProxyStyle {
public:
    TListPopupStyle() : QProxyStyle(QApplication::style()->name()) {}
    int styleHint(StyleHint Hint, const QStyleOption* Option, const QWidget* Widget,
                  QStyleHintReturn* Return) const override {
        if (Hint == SH_ComboBox_Popup) return 0;
        return QProxyStyle::styleHint(Hint, Option, Widget, Return);
    }
};

// Without its peer (the control is gone, the widget not yet) it reaches nothing of the model.
class TQtComboWidget : public QComboBox {
public:
    TQtComboWidget(TCustomComboBox* Combo, QWidget* Parent) : QComboBox(Parent), FCombo(Combo) {
        auto* Style = new TListPopupStyle;
        Style->setParent(this);
        setStyle(Style);
    }
    void SetPeer(TQtComboBoxPeer* Peer) { FPeer = Peer; }

    void showPopup() override;
    void hidePopup() override;

protected:
    // The native frame and drop button, with the selected entry drawn by DrawItem where the
    // model places it, left of the drop button.
    void paintEvent(QPaintEvent*) override {
        if (!FPeer) return;
        QStylePainter Painter(this);
        QStyleOptionComboBox Option;
        initStyleOption(&Option);
        Option.currentText.clear();
        Option.currentIcon = QIcon();
        Painter.drawComplexControl(QStyle::CC_ComboBox, Option);
        if (FCombo->ItemIndex() < 0) return;
        const TRect Edit = FCombo->EditRect();
        const QRect Arrow =
            style()->subControlRect(QStyle::CC_ComboBox, &Option, QStyle::SC_ComboBoxArrow, this);
        const QRect Field(QPoint(Edit.Left, Edit.Top),
                          QPoint(std::min(Edit.Right, Arrow.left()) - 1, Edit.Bottom - 1));
        if (Field.isEmpty()) return;
        // The closed box shows its entry selected only while it has the focus.
        TOwnerDrawState State;
        if (hasFocus()) State.Include(odSelected).Include(odFocused);
        if (!isEnabled()) State.Include(odDisabled);
        DrawEntry(Painter, FCombo, FItem, FCombo->ItemIndex(), Field, State);
    }

private:
    QPointer<TQtComboBoxPeer> FPeer;
    TCustomComboBox* FCombo;
    TBitmap FItem;
};

class TQtComboBoxPeer : public TQtPeer {
public:
    TQtComboBoxPeer(TQtPeerHost* Host, TCustomComboBox* Control, QWidget* Parent)
        : TQtPeer(Host, Control, new TQtComboWidget(Control, Parent)), FCombo(Control) {
        auto* Box = static_cast<TQtComboWidget*>(Widget());
        Box->SetPeer(this);
        Box->setAttribute(Qt::WA_NoMousePropagation);
        Box->setItemDelegate(new TQtItemDelegate(this, Control, Box));
        QObject::connect(Box, &QComboBox::activated, this,
                         [this](int Index) { Dispatch([&] { FCombo->SelectItem(Index); }); });
    }

    void SurfaceChanged(const TRect&) override {
        if (Widget() && Widget()->isVisible()) Widget()->repaint();
    }
    void Opening() {
        Dispatch([&] { FCombo->OpenList(); });
    }
    void Closed() {
        if (FCombo->DroppedDown()) Dispatch([&] { FCombo->CloseList(); });
    }

protected:
    void Sync() override {
        auto* Box = static_cast<QComboBox*>(Widget());
        const QSignalBlocker Blocker(Box);
        const TStrings* Items = FCombo->Items();
        if (!ShowsItems(Items, Box->count(), [Box](int I) { return Box->itemText(I); })) {
            Box->clear();
            for (int I = 0; I < Items->Count(); ++I)
                Box->addItem(QString::fromStdString(Items->Strings(I)));
        }
        Box->setCurrentIndex(FCombo->ItemIndex());
        Box->setMaxVisibleItems(FCombo->DropDownCount());
        Box->update();
    }

private:
    TCustomComboBox* FCombo;
};

void TQtComboWidget::showPopup() {
    // DropDown runs before the list shows, and may change it.
    if (FPeer) FPeer->Opening();
    if (!FPeer) return;
    // The list may be wider than the box, so that every entry shows whole.
    int Widest = 0;
    RunReported([&] {
        for (int I = 0; I < FCombo->Items()->Count(); ++I)
            Widest = std::max(Widest, FCombo->ItemWidth(I));
    });
    QAbstractItemView* List = view();
    List->setMinimumWidth(Widest + 2 * List->frameWidth() +
                          List->verticalScrollBar()->sizeHint().width());
    QComboBox::showPopup();
}

void TQtComboWidget::hidePopup() {
    QComboBox::hidePopup();
    if (FPeer) FPeer->Closed();
}

}  // namespace

namespace {

// The built-in peers; a class without a factory of its own takes its nearest base's.
template <class TModel, class TPeer>
TQtPeerFactory PeerOf() {
    return [](TQtPeerHost* Host, TControl* Control, QWidget* Parent) -> TQtPeer* {
        return new TPeer(Host, static_cast<TModel*>(Control), Parent);
    };
}

std::map<std::type_index, TQtPeerFactory>& Factories() {
    static std::map<std::type_index, TQtPeerFactory> Registered{
        {typeid(TScrollBar), PeerOf<TScrollBar, TQtScrollBarPeer>()},
        {typeid(TCheckBox), PeerOf<TCheckBox, TQtCheckBoxPeer>()},
        {typeid(TRadioGroup), PeerOf<TRadioGroup, TQtRadioGroupPeer>()},
        {typeid(TBitBtn), PeerOf<TBitBtn, TQtButtonPeer<TBitBtn, QPushButton>>()},
        {typeid(TSpeedButton), PeerOf<TSpeedButton, TQtButtonPeer<TSpeedButton, QToolButton>>()},
        {typeid(TCustomComboBox), PeerOf<TCustomComboBox, TQtComboBoxPeer>()},
        {typeid(TWinControl),
         [](TQtPeerHost* Host, TControl* Control, QWidget* Parent) -> TQtPeer* {
             return TQtSurfacePeer::InForm(Host, static_cast<TWinControl*>(Control), Parent);
         }},
    };
    return Registered;
}

// The class Class derives from first, or nullptr for a class without a base, read from the
// run-time type information of the C++ ABI.
const std::type_info* BaseOf(const std::type_info& Class) {
    if (auto* Single = dynamic_cast<const abi::__si_class_type_info*>(&Class))
        return Single->__base_type;
    if (auto* Multiple = dynamic_cast<const abi::__vmi_class_type_info*>(&Class);
        Multiple && Multiple->__base_count > 0)
        return Multiple->__base_info[0].__base_type;
    return nullptr;
}

}  // namespace

void RegisterQtPeer(const std::type_info& Class, TQtPeerFactory Factory) {
    Factories()[std::type_index(Class)] = std::move(Factory);
}

namespace {

// The class whose factory makes Control's peer, or nullptr when none has one.
const std::type_info* FactoryClassOf(const TControl& Control) {
    const auto& Registered = Factories();
    for (const std::type_info* Class = &typeid(Control); Class; Class = BaseOf(*Class))
        if (Registered.contains(std::type_index(*Class))) return Class;
    return nullptr;
}

}  // namespace

TQtPeer* CreateQtPeer(TQtPeerHost* Host, TControl* Control, QWidget* ParentWidget) {
    const std::type_info* Class = FactoryClassOf(*Control);
    return Class ? Factories().at(std::type_index(*Class))(Host, Control, ParentWidget) : nullptr;
}

bool ShowsNativeQtWidget(const TControl& Control) {
    const std::type_info* Class = FactoryClassOf(Control);
    return Class && *Class != typeid(TWinControl);
}

}  // namespace qtz
