#include "QtPeerRegistry.h"

#include <cxxabi.h>
#include <QPushButton>
#include <QToolButton>
#include <map>
#include <typeindex>

#include "QtButtonPeer.h"
#include "QtCheckBoxPeer.h"
#include "QtComboBoxPeer.h"
#include "QtRadioGroupPeer.h"
#include "QtScrollBarPeer.h"
#include "QtSurfacePeer.h"
#include "qtz/platform/Buttons.h"
#include "qtz/platform/ExtCtrls.h"
#include "qtz/platform/StdCtrls.h"

namespace qtz {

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
