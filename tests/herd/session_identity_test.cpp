#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "base/sha256.hpp"
#include "herd/listing_session.hpp"
#include "herd/session_identity.hpp"
#include "herd_fixture.hpp"
#include "support/comma_decimal.hpp"

namespace vezu {
namespace {

const std::string kExample = std::string(VEZU_EXAMPLES) + "/kr20-listing.txt";

std::string bytesOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string replaced(std::string text, const std::string& from, const std::string& to) {
    for (std::size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size()) {
        text.replace(at, from.size(), to);
    }
    return text;
}

// The example up to (not including) the line that holds `marker`.
std::string cutBefore(const std::string& text, const std::string& marker) {
    const std::size_t at = text.find(marker);
    return text.substr(0, text.rfind('\n', at) + 1);
}

class SessionIdentity : public ::testing::Test {
protected:
    HerdSession read(const std::string& bytes, bool cutShort = false) {
        const std::string path = folder_.file("listing" + std::to_string(++files_) + ".txt");
        std::ofstream(path, std::ios::binary) << bytes;
        ListingOrigin origin{HerdSource::Capture, "Captura.txt", cutShort};
        return readListingSession(path, ListingModel::Kr20, origin, commaDecimal(), 2026);
    }

    TempFolder folder_;
    int files_ = 0;
    const std::string example_ = bytesOf(kExample);
};

// The same weighing read from the cable and from the pen drive is one session.
// Herds already hold identities: a model counts as the number the
// databases keep for it.
TEST(SessionIdentityModel, CountsTheModelAsItsStoredNumber) {
    struct Case {
        ListingModel model;
        const char* identity; // SHA-256 of "1:0" and "1:1"
    };
    for (const Case& c :
         {Case{ListingModel::Kr10,
               "a6685f3b62d57bfc4935263140bae87fcd48088975c238c1c8455fa2c716659d"},
          Case{ListingModel::Kr20,
               "d6b5915c46057bcb005f46f6433df65609dd3a7a57af75ac1a5a4a7c299ebffb"}}) {
        HerdSession empty;
        empty.model = c.model;
        EXPECT_EQ(sessionIdentity(empty), c.identity);
    }
}

TEST_F(SessionIdentity, TheBytesAroundTheRowsDoNotMakeAnotherSession) {
    const HerdSession pendrive = read(example_);
    EXPECT_FALSE(pendrive.incomplete);
    const struct {
        const char* what;
        std::string bytes;
    } copies[] = {
        {"line feeds only", replaced(example_, "\r\n", "\n")},
        {"no last line end", example_.substr(0, example_.find_last_not_of("\r\n") + 1)},
        {"blank lines after", example_ + "\r\n\r\n\r\n"},
        {"blank lines before", "\r\n\r\n" + example_},
    };
    for (const auto& copy : copies) {
        const HerdSession captured = read(copy.bytes);
        EXPECT_EQ(captured.sha256, pendrive.sha256) << copy.what;
        EXPECT_FALSE(captured.incomplete) << copy.what;
    }
}

TEST_F(SessionIdentity, AChangedRowOrLotLineIsAnotherSession) {
    const std::string identity = read(example_).sha256;
    EXPECT_NE(read(replaced(example_, "    452     P03", "    453     P03")).sha256, identity);
    EXPECT_NE(read(replaced(example_, "HORA: 14:30", "HORA: 14:31")).sha256, identity);
    EXPECT_NE(read(replaced(example_, "NOVILHAS", "NOVILHOS")).sha256, identity);
}

TEST_F(SessionIdentity, ACaptureCutShortBeginsTheWholeListing) {
    const HerdSession whole = read(example_);
    const struct {
        const char* what;
        std::string bytes;
        bool deviceLost;
    } cuts[] = {
        {"in the second lot's rows", cutBefore(example_, "076350012345694"), false},
        {"before the second lot's summary", cutBefore(example_, "QTD.:   4"), false},
        {"whole, but the device went away", example_, true},
    };
    for (const auto& cut : cuts) {
        const HerdSession part = read(cut.bytes, cut.deviceLost);
        EXPECT_TRUE(part.incomplete) << cut.what;
        EXPECT_TRUE(beginsListing(part, whole)) << cut.what;
    }
    // Another listing of the same lot does not continue it.
    const HerdSession other = read(
        replaced(cutBefore(example_, "076350012345694"), "982000412345695", "982000412345696"));
    EXPECT_FALSE(beginsListing(other, whole));
}

// Herds hold these identities: the bytes hashed never change, however the
// hash is fed. Enough rows to cross the pieces it is fed in.
TEST(SessionIdentityBytes, AreEachFieldWithItsLengthInOrder) {
    HerdSession session = herdSession("", {});
    session.model = ListingModel::Kr20;
    std::string expected = "1:1";
    for (const char* name : {"NOVILHAS", "VACAS"}) {
        HerdLot lot = herdLot(name, 0, {});
        lot.date = "01/02/26";
        lot.time = "14:30";
        expected += "L" + std::to_string(lot.name.size()) + ":" + lot.name + "8:01/02/265:14:30";
        for (int n = 0; n < 1500; ++n) {
            HerdAnimal row = herdAnimal("BR" + std::to_string(n), 300 + n);
            const std::string weight = std::to_string(row.weight);
            expected += "R" + std::to_string(row.shownId.size()) + ":" + row.shownId +
                        std::to_string(weight.size()) + ":" + weight;
            if (n % 2 == 0) {
                row.gain = -7;
                row.valueTenThousandths = 53959500;
                row.cc1 = "P01";
                expected += "2:-78:53959500";
            } else {
                expected += "0:0:";
            }
            expected += n % 2 == 0 ? "3:P010:0:" : "0:0:0:";
            lot.animals.push_back(row);
        }
        session.lots.push_back(std::move(lot));
    }
    EXPECT_EQ(sessionIdentity(session), sha256Hex(expected));
}

TEST(SessionOverlapTest, WhatAnAddDoesToTheSessionsThatHoldPartOfIt) {
    HerdSession whole = herdSession(
        "whole", {herdLot("MACHOS", 10, {{"A1", 300}, {"A2", 310}}), herdLot("FEMEAS", 10, {})});
    HerdSession part = herdSession("part", {herdLot("MACHOS", 10, {{"A1", 300}})});
    part.incomplete = true;
    HerdSession longerPart = herdSession("longer", {whole.lots[0]});
    longerPart.incomplete = true;

    // The whole listing replaces the parts; a part is held by the whole or a longer part.
    const SessionOverlap replacing =
        overlapOf(whole, std::vector<StoredSession>{{1, part}, {2, longerPart}});
    EXPECT_FALSE(replacing.heldBy);
    EXPECT_EQ(replacing.replaced, (std::vector<std::int64_t>{1, 2}));
    EXPECT_EQ(overlapOf(part, std::vector<StoredSession>{{3, whole}}).heldBy, 3);
    EXPECT_EQ(overlapOf(part, std::vector<StoredSession>{{2, longerPart}}).heldBy, 2);
    EXPECT_EQ(overlapOf(longerPart, std::vector<StoredSession>{{1, part}}).replaced,
              (std::vector<std::int64_t>{1}));
    // A whole listing never replaces another whole one that happens to begin alike.
    HerdSession shorterWhole = herdSession("short", {herdLot("MACHOS", 10, {{"A1", 300}})});
    EXPECT_TRUE(overlapOf(whole, std::vector<StoredSession>{{4, shorterWhole}}).replaced.empty());
}

} // namespace
} // namespace vezu
