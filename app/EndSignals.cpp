#include "app/EndSignals.h"

#include <QSocketNotifier>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {

int gSignalPipe[2] = {-1, -1};
volatile sig_atomic_t gAsked = 0;

// Ends the process as the signal's default would: the window did not get to end it.
void EndNow(int signal) {
    ::signal(signal, SIG_DFL);
    ::raise(signal);
}

void OnWatchdog(int) { EndNow(SIGTERM); }

// Only async-signal-safe work here: one byte into the pipe, for the window to end as its menu
// ends it, and a watchdog in case the GUI thread is busy and never reads it. A second signal
// ends the process at once.
void OnSignal(int signal) {
    if (gAsked)
        EndNow(signal);
    gAsked = 1;
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(gSignalPipe[1], &byte, 1);
    ::alarm(kEndGraceSeconds);
}

} // namespace

void EndOnSignals(QObject* context, std::function<void()> end) {
    if (gSignalPipe[0] < 0 && ::socketpair(AF_UNIX, SOCK_STREAM, 0, gSignalPipe) != 0)
        return;
    auto* notifier = new QSocketNotifier(gSignalPipe[0], QSocketNotifier::Read, context);
    QObject::connect(notifier, &QSocketNotifier::activated, context, [end = std::move(end)] {
        char byte = 0;
        [[maybe_unused]] const ssize_t read = ::read(gSignalPipe[0], &byte, 1);
        end();
        ::alarm(0);
        gAsked = 0;
    });
    struct sigaction action = {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
    struct sigaction watchdog = {};
    watchdog.sa_handler = OnWatchdog;
    sigemptyset(&watchdog.sa_mask);
    sigaction(SIGALRM, &watchdog, nullptr);
}
