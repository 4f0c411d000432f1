#pragma once

#include <chrono>
#include <thread>

namespace vezu::serial::test {

inline void waitBriefly() {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

// Polls condition until it holds or the (generous) time is up.
bool eventually(const auto& condition,
                std::chrono::milliseconds patience = std::chrono::seconds(10)) {
    const auto until = std::chrono::steady_clock::now() + patience;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > until) {
            return false;
        }
        waitBriefly();
    }
    return true;
}

} // namespace vezu::serial::test
