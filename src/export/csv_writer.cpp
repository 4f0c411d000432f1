#include "export/csv_writer.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

#include "base/atomic_file.hpp"
#include "base/cp1252.hpp"

namespace vezu {
namespace {

constexpr std::size_t kFlushAt = 1024 * 1024;

// Bytes that make a value need quotes or a code page conversion.
constexpr auto kNotPlain = [] {
    std::array<unsigned char, 256> flags{};
    for (unsigned c : {';', '"', '\r', '\n'}) {
        flags[c] = 1;
    }
    for (unsigned c = 0x80; c < 256; ++c) {
        flags[c] = 1;
    }
    return flags;
}();

constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
constexpr std::uint64_t kHigh = 0x8080808080808080ULL;
constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7FULL;

// Bytes equal to `c` in a word of eight, as their high bits.
constexpr std::uint64_t bytesEqual(std::uint64_t word, unsigned char c) {
    const std::uint64_t x = word ^ (kOnes * c);
    return ~(((x & kLow7) + kLow7) | x | kLow7);
}

// Bytes below 0x20 (line breaks among them) or from 0x80 up, as high bits.
constexpr std::uint64_t controlOrHigh(std::uint64_t word) {
    return (~((word & kLow7) + kOnes * (0x80 - 0x20)) | word) & kHigh;
}

// No byte that needs quotes or conversion, and no separator but the
// record's own. Other control bytes send the record the careful way too,
// which finds they need nothing.
bool isPlainRecord(std::string_view bytes, std::size_t separators) {
    std::uint64_t special = 0;
    std::size_t found = 0;
    const auto take = [&](std::uint64_t word) {
        special |= controlOrHigh(word) | bytesEqual(word, '"');
        // The high bits summed into the top byte: at most eight.
        found += static_cast<std::size_t>(((bytesEqual(word, ';') >> 7) * kOnes) >> 56);
    };
    std::size_t i = 0;
    for (; i + 8 <= bytes.size(); i += 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, bytes.data() + i, 8);
        take(word);
    }
    if (i < bytes.size()) {
        // The last bytes padded with one that is always plain.
        std::uint64_t word = kOnes * 'a';
        std::memcpy(&word, bytes.data() + i, bytes.size() - i);
        take(word);
    }
    return special == 0 && found == separators;
}

// No byte that needs quotes or conversion, control bytes taken as needing
// it too.
bool isPlainText(std::string_view bytes) {
    std::uint64_t special = 0;
    const auto take = [&](std::uint64_t word) {
        special |= controlOrHigh(word) | bytesEqual(word, '"') | bytesEqual(word, ';');
    };
    std::size_t i = 0;
    for (; i + 8 <= bytes.size(); i += 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, bytes.data() + i, 8);
        take(word);
    }
    if (i < bytes.size()) {
        std::uint64_t word = kOnes * 'a';
        std::memcpy(&word, bytes.data() + i, bytes.size() - i);
        take(word);
    }
    return special == 0;
}

// Collects the file's bytes in the ANSI code page and hands them to the
// file in large pieces.
class CsvOutput {
public:
    explicit CsvOutput(const std::string& path) : file_(path) { buffer_.reserve(kFlushAt + 4096); }

    void text(std::string_view utf8) { appendUtf8AsCp1252(buffer_, utf8); }

    // A value holding the separator, a quote or a line break would shift the
    // row, so only such a value is quoted, with inner quotes doubled.
    void value(std::string_view utf8) {
        if (!needsQuotes(utf8)) {
            text(utf8);
            return;
        }
        buffer_.push_back('"');
        std::size_t start = 0;
        for (auto quote = utf8.find('"'); quote != std::string_view::npos;
             quote = utf8.find('"', start)) {
            text(utf8.substr(start, quote + 1 - start));
            buffer_.push_back('"');
            start = quote + 1;
        }
        text(utf8.substr(start));
        buffer_.push_back('"');
    }

    // A field's value text, written in place: most values are plain ASCII
    // and need neither conversion nor quotes.
    void field(const Table& table, std::size_t row, std::size_t fieldIndex,
               const FormatSettings& fs) {
        const std::size_t start = buffer_.size();
        table.appendValueText(buffer_, row, fieldIndex, fs);
        unsigned char needsWork = 0;
        for (std::size_t i = start; i < buffer_.size(); ++i) {
            needsWork |= kNotPlain[static_cast<unsigned char>(buffer_[i])];
        }
        if (needsWork != 0) {
            const std::string utf8 = buffer_.substr(start);
            buffer_.resize(start);
            value(utf8);
        }
    }

    // A record is written whole from the stored texts; only when one of its
    // values needs quotes or conversion is it written again value by value.
    void record(const Table& table, std::size_t row, const FormatSettings& fs) {
        const std::size_t start = buffer_.size();
        table.appendRecordText(buffer_, row, ';', fs);
        const std::size_t separators = table.fieldCount() - 1;
        if (isPlainRecord(std::string_view(buffer_).substr(start), separators)) {
            return;
        }
        buffer_.resize(start);
        for (std::size_t f = 0; f < table.fieldCount(); ++f) {
            if (f > 0) {
                separator();
            }
            field(table, row, f, fs);
        }
    }

    // When no text of the table and not the decimal separator needs quotes
    // or conversion, no record does: each is written whole, unchecked.
    void records(const Table& table, const FormatSettings& fs) {
        if (!isPlainText(table.textBytes()) || !isPlainText(fs.decimalSeparator)) {
            for (std::size_t row = 0; row < table.recordCount(); ++row) {
                record(table, row, fs);
                endLine();
            }
            return;
        }
        for (std::size_t row = 0; row < table.recordCount(); ++row) {
            table.appendRecordText(buffer_, row, ';', fs);
            endLine();
        }
    }

    void separator() { buffer_.push_back(';'); }

    void endLine() {
        buffer_.append("\r\n");
        if (buffer_.size() >= kFlushAt) {
            file_.write(buffer_);
            buffer_.clear();
        }
    }

    void commit() {
        file_.write(buffer_);
        file_.commit();
    }

private:
    static bool needsQuotes(std::string_view utf8) {
        for (const char c : utf8) {
            if (c == ';' || c == '"' || c == '\r' || c == '\n') {
                return true;
            }
        }
        return false;
    }

    AtomicFileWriter file_;
    std::string buffer_;
};

} // namespace

void writeKr10Csv(const Table& CDS1, const std::string& path, const FormatSettings& fs) {
    CsvOutput out(path);
    const std::size_t named = std::min<std::size_t>(3, CDS1.fieldCount());
    for (std::size_t f = 0; f < named; ++f) {
        out.text(CDS1.field(f).name);
        if (f + 1 != CDS1.fieldCount()) {
            out.separator();
        }
    }
    out.endLine();
    out.records(CDS1, fs);
    out.commit();
}

void writeKr20Csv(const WeighingStore& store, const std::string& path, const FormatSettings& fs) {
    CsvOutput out(path);
    out.text(kKr20CsvHeader);
    out.endLine();
    for (std::int32_t n = 1; n <= store.C(); ++n) {
        out.records(store.lot(n), fs);
    }
    out.commit();
}

std::string withCsvExtension(const std::string& path) {
    const auto slash = path.rfind('/');
    const auto nameStart = slash == std::string::npos ? 0 : slash + 1;
    const auto dot = path.rfind('.');
    if (dot != std::string::npos && dot >= nameStart) {
        return path.substr(0, dot) + ".csv";
    }
    return path + ".csv";
}

} // namespace vezu
