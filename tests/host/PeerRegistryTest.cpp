// Which peer a control gets: its class's registered factory, or its nearest registered base's.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <algorithm>
#include <functional>
#include <initializer_list>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "HostTestSupport.h"
#include "QtCheckBoxPeer.h"
#include "QtPeerRegistry.h"
#include "qtz/controls/QTZ_Colsel.h"
#include "qtz/controls/QTZ_NumLab.h"
#include "qtz/platform/Buttons.h"
#include "qtz/platform/ExtCtrls.h"
#include "qtz/platform/Forms.h"
#include "qtz/platform/StdCtrls.h"
#include "qtz/plot3d/QTZ_plot3d.h"

using namespace qtz;

namespace {

// Classes without a registration of their own in the host.
class TOwnScrollBar : public TScrollBar {
public:
    using TScrollBar::TScrollBar;
};
// The last test registers this class in the shared host registry and does not take it back, so the
// table of the first test, which expects the host's own registrations, leaves it out.
class TTestCheckBox : public TCheckBox {
public:
    using TCheckBox::TCheckBox;
};
class TTestCheckBoxChild : public TTestCheckBox {
public:
    using TTestCheckBox::TTestCheckBox;
};
class TOtherCheckBox : public TCheckBox {
public:
    using TCheckBox::TCheckBox;
};

// Gives each class a plain function of one signature, so that a table can hold the constructors of
// unrelated controls.
template <class TKind>
TControl* Make(TComponent* Owner) {
    return new TKind(Owner);
}

struct THostCase {
    const char* Kind;
    TControl* (*New)(TComponent* Owner);
    const std::type_info* Registered;  // null: no peer
    bool Native;
};

TEST(QtPeerRegistry, TheHostGivesEachControlThePeerOfItsNearestRegisteredClass) {
    // Derived classes stand beside their bases: TOwnScrollBar must resolve to TScrollBar and
    // TColSel to TCustomComboBox, while forms, panels and plots fall back to TWinControl. The
    // labels have no registered class at all.
    const THostCase Cases[] = {
        {"windowed control", Make<TWinControl>, &typeid(TWinControl), false},
        {"form", Make<TForm>, &typeid(TWinControl), false},
        {"panel", Make<TPanel>, &typeid(TWinControl), false},
        {"plot", Make<TPlot3D>, &typeid(TWinControl), false},
        {"scroll bar", Make<TScrollBar>, &typeid(TScrollBar), true},
        {"derived scroll bar", Make<TOwnScrollBar>, &typeid(TScrollBar), true},
        {"check box", Make<TCheckBox>, &typeid(TCheckBox), true},
        {"radio group", Make<TRadioGroup>, &typeid(TRadioGroup), true},
        {"bitmap button", Make<TBitBtn>, &typeid(TBitBtn), true},
        {"speed button", Make<TSpeedButton>, &typeid(TSpeedButton), true},
        {"combo box", Make<TCustomComboBox>, &typeid(TCustomComboBox), true},
        {"colour selector", Make<TColSel>, &typeid(TCustomComboBox), true},
        {"label", Make<TLabel>, nullptr, false},
        {"numeric label", Make<TNumLab>, nullptr, false},
    };
    TComponent Owner(nullptr);
    const TQtPeerRegistry& Peers = TQtPeerRegistry::Host();
    for (const THostCase& Case : Cases) {
        const TControl* Control = Case.New(&Owner);
        // The second answer comes from what the first found.
        for (int Ask = 0; Ask < 2; ++Ask) {
            const std::type_info* Class = Peers.ClassOf(*Control);
            if (Case.Registered) {
                ASSERT_NE(Class, nullptr) << Case.Kind;
                // Compares the type_info objects rather than their addresses, since one type may
                // have more than one such object in a program. The assertion before it keeps a
                // null from being dereferenced.
                EXPECT_TRUE(*Class == *Case.Registered) << Case.Kind << ": " << Class->name();
            } else {
                // The message is built only when the check fails, and then Class is not null, so
                // name() can be called on it.
                EXPECT_EQ(Class, nullptr) << Case.Kind << ": " << Class->name();
            }
            EXPECT_EQ(Peers.ShowsNative(*Control), Case.Native) << Case.Kind;
        }
    }
}

// A factory that records which registration made the peer, and for which control.
struct TMadeBy {
    std::string Registration;
    const TControl* Control = nullptr;
};

// The factory holds Made by reference and its label by value, so Made has to outlive the registry;
// both tests declare it first. It returns no peer, which lets them call Create with neither a host
// nor a parent widget.
template <class TModel>
std::function<TQtPeer*(TQtPeerHost*, TModel*, QWidget*)> Recording(TMadeBy& Made,
                                                                   std::string Registration) {
    return [&Made, Registration](TQtPeerHost*, TModel* Control, QWidget*) -> TQtPeer* {
        Made = {Registration, Control};
        return nullptr;
    };
}

// Three nested classes, TWinControl, TCheckBox and TTestCheckBox, are registered in all six
// orders, and each order must give the same answers. A lookup that took the latest matching
// registration would fail at order 210, where TTestCheckBox would get "windowed" instead of
// "test".
TEST(QtPeerRegistry, AClassRegisteredOnItsOwnGetsItsOwnPeerInEveryOrderOfRegistration) {
    TMadeBy Made;
    const std::vector<std::function<void(TQtPeerRegistry&)>> Registrations = {
        [&](TQtPeerRegistry& Peers) {
            Peers.Register<TWinControl>(Recording<TWinControl>(Made, "windowed"), pwSurface);
        },
        [&](TQtPeerRegistry& Peers) {
            Peers.Register<TCheckBox>(Recording<TCheckBox>(Made, "check box"), pwNative);
        },
        [&](TQtPeerRegistry& Peers) {
            Peers.Register<TTestCheckBox>(Recording<TTestCheckBox>(Made, "test"), pwNative);
        },
    };
    struct TCase {
        const char* Kind;
        TControl* (*New)(TComponent* Owner);
        const char* Registration;  // null: no peer
        const std::type_info* Registered;
    };
    const TCase Cases[] = {
        {"registered itself", Make<TTestCheckBox>, "test", &typeid(TTestCheckBox)},
        {"derived from it", Make<TTestCheckBoxChild>, "test", &typeid(TTestCheckBox)},
        {"its sibling", Make<TOtherCheckBox>, "check box", &typeid(TCheckBox)},
        {"their base", Make<TCheckBox>, "check box", &typeid(TCheckBox)},
        {"another windowed", Make<TPanel>, "windowed", &typeid(TWinControl)},
        {"windowless", Make<TLabel>, nullptr, nullptr},
    };
    // Has to start sorted: next_permutation returns false after the last ordering, so a later
    // start would skip some.
    std::vector<size_t> Order{0, 1, 2};
    do {
        // A fresh registry for each order, so nothing registered or looked up in the previous one
        // carries over.
        TQtPeerRegistry Peers;
        std::string Named;
        for (size_t I : Order) {
            Registrations[I](Peers);
            Named += std::to_string(I);
        }
        TComponent Owner(nullptr);
        for (const TCase& Case : Cases) {
            TControl* Control = Case.New(&Owner);
            // Cleared before each call, so a record left by the case before cannot pass for this
            // one. For the windowless label, a null Control then shows that no factory ran.
            Made = {};
            Peers.Create(nullptr, Control, nullptr);
            const std::type_info* Class = Peers.ClassOf(*Control);
            if (!Case.Registration) {
                EXPECT_EQ(Made.Control, nullptr) << Case.Kind << ", order " << Named;
                EXPECT_EQ(Class, nullptr) << Case.Kind << ", order " << Named;
                continue;
            }
            EXPECT_EQ(Made.Registration, Case.Registration) << Case.Kind << ", order " << Named;
            // The factory receives the control as its registered model type, so this also checks
            // that the conversion from TControl leads back to the same object.
            EXPECT_EQ(Made.Control, Control) << Case.Kind << ", order " << Named;
            ASSERT_NE(Class, nullptr) << Case.Kind << ", order " << Named;
            EXPECT_TRUE(*Class == *Case.Registered) << Case.Kind << ", order " << Named;
        }
    } while (std::next_permutation(Order.begin(), Order.end()));
}

// Each lookup is made once before the registration that changes its answer. A registry that went
// on using what it had found earlier would still answer TCheckBox for Other.
TEST(QtPeerRegistry, ARegistrationTakesEffectForControlsLookedUpBefore) {
    TMadeBy Made;
    TQtPeerRegistry Peers;
    Peers.Register<TWinControl>(Recording<TWinControl>(Made, "windowed"), pwSurface);
    Peers.Register<TCheckBox>(Recording<TCheckBox>(Made, "check box"), pwNative);
    TOtherCheckBox Other(nullptr);
    TCheckBox Box(nullptr);
    ASSERT_NE(Peers.ClassOf(Other), nullptr);
    EXPECT_TRUE(*Peers.ClassOf(Other) == typeid(TCheckBox));
    EXPECT_TRUE(Peers.ShowsNative(Other));

    // A class of its own, then a base registered anew, each after the lookups above.
    Peers.Register<TOtherCheckBox>(Recording<TOtherCheckBox>(Made, "other"), pwSurface);
    // Other moves from its base's registration to its own. The switch from pwNative to pwSurface
    // makes ShowsNative change as well, so both answers are seen to be renewed.
    ASSERT_NE(Peers.ClassOf(Other), nullptr);
    EXPECT_TRUE(*Peers.ClassOf(Other) == typeid(TOtherCheckBox));
    EXPECT_FALSE(Peers.ShowsNative(Other));
    // Registering a class a second time replaces its factory and its kind of showing, instead of
    // adding a second entry that the first would hide.
    Peers.Register<TCheckBox>(Recording<TCheckBox>(Made, "check box anew"), pwSurface);
    Peers.Create(nullptr, &Box, nullptr);
    EXPECT_EQ(Made.Registration, "check box anew");
    EXPECT_FALSE(Peers.ShowsNative(Box));
    // The renewed base must not take over a class that has its own registration: Other still gets
    // "other".
    Peers.Create(nullptr, &Other, nullptr);
    EXPECT_EQ(Made.Registration, "other");
}

// Goes through the real form host instead of a registry of its own, so the registration has to go
// into the shared one, and before the controls get their parent and the form is shown.
TEST(QtPeerRegistry, TheFormHostShowsAControlByTheRegistrationOfItsClass) {
    THostEnvironment Env;
    const QString Own = "the test's own check box peer";
    TQtPeerRegistry::Host().Register<TTestCheckBox>(
        [Own](TQtPeerHost* Host, TTestCheckBox* Control, QWidget* Parent) -> TQtPeer* {
            // An ordinary check box peer, marked only by its object name. All three controls
            // therefore end up as a QCheckBox, and the name alone tells which factory made it.
            auto* Peer = new TQtCheckBoxPeer(Host, Control, Parent);
            Peer->Widget()->setObjectName(Own);
            return Peer;
        },
        pwNative);
    TForm* Form = nullptr;
    Env.App.CreateForm(Form);
    Form->SetBounds(0, 0, 300, 200);
    auto* Registered = new TTestCheckBox(Form);
    auto* Derived = new TTestCheckBoxChild(Form);
    auto* Sibling = new TOtherCheckBox(Form);
    // The element type is spelled out because the three pointers have different types, from which
    // no common one can be deduced.
    for (TControl* Control : std::initializer_list<TControl*>{Registered, Derived, Sibling})
        Control->SetParent(Form);
    Form->Show();
    // The derived class inherits the marked peer, while the sibling, which shares only TCheckBox
    // with them, must come out unmarked.
    for (auto [Control, Name] :
         {std::pair<TControl*, QString>{Registered, Own}, {Derived, Own}, {Sibling, QString()}}) {
        auto* Box = qobject_cast<QCheckBox*>(Env.Host.WidgetOf(Control));
        ASSERT_NE(Box, nullptr) << typeid(*Control).name();
        EXPECT_EQ(Box->objectName(), Name) << typeid(*Control).name();
    }
}

}  // namespace
