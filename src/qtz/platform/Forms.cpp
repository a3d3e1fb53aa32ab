/*
 * Runs top-level windows against an optional desktop host. A form finds its application through
 * its chain of owners and passes showing, hiding and destruction on to that application's widget
 * set, if there is one. Closing the main form ends the application's run. Without a widget set the
 * same state changes and events still happen, but no window appears and no messages are delivered.
 */
#include "qtz/platform/Forms.h"

namespace qtz {

namespace {
TApplication DefaultApplication(nullptr);
}  // namespace

TApplication* Application = &DefaultApplication;

TApplication* ApplicationOf(TComponent* Component) {
    // The walk starts at Component itself, so an application is its own answer; null falls through
    // to the program's.
    for (TComponent* C = Component; C; C = C->Owner())
        if (auto* App = dynamic_cast<TApplication*>(C)) return App;
    return Application;
}

namespace {

// The first paint of a window: the control and every windowed control inside it.
void RepaintAll(TWinControl* Control) {
    Control->Repaint();
    // A hidden child is skipped together with everything inside it.
    for (int I = 0; I < Control->ControlCount(); ++I)
        if (auto* Child = dynamic_cast<TWinControl*>(Control->Controls(I));
            Child && Child->Visible())
            RepaintAll(Child);
}

}  // namespace

// --- TCustomForm ------------------------------------------------------------------------

TCustomForm::TCustomForm(TComponent* AOwner) : TWinControl(AOwner) {
    // A form stays hidden until it is shown.
    TWinControl::SetVisible(false);
}

TCustomForm::~TCustomForm() {
    TApplication* App = ApplicationOf(this);
    if (App->WidgetSet()) App->WidgetSet()->FormDestroying(this);
    App->FormDestroying(this);
}

void TCustomForm::SetVisible(bool Value) {
    if (Value == Visible()) return;
    TWidgetSet* WidgetSet = ApplicationOf(this)->WidgetSet();
    if (Value) {
        // Placing comes before OnShow, so a handler sees the centred bounds and can still change
        // them.
        PlaceByPosition();
        DoShow();
        TWinControl::SetVisible(true);
        RepaintAll(this);
        if (WidgetSet) WidgetSet->ShowForm(this);
    } else {
        TWinControl::SetVisible(false);
        if (WidgetSet) WidgetSet->HideForm(this);
        DoHide();
    }
}

void TCustomForm::Close() {
    TCloseAction Action = caHide;
    // Without a handler Action stays caHide; a handler that sets caNone keeps the form open and
    // the application running.
    DoClose(Action);
    if (Action == caNone) return;
    Hide();
    TApplication* App = ApplicationOf(this);
    if (App->MainForm() == this) App->Terminate();
}

void TCustomForm::DoShow() {
    if (OnShow) OnShow(this);
}

void TCustomForm::DoHide() {
    if (OnHide) OnHide(this);
}

void TCustomForm::DoClose(TCloseAction& Action) {
    if (OnClose) OnClose(this, Action);
}

void TCustomForm::PlaceByPosition() {
    if (FPosition != poScreenCenter && FPosition != poDesktopCenter) return;
    const TSize Screen = ApplicationOf(this)->ScreenSize();
    // A 400 x 300 form on a 1920 x 1080 screen lands at (760, 390); one larger than the screen
    // gets negative coordinates.
    SetBounds((Screen.cx - Width()) / 2, (Screen.cy - Height()) / 2, Width(), Height());
}

// --- TApplication -----------------------------------------------------------------------

TApplication::TApplication(TComponent* AOwner) : TComponent(AOwner) {}

TApplication::~TApplication() {
    // The forms go first, while they can still tell the application and its widget set.
    while (ComponentCount() > 0) delete Components(ComponentCount() - 1);
}

void TApplication::Initialize() {
    FTerminated = false;
}

void TApplication::FormCreated(TCustomForm* Form) {
    // Once the main form is destroyed, the next form created takes its place.
    if (!FMainForm) FMainForm = Form;
}

void TApplication::FormDestroying(TCustomForm* Form) {
    if (FMainForm == Form) FMainForm = nullptr;
}

void TApplication::Run() {
    if (!FMainForm) return;
    FMainForm->Show();
    // An OnShow handler may already have called Terminate, in which case the message loop must not
    // start.
    if (FWidgetSet && !FTerminated) FWidgetSet->Run();
}

void TApplication::Terminate() {
    FTerminated = true;
    if (FWidgetSet) FWidgetSet->Terminate();
}

void TApplication::ProcessMessages() {
    if (FWidgetSet) FWidgetSet->ProcessMessages();
}

TSize TApplication::ScreenSize() const {
    if (FWidgetSet) return FWidgetSet->ScreenSize();
    return TSize{1920, 1080};
}

}  // namespace qtz
