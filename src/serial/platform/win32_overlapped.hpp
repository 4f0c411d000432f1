#pragma once

#include "serial/platform/win32_api.hpp"

namespace vezu::serial::platform {

// One OVERLAPPED record with its own manual-reset event, for one operation
// at a time. The operation must have completed before the record goes.
class Win32Overlapped {
public:
    Win32Overlapped() { record_.hEvent = ::CreateEventW(nullptr, TRUE, FALSE, nullptr); }
    ~Win32Overlapped() {
        if (record_.hEvent)
            ::CloseHandle(record_.hEvent);
    }
    Win32Overlapped(const Win32Overlapped&) = delete;
    Win32Overlapped& operator=(const Win32Overlapped&) = delete;

    bool valid() const { return record_.hEvent != nullptr; }
    OVERLAPPED* get() { return &record_; }
    HANDLE event() const { return record_.hEvent; }

private:
    OVERLAPPED record_{};
};

} // namespace vezu::serial::platform
