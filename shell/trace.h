#pragma once

#include <QString>

namespace tavro {

// When switched on (TAVRO_TRACE set in the environment), every text the program shows the user
// outside its list (status line, count line, tool tip, caption) and every pass is also written
// as one line to standard error, so that scripts and tests can follow what a user would see.
void enableTrace(bool on);
[[nodiscard]] bool traceEnabled();
void trace(const char* what, const QString& text);
// Milliseconds since tracing was switched on, to time what the trace reports.
[[nodiscard]] long long traceClock();

}  // namespace tavro
