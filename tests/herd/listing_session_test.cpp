/*
 * Checks that readListingSession parses KR-20 and KR-10 listings into a HerdSession with lots and
 * their animal rows, and that its failures reach the caller as Error. The first test reads a
 * fixture. The second writes its own file and sets the file's write time, so the lot's day can be
 * checked against that time. The third expects three inputs to throw.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "base/error.hpp"
#include "herd/listing_session.hpp"
#include "herd/session_identity.hpp"
#include "herd_fixture.hpp"
#include "support/comma_decimal.hpp"

namespace vezu {
namespace {

const std::string kFixtures = VEZU_FIXTURES;

// A KR-20 listing whose summary lines follow their rows: each lot keeps its
// own lot line and summary, not the ones the rows carry.
TEST(ListingSession, Kr20LotsKeepTheirOwnLines) {
    // The fixture path comes from the VEZU_FIXTURES build definition through kFixtures.
    const std::string path = kFixtures + "/kr20-two-lots.txt";
    const HerdSession session = readListingSession(
        path, ListingModel::Kr20, {HerdSource::Capture, "Vezu.txt"}, commaDecimal(), 2026);
    EXPECT_EQ(session.source, HerdSource::Capture);
    EXPECT_EQ(session.sourceName, "Vezu.txt");
    EXPECT_EQ(session.model, ListingModel::Kr20);
    // The stored hash must equal sessionIdentity recomputed from the returned session itself.
    EXPECT_EQ(session.sha256, sessionIdentity(session));
    EXPECT_FALSE(session.incomplete);

    ASSERT_EQ(session.lots.size(), 2u);
    struct LotCase {
        const char* name;
        std::int64_t day;
        const char* quantity;
        const char* gross;
        std::size_t animals;
    } lots[] = {{"MACHOS", 17595, "2", "790.0", 2},
                {"F\xC3\x8A"
                 "MEAS",
                 17596, "3", "930.0", 3}};
    for (std::size_t n = 0; n < 2; ++n) {
        const HerdLot& lot = session.lots[n];
        EXPECT_EQ(lot.name, lots[n].name);
        EXPECT_EQ(lot.day, lots[n].day) << n;
        // Both lots carry a readable date, so neither day comes from the file's write time.
        EXPECT_FALSE(lot.dayFromFile);
        EXPECT_EQ(lot.quantity, lots[n].quantity) << n;
        EXPECT_EQ(lot.gross, lots[n].gross) << n;
        EXPECT_EQ(lot.animals.size(), lots[n].animals) << n;
    }
    const HerdRow first = session.lots[0].animals[0];
    EXPECT_EQ(first.shownId, "BR5500876");
    EXPECT_EQ(first.weight, 395);
    EXPECT_EQ(first.gain, 120);
    // The value is kept as an integer in ten-thousandths, so 1527500 stands for 152.75.
    EXPECT_EQ(first.valueTenThousandths, 1527500);
    EXPECT_EQ(std::string(first.cc1) + std::string(first.cc2) + std::string(first.cc3), "A1B2C3");
    EXPECT_EQ(session.lots[1].animals[0].key, "0012345");
}

TEST(ListingSession, Kr10WithoutAValidDateTakesTheFilesDate) {
    TempFolder folder;
    const std::string path = folder.file("pesagem.txt");
    // The two rows spell their keys "BR 55-00" and "br5501". The checks below expect "BR5500" and
    // "BR5501", with spaces and the hyphen dropped and letters upper-cased.
    std::ofstream(path, std::ios::binary) << " A LOTE01     310218 1430     2     700\r\n"
                                             " I BR 55-00           300\r\n"
                                             " I br5501             400\r\n";
    // 2026-07-01 12:00 UTC.
    const std::chrono::sys_seconds written =
        std::chrono::sys_days{std::chrono::days{20635}} + std::chrono::hours{12};
    // Setting the write time fixes the fallback day, since the header date 310218 names no real
    // day.
    std::filesystem::last_write_time(path, std::chrono::file_clock::from_sys(written));

    const HerdSession session = readListingSession(
        path, ListingModel::Kr10, {HerdSource::File, "pesagem.txt"}, commaDecimal(), 2026);
    EXPECT_EQ(session.model, ListingModel::Kr10);
    ASSERT_EQ(session.lots.size(), 1u);
    const HerdLot& lot = session.lots[0];
    EXPECT_EQ(lot.name, "LOTE01");
    // The date text is kept as read even though the day was taken from the file.
    EXPECT_EQ(lot.date, "31/02/18");
    EXPECT_EQ(lot.day, 20635);
    EXPECT_TRUE(lot.dayFromFile);
    EXPECT_EQ(lot.gross, "700");
    ASSERT_EQ(lot.animals.size(), 2u);
    EXPECT_EQ(lot.animals[0].key, "BR5500");
    EXPECT_EQ(lot.animals[1].key, "BR5501");
    // The second row gives only a weight, so its gain stays empty.
    EXPECT_FALSE(lot.animals[1].gain);
}

// A listing with no header, a KR-20 listing with no lots and a missing file all throw Error. These
// calls also leave out the year argument.
TEST(ListingSession, ParserErrorsReachTheCaller) {
    EXPECT_THROW(readListingSession(kFixtures + "/kr10-no-header.txt", ListingModel::Kr10, {},
                                    commaDecimal()),
                 Error);
    EXPECT_THROW(
        readListingSession(kFixtures + "/kr20-no-lots.txt", ListingModel::Kr20, {}, commaDecimal()),
        Error);
    EXPECT_THROW(
        readListingSession(kFixtures + "/missing.txt", ListingModel::Kr20, {}, commaDecimal()),
        Error);
}

} // namespace
} // namespace vezu
