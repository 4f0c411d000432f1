/*
 * Tests the tab-separated tables of the analysis scripts: per-lot statistics, weight classes, and
 * a comparison with an earlier listing of the other model. Listings are read either from fixture
 * files or from a Kr10 text the test builds. Most stores come from readEarlierListing with comma
 * decimals. The tests also cover guessing a listing's model and the errors the parsers raise.
 */
#include <gtest/gtest.h>

#include "analysis/earlier_listing.hpp"
#include "analysis/script_tables.hpp"
#include "base/error.hpp"
#include "data/store_writer.hpp"
#include "import/listing_files.hpp"
#include "lot_fixture.hpp"
#include "support/comma_decimal.hpp"

namespace vezu {
namespace {

// Each listing is read with comma as its decimal mark.
std::unique_ptr<WeighingStore> read(const std::string& path, ListingModel model) {
    return readEarlierListing(path, model, commaDecimal());
}

// Builds a Kr10 listing: a header line with the given date, then one line per animal, each ended
// by CRLF.
std::string kr10Listing(const std::string& date,
                        std::initializer_list<std::pair<std::string, std::string>> animals) {
    std::string text =
        lineWith({{1, " A"}, {4, "ANTES"}, {15, date}, {22, "1000"}, {27, "3"}, {34, "1000"}}) +
        "\r\n";
    for (const auto& [id, weight] : animals) {
        // The weight starts at 27 minus its length, so every weight ends in the same column: "375"
        // starts at 24.
        text += lineWith({{1, " I"}, {4, id}, {27 - weight.size(), weight}}) + "\r\n";
    }
    return text;
}

TEST(ScriptTables, StatsOneLinePerLot) {
    const auto kr10 = read(fixture("kr10-three.txt"), ListingModel::Kr10);
    // The three Kr10 weights are 0, 395 and 412: total 807, mean 269.0, median 395. The deviation
    // is the sample one, sqrt(108686 / 2) ≈ 233.1, and cv = 233.1 / 269 ≈ 86.7 percent.
    EXPECT_EQ(statsTable(*kr10, ListingModel::Kr10),
              "lote\tnome\tanimais\ttotal\tmedia\tmediana\tminimo\tmaximo\tdesvio\tcv\n"
              "1\tLOTE01\t3\t807\t269.0\t395.0\t0\t412\t233.1\t86.7\n");
    const auto kr20 = read(fixture("kr20-two-lots.txt"), ListingModel::Kr20);
    // Lot 2's weights 300, 310 and 320 give mean 310.0, deviation sqrt(200 / 2) = 10.0, and cv 10
    // / 310 ≈ 3.2.
    EXPECT_EQ(statsTable(*kr20, ListingModel::Kr20),
              "lote\tnome\tanimais\ttotal\tmedia\tmediana\tminimo\tmaximo\tdesvio\tcv\n"
              "1\tMACHOS\t2\t790\t395.0\t395.0\t395\t395\t0.0\t0.0\n"
              "2\tFÊMEAS\t3\t930\t310.0\t310.0\t300\t320\t10.0\t3.2\n");
}

TEST(ScriptTables, StatsOfLotsWithoutAnimals) {
    auto kr20 = read(fixture("kr20-two-lots.txt"), ListingModel::Kr20);
    kr20->lot(1).empty(); // every animal deleted: the name is still the lot line's
    // A lot with no animals keeps its number, name and count 0, with every statistic left blank.
    EXPECT_EQ(statsTable(*kr20, ListingModel::Kr20),
              "lote\tnome\tanimais\ttotal\tmedia\tmediana\tminimo\tmaximo\tdesvio\tcv\n"
              "1\tMACHOS\t0\t\t\t\t\t\t\t\n"
              "2\tFÊMEAS\t3\t930\t310.0\t310.0\t300\t320\t10.0\t3.2\n");
    const WeighingStore nothing;
    // An empty store gives one blank lot 1 for Kr10 but only the header for Kr20.
    EXPECT_EQ(statsTable(nothing, ListingModel::Kr10),
              "lote\tnome\tanimais\ttotal\tmedia\tmediana\tminimo\tmaximo\tdesvio\tcv\n"
              "1\t\t0\t\t\t\t\t\t\t\n");
    EXPECT_EQ(statsTable(nothing, ListingModel::Kr20),
              "lote\tnome\tanimais\ttotal\tmedia\tmediana\tminimo\tmaximo\tdesvio\tcv\n");
}

TEST(ScriptTables, TextsStayInTheirColumn) {
    WeighingStore store;
    Table& lot = StoreWriter(store).addLot();
    // Tab, CR and LF in the id and the lot name each become a space, so "LOTE\t1\r\n" shows as
    // "LOTE 1  " and no column shifts.
    addAnimal(lot, "A\tB", -1, 0, 0, "LOTE\t1\r\n");
    EXPECT_EQ(statsTable(store, ListingModel::Kr20),
              "lote\tnome\tanimais\ttotal\tmedia\tmediana\tminimo\tmaximo\tdesvio\tcv\n"
              "1\tLOTE 1  \t1\t-1\t-1.0\t-1.0\t-1\t-1\t0.0\t0.0\n");
    const WeighingStore none;
    // Against an empty earlier store, only the current weight is filled in.
    EXPECT_EQ(compareTable(store, ListingModel::Kr20, none, ListingModel::Kr10),
              "id\tpeso_anterior\tpeso_atual\tganho\tdias\tgmd\nA B\t\t-1\t\t\t\n");
}

TEST(ScriptTables, Classes) {
    const auto kr20 = read(fixture("kr20-two-lots.txt"), ListingModel::Kr20);
    // A class starts at the weight rounded down to a multiple of the width: 395 falls in 375–400
    // with width 25 and in 390–400 with width 10.
    EXPECT_EQ(classesTable(*kr20, ListingModel::Kr20, 25), "lote\tde\tate\tanimais\tpercentual\n"
                                                           "1\t375\t400\t2\t100.0\n"
                                                           "2\t300\t325\t3\t100.0\n");
    EXPECT_EQ(classesTable(*kr20, ListingModel::Kr20, 10), "lote\tde\tate\tanimais\tpercentual\n"
                                                           "1\t390\t400\t2\t100.0\n"
                                                           "2\t300\t310\t1\t33.3\n"
                                                           "2\t310\t320\t1\t33.3\n"
                                                           "2\t320\t330\t1\t33.3\n");
    const auto kr10 = read(fixture("kr10-three.txt"), ListingModel::Kr10);
    // With width 200, the weights 0, 395 and 412 fall one in each class, 33.3 percent apiece.
    EXPECT_EQ(classesTable(*kr10, ListingModel::Kr10, 200), "lote\tde\tate\tanimais\tpercentual\n"
                                                            "1\t0\t200\t1\t33.3\n"
                                                            "1\t200\t400\t1\t33.3\n"
                                                            "1\t400\t600\t1\t33.3\n");
    // A class width of zero throws Error.
    EXPECT_THROW(classesTable(*kr10, ListingModel::Kr10, 0), Error);
}

TEST(ScriptTables, CompareWithAnEarlierListingOfTheOtherModel) {
    const auto current = read(fixture("kr20-two-lots.txt"), ListingModel::Kr20);
    // gmd is the gain divided by the days: 20 / 18 = 1.111 and -20 / 19 = -1.053. Animals missing
    // from the earlier listing get blank earlier fields.
    const std::vector<std::pair<std::string, std::string>> cases{
        {"150218", "id\tpeso_anterior\tpeso_atual\tganho\tdias\tgmd\n"
                   "BR5500876\t375\t395\t20\t18\t1.111\n"
                   "BR5500877\t400\t395\t-5\t18\t-0.278\n"
                   "0012345\t\t300\t\t\t\n"
                   "BR77\t330\t310\t-20\t19\t-1.053\n"
                   "BR78\t\t320\t\t\t\n"},
        // The earlier date does not read: nothing on the earlier side.
        {"991318", "id\tpeso_anterior\tpeso_atual\tganho\tdias\tgmd\n"
                   "BR5500876\t\t395\t\t\t\n"
                   "BR5500877\t\t395\t\t\t\n"
                   "0012345\t\t300\t\t\t\n"
                   "BR77\t\t310\t\t\t\n"
                   "BR78\t\t320\t\t\t\n"},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        // The earlier listing holds its animals in a different order from the current one, so rows
        // are matched by id.
        const TemporaryListing listing(kr10Listing(
            cases[i].first, {{"BR5500876", "375"}, {"BR77", "330"}, {"BR5500877", "400"}}));
        const auto earlier = read(listing.path(), ListingModel::Kr10);
        EXPECT_EQ(compareTable(*current, ListingModel::Kr20, *earlier, ListingModel::Kr10),
                  cases[i].second);
    }
}

TEST(ScriptTables, ModelOfAnEarlierListing) {
    EXPECT_EQ(guessListingModel(fixture("kr20-two-lots.txt")), ListingModel::Kr20);
    EXPECT_EQ(guessListingModel(fixture("kr10-three.txt")), ListingModel::Kr10);
    // An empty file is taken as Kr10; a missing one throws.
    EXPECT_EQ(guessListingModel(fixture("empty.txt")), ListingModel::Kr10);
    EXPECT_THROW(guessListingModel(fixture("missing.txt")), Error);
}

TEST(ScriptTables, EarlierListingErrorsAreTheParsers) {
    // Each failure reaches the caller as the parser's own error: Error for a missing file or
    // header, ConvertError for a weight that does not convert.
    EXPECT_THROW(read(fixture("missing.txt"), ListingModel::Kr20), Error);
    EXPECT_THROW(read(fixture("kr10-no-header.txt"), ListingModel::Kr10), Error);
    EXPECT_THROW(read(fixture("kr20-bad-weight.txt"), ListingModel::Kr20), ConvertError);
}

} // namespace
} // namespace vezu
