/*
 * Stores a table's records column by column: texts as offset and length references into one byte
 * arena, numbers as 32-bit words, with null bits made only once a null appears. Records come in
 * three ways: append(), set calls and post() stage one record in pending_, its text bytes already
 * in the arena; appendRecord() takes all free texts and numbers at once, in the order
 * planColumns() computes; insertRecord() puts a kept record back at a row. fixText() sets a value
 * for rows that do not give one; fillText() replaces a column's value in every row. Listeners hear
 * of each change through notify().
 */
#include "data/table.hpp"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <limits>
#include <stdexcept>

#include "base/error.hpp"
#include "base/number_format.hpp"
#include "data/short_bytes.hpp"

namespace vezu {
namespace {

// A length of all ones marks a null text; storeText keeps the arena below it, so no real text can
// carry it.
constexpr std::uint32_t kNullLength = std::numeric_limits<std::uint32_t>::max();

// Bytes of the first `limit` code points of a UTF-8 text.
std::size_t utf8PrefixLength(std::string_view text, std::size_t limit) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Counts lead bytes only (continuation bytes are 10xxxxxx) and returns where character
        // limit + 1 begins, so no character is cut. "ação" with limit 2 returns 3, the bytes of
        // "aç".
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
            if (count == limit) {
                return i;
            }
            ++count;
        }
    }
    return text.size();
}

} // namespace

// Text is kept as references into one byte arena per table; a value equal to
// the row before shares its bytes. A text column whose rows all hold the
// same value (the lot summary of every animal) keeps that one reference
// until a row differs. Columns grow with their records: a table of one
// record holds one record's worth.
struct Table::Column {
    std::vector<TextRef> texts; // one per row, unless uniform
    // Numbers in 32-bit words: one a row for Integer and AutoInc, two for
    // Currency.
    std::vector<std::int32_t> words;
    std::vector<bool> nulls; // empty while no row is null
    // While uniform, the reference every row reads; null before the first row.
    TextRef shared{0, kNullLength};
    // What a row gets when it does not set this field: null until fixText() is called.
    TextRef fixedValue{0, kNullLength};
    std::uint32_t limit; // characters of a text
    FieldType type;
    // While true, texts stays empty and textAt() returns shared for any row.
    bool uniform = true;
    bool fixed = false;
    bool nullsInUse = false; // a cheaper test than nulls.empty()

    // A negative size gives limit 0, and storeText then keeps every text empty.
    Column(FieldType t, int size) : limit(static_cast<std::uint32_t>(std::max(size, 0))), type(t) {}

    std::size_t wordsPerRow() const { return type == FieldType::Currency ? 2 : 1; }

    bool nullAt(std::size_t row) const { return !nulls.empty() && nulls[row]; }

    std::int32_t integerAt(std::size_t row) const { return words[row]; }

    std::int64_t moneyAt(std::size_t row) const {
        std::int64_t value;
        // memcpy reads the two words as one 64-bit value without alignment or aliasing trouble;
        // pushNumber wrote them in the same order.
        std::memcpy(&value, words.data() + 2 * row, sizeof value);
        return value;
    }

    [[gnu::always_inline]] void pushNumber(std::int64_t value, bool null) {
        // No null bits exist until the first null; after that every row pushes one.
        if (null || nullsInUse) [[unlikely]] {
            pushNullBit(null);
        }
        if (type == FieldType::Currency) {
            std::int32_t halves[2];
            std::memcpy(halves, &value, sizeof value);
            words.push_back(halves[0]);
            words.push_back(halves[1]);
        } else {
            words.push_back(static_cast<std::int32_t>(value));
        }
    }

    // Before the number itself: the bits start with one per row stored.
    void pushNullBit(bool null) {
        if (nulls.empty()) {
            // Called before the row's words are pushed, so the count covers only earlier rows, all
            // non-null.
            nulls.assign(words.size() / wordsPerRow(), false);
        }
        nulls.push_back(null);
        nullsInUse = true;
    }

    TextRef textAt(std::size_t row) const { return uniform ? shared : texts[row]; }

    [[gnu::always_inline]] void pushText(TextRef ref, std::size_t rows, std::size_t reserved) {
        if (uniform) {
            // storeText returns the previous row's reference when the bytes match, so a repeated
            // value has the same offset and length and the column stays uniform. The first row
            // simply sets shared.
            if (rows == 0 || (ref.offset == shared.offset && ref.length == shared.length)) {
                shared = ref;
                return;
            }
            // Leaving uniform: every earlier row gets shared, with room for the reserved count so
            // later pushes do not reallocate.
            texts.reserve(std::max(reserved, rows + 1));
            texts.assign(rows, shared);
            uniform = false;
        }
        texts.push_back(ref);
    }

    void insertText(std::size_t row, TextRef ref, std::size_t rows) {
        if (uniform) {
            // As in pushText, but at a row; with no rows the inserted record is the only one.
            if (rows == 0 || (ref.offset == shared.offset && ref.length == shared.length)) {
                shared = ref;
                return;
            }
            texts.assign(rows, shared);
            uniform = false;
        }
        texts.insert(texts.begin() + static_cast<std::ptrdiff_t>(row), ref);
    }

    void insertNumber(std::size_t row, std::int64_t value, bool null) {
        // Same lazy null bits as pushNumber; the count is taken before the insert.
        if (null || nullsInUse) {
            if (nulls.empty()) {
                nulls.assign(words.size() / wordsPerRow(), false);
            }
            nulls.insert(nulls.begin() + static_cast<std::ptrdiff_t>(row), null);
            nullsInUse = true;
        }
        const auto at = words.begin() + static_cast<std::ptrdiff_t>(row * wordsPerRow());
        if (type == FieldType::Currency) {
            std::int32_t halves[2];
            std::memcpy(halves, &value, sizeof value);
            words.insert(at, halves, halves + 2);
        } else {
            words.insert(at, static_cast<std::int32_t>(value));
        }
    }

    // Earlier per-row references are dropped: every row now reads ref.
    void fill(TextRef ref) {
        uniform = true;
        shared = ref;
        texts = {};
    }

    void erase(std::size_t row) {
        // A uniform text column needs nothing, shared still stands for the rows left.
        if (type != FieldType::Text) {
            const auto first = words.begin() + static_cast<std::ptrdiff_t>(row * wordsPerRow());
            words.erase(first, first + static_cast<std::ptrdiff_t>(wordsPerRow()));
            if (!nulls.empty()) {
                nulls.erase(nulls.begin() + static_cast<std::ptrdiff_t>(row));
            }
        } else if (!uniform) {
            texts.erase(texts.begin() + static_cast<std::ptrdiff_t>(row));
        }
    }

    // Back to a uniform null column with no fixed value and no null bits.
    void clear() {
        fill(TextRef{0, kNullLength});
        fixed = false;
        fixedValue = TextRef{0, kNullLength};
        words = {};
        nulls = {};
        nullsInUse = false;
    }
};

// One field of the record between append() and post(). Its text bytes are
// already at the end of the arena; cancel() drops them again.
struct Table::PendingValue {
    // `set` false means the field was not given: text columns then take fixedValue, number columns
    // store a null.
    std::int64_t number = 0;
    TextRef text;
    bool set = false;
};

Table::Table(std::string objectName, std::vector<FieldDef> fields)
    : Table(std::move(objectName),
            std::make_shared<const std::vector<FieldDef>>(std::move(fields))) {}

Table::Table(std::string objectName, Schema fields)
    : objectName_(std::move(objectName)), fields_(std::move(fields)) {
    // One column per field, in field order, so a field index is a column index.
    columns_.reserve(fields_->size());
    for (const FieldDef& f : *fields_) {
        columns_.emplace_back(f.type, f.size);
        hasAutoInc_ = hasAutoInc_ || f.type == FieldType::AutoInc;
    }
}

// Sorts field indexes into four parts of plan_: free texts, fixed texts, Integer and Currency,
// AutoInc, keeping field order inside each. Fields Text, Integer, fixed Text, AutoInc give begin
// {0,1,2,3} and plan_ [0,2,1,3].
void Table::planColumns() {
    planned_ = true;
    fixedSettled_ = false;
    const auto part = [](const Column& c) -> std::size_t {
        switch (c.type) {
        case FieldType::Text:
            return c.fixed ? 1 : 0;
        case FieldType::Integer:
        case FieldType::Currency:
            return 2;
        case FieldType::AutoInc:
            return 3;
        }
        // Only for a value outside the listed types.
        return 3;
    };
    std::size_t begin[4] = {};
    for (const Column& c : columns_) {
        // begin[p] ends up as the number of columns in parts before p, the start of part p.
        for (std::size_t p = part(c) + 1; p < 4; ++p) {
            ++begin[p];
        }
    }
    // Saved before the loop below moves each begin[p] to its part's end.
    fixedBegin_ = begin[1];
    numbersBegin_ = begin[2];
    autoIncBegin_ = begin[3];
    plan_.resize(columns_.size());
    for (std::size_t i = 0; i < columns_.size(); ++i) {
        plan_[begin[part(columns_[i])]++] = static_cast<std::uint32_t>(i);
    }
}

Table::~Table() {
    // A Watch of DeletedRecords nulls its table here and drops that table's kept records.
    notify([](TableListener& l) { l.tableDestroyed(); });
}

template <typename Call> void Table::notify(Call call) {
    if (listeners_.empty()) {
        return;
    }
    // Counts nested notifications; removals meanwhile leave null slots, erased only when the
    // outermost one ends, so indexes stay valid. The destructor also runs when a listener throws.
    struct Depth {
        Table& table;
        explicit Depth(Table& t) : table(t) { ++table.notifying_; }
        ~Depth() {
            if (--table.notifying_ == 0) {
                std::erase(table.listeners_, nullptr);
            }
        }
    } depth(*this);
    // By index: a listener may add or remove listeners meanwhile.
    for (std::size_t i = 0; i < listeners_.size(); ++i) {
        if (listeners_[i] != nullptr) {
            call(*listeners_[i]);
        }
    }
}

void Table::addListener(TableListener& listener) {
    listeners_.push_back(&listener);
}

void Table::removeListener(TableListener& listener) {
    const auto found = std::find(listeners_.begin(), listeners_.end(), &listener);
    if (found == listeners_.end()) {
        return;
    }
    // During a notification the slot is nulled rather than erased, keeping the loop's indexes in
    // step.
    if (notifying_ > 0) {
        *found = nullptr;
    } else {
        listeners_.erase(found);
    }
}

std::optional<std::size_t> Table::findField(std::string_view name) const {
    for (std::size_t i = 0; i < fields_->size(); ++i) {
        if ((*fields_)[i].name == name) {
            return i;
        }
    }
    return std::nullopt;
}

std::size_t Table::fieldIndex(std::string_view name) const {
    if (auto index = findField(name)) {
        return *index;
    }
    // Unlike findField(), a missing field is an error naming it.
    throw Error(formatMessage("Field '%s' not found", name));
}

// A second append() without post() drops the first staged record and its text bytes.
void Table::append() {
    if (pendingActive_) {
        arena_.truncate(pendingArenaMark_);
    }
    pendingActive_ = true;
    // The staged record's text bytes start here; cancel() cuts the arena back to this mark.
    pendingArenaMark_ = arena_.size();
    pending_.assign(columns_.size(), PendingValue{});
}

void Table::throwWrongType(std::size_t fieldIndex) const {
    throw Error(formatMessage("Field '%s' has another type", field(fieldIndex).name));
}

Table::Column& Table::pendingColumn(std::size_t fieldIndex, FieldType expected) {
    if (!pendingActive_) {
        throw Error("Dataset not in edit or insert mode");
    }
    // Checked before the column is touched; a bad index is a std::out_of_range, not an Error.
    if (fieldIndex >= columns_.size()) {
        throw std::out_of_range("Table field index");
    }
    Column& c = columns_[fieldIndex];
    if (c.type != expected && !(expected == FieldType::Integer && c.type == FieldType::AutoInc)) {
        throwWrongType(fieldIndex);
    }
    return c;
}

// Most often the row before holds the same value: then it shares its bytes.
inline Table::TextRef Table::storeText(Column& column, std::string_view utf8) {
    // A text of no more bytes than the limit has no more characters either.
    const std::string_view value =
        utf8.size() <= column.limit ? utf8 : utf8.substr(0, utf8PrefixLength(utf8, column.limit));
    // Only the row before is compared: equal values further back get their own bytes.
    if (rowCount_ > 0) {
        const TextRef last = column.textAt(rowCount_ - 1);
        // An empty text may come without bytes to point at.
        if (last.length == value.size() &&
            (value.size() <= kShortBytes
                 ? sameShort(arena_.data() + last.offset, value.data(), value.size())
                 : std::memcmp(arena_.data() + last.offset, value.data(), value.size()) == 0)) {
            return last;
        }
    }
    // Using >= keeps every offset and length below kNullLength, so none reads as null.
    if (arena_.size() + value.size() >= kNullLength) [[unlikely]] {
        throw Error("Table text storage is full");
    }
    // arena_.append returns the offset where the bytes begin.
    return TextRef{static_cast<std::uint32_t>(arena_.append(value)),
                   static_cast<std::uint32_t>(value.size())};
}

void Table::setText(std::size_t fieldIndex, std::string_view utf8) {
    Column& c = pendingColumn(fieldIndex, FieldType::Text);
    // The bytes are in the arena now; post() keeps them, cancel() or another append() drops them.
    pending_[fieldIndex].text = storeText(c, utf8);
    pending_[fieldIndex].set = true;
}

void Table::setInteger(std::size_t fieldIndex, std::int32_t value) {
    pendingColumn(fieldIndex, FieldType::Integer);
    pending_[fieldIndex].number = value;
    pending_[fieldIndex].set = true;
}

void Table::setCurrency(std::size_t fieldIndex, Currency value) {
    pendingColumn(fieldIndex, FieldType::Currency);
    // Stored as its ten-thousandths, a 64-bit count split over two words.
    pending_[fieldIndex].number = value.tenThousandths;
    pending_[fieldIndex].set = true;
}

void Table::post() {
    if (!pendingActive_) {
        throw Error("Dataset not in edit or insert mode");
    }
    for (std::size_t i = 0; i < columns_.size(); ++i) {
        Column& c = columns_[i];
        const PendingValue& value = pending_[i];
        switch (c.type) {
        case FieldType::Text:
            // An unset text takes the fixed value, null unless fixText() was called.
            c.pushText(value.set ? value.text : c.fixedValue, rowCount_, reserved_);
            break;
        case FieldType::AutoInc:
            // AutoInc fields take the table's counter, which recordStored() then advances.
            c.pushNumber(nextAutoInc_, false);
            break;
        case FieldType::Integer:
        case FieldType::Currency:
            c.pushNumber(value.number, !value.set);
            break;
        }
    }
    pendingActive_ = false;
    // A set value in a fixed column may have broken its uniformity, so appendRecord must look
    // again.
    fixedSettled_ = false;
    recordStored();
}

// The counter advances only in tables with an AutoInc field; the new record becomes current and
// listeners are told once it is complete.
inline void Table::recordStored() {
    if (hasAutoInc_) {
        ++nextAutoInc_;
    }
    const std::size_t row = rowCount_++;
    cursor_ = row;
    notify([row](TableListener& l) { l.recordAppended(row); });
}

// `texts` is one per free text field, `numbers` one per Integer or Currency field, each in field
// order; fixed texts and AutoInc fill themselves. Fields Text, Integer, fixed Text, AutoInc take
// one text and one number.
void Table::appendRecord(std::span<const std::string_view> texts,
                         std::span<const std::int64_t> numbers) {
    if (!planned_) {
        // Planned again after fixText() added a fixed column or empty() reset the table.
        planColumns();
    }
    const auto freeTexts = planPart(0, fixedBegin_);
    const auto numberFields = planPart(numbersBegin_, autoIncBegin_);
    if (texts.size() != freeTexts.size() || numbers.size() != numberFields.size()) {
        throw std::invalid_argument("Table::appendRecord: one value for every field");
    }
    // A record staged by append() is dropped with its bytes first.
    cancel();
    Column* const columns = columns_.data();
    const std::size_t rows = rowCount_;
    std::size_t bytes = 0;
    for (const std::string_view text : texts) {
        bytes += text.size();
    }
    // When every text fits, nothing can fail half-way and each value goes
    // straight to its column; otherwise every text is stored first, so one
    // that does not fit leaves no part of the record behind.
    const bool fits = arena_.size() + bytes < kNullLength;
    // Sizes are counted before truncation, which only shortens texts, so with fits storeText
    // cannot throw.
    if (fits) [[likely]] {
        for (std::size_t k = 0; k < texts.size(); ++k) {
            Column& c = columns[freeTexts[k]];
            c.pushText(storeText(c, texts[k]), rows, reserved_);
        }
    } else {
        const std::size_t mark = arena_.size();
        // pending_ serves only as scratch room for the references here.
        pending_.resize(columns_.size());
        try {
            for (std::size_t k = 0; k < texts.size(); ++k) {
                const std::size_t i = freeTexts[k];
                pending_[i].text = storeText(columns[i], texts[k]);
            }
        } catch (...) {
            // Removes the bytes of texts stored before the one that failed; no column has changed
            // yet.
            arena_.truncate(mark);
            throw;
        }
        for (const std::size_t i : freeTexts) {
            columns[i].pushText(pending_[i].text, rows, reserved_);
        }
    }
    // Once every row holds the fixed texts in a shared value, the next row
    // does too without a look.
    if (!fixedSettled_) {
        bool settled = true;
        for (const std::size_t i : planPart(fixedBegin_, numbersBegin_)) {
            Column& c = columns[i];
            c.pushText(c.fixedValue, rows, reserved_);
            // A uniform column returns shared for any row, so once each fixed column holds its
            // fixed value, new rows need no push.
            settled = settled && c.uniform && c.shared.offset == c.fixedValue.offset &&
                      c.shared.length == c.fixedValue.length;
        }
        fixedSettled_ = settled;
    }
    for (std::size_t k = 0; k < numbers.size(); ++k) {
        // Numbers given here are never null.
        columns[numberFields[k]].pushNumber(numbers[k], false);
    }
    for (const std::size_t i : planPart(autoIncBegin_, plan_.size())) {
        // Every AutoInc field of the record gets the same counter value.
        columns[i].pushNumber(nextAutoInc_, false);
    }
    recordStored();
}

// Harmless without a staged record.
void Table::cancel() {
    if (pendingActive_) {
        arena_.truncate(pendingArenaMark_);
    }
    pendingActive_ = false;
}

// Kept so that a text column leaving uniform reserves that many references; null bits are reserved
// only once in use, uniform text columns need none.
void Table::reserve(std::size_t records) {
    reserved_ = std::max(reserved_, records);
    for (Column& c : columns_) {
        if (c.type != FieldType::Text) {
            c.words.reserve(records * c.wordsPerRow());
            if (!c.nulls.empty()) {
                c.nulls.reserve(records);
            }
        } else if (!c.uniform) {
            c.texts.reserve(records);
        }
    }
}

void Table::reserveLike(const Table& other) {
    reserve(other.rowCount_);
    // Room for another table's records and text bytes, as a copy of it would need.
    arena_.reserve(other.arena_.size());
}

void Table::fillText(std::size_t fieldIndex, std::string_view utf8) {
    if (field(fieldIndex).type != FieldType::Text) {
        throwWrongType(fieldIndex);
    }
    // With no rows there is nothing to fill; the value is not kept for later rows, fixText() does
    // that.
    if (rowCount_ == 0) {
        return;
    }
    Column& c = columns_[fieldIndex];
    // storeText may share the last row's bytes; the column then reads that one reference in every
    // row.
    c.fill(storeText(c, utf8));
    fixedSettled_ = false;
    // A pending record's bytes lie below the shared value now; keep both.
    pendingArenaMark_ = arena_.size();
    notify([fieldIndex](TableListener& l) { l.fieldChanged(fieldIndex); });
}

void Table::fixText(std::size_t fieldIndex, std::string_view utf8) {
    if (field(fieldIndex).type != FieldType::Text) {
        throwWrongType(fieldIndex);
    }
    Column& c = columns_[fieldIndex];
    // Only rows stored later take this value; rows already stored keep theirs.
    c.fixedValue = storeText(c, utf8);
    fixedSettled_ = false;
    // As with fillText: a pending record must not drop these bytes.
    pendingArenaMark_ = arena_.size();
    if (!c.fixed) {
        c.fixed = true;
        // The column moves from the free to the fixed part, so appendRecord plans again and stops
        // expecting a text for it.
        planned_ = false;
    }
}

const Table::Column& Table::column(std::size_t row, std::size_t fieldIndex) const {
    // Both the row and the field are checked.
    if (fieldIndex >= columns_.size() || row >= rowCount_) {
        throw std::out_of_range("Table row or field index");
    }
    return columns_[fieldIndex];
}

bool Table::isNull(std::size_t row, std::size_t fieldIndex) const {
    const Column& c = column(row, fieldIndex);
    if (c.type == FieldType::Text) {
        return c.textAt(row).length == kNullLength;
    }
    return c.nullAt(row);
}

std::string_view Table::text(std::size_t row, std::size_t fieldIndex) const {
    const Column& c = column(row, fieldIndex);
    if (c.type != FieldType::Text) {
        throw Error(formatMessage("Field '%s' is not a text field", field(fieldIndex).name));
    }
    const TextRef ref = c.textAt(row);
    if (ref.length == kNullLength) {
        // A null text reads as empty; isNull() tells them apart.
        return {};
    }
    return arena_.view().substr(ref.offset, ref.length);
}

std::int32_t Table::integer(std::size_t row, std::size_t fieldIndex) const {
    const Column& c = column(row, fieldIndex);
    // An AutoInc serial reads as an integer too.
    if (c.type != FieldType::Integer && c.type != FieldType::AutoInc) {
        throw Error(formatMessage("Field '%s' is not an integer field", field(fieldIndex).name));
    }
    return c.integerAt(row);
}

Currency Table::currency(std::size_t row, std::size_t fieldIndex) const {
    const Column& c = column(row, fieldIndex);
    if (c.type != FieldType::Currency) {
        throw Error(formatMessage("Field '%s' is not a currency field", field(fieldIndex).name));
    }
    return Currency{c.moneyAt(row)};
}

void Table::appendValueText(std::string& out, std::size_t row, std::size_t fieldIndex,
                            const FormatSettings& fs) const {
    appendValue(out, column(row, fieldIndex), row, fs);
}

bool Table::holdsOneText(std::size_t fieldIndex) const {
    // Also true with no rows; at() throws on a bad index.
    const Column& c = columns_.at(fieldIndex);
    return c.type == FieldType::Text && c.uniform;
}

const Table::Column& Table::rowRange(std::size_t fieldIndex, std::size_t first,
                                     std::size_t count) const {
    // `count > rowCount_ - first` avoids the overflow that first + count could have.
    if (fieldIndex >= columns_.size() || first > rowCount_ || count > rowCount_ - first) {
        throw std::out_of_range("Table row or field index");
    }
    return columns_[fieldIndex];
}

void Table::readTexts(std::size_t fieldIndex, std::size_t first,
                      std::span<std::string_view> out) const {
    const Column& c = rowRange(fieldIndex, first, out.size());
    if (c.type != FieldType::Text) {
        throw Error(formatMessage("Field '%s' is not a text field", field(fieldIndex).name));
    }
    const auto view = [arena = arena_.data()](TextRef ref) {
        return ref.length == kNullLength ? std::string_view()
                                         : std::string_view(arena + ref.offset, ref.length);
    };
    if (c.uniform) {
        // A uniform column gives every row the same view.
        std::fill(out.begin(), out.end(), view(c.shared));
        return;
    }
    std::transform(c.texts.begin() + static_cast<std::ptrdiff_t>(first),
                   c.texts.begin() + static_cast<std::ptrdiff_t>(first + out.size()), out.begin(),
                   view);
}

void Table::readNumbers(std::size_t fieldIndex, std::size_t first, std::span<std::int64_t> out,
                        std::span<bool> nulls) const {
    const Column& c = rowRange(fieldIndex, first, out.size());
    if (c.type == FieldType::Text) {
        throw Error(formatMessage("Field '%s' is not a number field", field(fieldIndex).name));
    }
    if (nulls.size() != out.size()) {
        throw std::invalid_argument("Table::readNumbers: one null flag for every value");
    }
    if (c.type == FieldType::Currency) {
        // Currency words lie in pairs in row order, so they copy straight into 64-bit values;
        // Integer words are widened one by one.
        std::memcpy(out.data(), c.words.data() + 2 * first, out.size() * sizeof(std::int64_t));
    } else {
        std::copy_n(c.words.begin() + static_cast<std::ptrdiff_t>(first), out.size(), out.begin());
    }
    std::fill(nulls.begin(), nulls.end(), false);
    if (c.nulls.empty()) {
        return;
    }
    for (std::size_t i = 0; i < out.size(); ++i) {
        // Null rows read 0 and are flagged true.
        if (c.nulls[first + i]) {
            nulls[i] = true;
            out[i] = 0;
        }
    }
}

void Table::appendValue(std::string& out, const Column& c, std::size_t row,
                        const FormatSettings& fs) const {
    // A null value appends nothing.
    switch (c.type) {
    case FieldType::Text: {
        const TextRef ref = c.textAt(row);
        if (ref.length != kNullLength) {
            out.append(arena_.data() + ref.offset, ref.length);
        }
        return;
    }
    case FieldType::Integer:
    case FieldType::AutoInc:
        if (!c.nullAt(row)) {
            // The longest 32-bit integer, "-2147483648", has 11 characters.
            char buffer[16];
            const auto end = std::to_chars(buffer, buffer + sizeof buffer, c.integerAt(row)).ptr;
            out.append(buffer, static_cast<std::size_t>(end - buffer));
        }
        return;
    case FieldType::Currency:
        if (!c.nullAt(row)) {
            appendCurrencyText(out, Currency{c.moneyAt(row)}, fs);
        }
        return;
    }
}

std::string Table::valueText(std::size_t row, std::size_t fieldIndex,
                             const FormatSettings& fs) const {
    std::string out;
    appendValueText(out, row, fieldIndex, fs);
    return out;
}

std::string Table::displayText(std::size_t row, std::size_t fieldIndex,
                               const FormatSettings& fs) const {
    // Currency goes through formatMoney for display; everything else reads as in valueText, nulls
    // empty.
    if (field(fieldIndex).type == FieldType::Currency && !isNull(row, fieldIndex)) {
        return formatMoney(currency(row, fieldIndex), fs);
    }
    return valueText(row, fieldIndex, fs);
}

void Table::setCursor(std::size_t row) {
    const std::size_t previous = cursor_;
    // Clamped to rowCount_, one past the last record, meaning no current record; listeners are
    // told even when nothing moved.
    cursor_ = std::min(row, rowCount_);
    notify([previous, this](TableListener& l) { l.cursorMoved(previous, cursor_); });
}

void Table::first() {
    setCursor(0);
}

void Table::next() {
    // At the end the cursor stays at rowCount_.
    setCursor(cursor_ + 1);
}

void Table::last() {
    // On an empty table the cursor goes to 0.
    setCursor(rowCount_ > 0 ? rowCount_ - 1 : 0);
}

void Table::moveTo(std::size_t row) {
    setCursor(row);
}

void Table::deleteCurrent() {
    // Nothing happens without a current record.
    if (cursor_ >= rowCount_) {
        return;
    }
    const std::size_t row = cursor_;
    // Told before the erase, so listeners can still read the row.
    notify([row](TableListener& l) { l.recordAboutToBeRemoved(row); });
    for (auto& c : columns_) {
        c.erase(row);
    }
    // Deleting row 4 of 5 leaves the cursor on row 3; deleting row 1 of 5 leaves it on row 1, the
    // old row 2.
    --rowCount_;
    // The next record becomes current, whatever a listener did meanwhile.
    cursor_ = rowCount_ == 0 ? 0 : std::min(row, rowCount_ - 1);
    notify([row](TableListener& l) { l.recordRemoved(row); });
    // Another record stands at the cursor now, even when its position is the same.
    notify([row, this](TableListener& l) { l.cursorMoved(row, cursor_); });
}

RecordValues Table::recordValues(std::size_t row) const {
    RecordValues values(columns_.size());
    for (std::size_t f = 0; f < columns_.size(); ++f) {
        const Column& c = column(row, f);
        StoredValue& value = values[f];
        // Each field is taken as stored, AutoInc serials too, so insertRecord can put back the
        // same record.
        value.null = isNull(row, f);
        if (value.null) {
            continue;
        }
        if (c.type == FieldType::Text) {
            value.text = text(row, f);
        } else if (c.type == FieldType::Currency) {
            value.number = c.moneyAt(row);
        } else {
            value.number = c.integerAt(row);
        }
    }
    return values;
}

void Table::insertRecord(std::size_t row, const RecordValues& values) {
    // A row equal to the record count puts the record at the end.
    if (row > rowCount_) {
        throw std::out_of_range("Table row index");
    }
    if (values.size() != columns_.size()) {
        throw std::invalid_argument("Table::insertRecord: one value for every field");
    }
    // A record staged by append() is dropped first, with its bytes.
    cancel();
    // The texts first: one that does not fit leaves the table as it was.
    const std::size_t mark = arena_.size();
    std::vector<TextRef> texts(columns_.size(), TextRef{0, kNullLength});
    try {
        for (std::size_t f = 0; f < columns_.size(); ++f) {
            if (columns_[f].type == FieldType::Text && !values[f].null) {
                texts[f] = storeText(columns_[f], values[f].text);
            }
        }
    } catch (...) {
        arena_.truncate(mark);
        throw;
    }
    // Listeners hear of it only after every text has been stored, so a failure tells them nothing.
    notify([row](TableListener& l) { l.recordAboutToBeInserted(row); });
    for (std::size_t f = 0; f < columns_.size(); ++f) {
        Column& c = columns_[f];
        if (c.type == FieldType::Text) {
            c.insertText(row, texts[f], rowCount_);
        } else {
            // AutoInc values go back as given; the counter is not advanced, and a null number
            // stores 0.
            c.insertNumber(row, values[f].null ? 0 : values[f].number, values[f].null);
        }
    }
    ++rowCount_;
    // The insert may have broken a fixed column's uniform value.
    fixedSettled_ = false;
    notify([row](TableListener& l) { l.recordInserted(row); });
    // The record put back becomes current, and listeners hear of the move.
    setCursor(row);
}

void Table::empty() {
    // Told before clearing, so listeners can still read the records and let go of what they keep.
    notify([](TableListener& l) { l.aboutToBeEmptied(); });
    for (auto& c : columns_) {
        c.clear();
    }
    // Fixed values were cleared, so the column plan must be made again.
    planned_ = false;
    arena_.release();
    rowCount_ = 0;
    // The AutoInc counter is not reset here: serials go on from the last one.
    reserved_ = 0;
    cursor_ = 0;
    pendingActive_ = false;
    pendingArenaMark_ = 0;
    open_ = true;
    notify([](TableListener& l) { l.emptied(); });
}

std::size_t Table::memoryUsage() const {
    // Capacities, not sizes; null bits are counted as bytes, one per eight.
    std::size_t bytes = arena_.capacity();
    for (const auto& c : columns_) {
        bytes += c.texts.capacity() * sizeof(TextRef) + c.words.capacity() * sizeof(std::int32_t) +
                 c.nulls.capacity() / 8;
    }
    return bytes;
}

} // namespace vezu
