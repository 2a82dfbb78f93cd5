/*
 * Runs a function in a forked child and collects what it writes to a pipe, so a crash or a hang
 * there becomes an exception in the parent. The parent reads until end of file, the deadline, the
 * size limit, a failed call or a cancel. It then closes its end, kills the child unless the stream
 * ended by itself, reaps it and turns the outcome into a result or an exception.
 */
#include "platform/excel/Workbook.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>

// Present in sanitizer builds only. A fuzzer registers its crash dump there; a forked child
// inherits it, and a child that dies of a fault it was isolated for must not dump the parent's
// input as a crash of the parent.
extern "C" void __sanitizer_set_death_callback(void (*callback)()) __attribute__((weak));

namespace excel::detail {
namespace {

[[noreturn]] void runChild(int fd, const std::function<bool(int)> &work) {
    if (__sanitizer_set_death_callback)
        __sanitizer_set_death_callback(nullptr);
    bool ok = false;
    try {
        ok = work(fd);
    } catch (...) {
    }
    // _exit skips the exit handlers and stdio buffers copied from the parent, which would
    // otherwise run or be flushed a second time. An exception from work leaves ok false.
    _exit(ok ? 0 : 1);
}

void closeFd(int &fd) {
    if (fd >= 0)
        ::close(fd);
    fd = -1;
}

} // namespace

QByteArray runInChild(const std::function<bool(int fd)> &work, int timeLimitMs, qsizetype maxBytes,
                      const std::function<bool()> &keepGoing) {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0)
        throw ExcelError("cannot create a pipe");
    const pid_t pid = ::fork();
    if (pid < 0) {
        closeFd(fds[0]);
        closeFd(fds[1]);
        throw ExcelError("cannot start a process");
    }
    if (pid == 0) {
        ::close(fds[0]);
        runChild(fds[1], work);
    }
    // While the parent kept its own copy of the write end open, read would never report end of
    // file.
    closeFd(fds[1]);

    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeLimitMs);
    QByteArray out;
    enum class End { Done, TimedOut, TooLarge, Failed, Cancelled } end = End::Done;
    char buffer[65536];
    for (;;) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) {
            end = End::TimedOut;
            break;
        }
        if (keepGoing && !keepGoing()) {
            end = End::Cancelled;
            break;
        }
        pollfd ready{fds[0], POLLIN, 0};
        // Waiting at most 100 ms a turn lets keepGoing be asked again while the child is silent;
        // with 40 ms left the wait is 40.
        const int polled = ::poll(&ready, 1, static_cast<int>(std::min<long long>(left, 100)));
        if (polled < 0 && errno != EINTR) {
            end = End::Failed;
            break;
        }
        if (polled <= 0)
            continue;
        const ssize_t got = ::read(fds[0], buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            end = End::Failed;
            break;
        }
        if (got == 0)
            break; // every copy of the write end is closed: the child has ended
        // Tested before appending, so out never grows past maxBytes; a total of exactly maxBytes
        // is accepted.
        if (out.size() + got > maxBytes) {
            end = End::TooLarge;
            break;
        }
        out.append(buffer, got);
    }
    closeFd(fds[0]);
    if (end != End::Done)
        ::kill(pid, SIGKILL);
    int status = 0;
    pid_t waited = 0;
    // The child is reaped before the switch below can throw, so no path leaves a zombie.
    while ((waited = ::waitpid(pid, &status, 0)) < 0 && errno == EINTR) {
    }
    switch (end) {
    case End::TimedOut:
        throw ExcelError("reading the workbook took too long");
    case End::TooLarge:
        throw ExcelError("the workbook holds too much data");
    case End::Failed:
        throw ExcelError("cannot read the workbook's data");
    case End::Cancelled:
        throw ReadCancelled();
    case End::Done:
        break;
    }
    // End of file alone proves nothing, since a crash closes the pipe too: the output counts when
    // the child exited with 0.
    if (waited != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        throw ExcelError("the workbook is damaged");
    }
    return out;
}

} // namespace excel::detail
