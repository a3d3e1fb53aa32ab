/*
 * All four formatters ignore their arguments and return an empty string, whatever value, width or
 * kind is passed.
 */
#include "controls/QTZ_NumFormat.h"

std::string FormatValue(TDisplay, double, int, bool, bool, const std::string&, const std::string&,
                        const std::string&) {
    return {};
}

std::string OctalDigits(uint32_t, uint8_t) {
    return {};
}
std::string BinaryDigits(uint32_t, uint8_t) {
    return {};
}
std::string AngleText(TAngleKind, int, double) {
    return {};
}
