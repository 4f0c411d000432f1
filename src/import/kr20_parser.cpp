#include "import/kr20_parser.hpp"

#include <algorithm>

#include "base/ansi_code_page.hpp"
#include "base/cp1252.hpp"
#include "base/error.hpp"
#include "base/text.hpp"
#include "data/store_writer.hpp"
#include "import/kr10_parser.hpp"
#include "import/line_reader.hpp"
#include "import/listing_fields.hpp"

namespace vezu {
namespace {

enum class LineKind { Skipped, Lot, Summary, Animal };

constexpr std::size_t kSummaryFields[] = {kr20::QUANTIDADE, kr20::MEDIO, kr20::BRUTO};

// A rule line of asterisks does not begin with "|" either, so the test for
// it is the same as the one for other text.
LineKind kindOf(std::string_view line) {
    if (line.empty() || line[0] != '|') {
        return LineKind::Skipped;
    }
    if (line.starts_with("|    IDENTIFICACAO")) {
        return LineKind::Skipped;
    }
    if (line.starts_with("|LOTE:")) {
        return LineKind::Lot;
    }
    if (line.starts_with("|QTD.:")) {
        return LineKind::Summary;
    }
    if (slice(line, 21, 23) == "(-)") {
        return LineKind::Skipped;
    }
    return LineKind::Animal;
}

// The trimmed fields of an animal row.
struct AnimalFields {
    std::string_view id, weight, cc1, cc2, cc3, gain, value;
};

// `cut(first, last)` gives characters first..last of the row.
template <typename Cut> AnimalFields cutAnimalFields(Cut cut) {
    const auto at = [&cut](std::size_t first, std::size_t last) { return trim(cut(first, last)); };
    return {at(4, 19), at(30, 34), at(40, 44), at(47, 51), at(54, 58), at(60, 64), at(68, 77)};
}

// A row long enough for all fields, the usual case, is cut without a test
// per field.
AnimalFields animalFields(std::string_view line) {
    constexpr std::size_t kFullRow = 77;
    if (line.size() >= kFullRow) {
        return cutAnimalFields([&line](std::size_t first, std::size_t last) {
            return std::string_view(line.data() + first - 1, last - first + 1);
        });
    }
    return cutAnimalFields(
        [&line](std::size_t first, std::size_t last) { return slice(line, first, last); });
}

class Kr20Reader {
public:
    Kr20Reader(WeighingStore& store, ListingObserver& observer)
        : store_(store), writer_(store), observer_(observer) {}

    void read(std::string_view line) {
        switch (kindOf(line)) {
        case LineKind::Lot:
            readLot(line);
            break;
        case LineKind::Summary:
            readSummary(line);
            break;
        case LineKind::Animal:
            readAnimal(line);
            break;
        case LineKind::Skipped:
            break;
        }
    }

    // Each lot shows its first record as the current one.
    void showFirstRecords() {
        for (std::int32_t n = 1; n <= store_.C(); ++n) {
            store_.lot(n).first();
        }
    }

private:
    void requireLot() const {
        // A row or summary before any lot line has no lot to go to.
        if (lot_ == nullptr) {
            throw Error(std::string(kInvalidListing));
        }
    }

    void readLot(std::string_view line) {
        writer_.S1() = listingTextToUtf8(trim(slice(line, 8, 17)));
        writer_.S2() = listingTextToUtf8(slice(line, 30, 37));
        writer_.S3() = listingTextToUtf8(slice(line, 55, 59));
        Table& lot = writer_.addLot(store_.S1());
        // Lots of a listing tend to be alike: room for as much as the last one.
        if (lot_ != nullptr) {
            lot.reserveLike(*lot_);
        }
        lot_ = &lot;
        // Every row of the lot carries the lot line, and no summary until the
        // lot's own summary line.
        lot.fixText(kr20::ARQUIVO, store_.S1());
        lot.fixText(kr20::DATA, store_.S2());
        lot.fixText(kr20::HORA, store_.S3());
        for (const std::size_t field : kSummaryFields) {
            lot.fixText(field, {});
        }
        observer_.kr20LotCreated(store_.C());
    }

    // The lot's rows, those read before as well, carry this summary: a summary
    // line after its rows is the lot's own, not the next lot's.
    void readSummary(std::string_view line) {
        requireLot();
        writer_.S4() = listingTextToUtf8(trim(slice(line, 7, 10)));
        writer_.S5() = listingTextToUtf8(trim(slice(line, 30, 37)));
        writer_.S6() = listingTextToUtf8(trim(slice(line, 53, 60)));
        const std::string* const summary[] = {&store_.S4(), &store_.S5(), &store_.S6()};
        for (std::size_t k = 0; k < std::size(kSummaryFields); ++k) {
            lot_->fillText(kSummaryFields[k], *summary[k]);
            lot_->fixText(kSummaryFields[k], *summary[k]);
        }
        observer_.kr20SummaryRead(store_.C());
    }

    void readAnimal(std::string_view line) {
        requireLot();
        writer_.markRowsLoaded();
        lot_->open();
        const AnimalFields f = animalFields(line);
        const std::int32_t weight = readListingInteger(f.weight);
        const std::int32_t gain = readListingInteger(f.gain);
        const Currency value = readListingMoney(f.value);
        // One test over the stretch of the text fields spares one per field.
        const bool ascii = isAsciiText(slice(line, 4, 59));
        // In field order: ID, CC1..CC3; the lot's texts are fixed.
        const std::string_view texts[] = {
            text(ascii, 0, f.id),
            text(ascii, 1, f.cc1),
            text(ascii, 2, f.cc2),
            text(ascii, 3, f.cc3),
        };
        const std::int64_t numbers[] = {weight, gain, value.tenThousandths};
        lot_->appendRecord(texts, numbers);
    }

    // A trimmed field as UTF-8. ASCII reads the same in both code pages, so
    // only other text is converted, into its own scratch buffer.
    std::string_view text(bool ascii, std::size_t scratch, std::string_view trimmed) {
        if (ascii || isAsciiText(trimmed)) {
            return trimmed;
        }
        scratch_[scratch].clear();
        appendListingTextAsUtf8(scratch_[scratch], trimmed);
        return scratch_[scratch];
    }

    WeighingStore& store_;
    StoreWriter writer_;
    ListingObserver& observer_;
    std::string scratch_[4];
    // The lot being filled, lot C.
    Table* lot_ = nullptr;
};

} // namespace

void parseKr20Listing(const std::string& path, WeighingStore& store, ListingObserver& observer,
                      Kr20Lots lots) {
    LineReader reader(path);
    observer.progressRange(std::max<std::int64_t>(reader.countLines() - 1, 0));
    // Lots of a listing without rows may still be there: they go, announced,
    // and the lots count from 1 again.
    if (store.C() > 0) {
        store.discardKr20();
    }
    StoreWriter(store).clearSummary();

    Kr20Reader kr20(store, observer);
    std::string_view line;
    for (;;) {
        observer.beforeLine();
        if (!reader.next(line)) {
            break;
        }
        try {
            kr20.read(line);
        } catch (...) {
            kr20.showFirstRecords();
            throw;
        }
        observer.progressStep();
    }
    kr20.showFirstRecords();
    if (lots == Kr20Lots::Required && store.C() == 0) {
        observer.progressReset();
        throw Error(std::string(kInvalidListing));
    }
    StoreWriter(store).countListing();
    observer.beep();
    observer.progressReset();
}

std::string lotSummaryText(const WeighingStore& store) {
    return "ARQUIVO: " + store.S1() + "     DATA: " + store.S2() + "     HORA: " + store.S3() +
           "     QUANTIDADE: " + store.S4() + "     PESO MÉDIO: " + store.S5() +
           "     PESO BRUTO: " + store.S6();
}

} // namespace vezu
