/*
 * Returns the version text fixed by QTZ_VERSION_STRING at compile time.
 */
#include "qtz/Version.h"

namespace qtz {

const char* Version() {
    return QTZ_VERSION_STRING;
}

}  // namespace qtz
