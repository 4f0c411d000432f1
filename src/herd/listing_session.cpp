/*
 * Turns a KR-10 or KR-20 listing file into a HerdSession. While the parser fills a WeighingStore,
 * LotLines, as its observer, copies each KR-20 lot's own lines; a KR-10 listing's one lot line is
 * taken from the store afterwards. Each lot's rows are then packed into HerdRows and its table
 * released, and only when every lot is in are the identity and the cut-short flag computed.
 */
#include "herd/listing_session.hpp"

#include <chrono>
#include <filesystem>

#include "analysis/store_access.hpp"
#include "base/error.hpp"
#include "base/native_path.hpp"
#include "data/weighing_store.hpp"
#include "herd/herd_key.hpp"
#include "herd/session_identity.hpp"
#include "import/kr10_parser.hpp"
#include "import/kr20_parser.hpp"
#include "import/listing_file.hpp"

namespace vezu {
namespace {

// The file's last change, in days since 1970-01-01 (UTC).
std::int64_t fileDay(const std::string& path) {
    const auto written = std::filesystem::last_write_time(nativePath(path));
    const auto system = std::chrono::file_clock::to_sys(written);
    // floor, not truncation, so a time before 1970 still lands on its own day; e.g. 1970-01-02
    // 05:00 UTC gives 1.
    return std::chrono::floor<std::chrono::days>(system).time_since_epoch().count();
}

// A KR-20 lot's own lines: the store keeps only the last summary, and a row
// carries the summary read before it, which is the previous lot's.
class LotLines : public ListingObserver {
public:
    explicit LotLines(const WeighingStore& store) : store_(store) {}

    // The lot line is copied when the lot is created; its summary arrives later, in
    // kr20SummaryRead.
    void kr20LotCreated(std::int32_t) override {
        HerdLot lot;
        lot.number = store_.C();
        lot.name = store_.S1();
        lot.date = store_.S2();
        lot.time = store_.S3();
        lots.push_back(std::move(lot));
    }
    void kr20SummaryRead(std::int32_t) override {
        // Fills the lot created last, so a summary must follow the creation of its lot.
        lots.back().quantity = store_.S4();
        lots.back().average = store_.S5();
        lots.back().gross = store_.S6();
    }

    std::vector<HerdLot> lots;

private:
    const WeighingStore& store_;
};

void dateTheLot(HerdLot& lot, std::int64_t fallbackDay, int thisYear) {
    const auto day = readWeighingDate(lot.date, thisYear);
    lot.day = day.value_or(fallbackDay);
    lot.dayFromFile = !day;
}

void addRow(HerdRows& rows, const LotView& lot, std::size_t row) {
    const Table& table = *lot.table;
    HerdRow animal;
    animal.shownId = table.text(row, lot.idField);
    // key must outlive push_back: animal.key only views it, and push_back packs the texts into the
    // buffer.
    const std::string key = herdKey(animal.shownId);
    animal.key = key;
    animal.weight = table.integer(row, lot.pesoField);
    // Gain and value stay empty when the lot has no such field or the cell is null.
    if (lot.ganhoField && !table.isNull(row, *lot.ganhoField)) {
        animal.gain = table.integer(row, *lot.ganhoField);
    }
    if (lot.valorField && !table.isNull(row, *lot.valorField)) {
        animal.valueTenThousandths = table.currency(row, *lot.valorField).tenThousandths;
    }
    // The cc texts are taken only for lots whose view has a date field.
    if (lot.dateField) {
        animal.cc1 = table.text(row, kr20::CC1);
        animal.cc2 = table.text(row, kr20::CC2);
        animal.cc3 = table.text(row, kr20::CC3);
    }
    rows.push_back(animal);
}

} // namespace

ListingOrigin listingOrigin(HerdSource source, std::string_view path) {
    return {source, std::string(path.substr(fileNameStart(path)))};
}

HerdSession readListingSession(const std::string& path, ListingModel model,
                               const ListingOrigin& origin, const FormatSettings& fs,
                               int thisYear) {
    ensureListingExists(path);
    HerdSession session;
    session.source = origin.source;
    session.sourceName = origin.name;
    session.model = model;
    const std::int64_t fallbackDay = fileDay(path);

    WeighingStore store;
    LotLines lines(store);
    if (model == ListingModel::Kr10) {
        parseKr10Listing(path, store, fs, lines);
        // The KR-10 lot keeps number 1; unlike the KR-20 summary, S5 goes to gross and S6 to
        // average.
        HerdLot lot;
        lot.name = store.S1();
        lot.date = store.S2();
        lot.time = store.S3();
        lot.quantity = store.S4();
        lot.gross = store.S5();
        lot.average = store.S6();
        lines.lots.push_back(std::move(lot));
    } else {
        parseKr20Listing(path, store, lines, Kr20Lots::Required);
    }
    const std::vector<LotView> views = lotsOf(store, model);
    // Each lot's table goes once its rows are packed, so the listing is
    // never held twice over.
    WeighingStore::SetAside parsed = store.setAside();
    // Lots and views share the index, and at() throws if there are fewer lot lines than tables;
    // each pass dates the lot, packs its rows, then releases that lot's table.
    for (std::size_t n = 0; n < views.size(); ++n) {
        HerdLot& lot = lines.lots.at(n);
        dateTheLot(lot, fallbackDay, thisYear);
        lot.animals.reserve(views[n].table->recordCount());
        for (std::size_t row = 0; row < views[n].table->recordCount(); ++row) {
            addRow(lot.animals, views[n], row);
        }
        lot.animals.shrink_to_fit();
        (model == ListingModel::Kr10 ? parsed.CDS1 : parsed.lots.at(n)).reset();
    }
    session.lots = std::move(lines.lots);
    // Computed only after every lot is moved in, so the identity covers the whole listing.
    session.sha256 = sessionIdentity(session);
    session.incomplete = origin.cutShort || looksCutShort(session);
    return session;
}

} // namespace vezu
