#include "shell/trace.h"

#include <cstdio>

namespace tavro {
namespace {

bool enabled = false;

}  // namespace

void enableTrace(bool on) {
    enabled = on;
}

bool traceEnabled() {
    return enabled;
}

void trace(const char* what, const QString& text) {
    if (enabled) {
        std::fprintf(stderr, "tavro: %s \"%s\"\n", what, text.toUtf8().constData());
        std::fflush(stderr);
    }
}

}  // namespace tavro
