// Code of the model run for Qt, whose event loop must never see an exception.
#pragma once

#include <exception>

namespace qtz {

// Writes What the model raised to the standard error stream.
void ReportException(const char* What);

// Runs code of the model for Qt: whatever it raises is reported here, as Qt's event loop must
// never see an exception.
template <class TAction>
void RunReported(TAction&& Action) {
    try {
        Action();
    } catch (const std::exception& E) {
        ReportException(E.what());
    } catch (...) {
        ReportException("not a standard exception");
    }
}

}  // namespace qtz
