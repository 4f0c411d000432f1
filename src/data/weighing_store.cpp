/*
 * Builds the KR-10 table and the KR-20 lot tables and keeps the store's lot bookkeeping in step
 * with them. Lots are added only through StoreWriter::addLot, which numbers the new lot C() + 1
 * and then tells listeners. discardKr20 tells listeners of each lot before destroying it, then
 * clears the names and B. setAside and putBack move a whole listing out and back in, tables
 * included.
 */
#include "data/weighing_store.hpp"

#include <algorithm>
#include <iterator>
#include <utility>

#include "data/store_writer.hpp"

namespace vezu {

std::unique_ptr<Table> makeKr10Table() {
    return std::make_unique<Table>("CDS1", std::vector<FieldDef>{
                                               {"Serial", FieldType::AutoInc, 0},
                                               {"ID", FieldType::Text, 50},
                                               {"PESO", FieldType::Integer, 0},
                                               {"CC1", FieldType::Text, 5},
                                               {"CC2", FieldType::Text, 5},
                                               {"CC3", FieldType::Text, 5},
                                               {"Ganho", FieldType::Integer, 0},
                                               {"Valor", FieldType::Currency, 0},
                                           });
}

std::unique_ptr<Table> makeLotTable(std::int32_t n) {
    // Built once and shared by every lot table, so each lot holds only its own records.
    static const Table::Schema schema =
        std::make_shared<const std::vector<FieldDef>>(std::vector<FieldDef>{
            {"ID", FieldType::Text, 20},
            {"PESO", FieldType::Integer, 0},
            {"GANHO", FieldType::Integer, 0},
            {"VALOR", FieldType::Currency, 0},
            {"CC1", FieldType::Text, 10},
            {"CC2", FieldType::Text, 10},
            {"CC3", FieldType::Text, 10},
            {"ARQUIVO", FieldType::Text, 20},
            {"DATA", FieldType::Text, 20},
            {"HORA", FieldType::Text, 20},
            {"QUANTIDADE", FieldType::Text, 20},
            {"MEDIO", FieldType::Text, 20},
            {"BRUTO", FieldType::Text, 20},
        });
    return std::make_unique<Table>("CDC" + std::to_string(n), schema);
}

WeighingStore::WeighingStore() : CDS1_(makeKr10Table()) {}

// The lots go the way the discard step takes them, each announced first.
WeighingStore::~WeighingStore() {
    discardKr20();
}

void WeighingStore::addListener(StoreListener& listener) {
    listeners_.push_back(&listener);
}

void WeighingStore::removeListener(StoreListener& listener) {
    std::erase(listeners_, &listener);
}

std::vector<Table*> WeighingStore::listingTables() {
    // With no lots, the KR-10 table alone stands for the listing.
    if (lots_.empty()) {
        return {CDS1_.get()};
    }
    std::vector<Table*> tables;
    tables.reserve(lots_.size());
    for (const auto& lot : lots_) {
        tables.push_back(lot.get());
    }
    return tables;
}

void WeighingStore::lastOfEveryLot() {
    for (const auto& lot : lots_) {
        lot->last();
    }
}

void WeighingStore::discardKr10() {
    CDS1_->empty();
}

void WeighingStore::discardKr20() {
    // Lot n is announced while it still exists, so listeners can still read it; lots go in order
    // from 1.
    for (std::int32_t n = 1; n <= C(); ++n) {
        // A copy: a listener may stop listening on the way.
        for (StoreListener* listener : std::vector<StoreListener*>(listeners_)) {
            listener->lotAboutToGo(n);
        }
        // Reset here rather than only cleared below, so each lot is gone before the next one is
        // announced.
        lots_[static_cast<std::size_t>(n) - 1].reset();
    }
    lots_.clear();
    lotNames_.clear();
    B_ = false;
}

WeighingStore::SetAside WeighingStore::setAside() {
    SetAside listing;
    // A fresh empty KR-10 table takes the old one's place, so CDS1() stays usable; Contador_ is
    // left as it is.
    listing.CDS1 = std::exchange(CDS1_, makeKr10Table());
    listing.lots = std::exchange(lots_, {});
    listing.lotNames = std::exchange(lotNames_, {});
    listing.B = std::exchange(B_, false);
    for (std::size_t i = 0; i < std::size(S_); ++i) {
        listing.S[i] = std::exchange(S_[i], {});
    }
    return listing;
}

void WeighingStore::putBack(SetAside&& listing) {
    // What the store holds now goes with its announcements before the set-aside listing moves in;
    // B is taken as it was set aside.
    discardKr10();
    discardKr20();
    CDS1_ = std::move(listing.CDS1);
    lots_ = std::move(listing.lots);
    lotNames_ = std::move(listing.lotNames);
    B_ = listing.B;
    for (std::size_t i = 0; i < std::size(S_); ++i) {
        S_[i] = std::move(listing.S[i]);
    }
}

void StoreWriter::clearSummary() {
    for (std::string& s : store_.S_) {
        s.clear();
    }
}

Table& StoreWriter::addLot(std::string_view name) {
    // Numbered before the push: with two lots, the new one is 3 and its table is named CDC3.
    const std::int32_t n = store_.C() + 1;
    store_.lots_.push_back(makeLotTable(n));
    store_.lotNames_.emplace_back(name);
    // A copy of the list, as in discardKr20, since a listener may remove itself on the way.
    for (StoreListener* listener : std::vector<StoreListener*>(store_.listeners_)) {
        listener->lotAdded(n);
    }
    return *store_.lots_.back();
}

} // namespace vezu
