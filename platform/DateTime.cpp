/*
 * Accepts no value as a date and formats each as empty.
 */
#include "platform/DateTime.h"

bool IsValidDateTime(double) {
    return false;
}
std::string FormatDateTime(const std::string&, double) {
    return {};
}
