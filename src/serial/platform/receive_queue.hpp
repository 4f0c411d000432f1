#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <deque>

namespace vezu::serial::platform {

// The bytes a device took from its driver ahead of a read, oldest first.
// It has no lock of its own: the device guards it with its state lock, held
// around every call.
class ReceiveQueue {
public:
    std::size_t size() const { return bytes_.size(); }
    void clear() { bytes_.clear(); }
    void push(std::uint8_t byte) { bytes_.push_back(byte); }
    void push(const std::uint8_t* bytes, std::size_t count) {
        bytes_.insert(bytes_.end(), bytes, bytes + count);
    }
    // Moves up to `count` of the oldest bytes into `buffer`; how many.
    std::uint32_t take(std::uint8_t* buffer, std::uint32_t count) {
        const auto taken = static_cast<std::uint32_t>(std::min<std::size_t>(count, bytes_.size()));
        std::copy_n(bytes_.begin(), taken, buffer);
        bytes_.erase(bytes_.begin(), bytes_.begin() + taken);
        return taken;
    }

private:
    std::deque<std::uint8_t> bytes_;
};

} // namespace vezu::serial::platform
