#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>

namespace vezu::test {

// The owner's side of work done on other threads: what they hand over waits
// here until the test runs it, as the window's event loop would.
class Mailbox {
public:
    std::function<void(std::function<void()>)> handOver() {
        return [this](std::function<void()> call) {
            {
                const std::lock_guard lock(mutex_);
                calls_.push_back(std::move(call));
            }
            arrived_.notify_one();
        };
    }
    // Runs what arrives until `done` holds; false if it never does. The
    // limit only keeps a broken runner or queue from hanging the suite.
    bool runUntil(const std::function<bool()>& done) {
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(120);
        while (!done()) {
            std::unique_lock lock(mutex_);
            if (!arrived_.wait_until(lock, limit, [this] { return !calls_.empty(); })) {
                return false;
            }
            auto call = std::move(calls_.front());
            calls_.pop_front();
            lock.unlock();
            call();
        }
        return true;
    }
    // Runs what has arrived so far.
    void runWaiting() {
        for (;;) {
            std::unique_lock lock(mutex_);
            if (calls_.empty()) {
                return;
            }
            auto call = std::move(calls_.front());
            calls_.pop_front();
            lock.unlock();
            call();
        }
    }

private:
    std::mutex mutex_;
    std::condition_variable arrived_;
    std::deque<std::function<void()>> calls_;
};

} // namespace vezu::test
