/*
 * Keeps a stack of deleted records with their table, row and values so that the latest can be put
 * back. Each table with kept records gets one Watch, a listener that drops that table's records
 * when the table is emptied or destroyed. onChange_ is told whenever the stack changes.
 */
#include "data/deleted_records.hpp"

#include <algorithm>

namespace vezu {

// Listens to one table that records were deleted from, for the moment its
// listing goes.
class DeletedRecords::Watch final : private TableListener {
public:
    // Registers at once, so the table's next emptying or destruction reaches this watch.
    Watch(DeletedRecords& owner, Table& table) : owner_(owner), table_(&table) {
        table_->addListener(*this);
    }
    ~Watch() {
        if (table_ != nullptr) {
            table_->removeListener(*this);
        }
    }
    Watch(const Watch&) = delete;
    Watch& operator=(const Watch&) = delete;

    // Null once the table is gone.
    const Table* table() const { return table_; }

private:
    // Called before the columns are cleared.
    void aboutToBeEmptied() override { owner_.forget(*table_); }
    void tableDestroyed() override {
        owner_.forget(*table_);
        // Nulled so that the destructor leaves the destroyed table alone and watch() later frees
        // this object, which cannot be freed while its own call runs.
        table_ = nullptr;
    }

    DeletedRecords& owner_;
    Table* table_;
};

DeletedRecords::DeletedRecords() = default;

DeletedRecords::~DeletedRecords() = default;

DeletedRecords::Watch& DeletedRecords::watch(Table& table) {
    // The watches of tables gone are let go here, outside their calls.
    std::erase_if(watches_, [](const auto& w) { return w->table() == nullptr; });
    // One watch per table: later deletes from the same table reuse it.
    const auto found = std::find_if(watches_.begin(), watches_.end(),
                                    [&table](const auto& w) { return w->table() == &table; });
    if (found != watches_.end()) {
        return **found;
    }
    return *watches_.emplace_back(std::make_unique<Watch>(*this, table));
}

void DeletedRecords::deleteCurrent(Table& table) {
    const std::size_t row = table.recNo();
    if (row >= table.recordCount()) {
        return;
    }
    // Watched before anything is kept, so an emptied table takes this record with it.
    watch(table);
    // Its values are taken before the delete erases them.
    kept_.push_back({&table, row, table.recordValues(row)});
    try {
        table.deleteCurrent();
    } catch (...) {
        // A delete that throws leaves nothing kept.
        kept_.pop_back();
        throw;
    }
    changed();
}

Table* DeletedRecords::restoreLast() {
    if (kept_.empty()) {
        return nullptr;
    }
    Kept& last = kept_.back();
    Table* table = last.table;
    // Reverse order keeps rows right: delete row 2, then row 2 again (once row 3); restoring puts
    // old 3 at 2, then old 2 at 2, pushing the other to 3. When insertRecord throws, the record
    // stays kept.
    table->insertRecord(last.row, last.values);
    kept_.pop_back();
    changed();
    return table;
}

void DeletedRecords::forget(const Table& table) {
    const std::size_t before = kept_.size();
    std::erase_if(kept_, [&table](const Kept& k) { return k.table == &table; });
    // Listeners are told only when records went.
    if (kept_.size() != before) {
        changed();
    }
}

void DeletedRecords::changed() {
    if (onChange_) {
        onChange_();
    }
}

} // namespace vezu
