/*
 * Adds listing files to a fresh SQLite herd and checks the status and Portuguese message of each
 * outcome, then what the herd holds afterwards. The cases run in order on the same herd, so each
 * one depends on what the earlier ones left there. A second test maps a loaded listing's index to
 * its model.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "commands/herd_commands.hpp"
#include "herd/sqlite_herd_store.hpp"
#include "support/comma_decimal.hpp"

namespace vezu {
namespace {

using Status = HerdAddOutcome::Status;

// VEZU_FIXTURES comes from the build and names the folder of listing files.
const std::string kFixtures = VEZU_FIXTURES;

struct AddCase {
    std::string path;
    // No model means addListingToHerd must find the model itself, from the file's lines.
    std::optional<ListingModel> model;
    const char* name;
    Status status;
    const char* message;
};

// In order, on one herd: a listing added, added again, its bytes again under
// another name (an archived capture of it), listings that fail, and a KR-10
// listing whose model is read from its lines.
TEST(HerdCommands, AddsEachListingOnceAndSaysWhy) {
    // The random suffix keeps runs apart, and the earlier remove_all clears a folder left behind
    // by a run that failed, since copy_file refuses to overwrite an existing file.
    const auto folder = std::filesystem::temp_directory_path() /
                        ("vezu-herd-commands-" + std::to_string(std::random_device{}()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const std::string copy = (folder / "Vezu.txt").string();
    std::filesystem::copy_file(kFixtures + "/kr20-two-lots.txt", copy);
    auto herd = openSqliteHerdStore((folder / "Rebanho.sqlite").string());

    // The third case shows that a listing is known by its bytes, not by its name. The third case
    // shows that a listing is known by its bytes, not by its name: the copy is refused as already
    // there. The three failures store nothing.
    const AddCase cases[] = {
        {kFixtures + "/kr20-two-lots.txt", ListingModel::Kr20, "lotes.txt", Status::Added,
         "A pesagem \"lotes.txt\" foi guardada no rebanho"},
        {kFixtures + "/kr20-two-lots.txt", ListingModel::Kr20, "lotes.txt", Status::AlreadyThere,
         "A pesagem \"lotes.txt\" já está no rebanho"},
        {copy, ListingModel::Kr20, "Vezu.txt", Status::AlreadyThere,
         "A pesagem \"Vezu.txt\" já está no rebanho"},
        {kFixtures + "/kr20-no-lots.txt", ListingModel::Kr20, "vazio.txt", Status::Failed,
         "Arquivo inválido !"},
        {kFixtures + "/kr10-bad-weight.txt", ListingModel::Kr10, "ruim.txt", Status::Failed,
         "'39x5' is not a valid integer value"},
        {kFixtures + "/nothing.txt", std::nullopt, "nada.txt", Status::Failed,
         "Arquivo não existe !"},
        {kFixtures + "/kr10-three.txt", std::nullopt, "kr10.txt", Status::Added,
         "A pesagem \"kr10.txt\" foi guardada no rebanho"},
    };
    for (const AddCase& c : cases) {
        const HerdAddOutcome outcome =
            addListingToHerd(*herd, c.path, c.model, {HerdSource::File, c.name}, commaDecimal());
        EXPECT_EQ(outcome.status, c.status) << c.name;
        EXPECT_EQ(outcome.message, c.message) << c.name;
    }
    const auto sessions = herd->sessions();
    // Only the two Added cases leave a session: the two-lot KR-20 listing with 5 animals, then the
    // KR-10 listing with 3.
    ASSERT_EQ(sessions.size(), 2u);
    EXPECT_EQ(sessions[0].animals, 5);
    EXPECT_EQ(sessions[1].model, ListingModel::Kr10);
    EXPECT_EQ(sessions[1].animals, 3);
    herd.reset(); // Windows removes no file that is still open
    std::filesystem::remove_all(folder);
}

TEST(HerdCommands, ModelOfTheLoadedListing) {
    // Index 0 maps to KR-10 and 1 to KR-20; any other index has no model.
    EXPECT_EQ(listingModelOf(0), ListingModel::Kr10);
    EXPECT_EQ(listingModelOf(1), ListingModel::Kr20);
    EXPECT_EQ(listingModelOf(2), std::nullopt);
}

} // namespace
} // namespace vezu
