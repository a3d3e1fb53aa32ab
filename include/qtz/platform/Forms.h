/// @file
/// Top-level windows and the application object that runs them; the widget set through which
/// a desktop host shows them is the host seam's (WidgetSet.h).
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "qtz/platform/Controls.h"
#include "qtz/platform/WidgetSet.h"

namespace qtz {

class TCustomForm;
class TPopupMenu;

/// Where a form is placed when it is shown.
enum TPosition : uint8_t {
    poDesigned,         ///< At its own bounds.
    poDefault,          ///< At its own bounds (the host's choice is not asked).
    poDefaultPosOnly,   ///< At its own bounds (the host's choice is not asked).
    poDefaultSizeOnly,  ///< At its own bounds (the host's choice is not asked).
    poScreenCenter,     ///< Centred on the screen, with its own size.
    poDesktopCenter,    ///< Centred on the screen, with its own size.
    poMainFormCenter,   ///< At its own bounds.
    poOwnerFormCenter   ///< At its own bounds.
};

/// What closing a form does.
enum TCloseAction : uint8_t {
    caNone,  ///< Nothing: the form stays open.
    caHide,  ///< The form hides; the main form's application also terminates.
    caFree   ///< As caHide, and the form is then released (see TCustomForm::Release).
};
/// The form is asked to close. Action starts as caHide; the handler may set caNone to keep
/// the form open, or caFree to have it deleted.
using TCloseEvent = std::function<void(TObject* Sender, TCloseAction& Action)>;

class TApplication;

/// A top-level window. Width and Height are the outer size; the client area lies inside a
/// frame of FrameWidth pixels and a caption bar of CaptionHeight pixels. A new form is hidden.
class TCustomForm : public TWinControl {
public:
    /// A hidden form owned by AOwner (null for none).
    explicit TCustomForm(TComponent* AOwner);
    /// Tells the widget set, which drops the window, and the application, which drops the form
    /// as main form.
    ~TCustomForm() override;

    /// The width of the frame on each side, in pixels.
    static constexpr int FrameWidth = 4;
    /// The height of the caption bar, in pixels.
    static constexpr int CaptionHeight = 20;

    /// The client area's width: Width less both frames, never below 0.
    int ClientWidth() const override { return std::max(Width() - 2 * FrameWidth, 0); }
    /// The client area's height: Height less both frames and the caption bar, never below 0.
    int ClientHeight() const override {
        return std::max(Height() - 2 * FrameWidth - CaptionHeight, 0);
    }
    /// Sets Width to Value plus both frames, saturated at the edge of the 32-bit range.
    void SetClientWidth(int Value) { SetWidth(SaturateToInt32(int64_t{Value} + 2 * FrameWidth)); }
    /// Sets Height to Value plus both frames and the caption bar, saturated at the edge of the
    /// 32-bit range.
    void SetClientHeight(int Value) {
        SetHeight(SaturateToInt32(int64_t{Value} + 2 * FrameWidth + CaptionHeight));
    }

    /// Where the form is placed when it is shown; poDesigned by default. Only poScreenCenter
    /// and poDesktopCenter move it.
    ///@{
    TPosition Position() const { return FPosition; }
    void SetPosition(TPosition Value) { FPosition = Value; }
    ///@}
    /// Whether the layout would follow the screen's resolution, and the resolution it was
    /// designed at (true and 96 by default). Both are kept as set, any value accepted: the
    /// layout stays in pixels as designed, and the model never rescales.
    ///@{
    bool Scaled() const { return FScaled; }
    void SetScaled(bool Value) { FScaled = Value; }
    int PixelsPerInch() const { return FPixelsPerInch; }
    void SetPixelsPerInch(int Value) { FPixelsPerInch = Value; }
    ///@}

    /// Draws on the form's surface.
    TCanvas* Canvas() const { return Surface()->Canvas(); }

    /// Shows or hides the form. Showing places the form by Position, runs OnShow, then makes
    /// the form visible, paints it with every windowed control on it and shows the window.
    /// Hiding runs OnHide after the window is gone. The same value does nothing.
    void SetVisible(bool Value) override;
    /// SetVisible(true).
    void Show() { SetVisible(true); }
    /// SetVisible(false).
    void Hide() { SetVisible(false); }
    /// Asks OnClose, which may keep the form open; otherwise the form hides and, if it is the
    /// main form, its application terminates. With caFree the form is then released. A handler
    /// that deletes the form ends the close there.
    void Close();
    /// Deletes the form once the event that runs now has finished: the outermost Show, Hide,
    /// Close, ProcessMessages or message from the desktop host. Outside any event the form is
    /// deleted at once. Unlike a plain delete, this is safe from the form's own handlers and
    /// from those of the controls on it.
    void Release();

    /// Fired while the form is shown, after it is placed and before it becomes visible.
    TNotifyEvent OnShow;
    /// Fired after the form is hidden and its window is gone.
    TNotifyEvent OnHide;
    /// Fired by Close with the form and the action, which the handler may change.
    TCloseEvent OnClose;

protected:
    /// Fires OnShow.
    virtual void DoShow();
    /// Fires OnHide.
    virtual void DoHide();
    /// Fires OnClose with Action, which starts as caHide.
    virtual void DoClose(TCloseAction& Action);

private:
    void PlaceByPosition();

    TPosition FPosition = poDesigned;
    bool FScaled = true;
    int FPixelsPerInch = 96;
};

/// The form an application derives its windows from.
class TForm : public TCustomForm {
public:
    using TCustomForm::TCustomForm;
};

/// Creates the forms, runs the message loop and ends it when the main form closes.
class TApplication : public TComponent {
public:
    /// An application owned by AOwner (null for none), without forms and without a widget set.
    explicit TApplication(TComponent* AOwner);
    /// Deletes the forms first, newest first, while they can still tell the application and
    /// its widget set.
    ~TApplication() override;

    /// Prepares a new run: not terminated.
    void Initialize();
    /// Creates a TFormClass owned by the application into Reference; the first form created
    /// becomes the main form.
    /// @tparam TFormClass A form class whose constructor takes the owner.
    template <class TFormClass>
    void CreateForm(TFormClass*& Reference) {
        Reference = new TFormClass(this);
        FormCreated(Reference);
    }
    /// Shows the main form and delivers messages until Terminate. Without a main form it does
    /// nothing; without a widget set there is nothing to deliver, so Run returns once the main
    /// form is shown.
    void Run();
    /// Marks the application terminated and ends the widget set's message loop.
    void Terminate();
    /// Terminate was called since the last Initialize.
    bool Terminated() const { return FTerminated; }
    /// Delivers the waiting messages through the widget set; headless nothing.
    void ProcessMessages();

    /// The first form created by CreateForm, or null once it is deleted.
    TCustomForm* MainForm() const { return FMainForm; }
    /// The application's title; any text is accepted.
    ///@{
    const std::string& Title() const { return FTitle; }
    void SetTitle(const std::string& Value) { FTitle = Value; }
    ///@}

    /// The desktop host, which the application does not own. The host installs itself before
    /// forms are shown; null goes back to headless.
    ///@{
    TWidgetSet* WidgetSet() const { return FWidgetSet; }
    void SetWidgetSet(TWidgetSet* Value) { FWidgetSet = Value; }
    ///@}
    /// The widget set's screen, or a 1920 x 1080 one headless.
    TSize ScreenSize() const;

    /// Marks an event while it runs: forms released meanwhile (TCustomForm::Release) are
    /// deleted when the outermost event ends. The desktop host wraps each message it delivers
    /// in one.
    class TEvent {
    public:
        /// An event of App starts.
        explicit TEvent(TApplication& App);
        /// The event ends; the outermost deletes the released forms.
        ~TEvent();
        TEvent(const TEvent&) = delete;
        TEvent& operator=(const TEvent&) = delete;

    private:
        TApplication& FApp;
        TLiveness FAppLiveness;
    };

protected:
    /// Form was created by CreateForm; the first becomes the main form.
    void FormCreated(TCustomForm* Form);

private:
    friend class TCustomForm;
    void FormDestroying(TCustomForm* Form);
    void DeleteReleasedForms();

    std::vector<TCustomForm*> FReleased;
    int FEventDepth = 0;

    TCustomForm* FMainForm = nullptr;
    std::string FTitle;
    bool FTerminated = false;
    TWidgetSet* FWidgetSet = nullptr;
};

/// The program's application object.
extern TApplication* Application;

/// The application that owns Component, directly or through its owners, or else the program's.
TApplication* ApplicationOf(TComponent* Component);

}  // namespace qtz
