/*
 * Writes a table's records as CSV by a plan made per table: fields whose rows share one text are
 * converted once and merged with the separators into pieces, and every other field becomes a
 * column read kBatch rows at a time into buffers shared by all columns. A batch whose texts,
 * separator and money need no quoting, conversion or general form is written straight into one
 * room of the CsvOutput; any other batch goes row by row through appendCsvRecord. plan() must run
 * before read() and the writers, as write() does.
 */
#include "export/csv_table_writer.hpp"

#include <algorithm>
#include <cstring>
#include <span>

#include "data/short_bytes.hpp"
#include "export/csv_numbers.hpp"
#include "export/csv_text.hpp"

namespace vezu {
namespace {

constexpr std::size_t kBatch = 256;
// A piece is copied in blocks of up to this many bytes, whatever its length:
// the room made for a batch has this much to spare, the pieces too.
constexpr std::size_t kOverCopy = 64;
// The bound of writeInteger: a sign and at most 19 digits, as the largest int64 magnitude has 19.
constexpr std::size_t kIntegerRoom = 20;
// From eleven whole digits on, money takes the general form of a double.
constexpr std::uint64_t kPlainMoneyLimit = 100'000'000'000ULL * 10'000;

// Per byte 0x01, 0x80 and 0x7F, so one test runs on all eight bytes of a word at once.
constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
constexpr std::uint64_t kHigh = 0x8080808080808080ULL;
constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7FULL;

// Bytes that need quotes or conversion in a word of eight, as high bits:
// below 0x20 or from 0x80 up, a quote, a separator.
constexpr std::uint64_t specialBytes(std::uint64_t word) {
    // The high bit of a byte ends up set exactly when that byte equals c: after the xor such a
    // byte is zero, and adding 0x7F to the low seven bits sets the high bit of every other byte
    // without a carry into the next.
    const auto equal = [word](unsigned char c) {
        const std::uint64_t x = word ^ (kOnes * c);
        return ~(((x & kLow7) + kLow7) | x | kLow7);
    };
    // Adding 0x60 to the low seven bits sets the high bit only from 0x20 up, so the complement
    // marks bytes below 0x20, and or-ing the word adds those from 0x80 up: 0x1F gives 0x7F,
    // marked; 0x20 gives 0x80, not marked.
    const std::uint64_t controlOrHigh = ~((word & kLow7) + kOnes * (0x80 - 0x20)) | word;
    return (controlOrHigh | equal('"') | equal(';')) & kHigh;
}

// The same test as isPlainCsvText, quicker on the short values of a row:
// from eight bytes to sixteen as two words that may overlap.
bool isPlainValue(std::string_view text) {
    // Outside eight to sixteen bytes the byte loop decides; inside, the two loads cover every
    // byte, for ten bytes 0 to 7 and 2 to 9.
    if (text.size() < 8 || text.size() > 16) {
        return isPlainCsvText(text);
    }
    std::uint64_t head;
    std::uint64_t tail;
    std::memcpy(&head, text.data(), 8);
    std::memcpy(&tail, text.data() + text.size() - 8, 8);
    return (specialBytes(head) | specialBytes(tail)) == 0;
}

char* copyText(char* to, std::string_view text) {
    copyBytes(to, text.data(), text.size());
    return to + text.size();
}

char* copyPiece(char* to, const char* from, std::size_t length) {
    // Whole blocks are copied past the piece's end: pieces_ ends with kOverCopy zero bytes so the
    // read stays inside it, the room has kOverCopy to spare, and the next write starts at to +
    // length over the extra bytes.
    if (length <= 16) {
        std::memcpy(to, from, 16);
    } else if (length <= kOverCopy) {
        std::memcpy(to, from, kOverCopy);
    } else {
        std::memcpy(to, from, length);
    }
    return to + length;
}

} // namespace

CsvTableWriter::CsvTableWriter(CsvOutput& out, const FormatSettings& fs)
    : out_(out), fs_(fs),
      separatorIsPlain_(fs.decimalSeparator.size() <= 8 && isPlainCsvText(fs.decimalSeparator)),
      separatorLength_(std::min<std::size_t>(fs.decimalSeparator.size(), 8)) {
    // separator_ starts as zeros, so the eight bytes writeMoney copies are the separator followed
    // by zeros; a longer separator is cut here but never counts as plain.
    std::copy_n(fs.decimalSeparator.begin(), separatorLength_, separator_.begin());
}

void CsvTableWriter::write(const Table& table) {
    if (table.recordCount() == 0) {
        return;
    }
    plan(table);
    // One check over the table's text bytes; when it passes, batchIsPlain skips the value-by-value
    // test.
    const bool textsArePlain = isPlainCsvText(table.textBytes());
    // For example 600 records make batches of 256, 256 and 88.
    for (std::size_t first = 0; first < table.recordCount(); first += kBatch) {
        const std::size_t count = std::min(kBatch, table.recordCount() - first);
        const std::size_t textBytes = read(table, first, count);
        if (batchIsPlain(textsArePlain, count)) {
            writePlain(count, textBytes);
        } else {
            writeCarefully(table, first, count);
        }
    }
}

void CsvTableWriter::plan(const Table& table) {
    pieces_.clear();
    columns_.clear();
    hasMoney_ = false;
    std::string piece;
    for (std::size_t f = 0; f < table.fieldCount(); ++f) {
        if (f > 0) {
            piece.push_back(';');
        }
        const FieldType type = table.field(f).type;
        // A field holding one text for all rows is converted now, quoted if needed, into the
        // running piece and is never read per row.
        if (type == FieldType::Text && table.holdsOneText(f)) {
            appendCsvValue(piece, table.text(0, f));
            continue;
        }
        (columns_.empty() ? first_ : columns_.back().after) = endPiece(piece);
        const Kind kind = type == FieldType::Text       ? Kind::Text
                          : type == FieldType::Currency ? Kind::Money
                                                        : Kind::Integer;
        hasMoney_ = hasMoney_ || kind == Kind::Money;
        columns_.push_back(Column{kind, f, {}});
    }
    piece.append("\r\n");
    (columns_.empty() ? first_ : columns_.back().after) = endPiece(piece);
    // Zero padding so copyPiece can read a whole block from the last piece.
    pieces_.append(kOverCopy, '\0');

    // Room for every piece and for the longest integer or money text; texts add their real lengths
    // in writePlain.
    rowRoom_ = first_.length;
    for (const Column& c : columns_) {
        rowRoom_ += c.after.length;
        rowRoom_ += c.kind == Kind::Integer ? kIntegerRoom : c.kind == Kind::Money ? kMoneyRoom : 0;
    }
    // The buffers only grow, to the most columns a table has had; the columns are pointed at them
    // anew after any resize.
    if (batchColumns_ < columns_.size()) {
        batchColumns_ = columns_.size();
        texts_.resize(batchColumns_ * kBatch);
        numbers_.resize(batchColumns_ * kBatch);
        nulls_ = std::make_unique<bool[]>(batchColumns_ * kBatch);
    }
    for (std::size_t i = 0; i < columns_.size(); ++i) {
        columns_[i].texts = texts_.data() + i * kBatch;
        columns_[i].numbers = numbers_.data() + i * kBatch;
        columns_[i].nulls = nulls_.get() + i * kBatch;
    }
}

CsvTableWriter::Piece CsvTableWriter::endPiece(std::string& bytes) {
    // An offset stays valid as pieces_ grows; the emptied string is reused for the next piece.
    const Piece piece{static_cast<std::uint32_t>(pieces_.size()),
                      static_cast<std::uint32_t>(bytes.size())};
    pieces_.append(bytes);
    bytes.clear();
    return piece;
}

// Returns the bytes of the texts read.
std::size_t CsvTableWriter::read(const Table& table, std::size_t first, std::size_t count) {
    std::size_t textBytes = 0;
    for (const Column& c : columns_) {
        if (c.kind == Kind::Text) {
            const std::span<std::string_view> texts(c.texts, count);
            table.readTexts(c.field, first, texts);
            for (const std::string_view text : texts) {
                textBytes += text.size();
            }
        } else {
            table.readNumbers(c.field, first, std::span(c.numbers, count),
                              std::span(c.nulls, count));
        }
    }
    return textBytes;
}

bool CsvTableWriter::batchIsPlain(bool textsArePlain, std::size_t count) const {
    // A separator that is not plain sends every batch of a table with money the careful way.
    if (hasMoney_ && !separatorIsPlain_) {
        return false;
    }
    for (const Column& c : columns_) {
        // Texts are tested value by value only when the whole-table check failed.
        if (c.kind == Kind::Text && !textsArePlain) {
            if (!std::all_of(c.texts, c.texts + count, isPlainValue)) {
                return false;
            }
        } else if (c.kind == Kind::Money) {
            bool large = false;
            for (std::size_t r = 0; r < count; ++r) {
                // Money of 100,000,000,000 or more in magnitude is beyond what writeMoney writes,
                // so such a batch goes the careful way.
                large |= magnitude(c.numbers[r]) >= kPlainMoneyLimit;
            }
            if (large) {
                return false;
            }
        }
    }
    return true;
}

void CsvTableWriter::writePlain(std::size_t count, std::size_t textBytes) {
    // Each row takes at most rowRoom_ bytes besides its texts; the kOverCopy spare takes the block
    // copies' overrun.
    char* at = out_.room(count * rowRoom_ + textBytes + kOverCopy);
    // Read through locals: the bytes written could otherwise alias them.
    const char* const pieces = pieces_.data();
    const Piece first = first_;
    const Column* const columns = columns_.data();
    const Column* const columnsEnd = columns + columns_.size();
    const char* const separator = separator_.data();
    const std::size_t separatorLength = separatorLength_;
    for (std::size_t r = 0; r < count; ++r) {
        at = copyPiece(at, pieces + first.offset, first.length);
        for (const Column* c = columns; c != columnsEnd; ++c) {
            switch (c->kind) {
            case Kind::Text:
                at = copyText(at, c->texts[r]);
                break;
            case Kind::Integer:
                // A null number writes nothing, an empty value between its separators.
                if (!c->nulls[r]) {
                    at = writeInteger(at, c->numbers[r]);
                }
                break;
            case Kind::Money:
                if (!c->nulls[r]) {
                    at = writeMoney(at, c->numbers[r], separator, separatorLength);
                }
                break;
            }
            at = copyPiece(at, pieces + c->after.offset, c->after.length);
        }
    }
    out_.wrote(at);
}

void CsvTableWriter::writeCarefully(const Table& table, std::size_t first, std::size_t count) {
    for (std::size_t row = first; row < first + count; ++row) {
        // careful_ keeps its capacity from row to row; the careful line holds every field, the
        // constant ones included.
        careful_.clear();
        appendCsvRecord(careful_, table, row, fs_);
        careful_.append("\r\n");
        out_.append(careful_);
    }
}

} // namespace vezu
