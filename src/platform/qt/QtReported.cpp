/*
 * Prints each reported exception as one line on stderr, then returns.
 */
#include "QtReported.h"

#include <cstdio>

namespace qtz {

void ReportException(const char* What) {
    std::fprintf(stderr, "Unhandled exception: %s\n", What);
}

}  // namespace qtz
