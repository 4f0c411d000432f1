/*
 * Wraps a Win32 event as a StopSignal: the handle is kept as an integer and cast back for each
 * call, set and reset switch the event, and isSet polls it without blocking.
 */
#include "serial/platform/stop_signal.hpp"

#include <stdexcept>

#include "serial/platform/win32_api.hpp"

namespace vezu::serial::platform {

namespace {

HANDLE eventOf(std::intptr_t handle) {
    return reinterpret_cast<HANDLE>(handle);
}

} // namespace

// A manual-reset event: what WaitForMultipleObjects watches beside the line.
StopSignal::StopSignal()
    : handle_(reinterpret_cast<std::intptr_t>(::CreateEventW(nullptr, TRUE, FALSE, nullptr))) {
    if (handle_ == 0) {
        throw std::runtime_error("CreateEventW failed");
    }
}

StopSignal::~StopSignal() {
    ::CloseHandle(eventOf(handle_));
}

void StopSignal::set() {
    ::SetEvent(eventOf(handle_));
}

void StopSignal::reset() {
    ::ResetEvent(eventOf(handle_));
}

bool StopSignal::isSet() const {
    // A zero time-out makes the wait a poll; any result other than signalled, a failed wait
    // included, reads as not set.
    return ::WaitForSingleObject(eventOf(handle_), 0) == WAIT_OBJECT_0;
}

} // namespace vezu::serial::platform
