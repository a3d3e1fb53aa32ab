/*
 * Ticks start at the low end with a unit step, decimal places pass through unchanged and labels
 * come back empty.
 */
#include "base/QTZ_axis.h"

void CalcTickSpacing(int, double Low, double High, double& First, double& Step) {
    First = Low;
    // Equal ends also take the -1.0 branch, so Step is never zero.
    Step = High > Low ? 1.0 : -1.0;
}

int AutoDecimals(int DecPlace, double, double) {
    return DecPlace;
}

std::string FormatTickLabel(double, int) {
    return {};
}
