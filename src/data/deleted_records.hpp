#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "data/table.hpp"

namespace vezu {

// Records deleted from a listing's tables, kept so that they can be put back
// where they were: the last one deleted first, into its table, at its row,
// with every value it held (its serial number too).
//
// A record is kept while its table keeps the listing it came from: a table
// emptied or destroyed (the discard step before another listing is opened)
// takes its deleted records with it.
class DeletedRecords {
public:
    DeletedRecords();
    ~DeletedRecords();
    DeletedRecords(const DeletedRecords&) = delete;
    DeletedRecords& operator=(const DeletedRecords&) = delete;

    // Deletes the table's current record and keeps it; nothing when the
    // table has no current record.
    void deleteCurrent(Table& table);

    bool empty() const { return kept_.empty(); }
    // Puts the record deleted last back at its row, where it becomes the
    // table's current record. Returns its table; null when none is kept.
    Table* restoreLast();

    // Told whenever a record is kept, put back or let go.
    void setOnChange(std::function<void()> onChange) { onChange_ = std::move(onChange); }

private:
    class Watch;
    struct Kept {
        Table* table;
        std::size_t row;
        RecordValues values;
    };

    Watch& watch(Table& table);
    // The table's listing is gone: so are its records.
    void forget(const Table& table);
    void changed();

    std::vector<Kept> kept_;
    std::vector<std::unique_ptr<Watch>> watches_;
    std::function<void()> onChange_;
};

} // namespace vezu
