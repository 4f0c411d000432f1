/*
 * Implements the settings and control calls of the Win32 serial device, together with the helpers
 * its reads, writes and waits share. complete turns a started overlapped operation into one
 * Completion. It waits on the record's event, the closing_ signal and an optional stop signal; on
 * anything but the record's event it runs the caller's end callback, then blocks until the driver
 * finishes. failure and purge send error codes through deviceGoneErrno, and the first gone code is
 * kept in hangUpError_ for later reads and waits. Settings are mirrored under stateMutex_ for the
 * emulated input queue, while purge and setEventMask bump generation counters that operations in
 * flight compare against.
 */
#include "serial/platform/win32_serial_device.hpp"

#include <cerrno>
#include <cstring>

#include "serial/platform/win32_error.hpp"

namespace vezu::serial::platform {

// Our records are Win32's, bit for bit, so they are copied as they are.
static_assert(sizeof(DCB) == sizeof(::DCB));
static_assert(sizeof(COMMTIMEOUTS) == sizeof(::COMMTIMEOUTS));
static_assert(sizeof(COMSTAT) == sizeof(::COMSTAT));

namespace {

HANDLE handleOf(const StopSignal& signal) {
    return reinterpret_cast<HANDLE>(signal.nativeHandle());
}

} // namespace

Win32SerialDevice::Win32SerialDevice(HANDLE handle) : handle_(handle) {}

// A device dropped without close still releases its handle; a second close only returns 0.
Win32SerialDevice::~Win32SerialDevice() {
    close();
}

int Win32SerialDevice::close() {
    // Only the first caller goes on; later ones, the destructor included, return 0 without
    // touching the handle.
    if (closed_.exchange(true)) {
        return 0;
    }
    // Every operation still running ends: the waits watch closing_, and a
    // driver that has not started one yet sees closed_ once it has.
    closing_.set();
    ::CancelIoEx(handle_, nullptr);
    // Holding all three I/O mutexes waits until every read, write and wait has returned, so the
    // handle is not closed under one of them.
    std::scoped_lock quiet(rxMutex_, txMutex_, waitMutex_);
    return ::CloseHandle(handle_) ? 0 : errnoFromWin32(::GetLastError());
}

void Win32SerialDevice::noteHangUp(int error) {
    int none = 0;
    // Swaps only from 0, so the first hang-up wins; a 0 argument is stored as EIO, so a set field
    // is never 0.
    hangUpError_.compare_exchange_strong(none, error != 0 ? error : EIO);
}

int Win32SerialDevice::failure(DWORD error) {
    if (const int gone = deviceGoneErrno(error)) {
        noteHangUp(gone);
        return gone;
    }
    return errnoFromWin32(error);
}

Win32SerialDevice::Completion Win32SerialDevice::complete(OVERLAPPED* record, DWORD startError,
                                                          const StopSignal* stop, DWORD timeoutMs,
                                                          const std::function<void()>& end) {
    Completion done;
    // A start that failed outright never ran, so there is nothing to wait for.
    if (startError != ERROR_SUCCESS && startError != ERROR_IO_PENDING) {
        done.error = startError;
        return done;
    }
    if (startError == ERROR_IO_PENDING) {
        const HANDLE handles[] = {record->hEvent, handleOf(closing_),
                                  stop ? handleOf(*stop) : nullptr};
        // Without a stop signal only two handles are passed. Index 2 is stop, WAIT_TIMEOUT is the
        // time-out, and anything else, WAIT_FAILED included, counts as closing.
        const DWORD woke = ::WaitForMultipleObjects(stop ? 3 : 2, handles, FALSE, timeoutMs);
        if (woke != WAIT_OBJECT_0) {
            done.why = woke == WAIT_OBJECT_0 + 2 ? Interruption::stop
                       : woke == WAIT_TIMEOUT    ? Interruption::timeout
                                                 : Interruption::closing;
            end();
        }
    }
    // Waits even after end() cancelled, so the record is not released while the driver still uses
    // it; a cancelled operation gives ERROR_OPERATION_ABORTED with the count it reached.
    done.ok = ::GetOverlappedResult(handle_, record, &done.count, TRUE) != FALSE;
    if (!done.ok) {
        done.error = ::GetLastError();
    }
    return done;
}

int Win32SerialDevice::setState(const DCB& dcb) {
    if (closed_) {
        return EBADF;
    }
    ::DCB native{};
    std::memcpy(&native, &dcb, sizeof native);
    // Set after the copy, whatever the caller's record held.
    native.DCBlength = sizeof native;
    if (!::SetCommState(handle_, &native)) {
        return failure(::GetLastError());
    }
    std::lock_guard lock(stateMutex_);
    // Kept only once the driver accepted it; drainInput compares arriving bytes against it for
    // EV_RXFLAG.
    eventChar_ = dcb.EvtChar;
    return 0;
}

int Win32SerialDevice::setTimeouts(const COMMTIMEOUTS& timeouts) {
    if (closed_) {
        return EBADF;
    }
    ::COMMTIMEOUTS native{};
    std::memcpy(&native, &timeouts, sizeof native);
    if (!::SetCommTimeouts(handle_, &native)) {
        return failure(::GetLastError());
    }
    std::lock_guard lock(stateMutex_);
    // read consults this copy to decide whether bytes already queued end the read.
    timeouts_ = timeouts;
    return 0;
}

int Win32SerialDevice::setupQueues(std::uint32_t inputSize, std::uint32_t outputSize) {
    if (closed_) {
        return EBADF;
    }
    if (!::SetupComm(handle_, inputSize, outputSize)) {
        return failure(::GetLastError());
    }
    std::lock_guard lock(stateMutex_);
    // Zero is stored as 1, so drainInput's room and 80% tests have a size to work with.
    inputSize_ = inputSize > 0 ? inputSize : 1;
    return 0;
}

int Win32SerialDevice::purge(std::uint32_t flags) {
    if (closed_) {
        return EBADF;
    }
    {
        std::lock_guard lock(pendingMutex_);
        // Not every driver aborts on PurgeComm (Wine's does not).
        if (flags & PURGE_RXABORT) {
            // Bumped under pendingMutex_: a read that captured the old generation but had not yet
            // registered in pendingRead_ sees the change after ReadFile and cancels itself.
            ++rxAbortGeneration_;
            if (pendingRead_) {
                ::CancelIoEx(handle_, pendingRead_);
            }
        }
        if (flags & PURGE_TXABORT) {
            ++txAbortGeneration_;
            if (pendingWrite_) {
                ::CancelIoEx(handle_, pendingWrite_);
            }
        }
    }
    if (flags & PURGE_RXCLEAR) {
        std::lock_guard lock(stateMutex_);
        // PurgeComm only empties the driver, so the bytes drainInput moved into rxQueue_ are
        // dropped here.
        rxQueue_.clear();
    }
    if (::PurgeComm(handle_, flags)) {
        return 0;
    }
    const DWORD error = ::GetLastError();
    // A device that went away has nothing left to purge; closing it must not fail.
    if (const int gone = deviceGoneErrno(error)) {
        noteHangUp(gone);
        return 0;
    }
    return errnoFromWin32(error);
}

int Win32SerialDevice::clearError(std::uint32_t& errors, COMSTAT& status) {
    if (closed_) {
        return EBADF;
    }
    DWORD driverErrors = 0;
    ::COMSTAT native{};
    if (!::ClearCommError(handle_, &driverErrors, &native)) {
        // Gone: what was taken before must still be counted, or it would be lost.
        const DWORD error = ::GetLastError();
        const int gone = deviceGoneErrno(error);
        if (!gone) {
            return errnoFromWin32(error);
        }
        noteHangUp(gone);
        // With the device gone the driver counts are zeroed, but the bytes already in rxQueue_ are
        // still reported below.
        driverErrors = 0;
        native = {};
    }
    std::lock_guard lock(stateMutex_);
    std::memcpy(&status, &native, sizeof status);
    // CE_ bits that drainInput's own ClearCommError calls gathered are merged in, so none is lost.
    errors = driverErrors | pendingErrors_;
    pendingErrors_ = 0;
    // The caller sees both queues as one: 10 bytes in the driver and 30 in rxQueue_ give 40.
    status.cbInQue += static_cast<std::uint32_t>(rxQueue_.size());
    return 0;
}

int Win32SerialDevice::modemStatus(std::uint32_t& status) {
    if (closed_) {
        return EBADF;
    }
    DWORD bits = 0;
    if (!::GetCommModemStatus(handle_, &bits)) {
        return failure(::GetLastError());
    }
    status = bits;
    return 0;
}

int Win32SerialDevice::escape(std::uint32_t function) {
    if (closed_) {
        return EBADF;
    }
    return ::EscapeCommFunction(handle_, function) ? 0 : failure(::GetLastError());
}

int Win32SerialDevice::transmitChar(char ch) {
    if (closed_) {
        return EBADF;
    }
    return ::TransmitCommChar(handle_, ch) ? 0 : failure(::GetLastError());
}

int Win32SerialDevice::setEventMask(std::uint32_t mask) {
    if (closed_) {
        return EBADF;
    }
    std::lock_guard lock(maskMutex_);
    eventMask_ = mask;
    // waitEvent compares this counter, so a wait ended by a mask change is not taken for a driver
    // failure.
    ++maskGeneration_;
    // SetCommMask makes a pending overlapped WaitCommEvent return at once.
    if (::SetCommMask(handle_, mask)) {
        return 0;
    }
    const DWORD error = ::GetLastError();
    // The next wait reports the device gone.
    if (const int gone = deviceGoneErrno(error)) {
        noteHangUp(gone);
        return 0;
    }
    return errnoFromWin32(error);
}

void Win32SerialDevice::endWait(OVERLAPPED* record) {
    {
        // Setting the same mask again ends a pending WaitCommEvent, and CancelIoEx then cancels it
        // as well; the lock keeps this from interleaving with setEventMask.
        std::lock_guard lock(maskMutex_);
        ::SetCommMask(handle_, eventMask_);
    }
    ::CancelIoEx(handle_, record);
}

} // namespace vezu::serial::platform
