#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/animal_finder.hpp"
#include "data/animal_search.hpp"
#include "data/store_writer.hpp"
#include "data/weighing_store.hpp"

namespace vezu {
namespace {

// Three lots, the middle one empty, as the pages show them.
class AnimalSearch : public ::testing::Test {
protected:
    void SetUp() override {
        StoreWriter writer(store_);
        const std::vector<std::vector<const char*>> lots = {
            {"BR5500876", "br5500877", "0012345"},
            {},
            {"BR77", "  BR78 ", "982000412345688"},
        };
        for (const auto& ids : lots) {
            Table& lot = writer.addLot();
            for (const char* id : ids) {
                lot.append();
                lot.setText(kr20::ID, id);
                lot.post();
            }
        }
        tables_ = store_.listingTables();
    }
    std::optional<AnimalFound> find(std::string_view part, ListingPlace from, SearchStart start) {
        return findAnimal(tables_, part, from, start);
    }

    WeighingStore store_;
    std::vector<Table*> tables_;
};

TEST_F(AnimalSearch, GoesOnFromThePlaceThroughTheLotsAndRound) {
    struct Case {
        const char* part;
        ListingPlace from;
        SearchStart start;
        ListingPlace found;
        bool wrapped;
    };
    const Case cases[] = {
        // The record at the place itself, when it holds the part.
        {"5500876", {0, 0}, SearchStart::AtPlace, {0, 0}, false},
        // Letter case aside, the blanks around what was typed too.
        {" br55008 ", {0, 0}, SearchStart::AfterPlace, {0, 1}, false},
        {"BR5500877", {0, 0}, SearchStart::AtPlace, {0, 1}, false},
        // Past an empty lot, into the next one.
        {"BR7", {0, 1}, SearchStart::AfterPlace, {2, 0}, false},
        {"BR7", {2, 0}, SearchStart::AfterPlace, {2, 1}, false},
        // Round from the last lot to the first.
        {"12345", {2, 2}, SearchStart::AfterPlace, {0, 2}, true},
        {"12345", {0, 2}, SearchStart::AfterPlace, {2, 2}, false},
        {"BR55", {2, 1}, SearchStart::AtPlace, {0, 0}, true},
        // The only one holding it is found again, round the listing.
        {"4123", {2, 2}, SearchStart::AfterPlace, {2, 2}, true},
        {"0012", {0, 2}, SearchStart::AfterPlace, {0, 2}, true},
        // From a place in the empty lot, or past the last lot.
        {"BR78", {1, 0}, SearchStart::AtPlace, {2, 1}, false},
        {"5500876", {7, 9}, SearchStart::AfterPlace, {0, 0}, false},
    };
    for (const Case& c : cases) {
        const auto found = find(c.part, c.from, c.start);
        ASSERT_TRUE(found.has_value()) << c.part;
        EXPECT_EQ(found->place, c.found) << c.part << " from " << c.from.table << "," << c.from.row;
        EXPECT_EQ(found->wrapped, c.wrapped) << c.part;
    }
}

TEST_F(AnimalSearch, FindsNothingWhereNoIdentificationHoldsThePart) {
    for (const char* part : {"", "   ", "BR79", "BR5500876X", "ç"}) {
        EXPECT_FALSE(find(part, {0, 0}, SearchStart::AtPlace).has_value()) << part;
    }
    const std::vector<Table*> none;
    EXPECT_FALSE(findAnimal(none, "BR", {}, SearchStart::AtPlace).has_value());
}

// Enter in the find box, then again where it went, then F3: each goes on to
// the next; typed anew, or asked from elsewhere, it starts where the user is.
TEST_F(AnimalSearch, TheFinderGoesOnFromWhereItFoundTheLastOne) {
    AnimalFinder finder;
    EXPECT_FALSE(finder.findNext(tables_, {0, 0}).has_value());
    struct Step {
        const char* part; // F3 when null
        ListingPlace current;
        ListingPlace found;
    };
    const Step steps[] = {
        {"br", {0, 0}, {0, 0}}, {"br", {0, 0}, {0, 1}},   {nullptr, {0, 1}, {2, 0}},
        {"br", {2, 0}, {2, 1}}, {"BR", {2, 1}, {2, 1}},   {nullptr, {2, 1}, {0, 0}},
        {"br", {0, 2}, {2, 0}}, {"br55", {1, 0}, {0, 0}},
    };
    for (const Step& s : steps) {
        const auto found = s.part != nullptr ? finder.find(tables_, s.part, s.current)
                                             : finder.findNext(tables_, s.current);
        ASSERT_TRUE(found.has_value());
        EXPECT_EQ(found->place, s.found)
            << (s.part ? s.part : "F3") << " from " << s.current.table << "," << s.current.row;
    }
    EXPECT_EQ(finder.part(), "br55");

    // Once the records moved, the same place is where the user is again.
    finder.forgetPlace();
    EXPECT_EQ(finder.find(tables_, "br55", {0, 0})->place, (ListingPlace{0, 0}));
    // Nothing found: F3 still looks for what was typed.
    EXPECT_FALSE(finder.find(tables_, "XX", {0, 0}).has_value());
    EXPECT_FALSE(finder.findNext(tables_, {0, 0}).has_value());
    EXPECT_EQ(finder.part(), "XX");
}

TEST(AnimalSearchKr10, LooksInTheKr10TableWhenNoLotIsLoaded) {
    WeighingStore store;
    for (const char* id : {"A1", "B2", "A3"}) {
        store.CDS1().append();
        store.CDS1().setText(kr10::ID, id);
        store.CDS1().post();
    }
    const std::vector<Table*> tables = store.listingTables();
    ASSERT_EQ(tables, std::vector<Table*>{&store.CDS1()});
    const auto found = findAnimal(tables, "a", {0, 0}, SearchStart::AfterPlace);
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->place, (ListingPlace{0, 2}));
}

} // namespace
} // namespace vezu
