/*
 * Runs the converter on a herd stored in a SQLite file or on a PostgreSQL test server, chosen by
 * the Herd parameter, so every check runs against both stores. Each test writes its listings in a
 * folder of its own, adds them with --herd-add, and then reads them back with --herd-animal,
 * --herd-report, --herd-sessions and --herd-duplicates. Output tables and Portuguese messages are
 * compared byte for byte or as substrings. In these tests, exit code 2 marks bad arguments, 3
 * marks nothing found, and 1 marks a failure such as a duplicate removal or an unreachable server.
 * Server runs are skipped with PgTestDatabase's reason when no server is available.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <thread>

#include "convert_run.hpp"
#include "herd_listing.hpp"
#include "pg_test_database.hpp"

namespace {

using cli_test::writeListing;
namespace fs = std::filesystem;

// Selects which store the herd() arguments name.
enum class Herd { File, Server };

// Three monthly weighings of the same lot (days 0, 30 and 60). By hand: A1
// gains 1.0 kg/dia, A2 0.5, A3 (weighed twice) 1.0 and A5 loses 1.0; A4 is
// weighed once. Mean 0.375; squared deviations 2.6875 over 3 give 0.946.
// Each test runs on a herd file and on a herd server.
class HerdConvert : public ::testing::TestWithParam<Herd> {
protected:
    // A server is created only after the availability check, so a skipped test never opens one;
    // herd() picks the server whenever `server` holds a value.
    void SetUp() override {
        if (GetParam() == Herd::Server) {
            if (const auto reason = vezu::PgTestDatabase::unavailable()) {
                GTEST_SKIP() << *reason;
            }
            server.emplace();
        }
        fs::remove_all(folder);
        fs::create_directories(folder);
        // March weighs five animals, April leaves out A4, and May leaves out A3 and A4. That is
        // how A3 ends up with two weighings and A4 with one.
        writeListing(folder / "marco.txt", "01/03/26",
                     {{"A1", 300}, {"A2", 300}, {"A3", 300}, {"A4", 300}, {"A5", 300}});
        writeListing(folder / "abril.txt", "31/03/26",
                     {{"A1", 330}, {"A2", 315}, {"A3", 330}, {"A5", 270}});
        writeListing(folder / "maio.txt", "30/04/26", {{"A1", 360}, {"A2", 330}, {"A5", 240}});
    }
    void TearDown() override { fs::remove_all(folder); }

    // Ends with a space so that callers can append the next option directly.
    std::string herd() const {
        return server ? "--herd-server \"" + server->connection() + "\" "
                      : "--herd " + (folder / "Rebanho.sqlite").string() + " ";
    }
    // Also ends with a space, so that listings can be concatenated into one argument string.
    std::string listing(const char* name) const { return (folder / name).string() + " "; }

    // Every run with a home of its own, so that no user's settings count.
    cli_test::ConvertRun convert(const std::string& arguments) const {
        // XDG_CONFIG_HOME is redirected as well as HOME, so that settings found under either are
        // the test's own.
        return cli_test::convert(arguments, "HOME=" + home().string() + " XDG_CONFIG_HOME=" +
                                                (home() / ".config").string() + " ");
    }
    fs::path home() const { return folder / "home"; }
    // Writes Config.ini with a [CONF] section and CRLF line ends; `lines` must bring its own CRLF,
    // as every case in the tests does.
    void writeSettings(const std::string& lines) const {
        const fs::path korbane = home() / "Documents" / "Korbane";
        fs::create_directories(korbane);
        std::ofstream(korbane / "Config.ini", std::ios::binary) << "[CONF]\r\n" << lines;
    }

    // Each test its own folder: CTest runs them side by side.
    const fs::path folder = fs::temp_directory_path() /
                            ("vezu-convert-herd-" + std::to_string(::getpid()) + "-" +
                             std::to_string(std::hash<std::string>{}(
                                 ::testing::UnitTest::GetInstance()->current_test_info()->name())));
    // Stays empty for Herd::File, and herd() relies on that.
    std::optional<vezu::PgTestDatabase> server;
};

// Names each instance File or Server.
INSTANTIATE_TEST_SUITE_P(Herds, HerdConvert, ::testing::Values(Herd::File, Herd::Server),
                         [](const auto& info) {
                             return info.param == Herd::File ? "File" : "Server";
                         });

// The third listing repeats the first and the fourth has no lots, so the batch counts 2 added, 1
// already there and 1 failed; any failure makes the exit code 1. Messages carry the item's
// position, as in 3/4.
TEST_P(HerdConvert, AddsABatchAndSaysWhatBecameOfEachListing) {
    const auto first =
        convert(herd() + "--herd-add " + listing("marco.txt") + listing("abril.txt") +
                listing("marco.txt") + cli_test::fixtures + "/kr20-no-lots.txt");
    EXPECT_EQ(first.exitCode, 1);
    EXPECT_EQ(first.out, "added=2\nalready=1\nfailed=1\n");
    // Sessions are named by the file, as the window names them.
    EXPECT_NE(first.err.find("3/4: A pesagem \"marco.txt\" já está no rebanho"), std::string::npos)
        << first.err;
    EXPECT_NE(
        first.err.find("4/4: " + cli_test::fixtures + "/kr20-no-lots.txt: Arquivo inválido !"),
        std::string::npos)
        << first.err;

    // "--" ends the options, so everything after it is taken as a listing.
    const auto second = convert(herd() + "--model=kr20 --herd-add -- " + listing("maio.txt"));
    EXPECT_EQ(second.exitCode, 0) << second.err;
    EXPECT_EQ(second.out, "added=1\nalready=0\nfailed=0\n");
}

// The same weighing captured with other line ends, cut short, and read from
// the pen drive: each animal has one weighing that day, whatever the order.
TEST_P(HerdConvert, OneWeighingFromEveryCopyOfTheListing) {
    // Builds two more copies of March: one with LF line ends and two trailing blank lines, and one
    // cut short.
    std::ifstream in(folder / "marco.txt", std::ios::binary);
    const std::string whole((std::istreambuf_iterator<char>(in)), {});
    std::string lineFeeds = whole;
    for (std::size_t at; (at = lineFeeds.find("\r\n")) != std::string::npos;) {
        lineFeeds.replace(at, 2, "\n");
    }
    std::ofstream(folder / "captura.txt", std::ios::binary) << lineFeeds << "\n\n";
    // Cut before the third animal's row: no summary line either.
    std::ofstream(folder / "cortada.txt", std::ios::binary)
        << whole.substr(0, whole.find("A3") - 3);
    // The herd is kept between the two orders, so the second order adds to a herd that already
    // holds March.
    for (const char* order : {"cortada.txt captura.txt marco.txt", "marco.txt cortada.txt"}) {
        std::string files;
        // Splits the order string at spaces into listing paths.
        for (std::string_view rest = order; !rest.empty();) {
            const std::size_t space = std::min(rest.find(' '), rest.size());
            files += listing(std::string(rest.substr(0, space)).c_str());
            rest.remove_prefix(std::min(space + 1, rest.size()));
        }
        const auto run = convert(herd() + "--herd-add " + files);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        // A1 and A5 are in the full copies; A5's row lies after the cut, so only the full copies
        // bring A5. Five newlines mean header, one weighing row, blank line, summary header and
        // summary row, which is exactly one weighing.
        for (const char* animal : {"A1", "A5"}) {
            const auto history = convert(herd() + "--herd-animal " + animal);
            EXPECT_EQ(std::count(history.out.begin(), history.out.end(), '\n'), 5) << history.out;
        }
    }
}

// Listings are added out of date order and the animal is asked for in lower case; the rows still
// come out by date under the stored id A2.
TEST_P(HerdConvert, AnAnimalsWeighingsAndGains) {
    ASSERT_EQ(convert(herd() + "--herd-add " + listing("marco.txt") + listing("maio.txt") +
                      listing("abril.txt"))
                  .exitCode,
              0);
    const auto run = convert(herd() + "--herd-animal a2");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // A2 gains 15 kg in each 30-day interval: 0.500. arrobas comes out as the last weight over 30
    // here (330 gives 11.00) and in the short-interval test (340 gives 11.33).
    EXPECT_EQ(run.out, "data\tpeso\tdias\tgmd_anterior\tgmd_primeira\tlote\tid\tdata_do_arquivo\t"
                       "anterior_curto\tprimeira_curto\n"
                       "2026-03-01\t300\t0\t\t\tMACHOS\tA2\t\t\t\n"
                       "2026-03-31\t315\t30\t0.500\t0.500\tMACHOS\tA2\t\t\t\n"
                       "2026-04-30\t330\t60\t0.500\t0.500\tMACHOS\tA2\t\t\t\n"
                       "\n"
                       "animal\tpesagens\tgmd_periodo\tgmd_ultimo_intervalo\tarrobas\t"
                       "periodo_curto\tultimo_intervalo_curto\n"
                       "A2\t3\t0.500\t0.500\t11.00\t\t\n");

    // The --option=value form is accepted too; an unknown animal gives exit 3.
    const auto unknown = convert(herd() + "--herd-animal=A9");
    EXPECT_EQ(unknown.exitCode, 3);
    EXPECT_EQ(unknown.err, "vezu-convert: A9: Nenhuma pesagem deste animal no rebanho\n");
}

// A2 weighed again the day after May's weighing: 10 kg in a day, marked
// short under the default 14 days. By hand, the slope over days 0, 30, 60
// and 61 (mean 37.75) and weights 300, 315, 330, 340 (mean 321.25) is
// 1481.25 / 2520.75 = 0.588; since the first, 40 / 61 = 0.656.
TEST_P(HerdConvert, AShortIntervalIsMarkedByTheSettingOrTheOption) {
    // 01/05/26 is one day after May's 30/04/26 weighing.
    writeListing(folder / "maio2.txt", "01/05/26", {{"A2", 340}});
    ASSERT_EQ(convert(herd() + "--herd-add " + listing("marco.txt") + listing("abril.txt") +
                      listing("maio.txt") + listing("maio2.txt"))
                  .exitCode,
              0);
    // The cases show the precedence. The option overrides the setting (1 in the settings with
    // --min-interval 14 is marked). A setting of 0 marks the interval as the default of 14 does.
    const struct {
        const char* settings; // Config.ini's CONF, none for no file
        const char* option;
        bool marked;
    } cases[] = {
        {nullptr, "", true},
        {"RebanhoIntervaloMinimo=1\r\n", "", false},
        {"RebanhoIntervaloMinimo=1\r\n", "--min-interval 14 ", true},
        {"RebanhoIntervaloMinimo=0\r\n", "", true},
        {nullptr, "--min-interval=1 ", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.settings ? c.settings : "no settings") + c.option);
        // The home is cleared for every case, so the previous case's Config.ini is gone.
        fs::remove_all(home());
        if (c.settings != nullptr) {
            writeSettings(c.settings);
        }
        const auto run = convert(herd() + c.option + "--herd-animal A2");
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const std::string mark = c.marked ? "sim" : "";
        // 10.000 is 10 kg over 1 day and 0.656 is 40 kg over 61 days; the mark goes in the
        // anterior_curto column.
        EXPECT_NE(
            run.out.find("2026-05-01\t340\t61\t10.000\t0.656\tMACHOS\tA2\t\t" + mark + "\t\n"),
            std::string::npos)
            << run.out;
        // The summary gives the regression slope 0.588, the last interval's 10.000, 340 / 30 =
        // 11.33 arrobas, and the mark under ultimo_intervalo_curto.
        EXPECT_NE(run.out.find("\nA2\t4\t0.588\t10.000\t11.33\t\t" + mark + "\n"),
                  std::string::npos)
            << run.out;
    }
}

// A5 loses 30 kg each month, so its -1.000 is flagged atypical. A4 has one weighing and is counted
// under fora, which leaves four animals in the mean of 0.375.
TEST_P(HerdConvert, PeriodReportIsTheMeanOfTheAnimalsGains) {
    ASSERT_EQ(convert(herd() + "--herd-add " + listing("marco.txt") + listing("abril.txt") +
                      listing("maio.txt"))
                  .exitCode,
              0);
    // --to is given as dd/mm/yyyy while --from is ISO; both forms are read.
    const auto run = convert(herd() + "--herd-report --from 2026-03-01 --to 30/04/2026");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // Animals with a GMD come first, then those left out with their reason; intervalo_minimo shows
    // the default of 14.
    EXPECT_EQ(run.out, "animal\tpesagens\tgmd\tatipico\tmotivo\n"
                       "A1\t3\t1.000\t\t\n"
                       "A2\t3\t0.500\t\t\n"
                       "A3\t2\t1.000\t\t\n"
                       "A5\t3\t-1.000\tsim\t\n"
                       "A4\t1\t\t\tuma pesagem\n"
                       "\n"
                       "animais\tfora\tgmd_media\tdesvio_padrao_amostral\tatipicos\t"
                       "intervalo_minimo\n"
                       "4\t1\t0.375\t0.946\t1\t14\n");

    // Between March 31 and April 30, A3 has only its March 31 weighing.
    const auto april = convert(herd() + "--herd-report --from 2026-03-31 --to 2026-04-30");
    EXPECT_NE(april.out.find("\nA3\t1\t\t\tuma pesagem\n"), std::string::npos) << april.out;

    // Thirty days are short of a minimum of 31: nobody has a GMD, and each
    // is listed with the reason.
    const auto strict =
        convert(herd() + "--min-interval 31 --herd-report --from 2026-03-31 --to 2026-04-30");
    EXPECT_EQ(strict.out, "animal\tpesagens\tgmd\tatipico\tmotivo\n"
                          "A1\t2\t\t\tintervalo curto\n"
                          "A2\t2\t\t\tintervalo curto\n"
                          "A3\t1\t\t\tuma pesagem\n"
                          "A5\t2\t\t\tintervalo curto\n"
                          "\n"
                          "animais\tfora\tgmd_media\tdesvio_padrao_amostral\tatipicos\t"
                          "intervalo_minimo\n"
                          "0\t4\t\t\t0\t31\n");

    // A period with no weighings at all gives exit 3 and names both dates.
    const auto empty = convert(herd() + "--herd-report --from 2020-01-01 --to 2020-12-31");
    EXPECT_EQ(empty.exitCode, 3);
    EXPECT_EQ(empty.err,
              "vezu-convert: Nenhuma pesagem no rebanho entre 2020-01-01 e 2020-12-31\n");

    // A lot that has no weighings in the period is named, beside those that do.
    const auto lot =
        convert(herd() + "--herd-report --from 2026-03-01 --to 2026-04-30 --lot machos");
    EXPECT_EQ(lot.exitCode, 3);
    EXPECT_EQ(lot.out, "");
    EXPECT_EQ(lot.err, "vezu-convert: Nenhuma pesagem do lote \"machos\" no rebanho entre "
                       "2026-03-01 e 2026-04-30; lotes com pesagens no período: MACHOS\n");
}

// A1 gained 1,5 kg/dia in RECRIA, then 1,0 in ENGORDA. By hand, over all
// four weighings (days 0, 30, 60, 90; mean weight 348.75) the slope would
// be 4275 / 4500 = 0.950: a lot's GMD is the gain made in it.
TEST_P(HerdConvert, ALotsGmdIsTheGainMadeInIt) {
    // The fourth argument names the lot; A1 moves from RECRIA to ENGORDA between March 31 and
    // April 30.
    writeListing(folder / "r1.txt", "01/03/26", {{"A1", 300}}, "RECRIA");
    writeListing(folder / "r2.txt", "31/03/26", {{"A1", 345}}, "RECRIA");
    writeListing(folder / "e1.txt", "30/04/26", {{"A1", 360}}, "ENGORDA");
    writeListing(folder / "e2.txt", "30/05/26", {{"A1", 390}}, "ENGORDA");
    ASSERT_EQ(convert(herd() + "--herd-add " + listing("r1.txt") + listing("r2.txt") +
                      listing("e1.txt") + listing("e2.txt"))
                  .exitCode,
              0);
    // RECRIA gives 45 kg over 30 days, 1.500; ENGORDA gives 30 kg over 30 days, 1.000; with no lot
    // the slope covers all four weighings.
    const struct {
        const char* lot;
        const char* line;
    } cases[] = {{"ENGORDA", "A1\t2\t1.000\t\t\n"},
                 {"RECRIA", "A1\t2\t1.500\t\t\n"},
                 {nullptr, "A1\t4\t0.950\t\t\n"}};
    for (const auto& c : cases) {
        const std::string lot = c.lot ? std::string("--lot ") + c.lot + " " : "";
        const auto run = convert(herd() + lot + "--herd-report --from 2026-03-01 --to 2026-05-30");
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_NE(run.out.find(std::string("motivo\n") + c.line), std::string::npos) << run.out;
    }
}

// Each case's message is matched as a substring of stderr. Usage errors give 2, while a listing
// given as --herd and an unreachable server give 1.
TEST_P(HerdConvert, RefusesBadArgumentsAndForeignFiles) {
    struct Case {
        std::string arguments;
        int exitCode;
        const char* message;
    } cases[] = {
        {herd() + "--herd-report --from 2026-03-01", 2, "wants --from and --to"},
        {herd() + "--herd-report --from 2026-02-30 --to 2026-03-01", 2, "wants a date"},
        {herd() + "--herd-report --from 2026-04-30 --to 01/03/2026", 2,
         "--from 2026-04-30 comes after --to 01/03/2026"},
        {herd() + "--herd-sessions --herd-duplicates", 2, "one of --herd-add"},
        {herd() + "--herd-link A1", 2, "--herd-link wants the OLD and the NEW identification"},
        {herd() + "--herd-remove-session 1", 2,
         "--herd-remove-session removes the session's weighings from the herd for good; add "
         "--yes to do it"},
        {herd() + "--herd-remove-session x1 --yes", 2,
         "wants a session's number as --herd-sessions lists it, not 'x1'"},
        {herd() + "--herd-remove-session 0 --yes", 2, "not '0'"},
        {herd() + "--herd-sessions --yes", 2, "--yes goes with --herd-remove-session"},
        {herd() + "--herd-animal A1 --herd-report", 2, "one of --herd-add"},
        {herd() + "--herd-add", 2, "wants at least one listing"},
        {herd() + "--model kr30 --herd-add " + listing("marco.txt"), 2,
         "unknown option or value: --model kr30"},
        {herd() + "--min-interval 0 --herd-animal A1", 2,
         "--min-interval wants a number of days from 1 to 365, not '0'"},
        {herd() + "--min-interval 14d --herd-animal A1", 2, "not '14d'"},
        {herd() + "--min-interval 366 --herd-animal A1", 2, "not '366'"},
        {herd() + "--min-interval 7 --herd-add " + listing("marco.txt"), 2,
         "--min-interval goes with --herd-animal, --herd-report and --herd-check"},
        {"--herd " + listing("marco.txt") + "--herd-animal A1", 1,
         "não é um banco de dados do rebanho"},
        {"--herd x.sqlite --herd-server \"host=/nowhere\" --herd-animal A1", 2,
         "one herd at a time"},
        {"--herd x.sqlite --herd-send", 2, "--herd-send wants --herd-server"},
        {"--herd-server \"host=/nonexistent/vezu port=5439 dbname=rebanho\" --herd-animal A1", 1,
         "Não foi possível conectar ao servidor do rebanho \"/nonexistent/vezu:5439/rebanho\""},
    };
    for (const Case& c : cases) {
        const auto run = convert(c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.arguments;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << c.arguments << "\n" << run.err;
    }
}

// The sessions as the window's "Pesagens" tab lists them, and one removed:
// its weighings leave the herd, with --yes only.
TEST_P(HerdConvert, ListsTheSessionsAndRemovesOne) {
    // Sessions are numbered in the order the listings were added, with their dates, lot count and
    // animal count.
    ASSERT_EQ(
        convert(herd() + "--herd-add " + listing("marco.txt") + listing("abril.txt")).exitCode, 0);
    const char* header = "pesagem\tarquivo\torigem\tmodelo\tde\tate\tlotes\tanimais\tsituacao\n";
    const auto sessions = convert(herd() + "--herd-sessions");
    EXPECT_EQ(sessions.exitCode, 0) << sessions.err;
    EXPECT_EQ(sessions.out, std::string(header) +
                                "1\tmarco.txt\tArquivo\tKR-20\t2026-03-01\t2026-03-01\t1\t5\t\n"
                                "2\tabril.txt\tArquivo\tKR-20\t2026-03-31\t2026-03-31\t1\t4\t\n");

    // Without --yes, the removal is refused with exit 2 and A4, weighed only in March, is still
    // found.
    const auto refused = convert(herd() + "--herd-remove-session 1");
    EXPECT_EQ(refused.exitCode, 2);
    EXPECT_EQ(convert(herd() + "--herd-animal A4").exitCode, 0) << "nothing removed without --yes";

    // The removed session's row is printed, and A4 then has no weighing left (exit 3).
    const auto removed = convert(herd() + "--herd-remove-session=1 --yes");
    EXPECT_EQ(removed.exitCode, 0) << removed.err;
    EXPECT_EQ(removed.out, std::string(header) +
                               "1\tmarco.txt\tArquivo\tKR-20\t2026-03-01\t2026-03-01\t1\t5\t\n");
    EXPECT_EQ(convert(herd() + "--herd-animal A4").exitCode, 3);
    EXPECT_EQ(convert(herd() + "--herd-sessions").out,
              std::string(header) +
                  "2\tabril.txt\tArquivo\tKR-20\t2026-03-31\t2026-03-31\t1\t4\t\n");

    // --yes may come before the option. Removing the same session again gives exit 1 and prints
    // nothing on stdout.
    const auto again = convert(herd() + "--yes --herd-remove-session 1");
    EXPECT_EQ(again.exitCode, 1);
    EXPECT_EQ(again.out, "");
    EXPECT_EQ(again.err, "vezu-convert: 1: A pesagem não está mais no rebanho\n");
}

// The possible duplicates as the window lists them, and a retag.
TEST_P(HerdConvert, ListsThePossibleDuplicatesAndLinksTwoIdentifications) {
    // 1234 and 1235 differ in one digit and are listed as a possible pair; B7 and C8 are not.
    writeListing(folder / "x1.txt", "01/03/26", {{"1234", 300}, {"B7", 200}});
    writeListing(folder / "x2.txt", "31/03/26", {{"1235", 330}, {"C8", 230}});
    ASSERT_EQ(convert(herd() + "--herd-add " + listing("x1.txt") + listing("x2.txt")).exitCode, 0);
    const auto pairs = convert(herd() + "--herd-duplicates");
    EXPECT_EQ(pairs.exitCode, 0) << pairs.err;
    EXPECT_EQ(pairs.out, "primeira\tsegunda\tdiferenca\n1234\t1235\tUm dígito diferente\n");

    // The cases run in order on one herd and build on each other. After 1234 is linked to 1235,
    // "12-34" matches 1234 without its hyphen and is already the same animal. ZZ has no weighings.
    // b7 and c-8 match B7 and C8 whatever their case and hyphen, and the animal is reported as C8.
    const struct {
        const char* arguments;
        int exitCode;
        const char* out;
        const char* err;
    } cases[] = {
        {"1234 1235", 0, "antigo\tnovo\tanimal\tpesagens\n1234\t1235\t1235\t2\n", ""},
        {"12-34 1235", 1, "",
         "vezu-convert: 12-34 -> 1235: As identificações já são do mesmo animal\n"},
        {"b7 ZZ", 1, "",
         "vezu-convert: b7 -> ZZ: Nenhuma pesagem com a identificação \"ZZ\" no rebanho.\n"},
        {"b7 c-8", 0, "antigo\tnovo\tanimal\tpesagens\nb7\tc-8\tC8\t2\n", ""},
    };
    for (const auto& c : cases) {
        const auto run = convert(herd() + "--herd-link " + c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.arguments;
        EXPECT_EQ(run.out, c.out) << c.arguments;
        EXPECT_EQ(run.err, c.err) << c.arguments;
    }
    // Both pairs are now linked, so no possible duplicates remain.
    EXPECT_EQ(convert(herd() + "--herd-duplicates").out, "primeira\tsegunda\tdiferenca\n");
    // Asking for the old id 1234 shows the linked animal 1235 with both weighings.
    const auto linked = convert(herd() + "--herd-animal 1234");
    EXPECT_NE(linked.out.find("\n1235\t2\t"), std::string::npos) << linked.out;
}

// Identifications with control characters: printed with their symbols,
// never a raw TAB in the table, and asked for again as printed, or with the
// control bytes a listing's field loses at its start. ÿ and Ÿ (0xFF and 0x9F
// in the listing's Windows-1252) are one animal.
TEST_P(HerdConvert, AnIdentificationIsAskedForAsPrinted) {
    // March has ids with a TAB inside, a control byte at the start and a high byte at the start.
    writeListing(folder / "c1.txt", "01/03/26",
                 {{"C\t7", 300},
                  {"\x02"
                   "D8",
                   200},
                  {"\xFF"
                   "5",
                   250}});
    // April has the same animals as another case, without the control byte, and with the other
    // high byte.
    writeListing(folder / "c2.txt", "31/03/26",
                 {{"c\t7", 330},
                  {"D8", 230},
                  {"\x9F"
                   "5",
                   280}});
    ASSERT_EQ(convert(herd() + "--herd-add " + listing("c1.txt") + listing("c2.txt")).exitCode, 0);
    const auto report = convert(herd() + "--herd-report --from 2026-03-01 --to 2026-03-31");
    // Each pair counts as one animal with two weighings, 30 kg in 30 days.
    EXPECT_NE(report.out.find("\nC7\t2\t1.000\t"), std::string::npos) << report.out;
    EXPECT_NE(report.out.find("\nD8\t2\t1.000\t"), std::string::npos) << report.out;
    EXPECT_NE(report.out.find("\n\xC5\xB8"
                              "5\t2\t1.000\t"),
              std::string::npos)
        << report.out;

    // The id is asked for in the printed form, inside shell single quotes.
    const auto shown = convert(herd() + "--herd-animal 'C\xE2\x90\x89"
                                        "7'");
    ASSERT_EQ(shown.exitCode, 0) << shown.err;
    EXPECT_NE(shown.out.find("\tMACHOS\tC\xE2\x90\x89"
                             "7\t"),
              std::string::npos)
        << shown.out;
    EXPECT_NE(shown.out.find("\tMACHOS\tc\xE2\x90\x89"
                             "7\t"),
              std::string::npos)
        << shown.out;
    // Ten columns mean at most nine TABs a line; one more would be a raw TAB inside an id.
    std::istringstream lines(shown.out);
    for (std::string line; std::getline(lines, line);) {
        EXPECT_LE(std::count(line.begin(), line.end(), '\t'), 9) << line;
    }
    // Each spelling must find the animal: six newlines are header, two weighings, blank line,
    // summary header and summary row.
    for (const char* asked : {"'C\t7'",
                              "'\x02"
                              "D8'",
                              "'\x01\x03"
                              "D-8'",
                              "'\xC3\xBF"
                              "5'"}) {
        const auto run = convert(herd() + "--herd-animal " + asked);
        EXPECT_EQ(run.exitCode, 0) << asked << run.err;
        EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 6) << asked << run.out;
    }
}

// Two converters adding 200 listings each into one herd at the same time,
// 100 of them the same: every listing is one session, every row is there.
TEST_P(HerdConvert, TwoConvertersAddingAtOnceCountEverythingOnce) {
    // Batch a takes listings 0–199 and batch b takes 100–299, so listings 100–199 are added by
    // both processes.
    constexpr int kListings = 300;
    for (int n = 0; n < kListings; ++n) {
        char date[16];
        // The day is n % 28 + 1 and the month is n / 28 % 12 + 1, so n = 0 gives 01/01/25 and n =
        // 299 gives 20/11/25. No two n below 336 share a date.
        std::snprintf(date, sizeof date, "%02d/%02d/25", n % 28 + 1, n / 28 % 12 + 1);
        // Shared animals, so both add the same new keys at once, and one of its own.
        const std::string own = "U" + std::to_string(n);
        // S1–S3 are in every listing, so both processes insert the same new animals at once; Un
        // belongs to listing n alone.
        writeListing(folder / ("p" + std::to_string(n) + ".txt"), date,
                     {{"S1", 300 + n}, {"S2", 301 + n}, {"S3", 302 + n}, {own.c_str(), 250}});
    }
    auto batch = [&](int first) {
        std::string listings;
        for (int n = first; n < first + 200; ++n) {
            listings += listing(("p" + std::to_string(n) + ".txt").c_str());
        }
        return listings;
    };
    // Calls the binary through std::system, so each batch is a separate process; stdout goes to
    // name.out and stderr to name.out.err. The exit code is -1 when the process did not exit
    // normally, and only stdout is returned.
    auto run = [&](const std::string& name, int first) {
        const std::string out = (folder / (name + ".out")).string();
        const std::string command = std::string(VEZU_CONVERT) + " " + herd() + "--herd-add " +
                                    batch(first) + ">" + out + " 2>" + out + ".err";
        const int status = std::system(command.c_str());
        std::ifstream in(out);
        return std::make_pair(WIFEXITED(status) ? WEXITSTATUS(status) : -1,
                              std::string(std::istreambuf_iterator<char>(in), {}));
    };
    std::pair<int, std::string> first;
    std::pair<int, std::string> second;
    // The two threads only start the processes so that both run at the same time.
    std::thread a([&] { first = run("a", 0); });
    std::thread b([&] { second = run("b", 100); });
    a.join();
    b.join();
    EXPECT_EQ(first.first, 0) << first.second;
    EXPECT_EQ(second.first, 0) << second.second;
    int added = 0;
    int already = 0;
    for (const std::string& out : {first.second, second.second}) {
        int a = -1;
        int b = -1;
        int failed = -1;
        // Reads the three counters from each process's stdout.
        ASSERT_EQ(std::sscanf(out.c_str(), "added=%d\nalready=%d\nfailed=%d", &a, &b, &failed), 3)
            << out;
        // Each process must account for all 200 of its listings.
        EXPECT_EQ(a + b, 200);
        EXPECT_EQ(failed, 0);
        added += a;
        already += b;
    }
    // 300 added and 100 already there together mean that each shared listing was added exactly
    // once.
    EXPECT_EQ(added, kListings);
    EXPECT_EQ(already, 100);

    // Every weighing of a shared animal once, and of the animals of the
    // listings both added.
    const auto shared = convert(herd() + "--herd-animal S2");
    // 300 weighing rows plus header, blank line, summary header and summary row make kListings + 4
    // newlines.
    EXPECT_EQ(std::count(shared.out.begin(), shared.out.end(), '\n'), kListings + 4);
    const auto report = convert(herd() + "--herd-report --from 2025-01-01 --to 2025-12-31");
    EXPECT_NE(report.out.find("\nS1\t" + std::to_string(kListings) + "\t"), std::string::npos)
        << report.out;
    // U150 comes from a listing both processes added, and still has one weighing.
    EXPECT_NE(report.out.find("\nU150\t1\t\t\tuma pesagem\n"), std::string::npos) << report.out;
}

// The local herd sent to the server: what it lacks, once.
TEST_P(HerdConvert, SendsTheLocalHerdToTheServer) {
    // Needs two stores at once, so it runs only in the Server instance.
    if (GetParam() == Herd::File) {
        GTEST_SKIP() << "a server's test";
    }
    // The local file holds March and April, and the server holds April and May, so only March is
    // missing on the server.
    const std::string local = "--herd " + (folder / "Local.sqlite").string() + " ";
    ASSERT_EQ(convert(local + "--herd-add " + listing("marco.txt") + listing("abril.txt")).exitCode,
              0);
    ASSERT_EQ(convert(herd() + "--herd-add " + listing("abril.txt") + listing("maio.txt")).exitCode,
              0);
    // --herd and --herd-server together are accepted with --herd-send: one session is sent, one is
    // already there, and the progress reaches 2/2.
    const auto send = convert(local + herd() + "--herd-send");
    EXPECT_EQ(send.exitCode, 0) << send.err;
    EXPECT_EQ(send.out, "sent=1\nalready=1\nlinks=0\nfailed=0\n");
    EXPECT_NE(send.err.find("2/2"), std::string::npos) << send.err;
    const auto animal = convert(herd() + "--herd-animal A2");
    // The server's A2 now has all three weighings and a gain of 0.500.
    EXPECT_NE(animal.out.find("A2\t3\t0.500"), std::string::npos) << animal.out;
}

} // namespace
