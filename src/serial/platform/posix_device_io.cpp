/*
 * Implements blocking reads and writes on the port's file descriptor, emulating the driver's read
 * and write time-out rules. A read first takes bytes already moved into rxQueue_ by the event
 * waiter and then reads the descriptor, looping with poll until the plan from planRead says to
 * return. Both directions can be cancelled by a change of their abort generation, by closing, or
 * by the caller's StopSignal. Each of these is checked at the top of every pass, and the abort and
 * cancel descriptors wake the poll.
 */
#include <algorithm>
#include <cerrno>
#include <unistd.h>

#include "serial/platform/posix_poll.hpp"
#include "serial/platform/posix_serial_device.hpp"

namespace vezu::serial::platform {

namespace {

// When a read may end, after the rules of the driver time-outs.
struct ReadPlan {
    bool immediate = false;     // return what is there
    bool returnOnFirst = false; // wait for the first bytes only
    Deadline total;
    std::optional<std::chrono::milliseconds> interval;
};

// Three cases. An interval of kMaxDword with both totals 0 returns at once. An interval and
// multiplier of kMaxDword with a constant between them return on the first bytes or after the
// constant. Otherwise the total deadline is multiplier times count plus constant, so 10 ms per
// byte for 100 bytes plus 500 gives 1500 ms, and a total of 0 sets no deadline.
ReadPlan planRead(const COMMTIMEOUTS& t, std::uint32_t count) {
    ReadPlan plan;
    if (t.ReadIntervalTimeout == kMaxDword && t.ReadTotalTimeoutMultiplier == 0 &&
        t.ReadTotalTimeoutConstant == 0) {
        plan.immediate = true;
        return plan;
    }
    if (t.ReadIntervalTimeout == kMaxDword && t.ReadTotalTimeoutMultiplier == kMaxDword &&
        t.ReadTotalTimeoutConstant != 0 && t.ReadTotalTimeoutConstant != kMaxDword) {
        plan.returnOnFirst = true;
        plan.total = deadlineAfter(t.ReadTotalTimeoutConstant);
        return plan;
    }
    const std::uint64_t total =
        std::uint64_t{t.ReadTotalTimeoutMultiplier} * count + t.ReadTotalTimeoutConstant;
    if (total != 0) {
        plan.total = deadlineAfter(total);
    }
    if (t.ReadIntervalTimeout != 0 && t.ReadIntervalTimeout != kMaxDword) {
        plan.interval = std::chrono::milliseconds(t.ReadIntervalTimeout);
    }
    return plan;
}

pollfd cancelFd(const StopSignal* cancel) {
    // A negative descriptor makes poll ignore that entry when no cancel signal is given.
    return {cancel ? static_cast<int>(cancel->nativeHandle()) : -1, POLLIN, 0};
}

std::uint32_t dropNulls(std::uint8_t* bytes, std::uint32_t count) {
    // Compacts the non-zero bytes to the front and returns their number, so {1, 0, 2} becomes
    // count 2.
    return static_cast<std::uint32_t>(std::remove(bytes, bytes + count, 0) - bytes);
}

} // namespace

IoResult PosixSerialDevice::read(std::uint8_t* buffer, std::uint32_t count,
                                 const StopSignal* cancel) {
    // rxMutex_ allows one reader at a time; the event waiter's drainInput backs off while it is
    // held.
    std::lock_guard reader(rxMutex_);
    // An abort raises the generation, and every pass compares against this snapshot.
    const std::uint64_t generation = rxAbortGeneration_;
    if (closed_) {
        return {EBADF, 0};
    }
    COMMTIMEOUTS timeouts{};
    bool discardNull = false;
    std::uint32_t got = 0;
    {
        std::lock_guard lock(stateMutex_);
        timeouts = timeouts_;
        discardNull = discardNull_;
        // Queued bytes are taken first, so they are delivered before anything still in the kernel.
        got = rxQueue_.take(buffer, count);
        if (discardNull) {
            got = dropNulls(buffer, got);
        }
    }
    const ReadPlan plan = planRead(timeouts, count);
    Clock::time_point lastByte = Clock::now();

    for (;;) {
        if (rxAbortGeneration_ != generation || closed_ || (cancel && cancel->isSet())) {
            return {ECANCELED, got};
        }
        if (got < count) {
            const ssize_t n = ::read(fd_, buffer + got, count - got);
            if (n > 0) {
                const auto fresh = static_cast<std::uint32_t>(n);
                bytesTaken_ += fresh;
                got += discardNull ? dropNulls(buffer + got, fresh) : fresh;
                lastByte = Clock::now();
            } else if (n == 0) {
                // End-of-file on a serial device is treated as a hang-up.
                noteHangUp(EIO);
                return got > 0 ? IoResult{0, got} : IoResult{EIO, 0};
            } else if (errno != EAGAIN && errno != EINTR) {
                const int error = errno;
                if (deviceGoneError(error)) {
                    noteHangUp(error);
                }
                // The bytes already taken matter more; the next read reports the error.
                return got > 0 ? IoResult{0, got} : IoResult{error, 0};
            }
        }
        if (got == count || plan.immediate || (plan.returnOnFirst && got > 0)) {
            return {0, got};
        }
        Deadline until = plan.total;
        if (got > 0 && plan.interval) {
            // The interval limit starts only after the first byte and is measured from the latest
            // one.
            until = earlier(until, lastByte + *plan.interval);
        }
        if (passed(until)) {
            return {0, got};
        }

        pollfd fds[] = {{fd_, POLLIN, 0}, {rxAbort_.fd(), POLLIN, 0}, cancelFd(cancel)};
        if (pollOnce(fds, 3, pollTimeout(until)) < 0) {
            return {errno, got};
        }
        // A readable abort descriptor while the generation is unchanged comes from an earlier
        // abort; clearing it stops poll from returning at once on every pass.
        if (readable(fds[1]) && rxAbortGeneration_ == generation && !closed_) {
            rxAbort_.clear();
        }
    }
}

IoResult PosixSerialDevice::write(const std::uint8_t* data, std::uint32_t count,
                                  const StopSignal* cancel) {
    // One writer at a time; the generation snapshot works as in read.
    std::lock_guard writer(txMutex_);
    const std::uint64_t generation = txAbortGeneration_;
    if (closed_) {
        return {EBADF, 0};
    }
    Deadline until;
    {
        std::lock_guard lock(stateMutex_);
        const std::uint64_t total = std::uint64_t{timeouts_.WriteTotalTimeoutMultiplier} * count +
                                    timeouts_.WriteTotalTimeoutConstant;
        if (total != 0) {
            until = deadlineAfter(total);
        }
    }

    std::uint32_t done = 0;
    for (;;) {
        if (txAbortGeneration_ != generation || closed_ || (cancel && cancel->isSet())) {
            return {ECANCELED, done};
        }
        if (done < count) {
            const ssize_t n = ::write(fd_, data + done, count - done);
            if (n > 0) {
                done += static_cast<std::uint32_t>(n);
                // Lets the event waiter report EV_TXEMPTY once the kernel's output queue drains.
                txPending_ = true;
            } else if (n < 0 && errno != EAGAIN && errno != EINTR) {
                return {errno, done};
            }
        }
        // Running out of time is no error: the write ends short.
        if (done == count || passed(until)) {
            return {0, done};
        }

        pollfd fds[] = {{fd_, POLLOUT, 0}, {txAbort_.fd(), POLLIN, 0}, cancelFd(cancel)};
        if (pollOnce(fds, 3, pollTimeout(until)) < 0) {
            return {errno, done};
        }
        if (readable(fds[1]) && txAbortGeneration_ == generation && !closed_) {
            txAbort_.clear();
        }
    }
}

} // namespace vezu::serial::platform
