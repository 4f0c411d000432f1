#pragma once

#include <mutex>

#include "serial/platform/win32_api.hpp"

namespace vezu::serial::platform {

// One OVERLAPPED record with its own manual-reset event, for one operation
// at a time. The operation must have completed before the record goes.
class Win32Overlapped {
public:
    Win32Overlapped() { record_.hEvent = ::CreateEventW(nullptr, TRUE, FALSE, nullptr); }
    ~Win32Overlapped() {
        if (record_.hEvent) {
            ::CloseHandle(record_.hEvent);
        }
    }
    Win32Overlapped(const Win32Overlapped&) = delete;
    Win32Overlapped& operator=(const Win32Overlapped&) = delete;

    bool valid() const { return record_.hEvent != nullptr; }
    OVERLAPPED* get() { return &record_; }
    HANDLE event() const { return record_.hEvent; }

private:
    OVERLAPPED record_{};
};

// Names the running operation in slot while it lives, so that a purge can
// abort it.
class PendingOperation {
public:
    PendingOperation(std::mutex& mutex, OVERLAPPED*& slot, OVERLAPPED* record)
        : mutex_(mutex), slot_(slot) {
        std::lock_guard lock(mutex_);
        slot_ = record;
    }
    ~PendingOperation() {
        std::lock_guard lock(mutex_);
        slot_ = nullptr;
    }
    PendingOperation(const PendingOperation&) = delete;
    PendingOperation& operator=(const PendingOperation&) = delete;

private:
    std::mutex& mutex_;
    OVERLAPPED*& slot_;
};

} // namespace vezu::serial::platform
