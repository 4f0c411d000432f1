#pragma once

#include <chrono>
#include <functional>

#include "serial/hand_over_queue.hpp"
#include "waiting.hpp"

namespace vezu::serial::test {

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
