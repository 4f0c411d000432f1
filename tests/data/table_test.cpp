/*
 * Tests for the record table: fields in definition order, an append, set and post (or cancel)
 * cycle, a cursor, deletion, listeners, columns that share one value, fixed texts and batch
 * readers. Every test builds its own table with makeKr10Table or makeLotTable, so no state passes
 * from one test to the next. Values are stored through the pending record opened by append and are
 * read back by row and field index. The helpers above the tests turn a table into strings, so that
 * whole rows or columns can be compared at once.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/error.hpp"
#include "data/weighing_store.hpp"
#include "support/comma_decimal.hpp"

namespace vezu {
namespace {

// Stores one record with only ID and PESO set, leaving every other field null. The set calls must
// come between append and post, because setting a value with no record under way throws Error.
void addKr10(Table& t, std::string_view id, std::int32_t weight) {
    t.append();
    t.setText(kr10::ID, id);
    t.setInteger(kr10::PESO, weight);
    t.post();
}

// The value texts of every field of a record, ";" between them.
std::string recordText(const Table& t, std::size_t row, const FormatSettings& fs) {
    std::string joined;
    for (std::size_t f = 0; f < t.fieldCount(); ++f) {
        // Puts a separator before every field but the first, so the 8 kr10 fields give 7
        // semicolons. A null field adds empty text, which is why rows end in runs of ";".
        joined += (f > 0 ? ";" : "") + t.valueText(row, f, fs);
    }
    return joined;
}

// A step that appends a record with this HORA text, or with none.
std::function<void(Table&)> appendingHora(std::optional<std::string_view> hora) {
    // The optional is captured by value, but it holds a string_view, so the text it points to must
    // outlive the step. The callers here pass literals.
    return [hora](Table& t) {
        t.append();
        if (hora) {
            t.setText(kr20::HORA, *hora);
        }
        t.post();
    };
}

// The HORA texts of every record, "<null>" for one never set.
std::vector<std::string> horaTexts(const Table& t) {
    std::vector<std::string> got;
    for (std::size_t r = 0; r < t.recordCount(); ++r) {
        // Null is checked before the text is read, so a null value and an empty text give
        // different entries in the list.
        got.push_back(t.isNull(r, kr20::HORA) ? "<null>" : std::string(t.text(r, kr20::HORA)));
    }
    return got;
}

// Reads the text of one field in every row, in storing order, as owned strings, so the result can
// be compared with a vector of expected values.
std::vector<std::string> ids(const Table& t, std::size_t field) {
    std::vector<std::string> out;
    for (std::size_t r = 0; r < t.recordCount(); ++r) {
        out.emplace_back(t.text(r, field));
    }
    return out;
}

// The lot number given to makeLotTable shows up in the object name, 3 giving "CDC3". Field lookup
// is case sensitive: findField("id") gives an empty optional, while fieldIndex throws Error for an
// unknown name.
TEST(Table, HasTheFieldsInDefinitionOrder) {
    auto t = makeLotTable(3);
    EXPECT_EQ(t->objectName(), "CDC3");
    ASSERT_EQ(t->fieldCount(), 13u);
    const char* names[] = {"ID",      "PESO", "GANHO", "VALOR",      "CC1",   "CC2",  "CC3",
                           "ARQUIVO", "DATA", "HORA",  "QUANTIDADE", "MEDIO", "BRUTO"};
    for (std::size_t i = 0; i < 13; ++i) {
        EXPECT_EQ(t->field(i).name, names[i]);
        EXPECT_EQ(t->fieldIndex(names[i]), i);
    }
    EXPECT_FALSE(t->findField("id").has_value());
    EXPECT_THROW(t->fieldIndex("NOPE"), Error);
}

// Serials start at 1 and go up by one with each post. Post leaves the cursor on the record it just
// stored, so recNo is 1 after the second post.
TEST(Table, PostStoresAtTheEndWithTheNextSerial) {
    auto t = makeKr10Table();
    addKr10(*t, "A", 1);
    addKr10(*t, "B", -2);
    ASSERT_EQ(t->recordCount(), 2u);
    EXPECT_EQ(t->recNo(), 1u);
    const FormatSettings fs = commaDecimal();
    EXPECT_EQ(t->valueText(0, kr10::Serial, fs), "1");
    EXPECT_EQ(t->valueText(1, kr10::Serial, fs), "2");
    EXPECT_EQ(t->valueText(1, kr10::PESO, fs), "-2");
    // Fields never set are null and read as empty text.
    for (auto f : {kr10::CC1, kr10::Ganho, kr10::Valor}) {
        EXPECT_TRUE(t->isNull(0, f));
        EXPECT_EQ(t->valueText(0, f, fs), "");
    }
}

// Integers keep all 32 bits and money all 64, in value and in value text.
TEST(Table, NumbersKeepTheirWholeRange) {
    const FormatSettings fs = commaDecimal();
    auto t = makeKr10Table();
    // Both ends of each type are used, together with -1 and 0, so a sign or width lost in storage
    // would show up.
    const std::int32_t weights[] = {std::numeric_limits<std::int32_t>::min(), -1, 0,
                                    std::numeric_limits<std::int32_t>::max()};
    const std::int64_t values[] = {std::numeric_limits<std::int64_t>::min(), -1, 0,
                                   std::numeric_limits<std::int64_t>::max()};
    for (std::size_t r = 0; r < std::size(weights); ++r) {
        t->append();
        t->setInteger(kr10::PESO, weights[r]);
        t->setCurrency(kr10::Valor, Currency{values[r]});
        t->post();
    }
    for (std::size_t r = 0; r < std::size(weights); ++r) {
        EXPECT_EQ(t->integer(r, kr10::PESO), weights[r]);
        EXPECT_EQ(t->valueText(r, kr10::PESO, fs), std::to_string(weights[r]));
        // Money is compared by its raw ten-thousandths, so the check does not depend on any text
        // form.
        EXPECT_EQ(t->currency(r, kr10::Valor).tenThousandths, values[r]);
    }
}

// Trace: PESO 4, 5, null, 7, null. Deleting row 0 leaves 5, null, 7, null, and deleting row 2 then
// leaves 5, null, null.
TEST(Table, NullNumbersAmongSetOnesKeepTheirPlace) {
    auto t = makeKr10Table();
    const FormatSettings fs = commaDecimal();
    // Rows set, then one left null, then set again; deletions on both sides.
    const std::optional<std::int32_t> weights[] = {4, 5, std::nullopt, 7, std::nullopt};
    for (const auto& w : weights) {
        t->append();
        t->setText(kr10::ID, "a");
        if (w) {
            t->setInteger(kr10::PESO, *w);
        }
        t->post();
    }
    t->moveTo(0);
    t->deleteCurrent();
    t->moveTo(2);
    t->deleteCurrent();
    const std::vector<std::string> expected = {"5", "", ""};
    ASSERT_EQ(t->recordCount(), expected.size());
    for (std::size_t r = 0; r < expected.size(); ++r) {
        EXPECT_EQ(t->isNull(r, kr10::PESO), expected[r].empty()) << r;
        EXPECT_EQ(t->valueText(r, kr10::PESO, fs), expected[r]) << r;
    }
    // Row 1 reads "3;a;;;;;;" and row 0 reads "2;a;5;;;;;": the surviving records keep the serials
    // they were posted with, and the field order is Serial, ID, PESO and then the rest.
    EXPECT_EQ(recordText(*t, 1, fs) + recordText(*t, 0, fs), "3;a;;;;;;2;a;5;;;;;");
}

TEST(Table, RecordTextHoldsTextsOfEveryShortLength) {
    auto t = makeKr10Table();
    const FormatSettings fs = commaDecimal();
    const std::string letters = "abcdefghijklmnopqrstuvwxyz";
    // One record is added per pass, so the record for a given length sits at row `length` and has
    // serial length + 1.
    for (std::size_t length = 0; length <= 20; ++length) {
        // The text is the last bytes of the arena: nothing follows them.
        t->append();
        // Takes the last `length` letters, for example "xyz" for length 3, and "" for length 0.
        t->setText(kr10::ID, letters.substr(26 - length));
        t->post();
        EXPECT_EQ(recordText(*t, length, fs),
                  std::to_string(length + 1) + ";" + letters.substr(26 - length) + ";;;;;;")
            << length;
    }
}

// Cancel and a second append both drop the unposted record, so only the two posted records remain.
// The last of these set only PESO, which leaves its ID null.
TEST(Table, AnAbandonedAppendStoresNothing) {
    auto t = makeKr10Table();
    t->append();
    t->setText(kr10::ID, "half");
    t->cancel();
    addKr10(*t, "whole", 5);
    t->append();
    t->append(); // a new append drops the unposted one
    t->setInteger(kr10::PESO, 9);
    t->post();
    ASSERT_EQ(t->recordCount(), 2u);
    EXPECT_EQ(t->text(0, kr10::ID), "whole");
    EXPECT_TRUE(t->isNull(1, kr10::ID));
    // After post no record is under way, so a set is refused.
    EXPECT_THROW(t->setText(kr10::ID, "x"), Error); // not appending
}

// The type check happens as the value is set on the pending record, before any post.
TEST(Table, RefusesValuesOfTheWrongType) {
    auto t = makeKr10Table();
    t->append();
    EXPECT_THROW(t->setText(kr10::PESO, "1"), Error);
    EXPECT_THROW(t->setInteger(kr10::ID, 1), Error);
    EXPECT_THROW(t->setCurrency(kr10::PESO, Currency{1}), Error);
}

// Money is held in ten-thousandths and trailing decimal zeros are dropped. For example 15002500 is
// 1500.2500, written "1500,25", and -5000 is written "-0,5". commaDecimal supplies the comma.
TEST(Table, CurrencyValueTextIsTheGeneralForm) {
    auto t = makeLotTable(1);
    for (std::int64_t v : {15002500LL, 125000LL, 0LL, -5000LL}) {
        t->append();
        t->setCurrency(kr20::VALOR, Currency{v});
        t->post();
    }
    const FormatSettings fs = commaDecimal();
    EXPECT_EQ(t->valueText(0, kr20::VALOR, fs), "1500,25");
    EXPECT_EQ(t->valueText(1, kr20::VALOR, fs), "12,5");
    EXPECT_EQ(t->valueText(2, kr20::VALOR, fs), "0");
    EXPECT_EQ(t->valueText(3, kr20::VALOR, fs), "-0,5");
}

// The cut counts characters, not bytes: each É takes two bytes in UTF-8, so the 10 characters kept
// are 20 bytes.
TEST(Table, TextIsCutToTheFieldSizeInCharacters) {
    auto t = makeLotTable(1);
    t->append();
    t->setText(kr20::CC1, "ÉÉÉÉÉÉÉÉÉÉÉÉ"); // 12 characters into text(10)
    t->post();
    EXPECT_EQ(t->text(0, kr20::CC1), "ÉÉÉÉÉÉÉÉÉÉ");
}

// Equal neighbours and an empty text are mixed in. After the second "L1" is deleted, the "" row
// must stay empty and not become null.
TEST(Table, RepeatedTextsKeepTheirOwnValues) {
    auto t = makeLotTable(1);
    for (std::string_view v : {"L1", "L1", "", "L1", "L2", "L2"}) {
        t->append();
        t->setText(kr20::ARQUIVO, v);
        t->post();
    }
    t->moveTo(1);
    t->deleteCurrent();
    EXPECT_EQ(ids(*t, kr20::ARQUIVO), (std::vector<std::string>{"L1", "", "L1", "L2", "L2"}));
    EXPECT_FALSE(t->isNull(1, kr20::ARQUIVO));
}

// A column whose rows all hold one value keeps it once; every way of making a
// row differ, of dropping rows and of filling the column must still read
// row by row as stored. Null and "" stay apart.
TEST(Table, ASharedColumnValueReadsAsEveryRowsOwn) {
    // One step of a scenario. The expected HORA list describes the table after this step and every
    // step before it, because all steps act on the same table.
    struct Step {
        const char* what;
        std::function<void(Table&)> apply;
        std::vector<std::string> expected; // "<null>" for a null value
    };
    const auto add = appendingHora;
    // Builds a step that deletes the record at `row` through the cursor.
    const auto remove = [](std::size_t row) {
        return [row](Table& t) {
            t.moveTo(row);
            t.deleteCurrent();
        };
    };
    const std::vector<Step> steps = {
        {"null first", add(std::nullopt), {"<null>"}},
        {"empty after null", add(""), {"<null>", ""}},
        {"fill", [](Table& t) { t.fillText(kr20::HORA, "10:53"); }, {"10:53", "10:53"}},
        {"same again", add("10:53"), {"10:53", "10:53", "10:53"}},
        {"delete while shared", remove(0), {"10:53", "10:53"}},
        {"a row differs", add("11:00"), {"10:53", "10:53", "11:00"}},
        {"back to the first", add("10:53"), {"10:53", "10:53", "11:00", "10:53"}},
        {"delete the odd one", remove(2), {"10:53", "10:53", "10:53"}},
        {"fill again",
         [](Table& t) { t.fillText(kr20::HORA, "12:00"); },
         {"12:00", "12:00", "12:00"}},
        {"null after fill", add(std::nullopt), {"12:00", "12:00", "12:00", "<null>"}},
        {"empty", [](Table& t) { t.empty(); }, {}},
        {"after empty", add("09:00"), {"09:00"}},
    };
    auto t = makeLotTable(1);
    for (const Step& step : steps) {
        step.apply(*t);
        EXPECT_EQ(horaTexts(*t), step.expected) << step.what;
    }
}

// The cursor visits rows from first to last, and next at the end leaves eof set.
TEST(Table, CursorWalksInStoringOrder) {
    auto t = makeKr10Table();
    for (int i = 0; i < 3; ++i) {
        addKr10(*t, std::to_string(i), i);
    }
    std::string seen;
    for (t->first(); !t->eof(); t->next()) {
        seen += t->text(t->recNo(), kr10::ID);
    }
    EXPECT_EQ(seen, "012");
    t->next();
    EXPECT_TRUE(t->eof());
}

// Deleting a middle record makes the one after it current. Deleting the last record makes the one
// before it current, and deleting from an empty table does nothing.
TEST(Table, DeleteCurrentMakesTheNextCurrent) {
    auto t = makeKr10Table();
    for (std::string_view id : {"a", "b", "c"}) {
        addKr10(*t, id, 1);
    }
    t->moveTo(1);
    t->deleteCurrent();
    EXPECT_EQ(ids(*t, kr10::ID), (std::vector<std::string>{"a", "c"}));
    EXPECT_EQ(t->text(t->recNo(), kr10::ID), "c");
    t->deleteCurrent(); // the last one: the one before becomes current
    EXPECT_EQ(t->recordCount(), 1u);
    EXPECT_EQ(t->text(t->recNo(), kr10::ID), "a");
    t->deleteCurrent();
    EXPECT_EQ(t->recordCount(), 0u);
    t->deleteCurrent(); // nothing left: no effect
    EXPECT_EQ(t->recordCount(), 0u);
}

// Every record of a table taken out and put back at its row reads as
// before, whatever its columns hold: nulls among numbers, money, serials,
// texts shared by every row or fixed for the lot, a row whose text differs.
TEST(Table, ARecordPutBackAtItsRowReadsAsBefore) {
    const FormatSettings fs = commaDecimal();
    auto kr10 = makeKr10Table();
    // Row 1 leaves PESO null, so a null lies between set numbers.
    const std::optional<std::int32_t> weights[] = {395, std::nullopt, 412, 0};
    for (std::size_t i = 0; i < std::size(weights); ++i) {
        kr10->append();
        kr10->setText(kr10::ID, "BR" + std::to_string(i));
        if (weights[i]) {
            kr10->setInteger(kr10::PESO, *weights[i]);
        }
        // VALOR is 0, 15275, 30550 and 45825, and row 0 holds a set zero, not a null.
        kr10->setCurrency(kr10::Valor, Currency{15275 * static_cast<std::int64_t>(i)});
        kr10->post();
    }
    auto lot = makeLotTable(1);
    // Fixed before any append, so every lot row gets ARQUIVO "MACHOS" without setting it.
    lot->fixText(kr20::ARQUIVO, "MACHOS");
    // Three equal HORA texts and one that differs, so the column holds both shared and own values.
    for (std::string_view hora : {"14:30", "14:30", "15:00", "14:30"}) {
        lot->append();
        lot->setText(kr20::ID, "x");
        lot->setText(kr20::HORA, hora);
        lot->post();
    }
    for (Table* t : {kr10.get(), lot.get()}) {
        std::vector<std::string> before;
        for (std::size_t r = 0; r < t->recordCount(); ++r) {
            before.push_back(recordText(*t, r, fs));
        }
        for (std::size_t r = 0; r < before.size(); ++r) {
            // Takes a copy of every value of row r, the serial included, before the row is
            // deleted.
            const RecordValues values = t->recordValues(r);
            t->moveTo(r);
            t->deleteCurrent();
            // The cursor is moved away on purpose, so the recNo check shows that insertRecord
            // moves the cursor to the inserted row.
            t->moveTo(0);
            t->insertRecord(r, values);
            EXPECT_EQ(t->recNo(), r) << t->objectName();
            for (std::size_t k = 0; k < before.size(); ++k) {
                EXPECT_EQ(recordText(*t, k, fs), before[k]) << t->objectName() << " " << r;
            }
        }
        // A row past the count plus one is refused. A row equal to the count is allowed, which is
        // what puts the last record back.
        EXPECT_THROW(t->insertRecord(before.size() + 1, t->recordValues(0)), std::out_of_range);
        // A RecordValues whose size does not match the field count is refused with
        // invalid_argument.
        EXPECT_THROW(t->insertRecord(0, RecordValues(2)), std::invalid_argument);
    }
    // The serials put back are their own; the next one goes on from the last.
    EXPECT_EQ(ids(*kr10, kr10::ID), (std::vector<std::string>{"BR0", "BR1", "BR2", "BR3"}));
    // The next serial is 5, one past the highest issued, even though records were taken out and
    // put back.
    addKr10(*kr10, "BR4", 1);
    EXPECT_EQ(kr10->valueText(4, kr10::Serial, fs), "5");
}

// Put back into a table left empty, or among rows that have shared one value
// since, the record keeps its own.
TEST(Table, ARecordPutBackKeepsItsOwnTextAmongSharedOnes) {
    auto t = makeLotTable(1);
    for (int i = 0; i < 2; ++i) {
        t->append();
        t->post();
    }
    // Two rows that hold only HORA, both set by the fill to "10:00".
    t->fillText(kr20::HORA, "10:00");
    RecordValues values = t->recordValues(0);
    t->moveTo(0);
    t->deleteCurrent();
    // Refills the remaining row with a different value, so the inserted record must keep its
    // "10:00" rather than take the shared one.
    t->fillText(kr20::HORA, "11:00");
    t->insertRecord(0, values);
    EXPECT_EQ(horaTexts(*t), (std::vector<std::string>{"10:00", "11:00"}));
    EXPECT_TRUE(t->isNull(0, kr20::PESO));

    t->empty();
    // The null flag on the HORA entry makes the inserted value null, whatever text the entry
    // holds.
    values[kr20::HORA].null = true;
    t->insertRecord(0, values);
    EXPECT_EQ(horaTexts(*t), std::vector<std::string>{"<null>"});
}

// Close keeps the records for the next open. The test expects empty on a closed table to leave it
// open with its 8 fields and no records.
TEST(Table, EmptyKeepsFieldsAndStaysOpen_CloseKeepsRecords) {
    auto t = makeKr10Table();
    addKr10(*t, "a", 1);
    t->close();
    t->open();
    EXPECT_EQ(t->recordCount(), 1u);
    t->close();
    t->empty();
    EXPECT_TRUE(t->isOpen());
    EXPECT_EQ(t->recordCount(), 0u);
    EXPECT_EQ(t->fieldCount(), 8u);
    addKr10(*t, "b", 2);
    EXPECT_EQ(t->text(0, kr10::ID), "b");
}

TEST(Table, FillTextGivesEveryRecordTheValue) {
    auto t = makeLotTable(1);
    for (std::string_view v : {"old", "old", "other"}) {
        t->append();
        t->setText(kr20::BRUTO, v);
        t->post();
    }
    // The pending record sets only ID. The fill cuts the 24 characters to BRUTO's 20 and applies
    // them to the 3 stored rows.
    t->append(); // a record under way keeps its own value...
    t->setText(kr20::ID, "pending");
    t->fillText(kr20::BRUTO, "123456789012345678901234"); // cut to text(20)
    t->cancel(); // ...and dropping it leaves the filled value whole
    EXPECT_EQ(ids(*t, kr20::BRUTO), std::vector<std::string>(3, "12345678901234567890"));
    t->append();
    t->setText(kr20::BRUTO, "12345678901234567890");
    // A row posted with its own value equal to the filled one reads that value.
    t->post();
    EXPECT_EQ(t->text(3, kr20::BRUTO), "12345678901234567890");
    EXPECT_THROW(t->fillText(kr20::PESO, "1"), Error);
}

// Notes what a table told, in order, and what it could read at that moment.
struct Recorder : TableListener {
    Table* table = nullptr;
    std::vector<std::string> events;
    std::function<void()> duringRemoval;

    void recordAppended(std::size_t row) override {
        events.push_back("appended " + std::to_string(row));
    }
    void recordAboutToBeRemoved(std::size_t row) override {
        // The text is read at the removal notice, while the row is still present.
        events.push_back("removing " + std::string(table->text(row, kr10::ID)));
        if (duringRemoval) {
            duringRemoval();
        }
    }
    void recordRemoved(std::size_t row) override {
        events.push_back("removed " + std::to_string(row));
    }
    void aboutToBeEmptied() override {
        events.push_back("emptying " + std::to_string(table->recordCount()));
    }
    void emptied() override { events.push_back("emptied"); }
    void fieldChanged(std::size_t field) override {
        events.push_back("field " + std::to_string(field));
    }
    void cursorMoved(std::size_t from, std::size_t to) override {
        events.push_back("cursor " + std::to_string(from) + ">" + std::to_string(to));
    }
    void tableDestroyed() override { events.push_back("destroyed"); }
};

// Trace: the appends bring no cursor events. first, next, last and moveTo give the next four. The
// delete of "b" is heard before and after, and then as "cursor 1>1", because "c" moves into row 1.
// CC1 is field 3. The emptying notice sees the 2 rows still there. t.reset destroys the table
// while the recorder still lives.
TEST(Table, ListenersHearEveryChange) {
    auto t = makeKr10Table();
    Recorder r;
    r.table = t.get();
    t->addListener(r);
    for (std::string_view id : {"a", "b", "c"}) {
        addKr10(*t, id, 1);
    }
    t->first();
    t->next();
    t->last();
    t->moveTo(1);
    t->deleteCurrent();
    t->fillText(kr10::CC1, "x");
    t->empty();
    t.reset();
    EXPECT_EQ(r.events, (std::vector<std::string>{
                            "appended 0", "appended 1", "appended 2", "cursor 2>0", "cursor 0>1",
                            "cursor 1>2", "cursor 2>1", "removing b", "removed 1", "cursor 1>1",
                            "field 3", "emptying 2", "emptied", "destroyed"}));
}

// Rows a, b, c and d. The listener moves the cursor to row 3 while "b" is being removed, yet
// afterwards "c", the record after the deleted one, must be current.
TEST(Table, DeleteKeepsTheNextRecordCurrentWhateverAListenerDoes) {
    Recorder r;
    auto t = makeKr10Table();
    for (std::string_view id : {"a", "b", "c", "d"}) {
        addKr10(*t, id, 1);
    }
    r.table = t.get();
    // A view moves its current row while the row goes.
    r.duringRemoval = [&] { t->moveTo(3); };
    t->addListener(r);
    t->moveTo(1);
    t->deleteCurrent();
    EXPECT_EQ(t->text(t->recNo(), kr10::ID), "c");
}

// Order is first, leaver, second. At the first append the leaver removes itself and second, so
// second hears nothing, while first hears both appends.
TEST(Table, AListenerMayLeaveWhileItIsBeingTold) {
    Recorder first;
    Recorder second;
    auto t = makeKr10Table();
    first.table = second.table = t.get();
    struct Leaver : TableListener {
        Table* table = nullptr;
        Recorder* other = nullptr;
        void recordAppended(std::size_t) override {
            table->removeListener(*this);
            table->removeListener(*other);
        }
    };
    Leaver leaver;
    leaver.table = t.get();
    leaver.other = &second;
    t->addListener(first);
    t->addListener(leaver);
    t->addListener(second);
    addKr10(*t, "a", 1);
    addKr10(*t, "b", 1);
    EXPECT_EQ(first.events, (std::vector<std::string>{"appended 0", "appended 1"}));
    EXPECT_TRUE(second.events.empty());
}

// A whole record in one call stores what append, a set of every field and
// post store, tells the same, and numbers an AutoInc field itself.
TEST(Table, AppendRecordStoresWhatSetAndPostStore) {
    const FormatSettings fs = commaDecimal();
    auto bySet = makeLotTable(1);
    auto whole = makeLotTable(2);
    Recorder heard;
    heard.table = whole.get();
    whole->addListener(heard);
    // Ten texts per row, in the order of textFields. Row 1 has an empty CC1 and a CC2 longer than
    // its field, which is cut the same way both ways.
    const std::vector<std::vector<std::string_view>> rows = {
        {"982000455411760", "P01", "SEN", "M", "LOTE1", "16/09/25", "10:53", "500", "410.4", "1"},
        {"982000455411761", "", "ÉÉÉÉÉÉÉÉÉÉÉÉ", "M", "LOTE1", "16/09/25", "10:53", "500", "410.4",
         "1"},
    };
    // PESO, GANHO and VALOR for each row. 51294800 ten-thousandths is 5129.48.
    const std::vector<std::vector<std::int64_t>> numbers = {{539, 38, 51294800}, {-1, 0, -5000}};
    const std::size_t textFields[] = {kr20::ID,      kr20::CC1,  kr20::CC2,  kr20::CC3,
                                      kr20::ARQUIVO, kr20::DATA, kr20::HORA, kr20::QUANTIDADE,
                                      kr20::MEDIO,   kr20::BRUTO};
    for (std::size_t r = 0; r < rows.size(); ++r) {
        bySet->append();
        for (std::size_t i = 0; i < rows[r].size(); ++i) {
            bySet->setText(textFields[i], rows[r][i]);
        }
        bySet->setInteger(kr20::PESO, static_cast<std::int32_t>(numbers[r][0]));
        bySet->setInteger(kr20::GANHO, static_cast<std::int32_t>(numbers[r][1]));
        bySet->setCurrency(kr20::VALOR, Currency{numbers[r][2]});
        bySet->post();
        // The pending record with ID "dropped" is discarded by appendRecord, so it neither gets
        // stored nor turns up as an event.
        whole->append(); // a pending record is dropped
        whole->setText(kr20::ID, "dropped");
        whole->appendRecord(rows[r], numbers[r]);
    }
    ASSERT_EQ(whole->recordCount(), bySet->recordCount());
    for (std::size_t r = 0; r < whole->recordCount(); ++r) {
        for (std::size_t f = 0; f < whole->fieldCount(); ++f) {
            EXPECT_EQ(whole->valueText(r, f, fs), bySet->valueText(r, f, fs)) << r << "," << f;
            // Every field is set in both tables, including the empty texts and the serial, so no
            // value reads as null.
            EXPECT_FALSE(whole->isNull(r, f));
        }
    }
    EXPECT_EQ(whole->recNo(), 1u);
    EXPECT_EQ(heard.events, (std::vector<std::string>{"appended 0", "appended 1"}));
    whole->removeListener(heard);
    // Two numbers where three are needed are refused, and the count stays at 2, so nothing was
    // stored.
    EXPECT_THROW(whole->appendRecord(rows[0], std::vector<std::int64_t>{1, 2}),
                 std::invalid_argument);
    EXPECT_EQ(whole->recordCount(), 2u);

    auto kr10 = makeKr10Table();
    // For kr10, appendRecord takes four texts and three numbers. The serial is not among them and
    // is numbered by the table, so the second record gets 2.
    const std::string_view texts[] = {"A", "", "", ""};
    const std::int64_t values[] = {5, 0, 0};
    kr10->appendRecord(texts, values);
    kr10->appendRecord(texts, values);
    EXPECT_EQ(kr10->integer(1, kr10::Serial), 2);
}

// A fixed text goes to every record stored after it, by appendRecord (which
// then takes no text for it) and by post when the record leaves the field
// unset; rows stored before, rows that set their own value and a fill of the
// column keep what they hold. Emptying the table ends it.
TEST(Table, FixedTextsGoToTheRecordsStoredAfter) {
    struct Step {
        const char* what;
        std::function<void(Table&)> apply;
        std::vector<std::string> expected; // HORA of every row, "<null>" for null
    };
    // PESO, GANHO and VALOR for every whole-record step.
    const std::int64_t numbers[] = {1, 2, 3};
    const auto whole = [&](Table& t) {
        // Nine texts, one fewer than the lot's ten text fields, because HORA is fixed when these
        // steps run.
        const std::string_view texts[] = {"id", "c1", "c2", "c3", "a", "d", "q", "m", "b"};
        t.appendRecord(texts, numbers);
    };
    const auto add = appendingHora;
    // The view is captured by value, and the callers pass literals.
    const auto fix = [](std::string_view v) { return [v](Table& t) { t.fixText(kr20::HORA, v); }; };
    // Trace: a fill rewrites the rows already stored but not the fixed text, so the next whole
    // record still gets "10:53". A fixed "" stores an empty text, not a null. Emptying drops the
    // fixed text, so an unset HORA is null again.
    const std::vector<Step> steps = {
        {"unset before any fixed text", add(std::nullopt), {"<null>"}},
        {"fixed", fix("10:53"), {"<null>"}},
        {"whole record", whole, {"<null>", "10:53"}},
        {"unset", add(std::nullopt), {"<null>", "10:53", "10:53"}},
        {"its own value", add("11:00"), {"<null>", "10:53", "10:53", "11:00"}},
        {"whole again", whole, {"<null>", "10:53", "10:53", "11:00", "10:53"}},
        {"fill", [](Table& t) { t.fillText(kr20::HORA, "12:00"); },
         std::vector<std::string>(5, "12:00")},
        {"whole after fill", whole, {"12:00", "12:00", "12:00", "12:00", "12:00", "10:53"}},
        {"fixed anew", fix("13:00"), {"12:00", "12:00", "12:00", "12:00", "12:00", "10:53"}},
        {"whole after the new one",
         whole,
         {"12:00", "12:00", "12:00", "12:00", "12:00", "10:53", "13:00"}},
        {"fixed empty", fix(""), {"12:00", "12:00", "12:00", "12:00", "12:00", "10:53", "13:00"}},
        {"whole with empty",
         whole,
         {"12:00", "12:00", "12:00", "12:00", "12:00", "10:53", "13:00", ""}},
        {"empty", [](Table& t) { t.empty(); }, {}},
        {"unset after empty", add(std::nullopt), {"<null>"}},
    };
    auto t = makeLotTable(1);
    for (const Step& step : steps) {
        step.apply(*t);
        EXPECT_EQ(horaTexts(*t), step.expected) << step.what;
    }
    // Without the fixed text appendRecord wants a text for the field again.
    const std::string_view nine[] = {"id", "c1", "c2", "c3", "a", "d", "q", "m", "b"};
    // With the fixed text gone, nine texts are one short and are refused.
    EXPECT_THROW(t->appendRecord(nine, numbers), std::invalid_argument);
    EXPECT_THROW(t->fixText(kr20::PESO, "1"), Error);
}

// A fixed text set while a record is under way survives its cancel, and a
// text too long for the field is cut as a set one is.
TEST(Table, FixedTextKeepsItsBytesAndTheFieldSize) {
    // The fixed text is set while a record is under way, and it is cut from 24 to BRUTO's 20
    // characters.
    auto t = makeLotTable(1);
    t->append();
    t->setText(kr20::ID, "pending");
    t->fixText(kr20::BRUTO, "123456789012345678901234");
    t->cancel();
    t->append();
    t->post();
    EXPECT_EQ(t->text(0, kr20::BRUTO), "12345678901234567890");
    // The record posted after the cancel set nothing, so ID is null while BRUTO gets the fixed
    // text.
    EXPECT_TRUE(t->isNull(0, kr20::ID));
}

// A value equal to the row before shares its bytes; one that differs in any
// single byte, whatever its length, must keep its own.
TEST(Table, TextsThatDifferInOneByteKeepTheirOwnValues) {
    auto t = makeKr10Table();
    std::vector<std::string> stored;
    // For each length from 0 to 40: the base twice, then for each position a copy with 'b' at that
    // position followed by the base again. Every value therefore differs from the one before it in
    // one byte, or equals it.
    for (std::size_t length = 0; length <= 40; ++length) {
        const std::string base(length, 'a');
        stored.push_back(base);
        stored.push_back(base);
        for (std::size_t at = 0; at < length; ++at) {
            std::string other = base;
            other[at] = 'b';
            stored.push_back(other);
            stored.push_back(base);
        }
    }
    const std::int64_t numbers[] = {0, 0, 0};
    for (const std::string& id : stored) {
        const std::string_view texts[] = {id, "", "", ""};
        t->appendRecord(texts, numbers);
    }
    EXPECT_EQ(ids(*t, kr10::ID), stored);
}

// Whole batches of rows read at once give what the row-by-row readers give.
TEST(Table, BatchReadersGiveTheValuesOfTheRows) {
    // Trace: BR395, BR-3, BR410 and BR7 get serials 1 to 4. BR-3 is deleted, and BR9, with PESO
    // null and VALOR 15000, gets serial 5.
    auto t = makeKr10Table();
    for (const std::int32_t weight : {395, -3, 410, 7}) {
        addKr10(*t, "BR" + std::to_string(weight), weight);
    }
    t->moveTo(1);
    t->deleteCurrent();
    t->append();
    t->setText(kr10::ID, "BR9");
    t->setCurrency(kr10::Valor, Currency{15000});
    t->post();

    std::vector<std::string_view> texts(3);
    // The span's size sets how many rows are read: three, from row 1.
    t->readTexts(kr10::ID, 1, texts);
    EXPECT_EQ(texts, (std::vector<std::string_view>{"BR410", "BR7", "BR9"}));
    t->readTexts(kr10::CC1, 0, texts);
    EXPECT_EQ(texts, (std::vector<std::string_view>{"", "", ""}));
    // A column that was never set counts as holding one text, an ID column with different values
    // does not, and a number field gives false.
    EXPECT_TRUE(t->holdsOneText(kr10::CC1));
    EXPECT_FALSE(t->holdsOneText(kr10::ID));
    EXPECT_FALSE(t->holdsOneText(kr10::PESO));

    std::vector<std::int64_t> numbers(4, -1);
    bool nulls[4] = {};
    // A null number reads as 0 with its flag set, as for BR9 in the fourth slot.
    t->readNumbers(kr10::PESO, 0, numbers, nulls);
    EXPECT_EQ(numbers, (std::vector<std::int64_t>{395, 410, 7, 0}));
    EXPECT_TRUE(nulls[3] && !nulls[0] && !nulls[1] && !nulls[2]);
    t->readNumbers(kr10::Valor, 0, numbers, nulls);
    EXPECT_EQ(numbers, (std::vector<std::int64_t>{0, 0, 0, 15000}));
    EXPECT_TRUE(nulls[0] && nulls[1] && nulls[2] && !nulls[3]);
    // Rows 2 and 3 are BR7 and BR9, whose serials are 4 and 5.
    t->readNumbers(kr10::Serial, 2, std::span(numbers).first(2), std::span(nulls).first(2));
    EXPECT_EQ(numbers[0], 4);
    EXPECT_EQ(numbers[1], 5);

    // Starting at row 2 with three slots would reach row 4 of a table with four rows, so the read
    // is refused. A field of the other kind gives Error instead.
    EXPECT_THROW(t->readTexts(kr10::ID, 2, texts), std::out_of_range);
    EXPECT_THROW(t->readNumbers(kr10::PESO, 1, numbers, nulls), std::out_of_range);
    EXPECT_THROW(t->readTexts(kr10::PESO, 0, texts), Error);
    EXPECT_THROW(t->readNumbers(kr10::ID, 0, numbers, nulls), Error);
}

} // namespace
} // namespace vezu
