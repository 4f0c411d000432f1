/*
 * Grows and frees the one byte block behind TextArena; reserve and grow both go through
 * reallocate, which copies the bytes in use into a new block.
 */
#include "data/text_arena.hpp"

#include <algorithm>
#include <cstring>

namespace vezu {

void TextArena::reserve(std::size_t bytes) {
    if (bytes > capacity_) {
        reallocate(bytes);
    }
}

void TextArena::release() {
    data_.reset();
    size_ = 0;
    capacity_ = 0;
}

void TextArena::grow(std::size_t more) {
    constexpr std::size_t kFirstBlock = 64;
    // With size 60, capacity 64 and 10 more bytes needed, max(70, 128, 64) gives 128.
    reallocate(std::max({size_ + more, capacity_ * 2, kFirstBlock}));
}

void TextArena::reallocate(std::size_t capacity) {
    auto larger = std::make_unique_for_overwrite<char[]>(capacity);
    if (size_ > 0) {
        std::memcpy(larger.get(), data_.get(), size_);
    }
    data_ = std::move(larger);
    capacity_ = capacity;
}

} // namespace vezu
