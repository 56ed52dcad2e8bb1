#pragma once

#include <QObject>
#include <functional>

namespace tavro {

// Turns SIGTERM and SIGHUP (a logout, `kill`, a closed terminal) into `quit`, called on the
// thread of `owner`'s event loop: a signal handler itself may do almost nothing, so it only
// wakes that loop through a pipe. Lasts as long as `owner`.
void quitOnTerminationSignals(QObject* owner, std::function<void()> quit);

}  // namespace tavro
