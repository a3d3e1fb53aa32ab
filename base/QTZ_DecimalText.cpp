/*
 * The expansions ignore their arguments and return a value-initialised TDecimalDigits, rounding
 * and trimming hand back a copy of the number unchanged, IsZero is true for every input, and both
 * text functions return an empty string.
 */
#include "base/QTZ_DecimalText.h"

TDecimalDigits ExpandSignificant(double, int) {
    return {};
}
TDecimalDigits ExpandFixed(double, int) {
    return {};
}
TDecimalDigits RoundToDecimals(const TDecimalDigits& Number, int) {
    return Number;
}
TDecimalDigits RoundToSignificant(const TDecimalDigits& Number, int) {
    return Number;
}
TDecimalDigits TrimTrailingZeros(const TDecimalDigits& Number) {
    return Number;
}
bool IsZero(const TDecimalDigits&) {
    return true;
}
std::string FixedText(const TDecimalDigits&, int, TMinusOnZero) {
    return {};
}
std::string ExponentText(const TDecimalDigits&, int, bool, TMinusOnZero) {
    return {};
}
