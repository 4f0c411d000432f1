#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/currency.hpp"
#include "base/format_settings.hpp"
#include "data/field.hpp"
#include "data/table_listener.hpp"
#include "data/text_arena.hpp"

namespace vezu {

// One field's value as a record holds it: the text of a text field, the
// number of the others (currency in ten-thousandths); null when it holds none.
struct StoredValue {
    bool null = true;
    std::int64_t number = 0;
    std::string text;
};
// Every field's value of one record, in field order.
using RecordValues = std::vector<StoredValue>;

// An in-memory table: typed columns, nulls, records in the order they were
// stored, and one current record. Text is held as UTF-8.
//
// Writing follows append / set / post: append() starts a pending record that
// only post() stores, so a record that fails half-way is never seen.
//
// Listeners hear of every change; readers that only read go by row and leave
// the cursor alone.
class Table {
public:
    using Schema = std::shared_ptr<const std::vector<FieldDef>>;

    Table(std::string objectName, std::vector<FieldDef> fields);
    // Tables of one kind share their field definitions.
    Table(std::string objectName, Schema fields);
    ~Table();
    Table(const Table&) = delete;
    Table& operator=(const Table&) = delete;

    const std::string& objectName() const { return objectName_; }

    // Structure.
    std::size_t fieldCount() const { return fields_->size(); }
    const FieldDef& field(std::size_t index) const { return fields_->at(index); }
    // Index of the field with exactly this name; throws Error when missing.
    std::size_t fieldIndex(std::string_view name) const;
    std::optional<std::size_t> findField(std::string_view name) const;

    // Open / close keep every record.
    bool isOpen() const { return open_; }
    void open() { open_ = true; }
    void close() { open_ = false; }

    // Writing.
    void append();
    void setText(std::size_t fieldIndex, std::string_view utf8);
    void setInteger(std::size_t fieldIndex, std::int32_t value);
    void setCurrency(std::size_t fieldIndex, Currency value);
    void post();
    void cancel();
    // Stores a whole record in one call, as append, a set of every field and
    // post would: `texts` for the text fields that hold no fixed text and
    // `numbers` (integers, and currency in ten-thousandths) for the others,
    // each in field order; an AutoInc field numbers itself, a fixed one takes
    // its fixed text. A pending record is dropped first.
    void appendRecord(std::span<const std::string_view> texts,
                      std::span<const std::int64_t> numbers);
    // Every record stored from now on holds this text in the field, unless it
    // sets the field itself (append / set / post); appendRecord then takes no
    // text for it. Records stored before keep theirs (see fillText). Lasts
    // until the table is emptied.
    void fixText(std::size_t fieldIndex, std::string_view utf8);
    // Room for this many records in all, so a table known to grow does not
    // grow record by record.
    void reserve(std::size_t records);
    // Room for as many records and text bytes as `other` holds: tables of one
    // listing tend to be alike.
    void reserveLike(const Table& other);
    // Gives the text field of every stored record this value.
    void fillText(std::size_t fieldIndex, std::string_view utf8);

    // Reading.
    std::size_t recordCount() const { return rowCount_; }
    bool isNull(std::size_t row, std::size_t fieldIndex) const;
    // Valid until the table is next written.
    std::string_view text(std::size_t row, std::size_t fieldIndex) const;
    std::int32_t integer(std::size_t row, std::size_t fieldIndex) const;
    Currency currency(std::size_t row, std::size_t fieldIndex) const;
    // The value text: stored text; integers in decimal; currency in the
    // general form with the locale's decimal separator; null as "".
    void appendValueText(std::string& out, std::size_t row, std::size_t fieldIndex,
                         const FormatSettings& fs) const;
    std::string valueText(std::size_t row, std::size_t fieldIndex, const FormatSettings& fs) const;
    // The text shown to the user, in reports and grids: the value text,
    // except currency, which shows as money; null as "".
    std::string displayText(std::size_t row, std::size_t fieldIndex,
                            const FormatSettings& fs) const;

    // Whether every row of a text field shares one stored value, known
    // without looking at the rows (false does not mean they differ).
    bool holdsOneText(std::size_t fieldIndex) const;
    // Many rows at once, for writers that go through whole tables: rows
    // first .. first + out.size() - 1 of one field.
    // Texts as text() gives them, null as empty.
    void readTexts(std::size_t fieldIndex, std::size_t first,
                   std::span<std::string_view> out) const;
    // Integer, auto-increment or currency (in ten-thousandths) values, and
    // for each whether it is null (its value then 0).
    void readNumbers(std::size_t fieldIndex, std::size_t first, std::span<std::int64_t> out,
                     std::span<bool> nulls) const;

    // Cursor over the stored records: the record the grids mark as current.
    void first();
    void next();
    void last();
    bool eof() const { return cursor_ >= rowCount_; }
    std::size_t recNo() const { return cursor_; }
    void moveTo(std::size_t row);

    // Deletes the current record; the one after it becomes current.
    void deleteCurrent();
    // The record's values, to store it again with insertRecord.
    RecordValues recordValues(std::size_t row) const;
    // Stores a record at `row` (0 to recordCount()), those from there on
    // moving down one; it becomes the current record. Auto-increment fields
    // take the values given, and the next record appended numbers itself as
    // it would have. A pending record is dropped first.
    void insertRecord(std::size_t row, const RecordValues& values);
    // Removes every record; fields stay and the table stays open.
    void empty();

    // Every text byte the table holds, some perhaps no longer referenced: a
    // check over bytes that passes on all of them passes on each text value.
    std::string_view textBytes() const { return arena_.view(); }

    // Bytes held by the records (for the memory figures of the benchmarks).
    std::size_t memoryUsage() const;

    // A listener stays until removed or until the table is destroyed.
    void addListener(TableListener& listener);
    void removeListener(TableListener& listener);

private:
    struct TextRef {
        std::uint32_t offset = 0;
        std::uint32_t length = 0;
    };
    struct Column;
    struct PendingValue;

    Column& pendingColumn(std::size_t fieldIndex, FieldType expected);
    [[noreturn]] void throwWrongType(std::size_t fieldIndex) const;
    const Column& column(std::size_t row, std::size_t fieldIndex) const;
    const Column& rowRange(std::size_t fieldIndex, std::size_t first, std::size_t count) const;
    TextRef storeText(Column& column, std::string_view utf8);
    void planColumns();
    std::span<const std::uint32_t> planPart(std::size_t begin, std::size_t end) const {
        return {plan_.data() + begin, end - begin};
    }
    void appendValue(std::string& out, const Column& column, std::size_t row,
                     const FormatSettings& fs) const;
    void setCursor(std::size_t row);
    void recordStored();
    template <typename Call> void notify(Call call);

    std::string objectName_;
    Schema fields_;
    std::vector<Column> columns_;
    TextArena arena_; // the bytes of every text value
    std::vector<PendingValue> pending_;
    std::size_t pendingArenaMark_ = 0;
    bool pendingActive_ = false;
    std::size_t rowCount_ = 0;
    std::size_t reserved_ = 0;
    std::size_t cursor_ = 0;
    std::int32_t nextAutoInc_ = 1;
    // Column positions by what appendRecord gives them, each part in field
    // order: texts it is given, fixed texts, numbers (Integer and Currency),
    // AutoInc fields; the three indexes mark where each part after the first
    // begins. Made when first needed after the fixed texts change.
    std::vector<std::uint32_t> plan_;
    bool planned_ = false;
    bool hasAutoInc_ = false;
    std::size_t fixedBegin_ = 0;
    std::size_t numbersBegin_ = 0;
    std::size_t autoIncBegin_ = 0;
    // Every fixed text column shares its fixed value across all rows, so the
    // next row needs nothing stored for them.
    bool fixedSettled_ = false;
    bool open_ = true;
    std::vector<TableListener*> listeners_;
    int notifying_ = 0;
};

} // namespace vezu
