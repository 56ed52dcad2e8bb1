#include "shell/quit_signals.h"

#include <sys/socket.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <csignal>
#include <cstdio>

namespace tavro {
namespace {

// The pipe from the signal handler to the event loop, made once for the whole process.
int wakeFds[2] = {-1, -1};

void onTerminationSignal(int signalNumber) {
    const char byte = static_cast<char>(signalNumber);
    [[maybe_unused]] const ssize_t written = ::write(wakeFds[0], &byte, 1);
}

bool openWakePipe() {
    if (wakeFds[0] >= 0) {
        return true;
    }
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, wakeFds) != 0) {
        std::perror("tavro: cannot watch for termination signals");
        return false;
    }
    return true;
}

}  // namespace

void quitOnTerminationSignals(QObject* owner, std::function<void()> quit) {
    if (!openWakePipe()) {
        return;
    }
    auto* notifier = new QSocketNotifier(wakeFds[1], QSocketNotifier::Read, owner);
    QObject::connect(notifier, &QSocketNotifier::activated, owner, [quit = std::move(quit)] {
        char byte = 0;
        while (::read(wakeFds[1], &byte, 1) > 0) {
        }
        quit();
    });
    struct sigaction action {};
    action.sa_handler = onTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signalNumber : {SIGTERM, SIGHUP}) {
        ::sigaction(signalNumber, &action, nullptr);
    }
}

}  // namespace tavro
