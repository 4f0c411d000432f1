#pragma once

#include <cstddef>
#include <memory>
#include <string_view>

#include "data/short_bytes.hpp"

namespace vezu {

// The bytes of a table's text values, one after the other, in one block that
// doubles when full.
class TextArena {
public:
    const char* data() const { return data_.get(); }
    std::size_t size() const { return size_; }
    std::size_t capacity() const { return capacity_; }
    std::string_view view() const { return {data_.get(), size_}; }

    // Appends the bytes; returns the offset they start at.
    std::size_t append(std::string_view bytes) {
        if (bytes.size() > capacity_ - size_) {
            grow(bytes.size());
        }
        copyBytes(data_.get() + size_, bytes.data(), bytes.size());
        const std::size_t at = size_;
        size_ += bytes.size();
        return at;
    }

    // Drops the bytes from `size` on.
    void truncate(std::size_t size) { size_ = size < size_ ? size : size_; }
    // Room for `bytes` in all.
    void reserve(std::size_t bytes);
    // Drops every byte and the block.
    void release();

private:
    void grow(std::size_t more);
    void reallocate(std::size_t capacity);

    std::unique_ptr<char[]> data_;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
};

} // namespace vezu
