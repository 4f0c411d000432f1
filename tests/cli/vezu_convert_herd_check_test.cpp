/*
 * Runs vezu-convert's herd check end to end, once against an SQLite herd file and once against a
 * PostgreSQL test server, the latter skipped when no server is available. Each test writes KR-20
 * listings of three monthly weighings of one lot, plus one of animals never added, feeds some to
 * the herd, then checks the tab-separated tables the tool prints. tablesOf turns that output into
 * rows keyed by header name, so expectations name columns rather than positions.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <optional>
#include <sstream>

#include "convert_run.hpp"
#include "herd_listing.hpp"
#include "pg_test_database.hpp"

namespace {

using cli_test::writeListing;
using ::testing::ElementsAre;
namespace fs = std::filesystem;

// A tab-separated table of the output: each row by its header's names.
using Table = std::vector<std::map<std::string, std::string>>;

std::vector<std::string> fieldsOf(const std::string& line) {
    std::vector<std::string> fields;
    std::stringstream in(line);
    // getline drops a final empty field, so a line ending in a tab gets that field back below:
    // "a", tab, "b", tab gives a, b and an empty field.
    for (std::string field; std::getline(in, field, '\t');) {
        fields.push_back(field);
    }
    if (!line.empty() && line.back() == '\t') {
        fields.emplace_back();
    }
    return fields;
}

// The tables of an output, which blank lines part.
std::vector<Table> tablesOf(const std::string& out) {
    std::vector<Table> tables;
    std::stringstream in(out);
    std::vector<std::string> header;
    for (std::string line; std::getline(in, line);) {
        // A blank line ends a table; the next line is then the header of a new one.
        if (line.empty()) {
            header.clear();
        } else if (header.empty()) {
            header = fieldsOf(line);
            tables.emplace_back();
        } else {
            const std::vector<std::string> fields = fieldsOf(line);
            std::map<std::string, std::string> row;
            // A short row leaves its last columns out of the map, so column's at throws rather
            // than giving an empty value.
            for (std::size_t i = 0; i < header.size() && i < fields.size(); ++i) {
                row[header[i]] = fields[i];
            }
            tables.back().push_back(row);
        }
    }
    return tables;
}

std::vector<std::string> column(const Table& table, const std::string& name) {
    std::vector<std::string> values;
    for (const auto& row : table) {
        // at throws std::out_of_range when a row lacks the column.
        values.push_back(row.at(name));
    }
    return values;
}

enum class Herd { File, Server };

// Three monthly weighings of MACHOS (1 March, 31 March, 30 April): by hand,
// since 31 March A1 gains 30 kg (1.000 kg/dia), A2 15 (0.500), A5 loses 30
// (-1.000); N1 is new; A3 did not come in May, last weighed 330 kg.
class HerdCheckConvert : public ::testing::TestWithParam<Herd> {
protected:
    void SetUp() override {
        if (GetParam() == Herd::Server) {
            if (const auto reason = vezu::PgTestDatabase::unavailable()) {
                GTEST_SKIP() << *reason;
            }
            // Each Server test gets its own database for the fixture's life.
            server.emplace();
        }
        // One folder per process serves both parameters; clearing it first drops any herd file the
        // other left.
        fs::remove_all(folder);
        fs::create_directories(folder);
        writeListing(folder / "marco.txt", "01/03/26",
                     {{"A1", 300}, {"A2", 300}, {"A3", 300}, {"A4", 300}, {"A5", 300}});
        writeListing(folder / "abril.txt", "31/03/26",
                     {{"A1", 330}, {"A2", 315}, {"A3", 330}, {"A5", 270}});
        writeListing(folder / "maio.txt", "30/04/26",
                     {{"A1", 360}, {"A2", 330}, {"A5", 240}, {"N1", 200}});
        // X1 and X2 appear in no other listing.
        writeListing(folder / "bezerros.txt", "30/04/26", {{"X1", 90}, {"X2", 95}});
    }
    void TearDown() override { fs::remove_all(folder); }

    cli_test::ConvertRun convert(const std::string& arguments) const {
        // The connection text is quoted for the shell; HOME and XDG_CONFIG_HOME point into the
        // test folder, away from the real user's.
        const std::string herd = server ? "--herd-server \"" + server->connection() + "\" "
                                        : "--herd " + (folder / "Rebanho.sqlite").string() + " ";
        return cli_test::convert(
            herd + arguments, "HOME=" + (folder / "home").string() +
                                  " XDG_CONFIG_HOME=" + (folder / "home/.config").string() + " ");
    }
    std::string listing(const char* name) const { return (folder / name).string(); }

    fs::path folder = fs::temp_directory_path() / ("vezu-herd-check-" + std::to_string(::getpid()));
    std::optional<vezu::PgTestDatabase> server;
};

INSTANTIATE_TEST_SUITE_P(Herds, HerdCheckConvert, ::testing::Values(Herd::File, Herd::Server),
                         [](const auto& info) {
                             // Names the instances File and Server in the test output.
                             return info.param == Herd::File ? "File" : "Server";
                         });

TEST_P(HerdCheckConvert, TheThirdMonthAsTheHerdSeesIt) {
    ASSERT_EQ(convert("--herd-add " + listing("marco.txt") + " " + listing("abril.txt")).exitCode,
              0);
    const auto run = convert("--herd-check " + listing("maio.txt"));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::vector<Table> tables = tablesOf(run.out);
    ASSERT_EQ(tables.size(), 3u) << run.out;
    EXPECT_THAT(column(tables[0], "animal"), ElementsAre("A1", "A2", "A5", "N1"));
    EXPECT_THAT(column(tables[0], "peso_anterior"), ElementsAre("330", "315", "270", ""));
    EXPECT_THAT(column(tables[0], "data_anterior"),
                ElementsAre("2026-03-31", "2026-03-31", "2026-03-31", ""));
    // 31 March to 30 April is 30 days: A1 gains 360 - 330 = 30 kg, 1.000 kg/dia; A5 goes from 270
    // to 240, -1.000.
    EXPECT_THAT(column(tables[0], "ganho"), ElementsAre("30", "15", "-30", ""));
    EXPECT_THAT(column(tables[0], "gmd"), ElementsAre("1.000", "0.500", "-1.000", ""));
    EXPECT_THAT(column(tables[0], "perdeu_peso"), ElementsAre("", "", "sim", ""));
    EXPECT_THAT(column(tables[0], "primeira_vez"), ElementsAre("", "", "", "sim"));
    ASSERT_EQ(tables[1].size(), 1u);
    EXPECT_EQ(tables[1][0].at("pesados"), "4");
    EXPECT_EQ(tables[1][0].at("conhecidos"), "3");
    EXPECT_EQ(tables[1][0].at("novos"), "1");
    // The mean is over the three known animals only: (1.000 + 0.500 - 1.000) / 3 = 0.1667, printed
    // 0.167.
    EXPECT_EQ(tables[1][0].at("gmd_media"), "0.167");
    EXPECT_EQ(tables[1][0].at("perderam_peso"), "1");
    ASSERT_EQ(tables[2].size(), 1u);
    // A3 is missing from May; its last weighing, 330 kg on 31 March, is shown.
    EXPECT_EQ(tables[2][0].at("nao_pesado_hoje"), "A3");
    EXPECT_EQ(tables[2][0].at("ultimo_peso"), "330");
    EXPECT_EQ(tables[2][0].at("data"), "2026-03-31");

    // Once May is in the herd too, the check reads the same, and each
    // animal's figures are those of --herd-animal's last weighing.
    ASSERT_EQ(convert("--herd-add " + listing("maio.txt")).exitCode, 0);
    const auto again = convert("--herd-check " + listing("maio.txt"));
    // The output must be unchanged, so May's own weighings in the herd are not taken as the
    // previous ones.
    EXPECT_EQ(again.out, run.out);
    for (const auto& row : tables[0]) {
        // N1 has no gain, so there is no history to compare.
        if (row.at("gmd").empty()) {
            continue;
        }
        const std::vector<Table> history = tablesOf(convert("--herd-animal " + row.at("id")).out);
        ASSERT_EQ(history.size(), 2u);
        // The animal's last row is May's weighing, whose gain over the one before must match the
        // check.
        EXPECT_EQ(history[0].back().at("gmd_anterior"), row.at("gmd")) << row.at("id");
        EXPECT_EQ(history[0].back().at("peso"), row.at("peso")) << row.at("id");
        EXPECT_EQ(history[1][0].at("gmd_periodo"), row.at("gmd_recente")) << row.at("id");
    }
}

// With an exit weight of 340 kg: A1 (360) is ready; A2 (330, 0.500 kg/dia)
// in 10 / 0.5 = 20 days; A5 loses and N1 has one weighing: no date.
TEST_P(HerdCheckConvert, ReadinessWithATarget) {
    ASSERT_EQ(convert("--herd-add " + listing("marco.txt") + " " + listing("abril.txt")).exitCode,
              0);
    const auto run = convert("--target 340 --herd-check " + listing("maio.txt"));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::vector<Table> tables = tablesOf(run.out);
    ASSERT_EQ(tables.size(), 6u) << run.out;
    // A1 at 360 kg is already past 340.
    EXPECT_EQ(tables[3][0].at("prontos"), "1");
    // The 30- and 90-day counts hold A1, ready already, together with A2.
    EXPECT_EQ(tables[3][0].at("em_30_dias"), "2");
    EXPECT_EQ(tables[3][0].at("em_90_dias"), "2");
    EXPECT_THAT(column(tables[4], "previsto"), ElementsAre("A1", "A2"));
    // A1 is due on its weighing date; A2 on 30 April plus 20 days.
    EXPECT_THAT(column(tables[4], "data_prevista"), ElementsAre("2026-04-30", "2026-05-20"));
    EXPECT_THAT(column(tables[5], "motivo"), ElementsAre("sem ganho", "uma pesagem"));
}

TEST_P(HerdCheckConvert, AListingTheHerdDoesNotKnow) {
    ASSERT_EQ(convert("--herd-add " + listing("marco.txt")).exitCode, 0);
    const auto run = convert("--herd-check " + listing("bezerros.txt"));
    // Exit code 3, with nothing on stdout, when no animal of the listing has an earlier weighing.
    EXPECT_EQ(run.exitCode, 3);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find("Nenhum animal desta listagem tem pesagem anterior no rebanho"),
              std::string::npos)
        << run.err;
}

TEST_P(HerdCheckConvert, RefusesBadTargets) {
    // A zero target, a target with the letter O in it, a target with --herd-animal and
    // --herd-check without a listing must each exit with 2.
    for (const char* arguments :
         {"--target 0 --herd-check x.txt", "--target 45O --herd-check x.txt",
          "--target 450 --herd-animal A1", "--herd-check"}) {
        const auto run = convert(arguments);
        EXPECT_EQ(run.exitCode, 2) << arguments << "\n" << run.err;
    }
}

} // namespace
