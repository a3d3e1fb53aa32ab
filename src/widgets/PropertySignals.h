// The change signals of a widget's own properties, whoever changed them.
#pragma once

#include <QObject>
#include <QPointer>
#include <QVariant>
#include <vector>

namespace qtz {

// Signals each property that a widget's class declares itself once per change: the values
// are read after anything that may have changed them (a setter, the user's input, the
// component's own rules) and compared with the ones last signalled.
//
// A widget whose members are fixed by its binary interface keeps any further state of its own
// in a class derived from this one, made in place of it.
//
// A slot may delete the widget, and this with it: both return whether Object still lives, and
// touch nothing of it, or of this, once it is gone.
class TPropertySignals {
public:
    virtual ~TPropertySignals() = default;
    // Takes Object's properties as they are now as signalled.
    void Start(const QObject* Object);
    // Emits the NOTIFY signal of each property whose value changed, with the new value;
    // nothing before Start.
    bool Notify(QObject* Object);
    // Runs Change, which may raise signals of Object (a plot paints at once), then Notify.
    template <class TChange>
    bool NotifyAfter(QObject* Object, TChange&& Change) {
        const QPointer<QObject> Alive(Object);
        Change();
        return Alive && Notify(Object);
    }

private:
    std::vector<QVariant> FSignalled;
};

}  // namespace qtz
