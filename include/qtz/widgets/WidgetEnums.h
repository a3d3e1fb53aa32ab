/// @file
/// The enumerations that several of the components' widgets share, in Qt's terms.
#pragma once

#include <QObject>

#include "qtz/base/QTZ_qtzbase.h"

// The enumerators of the widgets' Qt enumerations mirror the pack's constants of the same
// names on purpose, which clang's -Wshadow reports.
#if defined(__clang__)
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wshadow"
#endif

namespace qtz {

/// The enumerations of the pack that the widgets of more than one component use, known to Qt's
/// meta-object system so that properties of these types can be read, written and edited by
/// name. Each value is the pack's value of the same name.
class TWidgetEnums {
    Q_GADGET

public:
    /// TFrameStyle in Qt's terms.
    enum Frame {
        fsNone = qtz::fsNone,          ///< No frame.
        fsSimple = qtz::fsSimple,      ///< A one-pixel outline.
        fsLowered = qtz::fsLowered,    ///< A bevel that sinks the inside.
        fsRaised = qtz::fsRaised,      ///< A bevel that lifts the inside.
        fsEmbossed = qtz::fsEmbossed,  ///< A ridge.
        fsEngraved = qtz::fsEngraved   ///< A groove.
    };
    Q_ENUM(Frame)
    /// TColorScheme in Qt's terms: the colours of a frame's bevel.
    enum BevelColors {
        csBWG = qtz::csBWG,       ///< Fixed grey and white.
        csSystem = qtz::csSystem  ///< The desktop's shadow and highlight colours.
    };
    Q_ENUM(BevelColors)
};

}  // namespace qtz

#if defined(__clang__)
#pragma clang diagnostic pop
#endif
