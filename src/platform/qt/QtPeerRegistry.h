// Which peer mirrors a control of which class.
#pragma once

#include <QWidget>
#include <cstdint>
#include <functional>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "QtPeer.h"
#include "qtz/platform/Controls.h"

namespace qtz {

// Makes the peer of a control, with its widget inside ParentWidget (nullptr: a window).
using TQtPeerFactory =
    std::function<TQtPeer*(TQtPeerHost* Host, TControl* Control, QWidget* ParentWidget)>;

// What the widget of a registered peer is.
enum TQtPeerWidget : uint8_t {
    pwNative,  // A native Qt widget of the control's kind: a combo box, a scroll bar, ...
    pwSurface  // A widget that presents the control's surface.
};

// The peer factories, each for a model class named by its registration. A control's peer is
// made by the factory of its own class or else of its nearest base class that has one. The
// lookup takes nothing beyond standard C++: the registered classes are kept most derived
// first and tried by dynamic_cast, and what a class of control found is kept for the next
// control of that class. Used on the thread that runs Qt.
class TQtPeerRegistry {
public:
    // Makes the peers of the controls of class TModel and of the classes derived from it that
    // have no factory of their own, with a widget of the kind Widget. A class registered again
    // gets the new factory. The order of the registrations does not matter.
    template <class TModel>
    void Register(
        std::function<TQtPeer*(TQtPeerHost* Host, TModel* Control, QWidget* Parent)> Factory,
        TQtPeerWidget Widget) {
        static_assert(std::is_base_of_v<TControl, TModel>);
        Insert(
            {&typeid(TModel), Admits<TModel>, Raise<TModel>, IsBaseOf<TModel>,
             [Factory = std::move(Factory)](TQtPeerHost* Host, TControl* Control, QWidget* Parent) {
                 return Factory(Host, static_cast<TModel*>(Control), Parent);
             },
             Widget});
    }

    // The registered class whose factory makes Control's peer, or nullptr when none does (a
    // windowless control drawn on its parent's surface).
    const std::type_info* ClassOf(const TControl& Control) const;
    // The peer that factory makes for Control, with its widget inside ParentWidget; nullptr
    // when there is none.
    TQtPeer* Create(TQtPeerHost* Host, TControl* Control, QWidget* ParentWidget) const;
    // Whether the peer Create makes for Control is a native Qt widget of its kind rather than
    // one that presents the control's surface.
    bool ShowsNative(const TControl& Control) const;

    // The host's registry, with a peer for each kind of the platform's controls that has one.
    static TQtPeerRegistry& Host();

private:
    struct TEntry {
        const std::type_info* Class;
        bool (*Admits)(const TControl& Control);
        void (*Raise)();
        bool (*IsBaseOf)(void (*Raise)());
        TQtPeerFactory Factory;
        TQtPeerWidget Widget;
    };

    // Whether Control is of class TModel.
    template <class TModel>
    static bool Admits(const TControl& Control) {
        return dynamic_cast<const TModel*>(&Control) != nullptr;
    }
    // Throws a pointer to a TModel, for IsBaseOf of another class.
    template <class TModel>
    [[noreturn]] static void Raise() {
        throw static_cast<const TModel*>(nullptr);
    }
    // Whether the class whose pointer Raise throws is TModel or derives from it. A pointer
    // thrown is caught as a pointer to any public base of its class: the one standard way to
    // ask how two classes are related when each is known only by its own registration.
    template <class TModel>
    static bool IsBaseOf(void (*Raise)()) {
        try {
            Raise();
        } catch (const TModel*) {
            return true;
        } catch (...) {
        }
        return false;
    }

    void Insert(TEntry Entry);
    const TEntry* Find(const TControl& Control) const;

    // Each class before every class it derives from, so the first that admits a control is
    // its nearest.
    std::vector<TEntry> FEntries;
    // What Find found per class of control, null for none; emptied by every registration.
    mutable std::unordered_map<std::type_index, const TEntry*> FFound;
};

// Creates the peer the host's registry makes for Control; nullptr when there is none.
TQtPeer* CreateQtPeer(TQtPeerHost* Host, TControl* Control, QWidget* ParentWidget);

// Whether the peer CreateQtPeer makes for Control is a native Qt widget of its kind (a combo
// box, a scroll bar, ...) rather than one that presents the control's surface.
bool ShowsNativeQtWidget(const TControl& Control);

}  // namespace qtz
