/*
 * Gathers output in one block, a mebibyte at first, and hands it to an AtomicFileWriter whenever a
 * request for room does not fit; commit() flushes what is left, then commits the file.
 */
#include "export/csv_output.hpp"

#include <cstring>

namespace vezu {
namespace {

constexpr std::size_t kCapacity = 1024 * 1024;

} // namespace

CsvOutput::CsvOutput(const std::string& path)
    : file_(path), data_(std::make_unique_for_overwrite<char[]>(kCapacity)), capacity_(kCapacity) {}

char* CsvOutput::room(std::size_t bytes) {
    // Buffered bytes are flushed first; the block is replaced only when even an empty one is too
    // small, its old bytes already written.
    if (capacity_ - size_ < bytes) {
        flush();
        if (capacity_ < bytes) {
            data_ = std::make_unique_for_overwrite<char[]>(bytes);
            capacity_ = bytes;
        }
    }
    return data_.get() + size_;
}

void CsvOutput::append(std::string_view bytes) {
    if (bytes.empty()) {
        return;
    }
    char* at = room(bytes.size());
    std::memcpy(at, bytes.data(), bytes.size());
    wrote(at + bytes.size());
}

void CsvOutput::flush() {
    file_.write(std::string_view(data_.get(), size_));
    size_ = 0;
}

void CsvOutput::commit() {
    flush();
    file_.commit();
}

} // namespace vezu
