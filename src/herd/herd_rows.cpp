/*
 * HerdRows packs rows into one byte string and records each row's start offset. Numbers are zigzag
 * varints and texts are length-prefixed. A flag byte says which optional fields follow, and the
 * key is stored only when it differs from the shown identification. operator[] decodes in the same
 * order the writer used, and returns views into the buffer.
 */
#include "herd/herd_rows.hpp"

#include <stdexcept>

namespace vezu {
namespace {

// Bits of each row's first byte; each one marks an optional field that follows.
constexpr std::uint8_t kHasGain = 1;
constexpr std::uint8_t kHasValue = 2;
constexpr std::uint8_t kKeyOfItsOwn = 4;

// Numbers in 7-bit groups, low first, the sign in the lowest bit: a weight
// takes two bytes, a field's length one.
std::uint64_t readVarint(const std::string& bytes, std::size_t& at) {
    std::uint64_t value = 0;
    // Example: bytes 0xD8 0x04 give 0x58 | 4 << 7 = 600.
    for (int shift = 0;; shift += 7) {
        const auto byte = static_cast<unsigned char>(bytes[at++]);
        value |= static_cast<std::uint64_t>(byte & 0x7f) << shift;
        if ((byte & 0x80) == 0) {
            return value;
        }
    }
}

std::int64_t readNumber(const std::string& bytes, std::size_t& at) {
    const std::uint64_t folded = readVarint(bytes, at);
    // Zigzag undone: 600 gives 300, and 5 gives 2 ^ -1 = -3.
    return static_cast<std::int64_t>(folded >> 1) ^ -static_cast<std::int64_t>(folded & 1);
}

std::string_view readText(const std::string& bytes, std::size_t& at) {
    const auto length = static_cast<std::size_t>(readVarint(bytes, at));
    const std::string_view text(bytes.data() + at, length);
    at += length;
    return text;
}

} // namespace

void HerdRows::addNumber(std::int64_t value) {
    // Example: weight 300 folds to 600 and is written 0xD8 0x04; -3 folds to 5, one byte.
    auto folded =
        (static_cast<std::uint64_t>(value) << 1) ^ static_cast<std::uint64_t>(value >> 63);
    while (folded >= 0x80) {
        bytes_.push_back(static_cast<char>((folded & 0x7f) | 0x80));
        folded >>= 7;
    }
    bytes_.push_back(static_cast<char>(folded));
}

void HerdRows::addText(std::string_view text) {
    // A length is never negative, so it is written as a plain varint, without zigzag.
    auto length = static_cast<std::uint64_t>(text.size());
    while (length >= 0x80) {
        bytes_.push_back(static_cast<char>((length & 0x7f) | 0x80));
        length >>= 7;
    }
    bytes_.push_back(static_cast<char>(length));
    bytes_.append(text);
}

void HerdRows::push_back(const HerdRow& row) {
    // The listing's own tables hold their texts with 32-bit offsets too.
    if (bytes_.size() > UINT32_MAX) {
        throw std::length_error("lot too large");
    }
    starts_.push_back(static_cast<std::uint32_t>(bytes_.size()));
    // When the key equals the shown identification it is left out, and the reader reuses shownId.
    const bool keyOfItsOwn = row.key != row.shownId;
    bytes_.push_back(static_cast<char>((row.gain ? kHasGain : 0) |
                                       (row.valueTenThousandths ? kHasValue : 0) |
                                       (keyOfItsOwn ? kKeyOfItsOwn : 0)));
    addNumber(row.weight);
    if (row.gain) {
        addNumber(*row.gain);
    }
    if (row.valueTenThousandths) {
        addNumber(*row.valueTenThousandths);
    }
    // The field order here is what operator[] reads back: shownId, the key if flagged, then cc1,
    // cc2 and cc3.
    addText(row.shownId);
    if (keyOfItsOwn) {
        addText(row.key);
    }
    addText(row.cc1);
    addText(row.cc2);
    addText(row.cc3);
}

void HerdRows::push_back(const HerdAnimal& animal) {
    push_back(HerdRow{animal.shownId, animal.key, animal.weight, animal.gain,
                      animal.valueTenThousandths, animal.cc1, animal.cc2, animal.cc3});
}

HerdRow HerdRows::operator[](std::size_t row) const {
    // The texts returned are views into bytes_, so a later push_back may invalidate them.
    std::size_t at = starts_[row];
    const auto flags = static_cast<std::uint8_t>(bytes_[at++]);
    HerdRow out;
    out.weight = static_cast<std::int32_t>(readNumber(bytes_, at));
    if ((flags & kHasGain) != 0) {
        out.gain = static_cast<std::int32_t>(readNumber(bytes_, at));
    }
    if ((flags & kHasValue) != 0) {
        out.valueTenThousandths = readNumber(bytes_, at);
    }
    out.shownId = readText(bytes_, at);
    // Without the flag, the key shares the shownId view.
    out.key = (flags & kKeyOfItsOwn) != 0 ? readText(bytes_, at) : out.shownId;
    out.cc1 = readText(bytes_, at);
    out.cc2 = readText(bytes_, at);
    out.cc3 = readText(bytes_, at);
    return out;
}

} // namespace vezu
