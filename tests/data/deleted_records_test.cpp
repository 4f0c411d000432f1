#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/deleted_records.hpp"
#include "data/store_writer.hpp"
#include "data/weighing_store.hpp"

namespace vezu {
namespace {

std::vector<std::string> ids(const Table& t) {
    std::vector<std::string> out;
    for (std::size_t r = 0; r < t.recordCount(); ++r) {
        out.emplace_back(t.text(r, kr20::ID));
    }
    return out;
}

// What a grid hears when a record goes and comes back.
struct Heard : TableListener {
    std::vector<std::string> events;
    void recordAboutToBeRemoved(std::size_t row) override { note("removing", row); }
    void recordAboutToBeInserted(std::size_t row) override { note("inserting", row); }
    void recordInserted(std::size_t row) override { note("inserted", row); }
    void cursorMoved(std::size_t, std::size_t to) override { note("cursor", to); }
    void note(const char* what, std::size_t row) {
        events.push_back(std::string(what) + " " + std::to_string(row));
    }
};

// A KR-20 listing of two lots: "A1".."A4" and "B1".."B3".
class DeletedRecordsTest : public ::testing::Test {
protected:
    void SetUp() override {
        StoreWriter writer(store_);
        for (const auto& [name, count] : {std::pair{"A", 4}, std::pair{"B", 3}}) {
            Table& lot = writer.addLot(name);
            for (int i = 1; i <= count; ++i) {
                lot.append();
                lot.setText(kr20::ID, name + std::to_string(i));
                lot.setInteger(kr20::PESO, 300 + i);
                lot.post();
            }
        }
        writer.markRowsLoaded();
        deleted_.setOnChange([this] { ++changes_; });
    }
    void deleteRow(std::int32_t lot, std::size_t row) {
        store_.lot(lot).moveTo(row);
        deleted_.deleteCurrent(store_.lot(lot));
    }

    WeighingStore store_;
    DeletedRecords deleted_;
    int changes_ = 0;
};

// Deleted in both lots, they come back last first, each to its lot and row,
// with its values, as the current record.
TEST_F(DeletedRecordsTest, PutsTheLastDeletedBackFirstWhereItWas) {
    deleteRow(1, 1);
    deleteRow(2, 2);
    deleteRow(1, 0);
    EXPECT_EQ(ids(store_.lot(1)), (std::vector<std::string>{"A3", "A4"}));
    EXPECT_EQ(changes_, 3);

    EXPECT_EQ(deleted_.restoreLast(), &store_.lot(1));
    EXPECT_EQ(ids(store_.lot(1)), (std::vector<std::string>{"A1", "A3", "A4"}));
    EXPECT_EQ(store_.lot(1).recNo(), 0u);
    EXPECT_EQ(deleted_.restoreLast(), &store_.lot(2));
    EXPECT_EQ(ids(store_.lot(2)), (std::vector<std::string>{"B1", "B2", "B3"}));
    EXPECT_EQ(store_.lot(2).recNo(), 2u);
    EXPECT_EQ(deleted_.restoreLast(), &store_.lot(1));
    EXPECT_EQ(ids(store_.lot(1)), (std::vector<std::string>{"A1", "A2", "A3", "A4"}));
    EXPECT_EQ(store_.lot(1).integer(1, kr20::PESO), 302);
    EXPECT_EQ(store_.lot(1).recNo(), 1u);

    EXPECT_TRUE(deleted_.empty());
    EXPECT_EQ(deleted_.restoreLast(), nullptr);
    EXPECT_EQ(changes_, 6);
    // The lot's bookkeeping never moved.
    EXPECT_EQ(store_.C(), 2);
    EXPECT_TRUE(store_.B());
}

TEST_F(DeletedRecordsTest, TheGridsHearTheRecordComeBackAndTheCursorGoOnIt) {
    Heard heard;
    store_.lot(2).addListener(heard);
    deleteRow(2, 0);
    heard.events.clear();
    deleted_.restoreLast();
    EXPECT_EQ(heard.events, (std::vector<std::string>{"inserting 0", "inserted 0", "cursor 0"}));
    store_.lot(2).removeListener(heard);
}

TEST_F(DeletedRecordsTest, ALastRecordDeletedComesBackIntoItsEmptyLot) {
    for (int i = 0; i < 3; ++i) {
        deleteRow(2, 0);
    }
    EXPECT_EQ(store_.lot(2).recordCount(), 0u);
    for (int i = 0; i < 3; ++i) {
        deleted_.restoreLast();
    }
    EXPECT_EQ(ids(store_.lot(2)), (std::vector<std::string>{"B1", "B2", "B3"}));
}

// The discard before another listing takes the deleted records along, for
// the lots it destroys and for the KR-10 table it empties.
TEST_F(DeletedRecordsTest, AnotherListingLetsThemGo) {
    deleteRow(1, 0);
    changes_ = 0;
    store_.discardKr20();
    EXPECT_TRUE(deleted_.empty());
    EXPECT_EQ(changes_, 1);
    EXPECT_EQ(deleted_.restoreLast(), nullptr);

    Table& kr10 = store_.CDS1();
    for (const char* id : {"X", "Y"}) {
        kr10.append();
        kr10.setText(kr10::ID, id);
        kr10.post();
    }
    kr10.moveTo(0);
    deleted_.deleteCurrent(kr10);
    store_.discardKr10();
    EXPECT_TRUE(deleted_.empty());

    // A lot of the next listing keeps its own again.
    StoreWriter writer(store_);
    Table& lot = writer.addLot("C");
    lot.append();
    lot.setText(kr20::ID, "C1");
    lot.post();
    deleted_.deleteCurrent(lot);
    EXPECT_EQ(deleted_.restoreLast(), &lot);
    EXPECT_EQ(ids(lot), std::vector<std::string>{"C1"});
}

// While another listing is read the one shown is set aside whole: a read
// that fails puts it back with its deleted records, one that succeeds lets
// them go with it.
TEST_F(DeletedRecordsTest, AListingSetAsideKeepsThemUntilAnotherIsRead) {
    deleteRow(2, 1);
    store_.putBack(store_.setAside());
    EXPECT_FALSE(deleted_.empty());
    EXPECT_EQ(deleted_.restoreLast(), &store_.lot(2));
    EXPECT_EQ(ids(store_.lot(2)), (std::vector<std::string>{"B1", "B2", "B3"}));

    deleteRow(1, 0);
    {
        const WeighingStore::SetAside shown = store_.setAside();
        EXPECT_FALSE(deleted_.empty());
    }
    EXPECT_TRUE(deleted_.empty());
}

TEST_F(DeletedRecordsTest, NothingIsKeptWithoutACurrentRecord) {
    store_.lot(2).moveTo(3); // past the last record
    deleted_.deleteCurrent(store_.lot(2));
    EXPECT_TRUE(deleted_.empty());
    EXPECT_EQ(changes_, 0);
    EXPECT_EQ(store_.lot(2).recordCount(), 3u);
}

} // namespace
} // namespace vezu
