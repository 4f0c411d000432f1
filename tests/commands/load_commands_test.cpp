/*
 * Tests the load command (PendriveExecute) through CommandsFixture, checking what it asks, which
 * dialog it opens, what it parses and what stays shown afterwards. Each test scripts the
 * ScriptedInteraction answers before a call, then reads back the questions and dialogs it
 * recorded, the view's counts of pages set aside, dropped, restored and removed, and the store's
 * tables and counters. Modelo chooses the reading: 0 fills the KR-10 table CDS1, 1 fills lots
 * counted by C(), and any other value reads nothing. The last tests cover prepareModelChange and
 * the errors thrown for files that are missing or are no listing.
 */
#include <fstream>
#include <optional>

#include "base/error.hpp"
#include "commands_fixture.hpp"

namespace vezu {
namespace {

using LoadCommands = CommandsFixture;

// The exact question the tests expect before a second listing replaces rows already shown. It is
// compared by text, so any change to the command's wording fails these tests.
const std::string kDiscard = "Os dados atuais serão descartados, deseja abrir outro arquivo ?";

// With nothing loaded, no question is asked and the dialog opens straight on the Pesagens folder.
// Model 0 fills CDS1 and leaves C() at 0; model 1 reads the two lots of kr20-two-lots.txt.
TEST_F(LoadCommands, NothingLoadedGoesStraightToTheDialogAndParsesTheChoice) {
    for (const int model : {0, 1}) {
        // A fresh script each round, so the questions and folders recorded for model 0 are not
        // counted again for model 1.
        ui = ScriptedInteraction();
        commands.Modelo = model;
        const char* listing = model == 0 ? "kr10-three.txt" : "kr20-two-lots.txt";
        ui.openAnswers.push_back(fixture(listing));
        EXPECT_EQ(commands.PendriveExecute(), CommandResult::Done);

        EXPECT_TRUE(ui.questions.empty()) << model;
        EXPECT_EQ(ui.openFolders, std::vector<std::string>{path("Pesagens")});
        EXPECT_EQ(commands.Caminho, fixture(listing));
        EXPECT_EQ(store.hasKr10Data(), model == 0);
        EXPECT_EQ(store.C(), model == 1 ? 2 : 0);
        // Empties the store so the next model also starts with nothing loaded and is asked
        // nothing.
        discardAll();
    }
}

TEST_F(LoadCommands, ASecondListingAsksAndTheFirstGoesOnceTheSecondIsRead) {
    load(0, "kr10-three.txt");
    // Zeroes the view's counts so that the checks below see only the two calls that follow.
    view.resetCounts();
    // Keeps the table's address so a later check can tell that a successful read leaves a new CDS1
    // object in place of the one shown.
    Table* const shown = &store.CDS1();

    // Cancel: nothing changes and no dialog shows.
    ui.answers.push_back(false);
    // A false answer stops the command before the open dialog, so nothing is parsed and the three
    // rows stay.
    EXPECT_EQ(commands.PendriveExecute(), CommandResult::Cancelled);
    EXPECT_EQ(ui.questions, std::vector<std::string>{kDiscard});
    EXPECT_TRUE(ui.openFolders.empty());
    EXPECT_EQ(view.pagesSetAside, 0);
    EXPECT_EQ(store.CDS1().recordCount(), 3u);

    // OK: the pages step aside only once a file was chosen, and go, while
    // their table still stands, once it has been read.
    ui.answers.push_back(true);
    // After OK, the script must also supply a file for the open dialog, or next() would throw
    // "unscripted open dialog".
    ui.openAnswers.push_back(fixture("kr10-three.txt"));
    EXPECT_EQ(commands.PendriveExecute(), CommandResult::Done);
    EXPECT_EQ(view.pagesSetAside, 1);
    EXPECT_EQ(view.pagesDropped, 1);
    EXPECT_EQ(view.pagesRestored, 0);
    EXPECT_TRUE(view.tableStoodAtDrop);
    EXPECT_NE(&store.CDS1(), shown);
    EXPECT_EQ(store.CDS1().recordCount(), 3u);
    // One load plus this one gives 2. The failure tests expect Contador to stay as it was when a
    // read fails or is cancelled.
    EXPECT_EQ(store.Contador(), 2);
}

// OK to the question, then no listing after all: the one shown stays as it
// was, rows, cursor, summary and Caminho, and the error is still thrown.
TEST_F(LoadCommands, ACancelledDialogOrAFailedFileKeepsTheListingShown) {
    struct Case {
        int model;                         // the model the second file is read as
        std::optional<std::string> chosen; // none: the dialog cancelled
        const char* error;                 // what() ends with it; none when cancelled
    };
    // The first two cases cancel the open dialog under each model. The others fail in different
    // ways: a missing file, a missing header, a bad weight, and a KR-10 file read as model 1.
    const Case cases[] = {
        {0, std::nullopt, nullptr},
        {1, std::nullopt, nullptr},
        {0, path("nao-existe.txt"), "Arquivo não existe !"},
        {0, fixture("kr10-no-header.txt"), "Arquivo inválido !"},
        {0, fixture("kr10-bad-weight.txt"), "is not a valid integer value"},
        {1, fixture("kr20-bad-weight.txt"), "is not a valid integer value"},
        {1, fixture("kr10-three.txt"), "Arquivo inválido !"},
    };
    // Every case runs over both kinds of shown listing, 2 × 7 = 14 rounds, each starting from a
    // fresh load.
    for (const int shownModel : {0, 1}) {
        for (const Case& c : cases) {
            // For example "1 -" is a shown KR-20 listing with the dialog cancelled, and "0 "
            // followed by the kr10-no-header path is a shown KR-10 listing.
            const std::string label = std::to_string(shownModel) + " " + c.chosen.value_or("-");
            discardAll();
            load(shownModel, shownModel == 0 ? "kr10-three.txt" : "kr20-two-lots.txt");
            view.resetCounts();
            const std::string shownFile = commands.Caminho;
            const std::string s1 = store.S1();
            const std::int32_t counted = store.Contador();
            Table& cursorTable = shownModel == 0 ? store.CDS1() : store.lot(2);
            cursorTable.moveTo(1);
            // Lot 1's address must survive, so that the same object is put back rather than a
            // rebuilt copy.
            const Table* lot1 = shownModel == 1 ? &store.lot(1) : nullptr;

            // Set after the load, so the second file may be read as the other model than the one
            // shown.
            commands.Modelo = c.model;
            ui.answers.push_back(true);
            ui.openAnswers.push_back(c.chosen);
            if (c.error == nullptr) {
                EXPECT_EQ(commands.PendriveExecute(), CommandResult::Cancelled) << label;
            } else {
                try {
                    commands.PendriveExecute();
                    ADD_FAILURE() << label;
                } catch (const Error& error) {
                    EXPECT_TRUE(std::string(error.what()).ends_with(c.error))
                        << label << ": " << error.what();
                }
            }

            EXPECT_EQ(ui.questions, std::vector<std::string>{kDiscard}) << label;
            // Pages step aside only once a parse starts, and each one is put back and removed
            // again. A cancelled dialog parses nothing, so all these counts are 0; pagesDropped
            // stays 0 because the shown pages never go.
            EXPECT_EQ(view.pagesSetAside, view.parses) << label;
            EXPECT_EQ(view.pagesRestored, view.parses) << label;
            EXPECT_EQ(view.pagesDropped, 0) << label;
            EXPECT_EQ(view.pagesRemoved, view.parses) << label;
            EXPECT_EQ(commands.Caminho, shownFile) << label;
            EXPECT_EQ(store.S1(), s1) << label;
            EXPECT_EQ(store.Contador(), counted) << label;
            // Failures are thrown for the caller to report, never signalled here with a beep.
            EXPECT_EQ(ui.beeps, 0) << label;
            if (shownModel == 0) {
                EXPECT_EQ(store.CDS1().recordCount(), 3u) << label;
                EXPECT_EQ(store.C(), 0) << label;
            } else {
                EXPECT_EQ(store.CDS1().recordCount(), 0u) << label;
                // ASSERT here because the lot(1) and lot(2) calls below need both lots to exist.
                ASSERT_EQ(store.C(), 2) << label;
                EXPECT_EQ(&store.lot(1), lot1) << label;
                EXPECT_EQ(store.lot(2).recordCount(), 3u) << label;
                EXPECT_TRUE(store.B()) << label;
            }
            EXPECT_EQ(cursorTable.recNo(), 1u) << label;
            ui.questions.clear();
            ui.beeps = 0;
        }
    }
}

TEST_F(LoadCommands, Kr20AsksWhenRowsAreLoaded) {
    load(1, "kr20-two-lots.txt");
    ui.answers.push_back(true);
    // The second load is read under the same model 1, and afterwards the two lots stand again with
    // the first named CDC1.
    ui.openAnswers.push_back(fixture("kr20-two-lots.txt"));
    commands.PendriveExecute();
    EXPECT_EQ(ui.questions, std::vector<std::string>{kDiscard});
    EXPECT_EQ(store.C(), 2);
    EXPECT_EQ(store.lot(1).objectName(), "CDC1");
}

// Nothing the question protects, so nothing to give back: a failed file
// after pages without rows leaves what it read, as it always did.
TEST_F(LoadCommands, PagesWithoutRowsGoWithoutAQuestion) {
    // A file with a header but no rows is parsed once. The next load then asks nothing, since
    // there are no rows to protect.
    load(0, "kr10-header-only.txt");
    EXPECT_EQ(view.parses, 1);
    load(0, "kr10-three.txt");
    EXPECT_TRUE(ui.questions.empty());
    EXPECT_EQ(view.pagesDropped, 2);
    EXPECT_EQ(store.CDS1().recordCount(), 3u);

    discardAll();
    load(1, "kr20-short-lot-line.txt");
    ASSERT_EQ(store.C(), 1);
    // A failure after rowless pages restores nothing: Caminho names the failed file and the lot
    // already read, L1, stays.
    EXPECT_THROW(load(1, "kr20-bad-weight.txt"), Error);
    EXPECT_TRUE(ui.questions.empty());
    EXPECT_EQ(view.pagesRestored, 0);
    EXPECT_EQ(commands.Caminho, fixture("kr20-bad-weight.txt"));
    EXPECT_EQ(store.lotName(1), "L1");
}

TEST_F(LoadCommands, AModelOtherThanZeroOrOneTakesNeitherPath) {
    commands.Modelo = 2;
    // Neither load nor export does anything for model 2: no question, no dialog, no parse.
    EXPECT_EQ(commands.PendriveExecute(), CommandResult::Cancelled);
    EXPECT_EQ(commands.ExportcvsExecute(), CommandResult::NothingToExport);
    EXPECT_TRUE(ui.questions.empty());
    EXPECT_TRUE(ui.openFolders.empty());
    EXPECT_EQ(view.parses, 0);
}

TEST_F(LoadCommands, AMissingFileOrAParseErrorIsThrownForTheErrorReport) {
    struct Case {
        int model;
        std::string listing;
        std::string error; // what() ends with it
        int parses;
    };
    // Bytes of no listing at all.
    std::ofstream(path("binario.txt"), std::ios::binary)
        << std::string("\x7f"
                       "ELF\x02\x01\x01\0\0\0\xff\xfe|\x80\r\n",
                       17);
    const Case cases[] = {
        {0, path("nao-existe.txt"), "Arquivo não existe !", 0},
        {0, fixture("kr10-no-header.txt"), "Arquivo inválido !", 1},
        {0, fixture("kr10-bad-weight.txt"), "is not a valid integer value", 1},
        {1, fixture("kr20-bad-weight.txt"), "is not a valid integer value", 1},
        // No lot line found: nothing to show, which must not pass for a load.
        {1, fixture("empty.txt"), "Arquivo inválido !", 1},
        {1, fixture("kr10-three.txt"), "Arquivo inválido !", 1},
        {1, fixture("kr20-no-lots.txt"), "Arquivo inválido !", 1},
        {1, path("binario.txt"), "Arquivo inválido !", 1},
    };
    for (const Case& c : cases) {
        // Resets parses, rows and Caminho, so each case's counts and Caminho reflect only its own
        // call.
        view.parses = 0;
        discardAll();
        commands.Caminho.clear();
        commands.Modelo = c.model;
        ui.openAnswers.push_back(c.listing);
        try {
            commands.PendriveExecute();
            ADD_FAILURE() << c.listing;
        } catch (const Error& error) {
            EXPECT_TRUE(std::string(error.what()).ends_with(c.error)) << error.what();
        }
        EXPECT_EQ(view.parses, c.parses) << c.listing;
        // Caminho is set only once a file is parsed. It stays empty only for the missing file (0
        // parses) and names the failed file in every other case.
        EXPECT_EQ(commands.Caminho.empty(), c.parses == 0) << c.listing;
        EXPECT_EQ(ui.beeps, 0);
        EXPECT_EQ(store.Contador(), 0) << c.listing;
    }
}

// A listing of lots without animals is a listing: its pages are shown.
TEST_F(LoadCommands, Kr20LotsWithoutAnimalsAreNoWrongFile) {
    // One lot line and no animals still count as a load, raising C() and Contador to 1.
    load(1, "kr20-short-lot-line.txt");
    EXPECT_EQ(store.C(), 1);
    EXPECT_EQ(store.Contador(), 1);
}

// The settings switch the model only once the old model's data are gone.
TEST_F(LoadCommands, AModelChangeDiscardsOnlyAfterOk) {
    const std::string kChange =
        "Os dados atuais serão descartados ao trocar o modelo. Deseja continuar ?";
    struct Case {
        int to;
        std::optional<bool> answer; // none: no question
        bool changes;
        std::size_t recordsLeft;
    };
    // Only a real switch to model 1 asks. The same model, -1 and 2 return true with the records
    // kept.
    const Case cases[] = {
        {0, std::nullopt, true, 3},
        // An index that is no model changes nothing.
        {-1, std::nullopt, true, 3},
        {2, std::nullopt, true, 3},
        {1, false, false, 3},
        {1, true, true, 0},
    };
    for (const Case& c : cases) {
        ui = ScriptedInteraction();
        load(0, "kr10-three.txt");
        view.pagesRemoved = 0;
        if (c.answer) {
            ui.answers.push_back(*c.answer);
        }
        EXPECT_EQ(commands.prepareModelChange(c.to), c.changes) << c.to;

        EXPECT_EQ(ui.questions,
                  c.answer ? std::vector<std::string>{kChange} : std::vector<std::string>{})
            << c.to;
        EXPECT_EQ(store.CDS1().recordCount(), c.recordsLeft) << c.to;
        EXPECT_EQ(view.pagesRemoved, c.recordsLeft == 0 ? 1 : 0) << c.to;
        EXPECT_EQ(commands.Modelo, 0) << c.to;
    }
}

TEST_F(LoadCommands, AfterAModelSwitchTheOtherModelsDataGoesOnlyAfterOk) {
    load(0, "kr10-three.txt");
    commands.Modelo = 1;
    ui.answers.push_back(false);
    // With Modelo switched to 1 while KR-10 rows are shown, the command asks; false keeps the
    // three KR-10 rows.
    commands.PendriveExecute();
    EXPECT_EQ(store.CDS1().recordCount(), 3u);

    // A KR-20 read that goes through empties CDS1 and leaves the two lots.
    load(1, "kr20-two-lots.txt");
    EXPECT_EQ(store.CDS1().recordCount(), 0u);
    EXPECT_EQ(store.C(), 2);
}

} // namespace
} // namespace vezu
