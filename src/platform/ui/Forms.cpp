#include "qtz/platform/Forms.h"

#include <algorithm>

namespace qtz {

namespace {
TApplication DefaultApplication(nullptr);
}  // namespace

TApplication* Application = &DefaultApplication;

TApplication* ApplicationOf(TComponent* Component) {
    for (TComponent* C = Component; C; C = C->Owner())
        if (auto* App = dynamic_cast<TApplication*>(C)) return App;
    return Application;
}

namespace {

// The first paint of a window: the control and every windowed control inside it. Paints run
// user code, which may delete or move any of them; the false result says Control is gone.
bool RepaintAll(TWinControl* Control) {
    const TLiveness Self(*Control);
    Control->Repaint();
    if (!Self.Alive()) return false;
    for (const TWinControl::TLivingControl& Child : Control->LivingChildren<TWinControl>()) {
        if (Child.Liveness.Alive() && Child.Control->Parent() == Control &&
            Child.Control->Visible())
            RepaintAll(static_cast<TWinControl*>(Child.Control));
        if (!Self.Alive()) return false;
    }
    return true;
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
    TApplication* App = ApplicationOf(this);
    TWidgetSet* WidgetSet = App->WidgetSet();
    const TApplication::TEvent Event(*App);
    // OnShow, OnHide and the paints may delete the form.
    const TLiveness Self(*this);
    if (Value) {
        PlaceByPosition();
        DoShow();
        if (!Self.Alive()) return;
        TWinControl::SetVisible(true);
        if (!RepaintAll(this)) return;
        if (WidgetSet) WidgetSet->ShowForm(this);
    } else {
        TWinControl::SetVisible(false);
        if (WidgetSet) WidgetSet->HideForm(this);
        DoHide();
    }
}

void TCustomForm::Close() {
    TApplication* App = ApplicationOf(this);
    const TApplication::TEvent Event(*App);
    // OnClose and OnHide may delete the form.
    const TLiveness Self(*this);
    TCloseAction Action = caHide;
    DoClose(Action);
    if (!Self.Alive() || Action == caNone) return;
    const bool Main = App->MainForm() == this;
    Hide();
    if (Self.Alive() && Action == caFree) Release();
    if (Main) App->Terminate();
}

void TCustomForm::Release() {
    TApplication* App = ApplicationOf(this);
    if (std::find(App->FReleased.begin(), App->FReleased.end(), this) == App->FReleased.end())
        App->FReleased.push_back(this);
    if (App->FEventDepth == 0) App->DeleteReleasedForms();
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
    // Centred, a form larger than the screen would have its caption off the screen, out of
    // reach: it keeps its size and starts at the screen's edge instead.
    SetBounds(std::max(0, (Screen.cx - Width()) / 2), std::max(0, (Screen.cy - Height()) / 2),
              Width(), Height());
}

// --- TApplication -----------------------------------------------------------------------

TApplication::TApplication(TComponent* AOwner) : TComponent(AOwner) {}

TApplication::~TApplication() {
    DeleteReleasedForms();
    // The forms go first, while they can still tell the application and its widget set.
    while (ComponentCount() > 0) delete Components(ComponentCount() - 1);
}

TApplication::TEvent::TEvent(TApplication& App) : FApp(App), FAppLiveness(App) {
    ++FApp.FEventDepth;
}

TApplication::TEvent::~TEvent() {
    if (!FAppLiveness.Alive()) return;
    if (--FApp.FEventDepth == 0) FApp.DeleteReleasedForms();
}

void TApplication::DeleteReleasedForms() {
    // A form's destructor may release or delete other forms; each leaves the list as it goes.
    while (!FReleased.empty()) delete FReleased.back();
}

void TApplication::Initialize() {
    FTerminated = false;
}

void TApplication::FormCreated(TCustomForm* Form) {
    if (!FMainForm) FMainForm = Form;
}

void TApplication::FormDestroying(TCustomForm* Form) {
    if (FMainForm == Form) FMainForm = nullptr;
    std::erase(FReleased, Form);
}

void TApplication::Run() {
    if (!FMainForm) return;
    FMainForm->Show();
    if (FWidgetSet && !FTerminated) FWidgetSet->Run();
}

void TApplication::Terminate() {
    FTerminated = true;
    if (FWidgetSet) FWidgetSet->Terminate();
}

void TApplication::ProcessMessages() {
    const TEvent Event(*this);
    if (FWidgetSet) FWidgetSet->ProcessMessages();
}

TSize TApplication::ScreenSize() const {
    if (FWidgetSet) return FWidgetSet->ScreenSize();
    return TSize{1920, 1080};
}

}  // namespace qtz
