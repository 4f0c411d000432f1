#include <algorithm>
#include <cerrno>

#include "serial/platform/win32_error.hpp"
#include "serial/platform/win32_overlapped.hpp"
#include "serial/platform/win32_serial_device.hpp"

namespace vezu::serial::platform {

namespace {

// A read that ends once bytes have come and a pause follows, with no total
// limit, or that only waits for a first byte: with bytes already taken from
// the queue it ends at once instead of waiting for the next one.
bool waitsForAFirstByte(const COMMTIMEOUTS& t) {
    if (t.ReadIntervalTimeout == kMaxDword) {
        return t.ReadTotalTimeoutMultiplier == kMaxDword;
    }
    return t.ReadIntervalTimeout != 0 && t.ReadTotalTimeoutMultiplier == 0 &&
           t.ReadTotalTimeoutConstant == 0;
}

// A time-out ends a transfer short; it is no error.
bool timedOut(DWORD error) {
    return error == ERROR_SEM_TIMEOUT || error == ERROR_COUNTER_TIMEOUT;
}

} // namespace

IoResult Win32SerialDevice::read(std::uint8_t* buffer, std::uint32_t count,
                                 const StopSignal* cancel) {
    std::lock_guard reader(rxMutex_);
    const std::uint64_t generation = rxAbortGeneration_;
    if (closed_) {
        return {EBADF, 0};
    }
    if (cancel && cancel->isSet()) {
        return {ECANCELED, 0};
    }
    std::uint32_t taken = 0;
    COMMTIMEOUTS timeouts{};
    {
        std::lock_guard lock(stateMutex_);
        taken = rxQueue_.take(buffer, count);
        timeouts = timeouts_;
    }
    if (taken == count || (taken > 0 && waitsForAFirstByte(timeouts))) {
        return {0, taken};
    }
    // Gone: the bytes taken before are all there is.
    if (const int gone = hangUpError_) {
        return taken > 0 ? IoResult{0, taken} : IoResult{gone, 0};
    }

    IoResult rest = readDriver(buffer + taken, count - taken, cancel, generation);
    rest.count += taken;
    // The bytes already taken matter more; the next read reports the error.
    if (rest.error != 0 && rest.error != ECANCELED && rest.count > 0) {
        rest.error = 0;
    }
    return rest;
}

IoResult Win32SerialDevice::readDriver(std::uint8_t* buffer, std::uint32_t count,
                                       const StopSignal* cancel, std::uint64_t generation) {
    Win32Overlapped op;
    if (!op.valid()) {
        return {errnoFromWin32(::GetLastError()), 0};
    }
    PendingOperation pending(pendingMutex_, pendingRead_, op.get());
    const BOOL started = ::ReadFile(handle_, buffer, count, nullptr, op.get());
    const DWORD startError = started ? ERROR_SUCCESS : ::GetLastError();
    // A purge or close that came before the read had reached the driver.
    if (rxAbortGeneration_ != generation || closed_) {
        ::CancelIoEx(handle_, op.get());
    }
    const Completion done =
        complete(op.get(), startError, cancel, INFINITE, [&] { ::CancelIoEx(handle_, op.get()); });
    if (done.ok || timedOut(done.error)) {
        return {0, done.count};
    }
    const bool ours = done.why != Interruption::none || rxAbortGeneration_ != generation ||
                      closed_ || (cancel && cancel->isSet());
    if (ours && done.error == ERROR_OPERATION_ABORTED) {
        return {ECANCELED, done.count};
    }
    return {failure(done.error), done.count};
}

IoResult Win32SerialDevice::write(const std::uint8_t* data, std::uint32_t count,
                                  const StopSignal* cancel) {
    std::lock_guard writer(txMutex_);
    const std::uint64_t generation = txAbortGeneration_;
    if (closed_) {
        return {EBADF, 0};
    }
    if (cancel && cancel->isSet()) {
        return {ECANCELED, 0};
    }
    if (count == 0) {
        return {0, 0};
    }

    Win32Overlapped op;
    if (!op.valid()) {
        return {errnoFromWin32(::GetLastError()), 0};
    }
    PendingOperation pending(pendingMutex_, pendingWrite_, op.get());
    const BOOL started = ::WriteFile(handle_, data, count, nullptr, op.get());
    const DWORD startError = started ? ERROR_SUCCESS : ::GetLastError();
    if (txAbortGeneration_ != generation || closed_) {
        ::CancelIoEx(handle_, op.get());
    }
    const Completion done =
        complete(op.get(), startError, cancel, INFINITE, [&] { ::CancelIoEx(handle_, op.get()); });
    if (done.ok || timedOut(done.error)) {
        return {0, done.count};
    }
    const bool ours = done.why != Interruption::none || txAbortGeneration_ != generation ||
                      closed_ || (cancel && cancel->isSet());
    if (ours && done.error == ERROR_OPERATION_ABORTED) {
        return {ECANCELED, done.count};
    }
    return {failure(done.error), done.count};
}

} // namespace vezu::serial::platform
