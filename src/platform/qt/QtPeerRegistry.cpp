/*
 * Picks the factory for a control by its run-time class and calls it. Insert keeps the entries
 * most derived first, so Find can stop at the first that admits the control. Create, ClassOf and
 * ShowsNative go through Find, and the free functions ask the shared registry.
 */
#include "QtPeerRegistry.h"

#include <algorithm>

namespace qtz {

void TQtPeerRegistry::Insert(TEntry Entry) {
    // The cached pointers lead into FEntries, which an insertion may shift or reallocate, and a
    // cached null may now have a match.
    FFound.clear();
    auto Same = std::find_if(FEntries.begin(), FEntries.end(),
                             [&](const TEntry& Other) { return *Other.Class == *Entry.Class; });
    if (Same != FEntries.end()) {
        *Same = std::move(Entry);
        return;
    }
    // Before the first class it derives from: every class derived from it lies before that one
    // already, and every other base of it after.
    auto Place = std::find_if(FEntries.begin(), FEntries.end(),
                              [&](const TEntry& Other) { return Other.IsBaseOf(Entry.Raise); });
    // In [B, A], B derived from A, a new C derived only from A lands between them; with no base
    // registered, Place is end() and C is appended.
    FEntries.insert(Place, std::move(Entry));
}

const TQtPeerRegistry::TEntry* TQtPeerRegistry::Find(const TControl& Control) const {
    const std::type_index Class(typeid(Control));
    if (auto Known = FFound.find(Class); Known != FFound.end()) return Known->second;
    auto Nearest = std::find_if(FEntries.begin(), FEntries.end(),
                                [&](const TEntry& Entry) { return Entry.Admits(Control); });
    const TEntry* Found = Nearest == FEntries.end() ? nullptr : &*Nearest;
    // A miss is cached as null, so the casts are not repeated for that class.
    FFound.emplace(Class, Found);
    return Found;
}

const std::type_info* TQtPeerRegistry::ClassOf(const TControl& Control) const {
    const TEntry* Entry = Find(Control);
    return Entry ? Entry->Class : nullptr;
}

TQtPeer* TQtPeerRegistry::Create(TQtPeerHost* Host, TControl* Control,
                                 QWidget* ParentWidget) const {
    const TEntry* Entry = Find(*Control);
    return Entry ? Entry->Factory(Host, Control, ParentWidget) : nullptr;
}

bool TQtPeerRegistry::ShowsNative(const TControl& Control) const {
    const TEntry* Entry = Find(Control);
    return Entry && Entry->Widget == pwNative;
}

TQtPeer* CreateQtPeer(TQtPeerHost* Host, TControl* Control, QWidget* ParentWidget) {
    return TQtPeerRegistry::Host().Create(Host, Control, ParentWidget);
}

bool ShowsNativeQtWidget(const TControl& Control) {
    return TQtPeerRegistry::Host().ShowsNative(Control);
}

}  // namespace qtz
