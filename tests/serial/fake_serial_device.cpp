/*
 * Implements the in-memory serial device the tests hand to a port. Each overridden driver call
 * stores what it was given, logs its name and returns 0 or the error set with failOn. All state
 * sits behind one mutex, and every logging call goes through record while holding it. Input comes
 * from receive and leaves through read or a receive purge. waitEvent blocks on a condition
 * variable woken by queueEvents and hangUp and checks the stop signal every 10 ms; queued events
 * are reported before a hang-up, and a hang-up fails reads only once the held input is empty.
 */
#include "fake_serial_device.hpp"

#include <algorithm>
#include <cerrno>
#include <chrono>

namespace vezu::serial::test {

using namespace platform;

FakeSerialDevice::FakeSerialDevice() = default;

FakeSerialDevice::~FakeSerialDevice() = default;

void FakeSerialDevice::failOn(const std::string& call, int error) {
    std::lock_guard lock(mutex_);
    // One error per call name; a later failOn for the same name replaces it.
    failures_[call] = error;
}

void FakeSerialDevice::clearFailures() {
    std::lock_guard lock(mutex_);
    failures_.clear();
}

void FakeSerialDevice::receive(const std::string& bytes) {
    std::lock_guard lock(mutex_);
    // Bytes accumulate until read takes them or a purge with PURGE_RXCLEAR drops them.
    input_ += bytes;
}

void FakeSerialDevice::queueEvents(std::uint32_t mask) {
    {
        std::lock_guard lock(mutex_);
        events_.push_back(mask);
    }
    // Notified outside the lock; waitEvent checks the queue under the mutex before each wait, so a
    // push made before it waits is still seen.
    wake_.notify_all();
}

void FakeSerialDevice::hangUp(int error) {
    {
        std::lock_guard lock(mutex_);
        hangUpError_ = error;
    }
    wake_.notify_all();
}

void FakeSerialDevice::setModemStatus(std::uint32_t status) {
    std::lock_guard lock(mutex_);
    modem_ = status;
}

void FakeSerialDevice::setLineErrors(std::uint32_t errors) {
    std::lock_guard lock(mutex_);
    lineErrors_ = errors;
}

std::vector<std::string> FakeSerialDevice::calls() const {
    std::lock_guard lock(mutex_);
    return calls_;
}

std::size_t FakeSerialDevice::count(const std::string& call) const {
    std::lock_guard lock(mutex_);
    // Counts how many times the name was logged, failed calls included.
    return static_cast<std::size_t>(std::count(calls_.begin(), calls_.end(), call));
}

void FakeSerialDevice::clearCalls() {
    std::lock_guard lock(mutex_);
    calls_.clear();
}

DCB FakeSerialDevice::lastDcb() const {
    std::lock_guard lock(mutex_);
    return dcb_;
}

COMMTIMEOUTS FakeSerialDevice::lastTimeouts() const {
    std::lock_guard lock(mutex_);
    return timeouts_;
}

std::pair<std::uint32_t, std::uint32_t> FakeSerialDevice::lastQueues() const {
    std::lock_guard lock(mutex_);
    return queues_;
}

std::vector<std::uint32_t> FakeSerialDevice::purges() const {
    std::lock_guard lock(mutex_);
    return purges_;
}

std::vector<std::uint32_t> FakeSerialDevice::escapes() const {
    std::lock_guard lock(mutex_);
    return escapes_;
}

std::uint32_t FakeSerialDevice::eventMask() const {
    std::lock_guard lock(mutex_);
    return mask_;
}

std::string FakeSerialDevice::written() const {
    std::lock_guard lock(mutex_);
    return written_;
}

// Callers must hold mutex_. The call is logged before the failure lookup, so failed calls appear
// in calls() too; 0 means no failure is set.
int FakeSerialDevice::record(const std::string& call) {
    calls_.push_back(call);
    const auto failure = failures_.find(call);
    return failure == failures_.end() ? 0 : failure->second;
}

int FakeSerialDevice::setState(const DCB& dcb) {
    std::lock_guard lock(mutex_);
    // Stored before record, so the block is kept even when setState is made to fail.
    dcb_ = dcb;
    return record("setState");
}

int FakeSerialDevice::setTimeouts(const COMMTIMEOUTS& timeouts) {
    std::lock_guard lock(mutex_);
    timeouts_ = timeouts;
    return record("setTimeouts");
}

int FakeSerialDevice::setupQueues(std::uint32_t inputSize, std::uint32_t outputSize) {
    std::lock_guard lock(mutex_);
    queues_ = {inputSize, outputSize};
    return record("setupQueues");
}

int FakeSerialDevice::purge(std::uint32_t flags) {
    std::lock_guard lock(mutex_);
    purges_.push_back(flags);
    // A failing purge still has its flags kept, but the input stays.
    if (const int error = record("purge")) {
        return error;
    }
    // Only the receive flag empties input; other flags are just recorded.
    if (flags & PURGE_RXCLEAR) {
        input_.clear();
    }
    return 0;
}

int FakeSerialDevice::clearError(std::uint32_t& errors, COMSTAT& status) {
    std::lock_guard lock(mutex_);
    if (const int error = record("clearError")) {
        return error;
    }
    errors = lineErrors_;
    // Reading clears the line errors, so the next clearError reports 0 unless setLineErrors is
    // called again.
    lineErrors_ = 0;
    // The middle field carries the number of bytes still held; the other fields stay 0.
    status = {0, static_cast<std::uint32_t>(input_.size()), 0};
    return 0;
}

int FakeSerialDevice::modemStatus(std::uint32_t& status) {
    std::lock_guard lock(mutex_);
    // The status is written before record, so even a failing call fills it.
    status = modem_;
    return record("modemStatus");
}

int FakeSerialDevice::escape(std::uint32_t function) {
    std::lock_guard lock(mutex_);
    escapes_.push_back(function);
    return record("escape");
}

int FakeSerialDevice::transmitChar(char ch) {
    std::lock_guard lock(mutex_);
    written_ += ch;
    return record("transmitChar");
}

IoResult FakeSerialDevice::read(std::uint8_t* buffer, std::uint32_t count, const StopSignal*) {
    std::lock_guard lock(mutex_);
    if (const int error = record("read")) {
        return {error, 0};
    }
    // Held bytes come first, and the hang-up error shows only once input is empty. Example: with
    // 10 bytes held and count 4, four are copied, six remain, and no error is given.
    if (input_.empty() && hangUpError_ != 0) {
        return {hangUpError_, 0};
    }
    const auto n = std::min<std::size_t>(count, input_.size());
    std::copy_n(input_.begin(), n, buffer);
    input_.erase(0, n);
    return {0, static_cast<std::uint32_t>(n)};
}

IoResult FakeSerialDevice::write(const std::uint8_t* data, std::uint32_t count, const StopSignal*) {
    std::lock_guard lock(mutex_);
    if (const int error = record("write")) {
        return {error, 0};
    }
    // Every write succeeds in full unless failed by name, and count comes back unchanged.
    written_.append(reinterpret_cast<const char*>(data), count);
    return {0, count};
}

int FakeSerialDevice::setEventMask(std::uint32_t mask) {
    std::lock_guard lock(mutex_);
    mask_ = mask;
    return record("setEventMask");
}

WaitResult FakeSerialDevice::waitEvent(const StopSignal* stop, int timeoutMs) {
    using Clock = std::chrono::steady_clock;
    // The stop signal cannot wake a condition variable: it is looked at this often.
    constexpr auto kStopLook = std::chrono::milliseconds(10);
    // A negative timeout waits without end, using the largest time point.
    const auto until = timeoutMs < 0 ? Clock::time_point::max()
                                     : Clock::now() + std::chrono::milliseconds(timeoutMs);
    std::unique_lock lock(mutex_);
    for (;;) {
        // Each pass checks stop, then an injected failure, queued events, hang-up and timeout in
        // that order, so a stop wins over everything and events win over a hang-up.
        if (stop && stop->isSet()) {
            return {WaitStatus::stopped, 0, 0};
        }
        // Looked up directly rather than through record, so waits never appear in calls().
        if (const auto failure = failures_.find("waitEvent"); failure != failures_.end()) {
            return {WaitStatus::failed, 0, failure->second};
        }
        if (!events_.empty()) {
            // Masked by the current event mask; an event outside it is still consumed and reported
            // as events with mask 0.
            const std::uint32_t mask = events_.front() & mask_;
            events_.pop_front();
            return {WaitStatus::events, mask, 0};
        }
        if (hangUpError_ != 0) {
            return {WaitStatus::hungUp, 0, hangUpError_};
        }
        const auto now = Clock::now();
        if (now >= until) {
            return {WaitStatus::timedOut, 0, 0};
        }
        // Sleeps at most 10 ms per pass; with a 25 ms timeout the loop wakes near 10, 20 and 25 ms
        // and returns timedOut on the last.
        wake_.wait_until(lock, until - now > kStopLook ? now + kStopLook : until);
    }
}

int FakeSerialDevice::close() {
    // Only logs; held input, queued events and the hang-up state stay as they are.
    std::lock_guard lock(mutex_);
    return record("close");
}

} // namespace vezu::serial::test
