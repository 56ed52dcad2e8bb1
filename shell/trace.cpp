/*
 * Holds the trace switch and its clock, which all the functions below share; trace writes one
 * flushed line to standard error only while the switch is on.
 */
#include "shell/trace.h"

#include <QElapsedTimer>
#include <cstdio>

namespace tavro {
namespace {

bool enabled = false;
QElapsedTimer clock;

}  // namespace

void enableTrace(bool on) {
    enabled = on;
    // Restarted on every call, so traceClock counts from the latest switch.
    clock.start();
}

bool traceEnabled() {
    return enabled;
}

long long traceClock() {
    return clock.elapsed();
}

void trace(const char* what, const QString& text) {
    if (enabled) {
        std::fprintf(stderr, "tavro: %s \"%s\"\n", what, text.toUtf8().constData());
        std::fflush(stderr);
    }
}

}  // namespace tavro
