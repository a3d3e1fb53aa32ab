/*
 * Keeps the last signalled value of each property the object's own class declares, in property
 * index order, and emits the NOTIFY signal where a fresh reading differs.
 */
#include "PropertySignals.h"

#include <QMetaProperty>
#include <cmath>

namespace qtz {

namespace {

// Equal values, a NaN counting as equal to a NaN, so that it is signalled once.
bool Same(const QVariant& A, const QVariant& B) {
    if (A.typeId() == QMetaType::Double && B.typeId() == QMetaType::Double &&
        std::isnan(A.toDouble()) && std::isnan(B.toDouble()))
        return true;
    return A == B;
}

}  // namespace

void TPropertySignals::Start(const QObject* Object) {
    const QMetaObject* Meta = Object->metaObject();
    FSignalled.clear();
    for (int I = Meta->propertyOffset(); I < Meta->propertyCount(); ++I)
        FSignalled.push_back(Meta->property(I).read(Object));
}

bool TPropertySignals::Notify(QObject* Object) {
    const QPointer<QObject> Alive(Object);
    const QMetaObject* Meta = Object->metaObject();
    const int Offset = Meta->propertyOffset();
    // Before Start the list is empty, so the sizes differ and nothing is emitted; Object still
    // lives, hence true.
    if (FSignalled.size() != static_cast<size_t>(Meta->propertyCount() - Offset)) return true;
    for (int I = Offset; I < Meta->propertyCount(); ++I) {
        const QMetaProperty Property = Meta->property(I);
        const QVariant Now = Property.read(Object);
        QVariant& Before = FSignalled[static_cast<size_t>(I - Offset)];
        if (Same(Now, Before)) continue;
        // Stored before emitting, so that a slot which re-enters Notify compares with this value
        // and does not signal it again.
        Before = Now;
        // The argument only points into the local Now, so the signal must go out within this
        // iteration.
        Property.notifySignal().invoke(Object, Qt::DirectConnection,
                                       QGenericArgument(Now.typeName(), Now.constData()));
        if (!Alive) return false;
    }
    return true;
}

}  // namespace qtz
