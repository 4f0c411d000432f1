#pragma once

#include <atomic>
#include <functional>
#include <mutex>

#include "serial/platform/receive_queue.hpp"
#include "serial/platform/serial_device.hpp"
#include "serial/platform/win32_api.hpp"

namespace vezu::serial::platform {

// A comm port opened for overlapped I/O; the calls go through to the Win32
// communications API, errors come back as errno values (win32_error.hpp).
// Bytes the driver announces with EV_RXCHAR are taken into a queue of our own
// while events are awaited, and reads take that queue first: a driver whose
// adapter is unplugged drops what it held, and the capture must keep it.
class Win32SerialDevice final : public SerialDevice {
public:
    explicit Win32SerialDevice(HANDLE handle);
    ~Win32SerialDevice() override;

    int setState(const DCB& dcb) override;
    int setTimeouts(const COMMTIMEOUTS& timeouts) override;
    int setupQueues(std::uint32_t inputSize, std::uint32_t outputSize) override;
    int purge(std::uint32_t flags) override;
    int clearError(std::uint32_t& errors, COMSTAT& status) override;
    int modemStatus(std::uint32_t& status) override;
    int escape(std::uint32_t function) override;
    int transmitChar(char ch) override;
    IoResult read(std::uint8_t* buffer, std::uint32_t count, const StopSignal* cancel) override;
    IoResult write(const std::uint8_t* data, std::uint32_t count,
                   const StopSignal* cancel) override;
    int setEventMask(std::uint32_t mask) override;
    WaitResult waitEvent(const StopSignal* stop, int timeoutMs) override;
    int close() override;

private:
    // What ended an overlapped operation before it completed by itself.
    enum class Interruption { none, closing, stop, timeout };

    struct Completion {
        bool ok = false;
        DWORD error = 0;
        DWORD count = 0;
        Interruption why = Interruption::none;
    };

    // The outcome of an operation whose start gave startError (ERROR_SUCCESS:
    // done at once, ERROR_IO_PENDING: running). A running one is waited for
    // until it ends, the device closes, stop is set or the time-out passes;
    // one ended early by end() is still waited for, so that its record and
    // buffer may go afterwards.
    Completion complete(OVERLAPPED* record, DWORD startError, const StopSignal* stop,
                        DWORD timeoutMs, const std::function<void()>& end);
    IoResult readDriver(std::uint8_t* buffer, std::uint32_t count, const StopSignal* cancel,
                        std::uint64_t generation);
    // Takes what the driver holds into the queue; the events that makes.
    std::uint32_t drainInput(std::uint32_t mask);
    // Ends a pending WaitCommEvent: a new mask completes it.
    void endWait(OVERLAPPED* record);
    // The error code of a failed call; a device gone counts as a hang-up.
    int failure(DWORD error);
    void noteHangUp(int error);

    const HANDLE handle_;
    std::atomic<bool> closed_{false};
    StopSignal closing_;
    std::atomic<int> hangUpError_{0};

    // One reader of the driver at a time keeps the bytes in order.
    std::mutex rxMutex_;
    std::mutex txMutex_;
    std::mutex waitMutex_;
    // Guards the queue, the stored settings and the gathered line errors.
    std::mutex stateMutex_;
    ReceiveQueue rxQueue_;
    COMMTIMEOUTS timeouts_{kMaxDword, 0, 0, 0, 0};
    std::uint32_t inputSize_ = 4096;
    char eventChar_ = 0;
    // CE_ bits read while draining, kept for the next clearError.
    std::uint32_t pendingErrors_ = 0;

    // The running read and write, for a purge to abort.
    std::mutex pendingMutex_;
    OVERLAPPED* pendingRead_ = nullptr;
    OVERLAPPED* pendingWrite_ = nullptr;
    std::atomic<std::uint64_t> rxAbortGeneration_{0};
    std::atomic<std::uint64_t> txAbortGeneration_{0};

    std::mutex maskMutex_;
    std::atomic<std::uint32_t> eventMask_{0};
    std::atomic<std::uint64_t> maskGeneration_{0};
    // Used by the waiting thread only.
    bool aboveRx80_ = false;
    DWORD lastDriverCount_ = 0;
};

} // namespace vezu::serial::platform
