// Top-level windows, the application object that runs them, and the interface through which
// a desktop host shows them.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>

#include "qtz/platform/Controls.h"

namespace qtz {

class TCustomForm;
class TPopupMenu;

// The desktop behind the model: windows, menus and the message loop. Headless there is none.
class TWidgetSet {
public:
    virtual ~TWidgetSet() = default;
    // The form became visible: its window and its controls' peers exist and show afterwards.
    virtual void ShowForm(TCustomForm* Form) = 0;
    virtual void HideForm(TCustomForm* Form) = 0;
    // The form is being destroyed; its window and peers go with it.
    virtual void FormDestroying(TCustomForm* Form) = 0;
    // Opens Menu with its top-left corner at the screen point (X, Y).
    virtual void Popup(TPopupMenu* Menu, int X, int Y) = 0;
    // Menu is being destroyed: if it is open, it closes without a choice.
    virtual void PopupMenuDestroying(TPopupMenu* Menu) { (void)Menu; }
    // Delivers messages until Terminate.
    virtual void Run() = 0;
    virtual void Terminate() = 0;
    // Delivers the messages that are waiting, then returns.
    virtual void ProcessMessages() = 0;
    virtual TSize ScreenSize() const = 0;
};

enum TPosition : uint8_t {
    poDesigned,
    poDefault,
    poDefaultPosOnly,
    poDefaultSizeOnly,
    poScreenCenter,
    poDesktopCenter,
    poMainFormCenter,
    poOwnerFormCenter
};

enum TCloseAction : uint8_t { caNone, caHide };
using TCloseEvent = std::function<void(TObject* Sender, TCloseAction& Action)>;

class TApplication;

// A top-level window. Width and Height are the outer size; the client area lies inside a
// frame of FrameWidth pixels and a caption bar of CaptionHeight pixels.
class TCustomForm : public TWinControl {
public:
    explicit TCustomForm(TComponent* AOwner);
    ~TCustomForm() override;

    static constexpr int FrameWidth = 4;
    static constexpr int CaptionHeight = 20;

    int ClientWidth() const override { return std::max(Width() - 2 * FrameWidth, 0); }
    int ClientHeight() const override {
        return std::max(Height() - 2 * FrameWidth - CaptionHeight, 0);
    }
    void SetClientWidth(int Value) { SetWidth(Value + 2 * FrameWidth); }
    void SetClientHeight(int Value) { SetHeight(Value + 2 * FrameWidth + CaptionHeight); }

    TPosition Position() const { return FPosition; }
    void SetPosition(TPosition Value) { FPosition = Value; }
    // Layout in pixels as designed; the model never rescales.
    bool Scaled() const { return FScaled; }
    void SetScaled(bool Value) { FScaled = Value; }
    int PixelsPerInch() const { return FPixelsPerInch; }
    void SetPixelsPerInch(int Value) { FPixelsPerInch = Value; }

    // Draws on the form's surface.
    TCanvas* Canvas() const { return Surface()->Canvas(); }

    // Showing places the form by Position, runs OnShow, then makes the form visible, paints it
    // with every windowed control on it and shows the window. Hiding runs OnHide after the
    // window is gone.
    void SetVisible(bool Value) override;
    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }
    // OnClose decides; the main form's application then terminates, any other form hides.
    void Close();

    TNotifyEvent OnShow;
    TNotifyEvent OnHide;
    TCloseEvent OnClose;

protected:
    virtual void DoShow();
    virtual void DoHide();
    virtual void DoClose(TCloseAction& Action);

private:
    void PlaceByPosition();

    TPosition FPosition = poDesigned;
    bool FScaled = true;
    int FPixelsPerInch = 96;
};

class TForm : public TCustomForm {
public:
    using TCustomForm::TCustomForm;
};

// Creates the forms, runs the message loop and ends it when the main form closes.
class TApplication : public TComponent {
public:
    explicit TApplication(TComponent* AOwner);
    ~TApplication() override;

    // Prepares a new run: not terminated.
    void Initialize();
    // Creates a form owned by the application; the first form created becomes the main form.
    template <class TFormClass>
    void CreateForm(TFormClass*& Reference) {
        Reference = new TFormClass(this);
        FormCreated(Reference);
    }
    // Shows the main form and delivers messages until Terminate. Without a widget set there is
    // nothing to deliver, so Run returns once the main form is shown.
    void Run();
    void Terminate();
    bool Terminated() const { return FTerminated; }
    void ProcessMessages();

    TCustomForm* MainForm() const { return FMainForm; }
    const std::string& Title() const { return FTitle; }
    void SetTitle(const std::string& Value) { FTitle = Value; }

    TWidgetSet* WidgetSet() const { return FWidgetSet; }
    // The host installs itself here before forms are shown; nullptr goes back to headless.
    void SetWidgetSet(TWidgetSet* Value) { FWidgetSet = Value; }
    // The widget set's screen, or a 1920 x 1080 one headless.
    TSize ScreenSize() const;

protected:
    void FormCreated(TCustomForm* Form);

private:
    friend class TCustomForm;
    void FormDestroying(TCustomForm* Form);

    TCustomForm* FMainForm = nullptr;
    std::string FTitle;
    bool FTerminated = false;
    TWidgetSet* FWidgetSet = nullptr;
};

// The program's application object.
extern TApplication* Application;

// The application that owns Component, directly or through its owners, or else the program's.
TApplication* ApplicationOf(TComponent* Component);

}  // namespace qtz
