/*
 * Runs the converter against a herd file kept in a temporary folder for each test, and checks four
 * things. Read commands on a missing herd fail and create nothing. A herd in a folder the user
 * cannot write still answers reads but refuses additions. Restoring a copy replaces the herd and
 * keeps the replaced one beside it. Restoring from a file that is not a herd is refused. SetUp
 * writes two listings of the same animal A1 (300 kg on 01/03/26, 330 kg on 31/03/26), and each
 * test checks exit codes and the text on stdout and stderr. A last test, which has no folder,
 * checks that a password in a server connection string draws a warning and is never echoed.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sys/stat.h>

#include "convert_run.hpp"

// What the converter does to a herd file that is missing, may not be
// written, or is replaced by one of its copies.
namespace {

using cli_test::kr20Line;
namespace fs = std::filesystem;

// The fixture owns the folder, its two listings and a convert helper that always points --herd at
// a file inside that folder.
class HerdFileConvert : public ::testing::Test {
protected:
    // Clears the folder before creating it, so every test starts with no herd and only the two
    // listings.
    void SetUp() override {
        fs::remove_all(folder);
        fs::create_directories(folder);
        writeListing("marco.txt", "01/03/26", "A1", " 300");
        writeListing("abril.txt", "31/03/26", "A1", " 330");
    }
    void TearDown() override {
        // Gives the owner full rights back before removing, because
        // AHerdTheUserMayNotWriteIsStillRead can leave the folder read-only, and remove_all could
        // not then delete the entries inside it.
        fs::permissions(folder, fs::perms::owner_all);
        fs::remove_all(folder);
    }

    // Writes a lot header (lot MACHOS, the date, 08:00), one animal row and a quantity line of 1,
    // each field placed at the column kr20Line is given. The weight gets one more leading space,
    // so " 300" is written as "  300".
    void writeListing(const char* name, const char* date, const char* id, const char* weight) {
        std::ofstream(folder / name, std::ios::binary)
            << kr20Line({{1, "|LOTE:"}, {8, "MACHOS"}, {30, date}, {55, "08:00"}})
            << kr20Line(
                   {{4, id}, {30, std::string(" ") + weight}, {60, "    0"}, {68, "      0.00"}})
            << kr20Line({{1, "|QTD.:"}, {7, "   1"}});
    }
    // The second argument to cli_test::convert starts with a HOME inside the folder, so no real
    // user's settings count; `user` follows it, so the setpriv prefix lands after the HOME
    // assignment.
    cli_test::ConvertRun convert(const std::string& herd, const std::string& arguments,
                                 const std::string& user = "") const {
        return cli_test::convert("--herd " + (folder / herd).string() + " " + arguments,
                                 "HOME=" + (folder / "home").string() + " " + user);
    }
    std::string listing(const char* name) const { return (folder / name).string(); }

    // The process id and the test name keep tests running side by side out of each other's
    // folders.
    const fs::path folder = fs::temp_directory_path() /
                            ("vezu-convert-herd-file-" + std::to_string(::getpid()) + "-" +
                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
};

// Each read command is aimed at a herd file that does not exist; each must exit 1 with "não
// existe" and leave no file behind.
TEST_F(HerdFileConvert, AReadNeverMakesAHerd) {
    for (const char* read : {"--herd-animal A1", "--herd-sessions", "--herd-duplicates",
                             "--herd-report --from 2026-01-01 --to 2026-12-31"}) {
        const auto run = convert("typo.sqlite", read);
        EXPECT_EQ(run.exitCode, 1) << read;
        EXPECT_NE(run.err.find("não existe"), std::string::npos) << read << ": " << run.err;
        EXPECT_FALSE(fs::exists(folder / "typo.sqlite")) << read;
    }
}

TEST_F(HerdFileConvert, AHerdTheUserMayNotWriteIsStillRead) {
    // The herd is created by an ordinary add before the folder loses its write permission.
    ASSERT_EQ(convert("Rebanho.sqlite", "--herd-add " + listing("marco.txt")).exitCode, 0);
    // The superuser writes anywhere: the reader is then "nobody", who may
    // read the folder but not write in it.
    std::string reader;
    // Under root, permissions do not stop writes, so the reads run as uid and gid 65534 with no
    // extra groups; otherwise the owner's write bit is dropped from the folder.
    if (::geteuid() == 0) {
        reader = "setpriv --reuid=65534 --regid=65534 --clear-groups ";
    } else {
        fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
    }

    const auto animal = convert("Rebanho.sqlite", "--herd-animal A1", reader);
    EXPECT_EQ(animal.exitCode, 0) << animal.err;
    // The listing date 01/03/26 comes out as 2026-03-01, beside the weight 300.
    EXPECT_NE(animal.out.find("2026-03-01\t300"), std::string::npos) << animal.out;

    // Adding April needs a write, so it must fail with exit 1 and the read-only message.
    const auto add = convert("Rebanho.sqlite", "--herd-add " + listing("abril.txt"), reader);
    EXPECT_EQ(add.exitCode, 1);
    EXPECT_NE(add.err.find("somente leitura"), std::string::npos) << add.err;
}

// Copia holds only March and Rebanho only April. After the restore, the herd must show March and
// no April, and exactly one file named "Rebanho substituído…" must be left in the folder.
TEST_F(HerdFileConvert, RestoresACopyAndKeepsTheHerdItReplaces) {
    ASSERT_EQ(convert("Copia.sqlite", "--herd-add " + listing("marco.txt")).exitCode, 0);
    ASSERT_EQ(convert("Rebanho.sqlite", "--herd-add " + listing("abril.txt")).exitCode, 0);

    const auto restore =
        convert("Rebanho.sqlite", "--herd-restore " + (folder / "Copia.sqlite").string());
    ASSERT_EQ(restore.exitCode, 0) << restore.err;

    const auto animal = convert("Rebanho.sqlite", "--herd-animal A1");
    EXPECT_NE(animal.out.find("2026-03-01\t300"), std::string::npos) << animal.out;
    EXPECT_EQ(animal.out.find("2026-03-31"), std::string::npos) << animal.out;
    int kept = 0;
    for (const auto& entry : fs::directory_iterator(folder)) {
        kept += entry.path().filename().string().starts_with("Rebanho substituído") ? 1 : 0;
    }
    EXPECT_EQ(kept, 1);
}

TEST_F(HerdFileConvert, RefusesACopyThatIsNoHerd) {
    ASSERT_EQ(convert("Rebanho.sqlite", "--herd-add " + listing("marco.txt")).exitCode, 0);
    // A listing is not a database, so the restore exits 1 with some message, and the herd still
    // holds its March weighing.
    const auto restore = convert("Rebanho.sqlite", "--herd-restore " + listing("abril.txt"));
    EXPECT_EQ(restore.exitCode, 1);
    EXPECT_FALSE(restore.err.empty());
    const auto animal = convert("Rebanho.sqlite", "--herd-animal A1");
    EXPECT_NE(animal.out.find("2026-03-01\t300"), std::string::npos) << animal.out;
}

// A password on the command line is every user's (ps): the run says so,
// and never repeats it.
TEST(HerdServerConvert, WarnsOfAPasswordOnTheCommandLine) {
    // The same password appears in the key=value form and in the URI form; the socket folder does
    // not exist, so both runs fail with exit 1 after the warning.
    for (const char* server : {"host=/nonexistent dbname=rebanho password=segredo",
                               "postgresql://balanca:segredo@/rebanho?host=/nonexistent"}) {
        const auto run =
            cli_test::convert(std::string("--herd-server \"") + server + "\" --herd-sessions");
        EXPECT_EQ(run.exitCode, 1) << server;
        EXPECT_NE(run.err.find("aviso: a senha na linha de comando"), std::string::npos)
            << server << ": " << run.err;
        // The password text itself must never reach stderr.
        EXPECT_EQ(run.err.find("segredo"), std::string::npos) << run.err;
    }
    // A connection string without a password must produce no warning at all.
    const auto without = cli_test::convert("--herd-server \"host=/nonexistent dbname=rebanho\" "
                                           "--herd-sessions");
    EXPECT_EQ(without.err.find("aviso"), std::string::npos) << without.err;
}

} // namespace
