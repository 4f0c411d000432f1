/*
 * Tests the herd management commands: listing and removing sessions, linking possible duplicates,
 * retagging, and reading what the herd window shows. They run against a herd of two sessions, with
 * a question asked only where the scripted interaction holds an answer. Hand-built stores then
 * show that a store which throws turns into a Failed status or an error text. Reading the window's
 * contents stops at the first list that fails.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "base/error.hpp"
#include "commands/herd_manage.hpp"
#include "herd/herd_texts.hpp"
#include "herd_backends.hpp"
#include "scripted_interaction.hpp"

namespace vezu {
namespace {

using Status = HerdChange::Status;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Two weighings a month apart: 0123456789 read once as 0123456788 (a
// possible duplicate), BR1 retagged as BR20 in February. Run on each backend.
class HerdManage : public ::testing::TestWithParam<HerdBackend> {
protected:
    void SetUp() override {
        std::string skipReason;
        // makeTestHerd gives null when a backend cannot be had here, and GTEST_SKIP in SetUp then
        // skips the test.
        herd_ = makeTestHerd(GetParam(), skipReason);
        if (!herd_) {
            GTEST_SKIP() << skipReason;
        }
        store = herd_->open();
        HerdSession march = herdSession(
            "march", {herdLot("MACHOS", 20513, {{"0123456789", 300}, {"BR1", 250}, {"C3", 200}})});
        HerdSession april = herdSession(
            "april", {herdLot("MACHOS", 20543, {{"0123456788", 330}, {"BR20", 280}, {"C3", 230}}),
                      herdLot("FEMEAS", 20544, {{"F1", 200}})});
        // Because this session is incomplete and came from a capture, it is listed with the texts
        // "incompleta" and "Indicador".
        april.incomplete = true;
        april.source = HerdSource::Capture;
        // The TAB lets the removal question show how such a name is made visible.
        march.sourceName = "Mar\tco.txt";
        store->add(march);
        store->add(april);
    }

    // Weighings are counted by animal, so linked tags count together.
    std::size_t weighingsOf(const char* id) { return store->animal(id).weighings.size(); }

    // herd_ is declared before store, so store is destroyed first and closes before the herd it
    // came from.
    std::unique_ptr<TestHerd> herd_;
    std::unique_ptr<HerdStore> store;
    ScriptedInteraction ui;
};

INSTANTIATE_TEST_SUITE_P(Backends, HerdManage,
                         ::testing::Values(HerdBackend::Sqlite, HerdBackend::Postgres),
                         [](const auto& info) { return backendName(info.param); });

TEST_P(HerdManage, TheSessionsListAndRemovingOneAfterTheQuestion) {
    const HerdList<HerdSessionInfo> list = listHerdSessions(*store);
    ASSERT_FALSE(list.error);
    ASSERT_EQ(list.items.size(), 2u);
    const HerdSessionInfo& april = list.items[1];
    EXPECT_EQ(sessionOriginText(list.items[0].source), "Arquivo");
    EXPECT_EQ(sessionOriginText(april.source), "Indicador");
    EXPECT_EQ(sessionModelText(april.model), "KR-20");
    EXPECT_EQ(sessionStateText(list.items[0]), "");
    EXPECT_EQ(sessionStateText(april), "incompleta");
    EXPECT_EQ(april.lots, 2);
    // April has 3 MACHOS and F1 in FEMEAS, which gives 4 animals in 2 lots.
    EXPECT_EQ(april.animals, 4);

    const std::int64_t march = list.items[0].id;
    // The first answer cancels the removal and C3 keeps both weighings. The second answer removes
    // March, which leaves C3 with one weighing.
    ui.answers = {false, true};
    EXPECT_EQ(removeHerdSession(*store, ui, march).status, Status::Cancelled);
    EXPECT_EQ(weighingsOf("C3"), 2u);
    const HerdRemoval removed = removeHerdSession(*store, ui, march);
    EXPECT_EQ(removed.status, Status::Done);
    EXPECT_EQ(removed.session.id, march);
    // The name as it can be shown: its TAB visible.
    EXPECT_THAT(ui.questions, ElementsAre("Remover do rebanho a pesagem \"Mar\xE2\x90\x89"
                                          "co.txt\" e os seus 3 animais? Isso não pode ser "
                                          "desfeito.",
                                          ui.questions[0]));
    EXPECT_EQ(weighingsOf("C3"), 1u);
    EXPECT_EQ(listHerdSessions(*store).items.size(), 1u);

    // Gone already: told, with no question.
    const HerdRemoval again = removeHerdSession(*store, ui, march);
    EXPECT_EQ(again.status, Status::Refused);
    EXPECT_EQ(again.message, kHerdNoSuchSession);
    EXPECT_EQ(ui.questions.size(), 2u);
}

TEST_P(HerdManage, ThePossibleDuplicatesAndLinkingAPair) {
    const HerdList<DuplicatePair> list = listPossibleDuplicates(*store);
    ASSERT_FALSE(list.error);
    ASSERT_EQ(list.items.size(), 1u);
    // The pair puts the April reading first, one digit away from the March one.
    EXPECT_EQ(list.items[0].first, "0123456788");
    EXPECT_EQ(duplicateKindText(list.items[0].kind), "Um dígito diferente");
    EXPECT_EQ(duplicateKindText(DuplicatePair::Kind::LeadingDigit), "Um dígito a mais no início");

    // Linking merges both readings, so 0123456789 now has 2 weighings and no pair is left to list.
    // Linking the same pair again fails because both are already one animal.
    EXPECT_EQ(linkHerdPair(*store, list.items[0]).status, Status::Done);
    EXPECT_EQ(weighingsOf("0123456789"), 2u);
    EXPECT_THAT(listPossibleDuplicates(*store).items, IsEmpty());
    const HerdChange again = linkHerdPair(*store, list.items[0]);
    EXPECT_EQ(again.status, Status::Failed);
    EXPECT_EQ(again.message, kHerdSameAnimal);
}

TEST_P(HerdManage, ARetagWantsTwoAnimalsOfTheHerdAndAYes) {
    struct Case {
        const char* oldId;
        const char* newId;
        // With no answer, no question may be asked, and the check below reads the status message
        // instead of a question.
        std::optional<bool> answer; // none: no question
        Status status;
        const char* told; // the message, or the question
    } cases[] = {
        {"BR7", "BR20", std::nullopt, Status::Refused,
         "Nenhuma pesagem com a identificação \"BR7\" no rebanho."},
        {"BR1", "BR\t8", std::nullopt, Status::Refused,
         "Nenhuma pesagem com a identificação \"BR\xE2\x90\x89"
         "8\" no rebanho."},
        {"BR1", "br-1", std::nullopt, Status::Refused, "As identificações já são do mesmo animal"},
        {"br 1", "BR20", false, Status::Cancelled,
         "Vincular o número antigo \"br 1\" (1 pesagem) ao novo \"BR20\" (1 pesagem)? As pesagens "
         "dos dois passam a ser de um animal só. Isso não pode ser desfeito."},
        {"BR1", "BR20", true, Status::Done, "Vincular o número antigo \"BR1\""},
        {"BR20", "C3", true, Status::Done,
         "Vincular o número antigo \"BR20\" (2 pesagens) ao novo \"C3\" (2 pesagens)?"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.oldId) + " -> " + c.newId);
        // A fresh interaction for each case keeps the questions of one case from counting in the
        // next.
        ui = ScriptedInteraction();
        if (c.answer) {
            ui.answers.push_back(*c.answer);
        }
        const HerdRetag retag = retagInHerd(*store, ui, c.oldId, c.newId);
        EXPECT_EQ(retag.status, c.status);
        // The text is compared by its start, so a long question only has to match its opening.
        const std::string told = c.answer ? ui.questions.at(0) : retag.message;
        EXPECT_TRUE(told.starts_with(c.told)) << told;
        EXPECT_EQ(ui.questions.size(), c.answer ? 1u : 0u);
    }
    // After both links every tag leads to the last new one. A lookup of "br1" finds all 4
    // weighings, and BR1 answers with the key C3.
    EXPECT_EQ(weighingsOf("br1"), 4u);
    EXPECT_EQ(store->animal("BR1").key, "C3");
}

// What the window shows: every animal, the sessions, the pairs, and the
// days from the first weighing of March to the last of April.
TEST_P(HerdManage, WhatTheWindowReadsAndTheDaysItCovers) {
    const HerdContents contents = readHerdContents(*store);
    // The 6 animals are 0123456789, 0123456788, BR1, BR20, C3 and F1.
    EXPECT_EQ(contents.animals.size(), 6u);
    ASSERT_FALSE(contents.sessions.error);
    EXPECT_EQ(contents.sessions.items.size(), 2u);
    ASSERT_FALSE(contents.pairs.error);
    EXPECT_EQ(contents.pairs.items.size(), 1u);

    const auto days = herdSessionDays(contents.sessions.items);
    ASSERT_TRUE(days);
    // The range runs from the March lot's day to the later of April's two lot days, 20544 for
    // FEMEAS. An empty list has no range.
    EXPECT_EQ(days->first, 20513);
    EXPECT_EQ(days->last, 20544);
    EXPECT_FALSE(herdSessionDays({}));
}

// A store that fails every call, as a damaged database or a lost server does.
class BrokenHerd final : public HerdStore {
public:
    // Because fail never returns, the overrides that return a value need no return statement.
    [[noreturn]] static void fail() { throw Error("O rebanho não pôde ser lido"); }
    HerdAddResult add(const HerdSession&, const HerdAddProgress&) override { fail(); }
    void makeDurable() override { fail(); }
    std::vector<HerdSessionInfo> sessions() override { fail(); }
    HerdSession session(std::int64_t) override { fail(); }
    bool removeSession(std::int64_t) override { fail(); }
    AnimalRecord animal(std::string_view) override { fail(); }
    std::vector<AnimalRecord> period(std::int64_t, std::int64_t,
                                     const std::optional<std::string>&) override {
        fail();
    }
    std::vector<DuplicatePair> possibleDuplicates() override { fail(); }
    void link(std::string_view, std::string_view) override { fail(); }
    AliasLinks links() override { fail(); }
};

TEST(HerdManageFailures, AreToldNeverThrown) {
    BrokenHerd herd;
    ScriptedInteraction ui;
    const std::string told = "O rebanho não pôde ser lido";
    EXPECT_EQ(listHerdSessions(herd).error, told);
    EXPECT_EQ(listPossibleDuplicates(herd).error, told);
    // The two results that are not HerdChange are turned into one, so the braced list has a single
    // element type.
    for (const HerdChange& change :
         {HerdChange(removeHerdSession(herd, ui, 1)), linkHerdPair(herd, {"A1", "A2"}),
          HerdChange(retagInHerd(herd, ui, "A1", "A2"))}) {
        EXPECT_EQ(change.status, Status::Failed);
        EXPECT_EQ(change.message, told);
    }
    // No question is asked, since each command fails on its first read of the store before it gets
    // to asking.
    EXPECT_THAT(ui.questions, IsEmpty());
}

// A store that lists its animals but not its sessions: one error, and the
// duplicates are not asked for after it.
class NoSessionsHerd final : public HerdStore {
public:
    int duplicatesAsked = 0;
    HerdAddResult add(const HerdSession&, const HerdAddProgress&) override { return {}; }
    void makeDurable() override {}
    std::vector<HerdSessionInfo> sessions() override { BrokenHerd::fail(); }
    HerdSession session(std::int64_t) override { return {}; }
    bool removeSession(std::int64_t) override { return false; }
    AnimalRecord animal(std::string_view) override { return {}; }
    std::vector<AnimalRecord> period(std::int64_t, std::int64_t,
                                     const std::optional<std::string>&) override {
        // One empty record is enough to show that the animals were read.
        return {AnimalRecord{}};
    }
    std::vector<DuplicatePair> possibleDuplicates() override {
        ++duplicatesAsked;
        return {};
    }
    void link(std::string_view, std::string_view) override {}
    AliasLinks links() override { return {}; }
};

TEST(HerdManageFailures, TheWindowsReadStopsAtTheFirstListThatFails) {
    NoSessionsHerd herd;
    const HerdContents contents = readHerdContents(herd);
    EXPECT_EQ(contents.animals.size(), 1u);
    EXPECT_EQ(contents.sessions.error, "O rebanho não pôde ser lido");
    EXPECT_FALSE(contents.pairs.error);
    // The pairs list is left without an error and unread, since the read stops after sessions
    // fails.
    EXPECT_EQ(herd.duplicatesAsked, 0);

    BrokenHerd broken;
    // BrokenHerd also fails the calls that NoSessionsHerd answers, and that Error reaches the
    // caller instead of being turned into a list error.
    EXPECT_THROW(readHerdContents(broken), Error);
}

} // namespace
} // namespace vezu
