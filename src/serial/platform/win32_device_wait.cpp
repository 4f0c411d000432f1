#include <algorithm>
#include <cerrno>
#include <chrono>
#include <optional>
#include <vector>

#include "serial/platform/win32_error.hpp"
#include "serial/platform/win32_overlapped.hpp"
#include "serial/platform/win32_serial_device.hpp"

namespace vezu::serial::platform {

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::uint32_t kInputEvents = EV_RXCHAR | EV_RXFLAG | EV_RX80FULL;

// A wait that completed with nothing new is not issued again at once: a
// driver that reports waiting bytes for as long as they wait (Wine's does)
// would otherwise keep this thread spinning while the queue is full.
constexpr DWORD kPauseMs = 50;

DWORD millisecondsUntil(Clock::time_point until) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(until - Clock::now()).count();
    return left > 0 ? static_cast<DWORD>(left) : 0;
}

} // namespace

std::uint32_t Win32SerialDevice::drainInput(std::uint32_t mask) {
    std::unique_lock reader(rxMutex_, std::try_to_lock);
    // A read is taking the bytes itself; they are news all the same.
    if (!reader.owns_lock()) {
        return EV_RXCHAR & mask;
    }

    DWORD errors = 0;
    ::COMSTAT driver{};
    if (!::ClearCommError(handle_, &errors, &driver)) {
        failure(::GetLastError());
        return 0;
    }
    std::size_t room = 0;
    {
        std::lock_guard lock(stateMutex_);
        pendingErrors_ |= errors;
        room = inputSize_ > rxQueue_.size() ? inputSize_ - rxQueue_.size() : 0;
    }
    // No more than is waiting, so the read ends at once whatever the time-outs.
    std::vector<std::uint8_t> bytes(std::min<std::size_t>(driver.cbInQue, room));
    DWORD got = 0;
    Win32Overlapped op;
    if (!bytes.empty() && op.valid()) {
        // A purge that aborts reads aborts this one too.
        PendingOperation pending(pendingMutex_, pendingRead_, op.get());
        const std::uint64_t generation = rxAbortGeneration_;
        const BOOL started =
            ::ReadFile(handle_, bytes.data(), static_cast<DWORD>(bytes.size()), nullptr, op.get());
        const DWORD startError = started ? ERROR_SUCCESS : ::GetLastError();
        if (rxAbortGeneration_ != generation || closed_) {
            ::CancelIoEx(handle_, op.get());
        }
        const Completion done = complete(op.get(), startError, nullptr, INFINITE,
                                         [&] { ::CancelIoEx(handle_, op.get()); });
        got = done.count;
        const bool ours =
            done.why != Interruption::none || rxAbortGeneration_ != generation || closed_;
        if (!done.ok && !(ours && done.error == ERROR_OPERATION_ABORTED)) {
            failure(done.error);
        }
    }

    std::lock_guard lock(stateMutex_);
    std::uint32_t events = 0;
    if (got > 0) {
        rxQueue_.push(bytes.data(), got);
        events |= EV_RXCHAR;
        if (std::find(bytes.begin(), bytes.begin() + got, static_cast<std::uint8_t>(eventChar_)) !=
            bytes.begin() + got) {
            events |= EV_RXFLAG;
        }
    }
    // With the queue full the rest waits in the driver; its growth is news too.
    const DWORD left = driver.cbInQue > got ? driver.cbInQue - got : 0;
    if (left > lastDriverCount_) {
        events |= EV_RXCHAR;
    }
    lastDriverCount_ = left;

    const std::uint64_t waiting = rxQueue_.size() + left;
    const bool above = waiting * 5 >= std::uint64_t{inputSize_} * 4;
    if (above && !aboveRx80_) {
        events |= EV_RX80FULL;
    }
    aboveRx80_ = above;
    return events & mask;
}

WaitResult Win32SerialDevice::waitEvent(const StopSignal* stop, int timeoutMs) {
    std::lock_guard waiter(waitMutex_);
    std::optional<Clock::time_point> until;
    if (timeoutMs >= 0) {
        until = Clock::now() + std::chrono::milliseconds(timeoutMs);
    }
    for (;;) {
        if (closed_) {
            return {WaitStatus::failed, 0, EBADF};
        }
        if (stop && stop->isSet()) {
            return {WaitStatus::stopped, 0, 0};
        }
        // Only once every arrival has been announced.
        if (const int error = hangUpError_) {
            return {WaitStatus::hungUp, 0, error};
        }
        const DWORD timeout = until ? millisecondsUntil(*until) : INFINITE;
        if (timeout == 0) {
            return {WaitStatus::timedOut, 0, 0};
        }

        const std::uint32_t mask = eventMask_;
        const std::uint64_t maskGeneration = maskGeneration_;
        Win32Overlapped op;
        if (!op.valid()) {
            return {WaitStatus::failed, 0, errnoFromWin32(::GetLastError())};
        }
        DWORD occurred = 0;
        const BOOL started = ::WaitCommEvent(handle_, &occurred, op.get());
        const Completion done = complete(op.get(), started ? ERROR_SUCCESS : ::GetLastError(), stop,
                                         timeout, [&] { endWait(op.get()); });

        std::uint32_t events = 0;
        if (done.ok) {
            events = occurred & mask;
            if (events & kInputEvents) {
                events = (events & ~EV_RXCHAR) | drainInput(mask);
            }
        } else if (done.why == Interruption::none && !closed_ &&
                   maskGeneration_ == maskGeneration) {
            // Not ended by us: ERROR_OPERATION_ABORTED here is the driver's.
            const int gone = deviceGoneErrno(done.error);
            if (!gone) {
                return {WaitStatus::failed, 0, errnoFromWin32(done.error)};
            }
            noteHangUp(gone);
            // What the driver still holds is taken and announced first.
            if (mask & kInputEvents) {
                events = drainInput(mask);
            }
        }
        if (events) {
            return {WaitStatus::events, events, 0};
        }

        switch (done.why) {
        case Interruption::closing:
            return {WaitStatus::failed, 0, EBADF};
        case Interruption::stop:
            return {WaitStatus::stopped, 0, 0};
        case Interruption::timeout:
            return {WaitStatus::timedOut, 0, 0};
        case Interruption::none:
            break;
        }
        if (done.ok) {
            const HANDLE quiet[] = {reinterpret_cast<HANDLE>(closing_.nativeHandle()),
                                    stop ? reinterpret_cast<HANDLE>(stop->nativeHandle())
                                         : nullptr};
            ::WaitForMultipleObjects(
                stop ? 2 : 1, quiet, FALSE,
                std::min(kPauseMs, until ? millisecondsUntil(*until) : kPauseMs));
        }
    }
}

} // namespace vezu::serial::platform
