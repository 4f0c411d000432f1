#pragma once

#include <chrono>
#include <functional>
#include <thread>

#include "serial/hand_over_queue.hpp"

namespace vezu::serial::test {

inline void waitBriefly() {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

// Polls condition until it holds or the (generous) time is up.
bool eventually(const auto& condition,
                std::chrono::milliseconds patience = std::chrono::seconds(10)) {
    const auto until = std::chrono::steady_clock::now() + patience;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > until)
            return false;
        waitBriefly();
    }
    return true;
}

// Runs handed-over deliveries until condition holds.
inline bool drainUntil(HandOverQueue& queue, const std::function<bool()>& condition) {
    return eventually([&] {
        queue.processPending();
        return condition();
    });
}

// Drains for a while; for checking that nothing more comes.
inline void drainFor(HandOverQueue& queue, std::chrono::milliseconds span) {
    const auto until = std::chrono::steady_clock::now() + span;
    while (std::chrono::steady_clock::now() < until) {
        queue.processPending();
        waitBriefly();
    }
}

} // namespace vezu::serial::test
