// The root of the component model: objects, exceptions, persistent values and
// owned components.
#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "qtz/platform/Types.h"

namespace qtz {

class TObject {
public:
    TObject() = default;
    TObject(const TObject&) = delete;
    TObject& operator=(const TObject&) = delete;
    virtual ~TObject() = default;
};

// The platform's base exception class.
class Exception : public std::exception {
public:
    explicit Exception(std::string Message) : FMessage(std::move(Message)) {}
    const char* what() const noexcept override { return FMessage.c_str(); }
    const std::string& Message() const { return FMessage; }

private:
    std::string FMessage;
};

// Raised by Assign when the source cannot be copied into the destination.
class EConvertError : public Exception {
public:
    using Exception::Exception;
};

using TNotifyEvent = std::function<void(TObject* Sender)>;

// An object whose published state can be copied into another object.
class TPersistent : public TObject {
public:
    // Copies Source into this object; the base asks Source to AssignTo this.
    virtual void Assign(TPersistent* Source);

protected:
    // The base raises EConvertError: nothing knows how to copy.
    virtual void AssignTo(TPersistent* Dest);
};

enum TComponentStateElement : uint8_t {
    csLoading,
    csReading,
    csWriting,
    csDestroying,
    csDesigning
};
using TComponentState = TSet<TComponentStateElement>;

enum TOperation : uint8_t { opInsert, opRemove };

// A component deletes the components it owns, newest first, when it is deleted.
class TComponent : public TPersistent {
public:
    explicit TComponent(TComponent* AOwner);
    ~TComponent() override;

    TComponent* Owner() const { return FOwner; }
    int ComponentCount() const { return static_cast<int>(FComponents.size()); }
    TComponent* Components(int Index) const { return FComponents.at(Index); }

    const std::string& Name() const { return FName; }
    void SetName(const std::string& Value) { FName = Value; }

    TComponentState ComponentState() const { return FComponentState; }
    // Marks the component as hosted by a form designer.
    void SetDesigning(bool Value);
    // Enters the loading state in which stored settings are applied; Loaded leaves it.
    void BeginLoading() { FComponentState.Include(csLoading); }
    // Called once all stored settings are applied.
    virtual void Loaded() { FComponentState.Exclude(csLoading); }

    // Links this component and AComponent so that whichever is deleted first calls the other's
    // Notification with opRemove: a component that refers to one it does not own drops the
    // reference in time. A link stays until one of them goes, so Notification checks which
    // reference it concerns.
    void FreeNotification(TComponent* AComponent);

protected:
    // AComponent is being deleted (opRemove) while linked to this one by FreeNotification.
    virtual void Notification(TComponent* AComponent, TOperation Operation) {
        (void)AComponent;
        (void)Operation;
    }

private:
    void InsertComponent(TComponent* Component);
    void RemoveComponent(TComponent* Component);

    TComponent* FOwner = nullptr;
    std::vector<TComponent*> FComponents;
    std::vector<TComponent*> FFreeNotifies;
    std::string FName;
    TComponentState FComponentState;
};

// A list of strings, as the item list of a list control.
class TStrings {
public:
    int Count() const { return static_cast<int>(FItems.size()); }
    const std::string& Strings(int Index) const { return FItems.at(Index); }
    void SetStrings(int Index, const std::string& Value);
    int Add(const std::string& Value);
    void Clear();
    // An index outside the list raises std::out_of_range, as for Strings.
    void Delete(int Index);
    int IndexOf(const std::string& Value) const;

    // Fired after every change of the list.
    TNotifyEvent OnChange;

private:
    void Changed();
    std::vector<std::string> FItems;
};

}  // namespace qtz
