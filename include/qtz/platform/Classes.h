/// @file
/// The root of the component model: objects, the pack's exception base, persistent values,
/// owned components and string lists.
#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "qtz/platform/Types.h"

namespace qtz {

/// The root of the class tree. Objects are not copyable: they are created, passed by pointer
/// and deleted by whoever owns them.
class TObject {
public:
    TObject() = default;
    TObject(const TObject&) = delete;
    TObject& operator=(const TObject&) = delete;
    virtual ~TObject() = default;
};

/// The base of every exception the pack raises, in the platform and in the components alike.
/// The message names what failed and why.
class Exception : public std::exception {
public:
    /// An exception that reports Message.
    explicit Exception(std::string Message) : FMessage(std::move(Message)) {}
    /// The message, as Message() gives it.
    const char* what() const noexcept override { return FMessage.c_str(); }
    /// What failed and why.
    const std::string& Message() const { return FMessage; }

private:
    std::string FMessage;
};

/// Raised by Assign when the source cannot be copied into the destination; the message names
/// both classes.
class EConvertError : public Exception {
public:
    using Exception::Exception;
};

/// Raised for an index outside a list (strings, owned components, a control's children); the
/// message names the index and the count.
class EListError : public Exception {
public:
    using Exception::Exception;
};

/// A notification with nothing but its sender.
using TNotifyEvent = std::function<void(TObject* Sender)>;

/// An object whose published state can be copied into another object.
class TPersistent : public TObject {
public:
    /// Copies Source into this object. The base asks Source to AssignTo this object, so either
    /// side may know how to copy.
    /// @throws qtz::EConvertError when Source is null or neither side knows how to copy.
    virtual void Assign(TPersistent* Source);

protected:
    /// Copies this object into Dest, for an Assign that Dest itself does not handle.
    /// @throws qtz::EConvertError always in the base: nothing knows how to copy.
    virtual void AssignTo(TPersistent* Dest);
};

/// The states a component can be in.
enum TComponentStateElement : uint8_t {
    csLoading,     ///< Stored settings are being applied; Loaded ends it.
    csReading,     ///< Stored settings are being read (not set by the model).
    csWriting,     ///< Settings are being stored (not set by the model).
    csDestroying,  ///< The destructor runs.
    csDesigning    ///< The component is hosted by a form designer.
};
/// The set of states a component is in.
using TComponentState = TSet<TComponentStateElement>;

/// What Notification reports about a linked component.
enum TOperation : uint8_t {
    opInsert,  ///< The component was inserted (not sent by the model).
    opRemove   ///< The component is being deleted.
};

/// A component deletes the components it owns, newest first, when it is deleted.
class TComponent : public TPersistent {
public:
    /// A component owned by AOwner, which deletes it; null for none.
    explicit TComponent(TComponent* AOwner);
    /// Leaves the owner, tells every linked component (see FreeNotification), then deletes the
    /// owned ones, newest first. A linked component's Notification may delete other linked or
    /// owned components, or the owner; none of them is told or deleted twice.
    ~TComponent() override;

    /// The component that deletes this one, or null.
    TComponent* Owner() const { return FOwner; }
    /// The number of components this one owns.
    int ComponentCount() const { return static_cast<int>(FComponents.size()); }
    /// The owned component at Index, 0 to ComponentCount() - 1, in the order of creation.
    /// @throws qtz::EListError when Index is outside that range.
    TComponent* Components(int Index) const;

    /// The component's name; any text is accepted, the empty one too.
    ///@{
    const std::string& Name() const { return FName; }
    void SetName(const std::string& Value) { FName = Value; }
    ///@}

    /// The states the component is in.
    TComponentState ComponentState() const { return FComponentState; }
    /// Marks the component as hosted by a form designer (csDesigning), or not.
    void SetDesigning(bool Value);
    /// Enters the loading state (csLoading) in which stored settings are applied; Loaded
    /// leaves it.
    void BeginLoading() { FComponentState.Include(csLoading); }
    /// Called once all stored settings are applied; the base leaves the loading state.
    virtual void Loaded() { FComponentState.Exclude(csLoading); }

    /// Links this component and AComponent so that whichever is deleted first calls the other's
    /// Notification with opRemove: a component that refers to one it does not own drops the
    /// reference in time. A link stays until one of them goes, so Notification checks which
    /// reference it concerns. Null, this component itself and an existing link are ignored.
    void FreeNotification(TComponent* AComponent);

protected:
    /// AComponent is being deleted (opRemove) while linked to this one by FreeNotification;
    /// the base does nothing.
    virtual void Notification(TComponent* AComponent, TOperation Operation) {
        (void)AComponent;
        (void)Operation;
    }

private:
    friend class TLiveness;
    void InsertComponent(TComponent* Component);
    void RemoveComponent(TComponent* Component);

    // Cleared when the destructor begins; TLiveness holds it beyond the component.
    std::shared_ptr<bool> FAlive = std::make_shared<bool>(true);
    TComponent* FOwner = nullptr;
    std::vector<TComponent*> FComponents;
    std::vector<TComponent*> FFreeNotifies;
    std::string FName;
    TComponentState FComponentState;
};

/// Tells whether a component survived code that may delete it. Any event handler may delete
/// the component that fires it, its parent or its form; code that runs a handler takes a
/// TLiveness first and, once the handler returns, stops without touching the component when
/// Alive() is false.
class TLiveness {
public:
    /// Watches Component, which lives now.
    explicit TLiveness(const TComponent& Component) : FAlive(Component.FAlive) {}
    /// The component's destructor has not begun.
    bool Alive() const { return *FAlive; }

private:
    std::shared_ptr<const bool> FAlive;
};

/// A list of strings, as the item list of a list control. Indices run from 0 to Count() - 1.
class TStrings {
public:
    /// The number of strings.
    int Count() const { return static_cast<int>(FItems.size()); }
    /// The string at Index, and its replacement, which fires OnChange.
    /// @throws qtz::EListError when Index is outside 0 to Count() - 1; the list stays as it was.
    ///@{
    const std::string& Strings(int Index) const;
    void SetStrings(int Index, const std::string& Value);
    ///@}
    /// Appends Value, fires OnChange and returns the new string's index.
    int Add(const std::string& Value);
    /// Removes every string; fires OnChange unless the list was empty.
    void Clear();
    /// Removes the string at Index and fires OnChange.
    /// @throws qtz::EListError when Index is outside 0 to Count() - 1; the list stays as it was.
    void Delete(int Index);
    /// The index of the first string equal to Value, or -1.
    int IndexOf(const std::string& Value) const;

    /// Fired after every change of the list, with a null Sender.
    TNotifyEvent OnChange;

private:
    void CheckIndex(int Index) const;
    void Changed();
    std::vector<std::string> FItems;
};

}  // namespace qtz
