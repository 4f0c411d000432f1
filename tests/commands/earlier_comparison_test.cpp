#include <gtest/gtest.h>

#include <string>

#include "analysis/store_access.hpp"
#include "commands/earlier_comparison.hpp"
#include "commands/herd_manage.hpp"
#include "support/comma_decimal.hpp"

namespace vezu {
namespace {

std::string fixture(const char* name) {
    return std::string(VEZU_FIXTURES) + "/" + name;
}

// One rule for "Comparar" and --compare: the earlier listing is read with
// the parser of the model asked for; one without an animal so read is
// refused by name, one the parser refuses keeps the parser's error.
TEST(EarlierComparison, ReadsWithTheModelAskedForAndRefusesAListingWithoutAnimals) {
    enum class Outcome { Read, NoWeighing, ParserError };
    struct Case {
        const char* listing;
        ListingModel model;
        Outcome outcome;
        std::string text; // the animals read, or what the user is told
    };
    const std::string none = "A listagem anterior não tem nenhuma pesagem lida como ";
    const Case cases[] = {
        {"kr10-three.txt", ListingModel::Kr10, Outcome::Read, "3"},
        {"kr20-two-lots.txt", ListingModel::Kr20, Outcome::Read, "5"},
        {"kr10-header-only.txt", ListingModel::Kr10, Outcome::NoWeighing, none + "KR-10"},
        {"kr20-no-lots.txt", ListingModel::Kr20, Outcome::NoWeighing, none + "KR-20"},
        // A listing of the other indicator: the KR-20 parser finds no lot
        // in a KR-10 one; the KR-10 parser finds no header in a KR-20 one.
        {"kr10-three.txt", ListingModel::Kr20, Outcome::NoWeighing, none + "KR-20"},
        {"kr20-two-lots.txt", ListingModel::Kr10, Outcome::ParserError, "Arquivo inválido !"},
        {"missing.txt", ListingModel::Kr10, Outcome::ParserError, "Arquivo não existe !"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.listing) + " as " + std::string(sessionModelText(c.model)));
        try {
            const auto earlier = readComparedListing(fixture(c.listing), c.model, commaDecimal());
            EXPECT_EQ(c.outcome, Outcome::Read);
            EXPECT_EQ(std::to_string(animalCount(*earlier, c.model)), c.text);
        } catch (const NoEarlierWeighing& refused) {
            EXPECT_EQ(c.outcome, Outcome::NoWeighing);
            EXPECT_EQ(refused.what(), c.text);
        } catch (const Error& error) {
            EXPECT_EQ(c.outcome, Outcome::ParserError);
            EXPECT_EQ(error.what(), c.text);
        }
    }
}

} // namespace
} // namespace vezu
