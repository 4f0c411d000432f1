#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace vezu {

// Texts of a listing are mostly a few bytes long: these move and compare one
// of at most 16 bytes as two words that may overlap, touching only its own
// bytes, instead of calling into the library.
inline constexpr std::size_t kShortBytes = 16;

template <typename Word> Word loadWord(const char* from) {
    Word word;
    std::memcpy(&word, from, sizeof word);
    return word;
}

template <typename Word> void copyAsTwo(char* to, const char* from, std::size_t size) {
    const Word head = loadWord<Word>(from);
    const Word tail = loadWord<Word>(from + size - sizeof tail);
    std::memcpy(to, &head, sizeof head);
    std::memcpy(to + size - sizeof tail, &tail, sizeof tail);
}

// Copies `size` <= kShortBytes bytes.
inline void copyShort(char* to, const char* from, std::size_t size) {
    if (size >= 8) {
        copyAsTwo<std::uint64_t>(to, from, size);
    } else if (size >= 4) {
        copyAsTwo<std::uint32_t>(to, from, size);
    } else if (size > 0) {
        to[0] = from[0];
        to[size / 2] = from[size / 2];
        to[size - 1] = from[size - 1];
    }
}

// Copies `size` bytes, short ones without a library call.
inline void copyBytes(char* to, const char* from, std::size_t size) {
    if (size <= kShortBytes) {
        copyShort(to, from, size);
    } else {
        std::memcpy(to, from, size);
    }
}

template <typename Word> bool sameAsTwo(const char* a, const char* b, std::size_t size) {
    const Word head = loadWord<Word>(a) ^ loadWord<Word>(b);
    const Word tail =
        loadWord<Word>(a + size - sizeof(Word)) ^ loadWord<Word>(b + size - sizeof(Word));
    return (head | tail) == 0;
}

// Whether `size` <= kShortBytes bytes are equal.
inline bool sameShort(const char* a, const char* b, std::size_t size) {
    if (size >= 8) {
        return sameAsTwo<std::uint64_t>(a, b, size);
    }
    if (size >= 4) {
        return sameAsTwo<std::uint32_t>(a, b, size);
    }
    if (size > 0) {
        return a[0] == b[0] && a[size / 2] == b[size / 2] && a[size - 1] == b[size - 1];
    }
    return true;
}

} // namespace vezu
