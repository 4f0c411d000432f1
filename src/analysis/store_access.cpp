/*
 * Maps a WeighingStore onto LotView records, so the analyses read lots, field indexes and dates
 * without knowing either listing model's layout. lotsOf builds the views; animalCount and the
 * callers of fieldUnits and weighingDateText work on them. Each view holds a pointer into the
 * store and so must not outlive it.
 */
#include "analysis/store_access.hpp"

namespace vezu {

std::vector<LotView> lotsOf(const WeighingStore& store, ListingModel model) {
    std::vector<LotView> lots;
    // KR-10 has a single table, returned alone as lot 1 (number keeps its default). It has no date
    // field, so its rows take the listing's S2 date.
    if (model == ListingModel::Kr10) {
        LotView lot;
        lot.name = store.S1();
        lot.table = &store.CDS1();
        lot.idField = kr10::ID;
        lot.pesoField = kr10::PESO;
        lot.listingDate = store.S2();
        lots.push_back(std::move(lot));
        return lots;
    }
    for (std::int32_t n = 1; n <= store.C(); ++n) {
        LotView lot;
        lot.number = n;
        lot.table = &store.lot(n);
        lot.idField = kr20::ID;
        lot.pesoField = kr20::PESO;
        lot.ganhoField = kr20::GANHO;
        lot.valorField = kr20::VALOR;
        lot.dateField = kr20::DATA;
        // A lot with rows is named from its first row's ARQUIVO; an empty lot falls back to
        // store.lotName(n).
        lot.name = lot.table->recordCount() > 0 ? std::string(lot.table->text(0, kr20::ARQUIVO))
                                                : store.lotName(n);
        lots.push_back(std::move(lot));
    }
    return lots;
}

std::size_t animalCount(const WeighingStore& store, ListingModel model) {
    std::size_t animals = 0;
    for (const LotView& lot : lotsOf(store, model)) {
        animals += lot.table->recordCount();
    }
    return animals;
}

std::vector<std::int64_t> fieldUnits(const Table& table, std::size_t field) {
    const bool currency = table.field(field).type == FieldType::Currency;
    std::vector<std::int64_t> values;
    values.reserve(table.recordCount());
    for (std::size_t row = 0; row < table.recordCount(); ++row) {
        if (!table.isNull(row, field)) {
            // Currency is read in ten-thousandths so sums stay exact integers. For example, 12.5
            // is read as 125000.
            values.push_back(currency ? table.currency(row, field).tenThousandths
                                      : table.integer(row, field));
        }
    }
    return values;
}

std::string_view weighingDateText(const LotView& lot, std::size_t row) {
    // Only KR-20 views set dateField. A KR-10 view takes the same listing date for every row.
    if (lot.dateField) {
        return lot.table->text(row, *lot.dateField);
    }
    return lot.listingDate;
}

} // namespace vezu
