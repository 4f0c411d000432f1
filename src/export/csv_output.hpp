#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "base/atomic_file.hpp"

namespace vezu {

// Collects a file's bytes and hands them to the file in large pieces.
// Writers ask for room, write into it, then say where they stopped; the
// room holds no initialised bytes, so nothing is spent on clearing it.
class CsvOutput {
public:
    explicit CsvOutput(const std::string& path);

    // At least `bytes` writable bytes from the returned position on.
    char* room(std::size_t bytes);
    // The bytes up to `end` (inside the last room) are written.
    void wrote(char* end) { size_ = static_cast<std::size_t>(end - data_.get()); }

    void append(std::string_view bytes);

    // Everything to the file, and the file in place of the target.
    void commit();

private:
    void flush();

    AtomicFileWriter file_;
    std::unique_ptr<char[]> data_;
    std::size_t capacity_;
    std::size_t size_ = 0;
};

} // namespace vezu
