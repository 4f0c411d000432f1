/*
 * Splits a file into lines through one buffer that can grow, without holding the whole file.
 * next() hands out views into the buffer and calls fill() when no LF is left in the unread bytes
 * between begin_ and end_. fill() moves those bytes to the front and reads more, so the view from
 * one call does not survive the next. countLines() reads the file in a separate pass, rewinds it
 * and empties the buffer, so reading starts again from the file's beginning.
 */
#include "import/line_reader.hpp"

#include <cstring>

namespace vezu {
namespace {

// The starting buffer size; fill() doubles it whenever a single line fills the buffer.
constexpr std::size_t kChunk = 256 * 1024;

} // namespace

LineReader::LineReader(const std::string& path)
    : file_(path), buffer_(std::make_unique_for_overwrite<char[]>(kChunk)), capacity_(kChunk) {}

LineReader::~LineReader() = default;

std::int64_t LineReader::countLines() {
    std::int64_t lines = 0;
    // Starts as LF so that an empty file counts 0 lines, while a last line without LF still counts
    // once: "a\nb" gives 2, and "a\nb\n" gives 2 as well.
    char last = '\n';
    for (;;) {
        const std::size_t got = file_.read(buffer_.get(), capacity_);
        if (got == 0) {
            break;
        }
        const char* at = buffer_.get();
        const char* const end = at + got;
        while ((at = static_cast<const char*>(std::memchr(at, '\n', end - at))) != nullptr) {
            ++lines;
            ++at;
        }
        last = buffer_[got - 1];
    }
    if (last != '\n') {
        ++lines;
    }
    // Whatever next() had buffered is dropped here, so reading restarts at the first line.
    file_.rewind();
    begin_ = end_ = 0;
    atEnd_ = false;
    return lines;
}

bool LineReader::fill() {
    if (atEnd_) {
        return false;
    }
    if (begin_ > 0) {
        std::memmove(buffer_.get(), buffer_.get() + begin_, end_ - begin_);
        end_ -= begin_;
        begin_ = 0;
    }
    // Compaction left no free space, so the unread bytes are one line without LF. A 300 KB line,
    // for example, grows the buffer from 256 KB to 512 KB.
    if (end_ == capacity_) { // a line longer than the buffer
        auto larger = std::make_unique_for_overwrite<char[]>(capacity_ * 2);
        std::memcpy(larger.get(), buffer_.get(), end_);
        buffer_ = std::move(larger);
        capacity_ *= 2;
    }
    const std::size_t got = file_.read(buffer_.get() + end_, capacity_ - end_);
    if (got == 0) {
        atEnd_ = true;
        return false;
    }
    end_ += got;
    return true;
}

bool LineReader::next(std::string_view& line) {
    // Bytes already searched for LF are not searched again after a refill; searchFrom resumes
    // where the last search stopped.
    std::size_t searchFrom = begin_;
    for (;;) {
        const char* start = buffer_.get() + searchFrom;
        const auto* newline = static_cast<const char*>(std::memchr(start, '\n', end_ - searchFrom));
        if (newline != nullptr) {
            const auto at = static_cast<std::size_t>(newline - buffer_.get());
            std::size_t length = at - begin_;
            // Every CR before the LF is dropped, so CR CR LF ends a line the same way as LF.
            while (length > 0 && buffer_[begin_ + length - 1] == '\r') {
                --length;
            }
            line = std::string_view(buffer_.get() + begin_, length);
            begin_ = at + 1;
            return true;
        }
        const std::size_t scanned = end_ - begin_;
        if (!fill()) {
            // At end of file, any bytes after the last LF are returned as one final line. When
            // nothing is left, the reading ends.
            if (begin_ == end_) {
                return false;
            }
            std::size_t length = end_ - begin_;
            while (length > 0 && buffer_[begin_ + length - 1] == '\r') {
                --length;
            }
            line = std::string_view(buffer_.get() + begin_, length);
            begin_ = end_;
            return true;
        }
        // fill() may have moved the unread bytes to offset 0, so the resume point is recomputed
        // from the new begin_.
        searchFrom = begin_ + scanned;
    }
}

} // namespace vezu
