/*
 * Drives the master side of a new pseudo-terminal with non-blocking writes and checks for a
 * hang-up, so a closed slave is noticed. send combines write attempts, short POLLOUT waits and a
 * StallGuard. idle polls until its span ends or the slave hangs up.
 */
#include "pty_sink.hpp"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <stdexcept>
#include <stdlib.h>
#include <system_error>
#include <termios.h>
#include <thread>
#include <unistd.h>

namespace vezu::sim {

PtySink::PtySink(std::chrono::milliseconds stallPatience)
    : master_(::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC)), stallPatience_(stallPatience) {
    // errno is that of whichever of the three calls failed.
    if (master_ < 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0) {
        throw std::system_error(errno, std::generic_category(), "cannot create a pseudo-terminal");
    }
    // ptsname returns a shared buffer, so its text is copied into the string.
    slavePath_ = ::ptsname(master_);
    // Never blocked in write(): a receiver that stops reading must not hold us.
    ::fcntl(master_, F_SETFL, ::fcntl(master_, F_GETFL) | O_NONBLOCK);
}

PtySink::~PtySink() {
    ::close(master_);
}

void PtySink::waitForRawMode() const {
    for (;;) {
        termios settings{};
        // Checked every 50 ms with no time limit, so it waits as long as the receiver takes to
        // open the port.
        if (::tcgetattr(master_, &settings) == 0 && !(settings.c_lflag & ICANON)) {
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

bool PtySink::hungUp(short events, std::chrono::milliseconds timeout) const {
    // With events 0, poll still reports POLLHUP, which is how the zero-timeout checks see a closed
    // slave.
    pollfd fd{master_, events, 0};
    const auto ms = static_cast<int>(timeout.count());
    // An interrupted poll is retried with the full timeout again.
    while (::poll(&fd, 1, ms) < 0 && errno == EINTR) {
    }
    return (fd.revents & POLLHUP) != 0;
}

void PtySink::send(std::string_view bytes) {
    // The guard's clock starts here, so patience counts from entry and restarts on every
    // successful write.
    StallGuard stall(stallPatience_);
    while (!bytes.empty()) {
        // The master takes bytes into its buffer even with nobody on the slave.
        if (hungUp(0, std::chrono::milliseconds(0))) {
            throw ReceiverClosed();
        }
        const ssize_t n = ::write(master_, bytes.data(), bytes.size());
        if (n > 0) {
            bytes.remove_prefix(static_cast<std::size_t>(n));
            stall.progressed();
            continue;
        }
        // EAGAIN means the master's buffer is full; that case, EINTR and a zero-byte write all
        // fall through to the stall check and the wait.
        if (n < 0 && errno != EAGAIN && errno != EINTR) {
            throw std::system_error(errno, std::generic_category(), "write to " + slavePath_);
        }
        // Checked before each 100 ms wait, so a stall ends within about the patience plus one
        // wait.
        stall.check();
        if (hungUp(POLLOUT, std::chrono::milliseconds(100))) {
            throw ReceiverClosed();
        }
    }
}

bool PtySink::idle(std::chrono::milliseconds span) {
    const auto end = std::chrono::steady_clock::now() + span;
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            end - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            return true;
        }
        // In slices: a poll's timeout is an int of milliseconds.
        if (hungUp(0, std::min(left, std::chrono::milliseconds(60'000)))) {
            return false;
        }
    }
}

} // namespace vezu::sim
