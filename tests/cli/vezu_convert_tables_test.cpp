/*
 * Runs vezu-convert end to end through cli_test::convert and checks the tab-separated tables it
 * prints after the listing. The tables cover per-lot statistics (--stats), weight classes
 * (--classes) and gains against an earlier listing (--compare, --compare-model). Each test builds
 * a command line from fixture listings, or from a ListingFile written to the temp folder. It then
 * checks the run's exit code, stdout and stderr. The exit codes checked are 0 for success, 1 for
 * an earlier listing that fails to read, 2 for usage errors and 3 when the earlier listing holds
 * no weighing.
 */
#include <gtest/gtest.h>

#include "convert_run.hpp"

namespace {

using namespace cli_test;

// Columns of the --stats table, one row per lot; expected stdout is built by concatenating these
// headers with rows, so a renamed or reordered column breaks every comparison below.
const std::string kStatsHeader =
    "lote\tnome\tanimais\ttotal\tmedia\tmediana\tminimo\tmaximo\tdesvio\tcv\n";
// One row per class of the given width in each lot: lower bound, upper bound, animal count and
// that count's share of the lot in percent, to one decimal.
const std::string kClassesHeader = "lote\tde\tate\tanimais\tpercentual\n";
// One row per animal of the current listing; gmd is ganho divided by dias to three decimals, and
// the earlier-side columns stay empty for an animal the earlier listing lacks.
const std::string kCompareHeader = "id\tpeso_anterior\tpeso_atual\tganho\tdias\tgmd\n";

// A listing written for one test, removed after it.
class ListingFile {
public:
    // The process id in the name keeps parallel test processes from writing the same file, and
    // binary mode keeps the \r\n line ends the listing parsers read.
    ListingFile(const std::string& name, const std::string& content)
        : path_(fs::temp_directory_path() / (name + "-" + std::to_string(::getpid()) + ".txt")) {
        std::ofstream(path_, std::ios::binary) << content;
    }
    // Removal runs at scope exit, so the file is deleted even when an EXPECT in the test fails.
    ~ListingFile() { fs::remove(path_); }
    std::string path() const { return path_.string(); }

private:
    fs::path path_;
};

// With width 200 the weights 0, 395 and 412 fall one per class (0–200, 200–400, 400–600), so each
// class holds 1 of 3 animals, 33.3 percent.
TEST(VezuConvertTables, EachTableAfterTheSummaryWithPointDecimals) {
    const std::string kr10 = fixtures + "/kr10-three.txt";
    const ConvertRun run =
        convert("--model kr10 --locale pt_BR " + kr10 + " --summary --stats --classes=200");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // Worked row: total 0+395+412 = 807, mean 269.0, median 395, desvio the n−1 deviation
    // sqrt(108686/2) ≈ 233.1, cv 233.1/269 ≈ 86.7 percent; decimals use a point even under pt_BR.
    const std::string tables =
        kStatsHeader + "1\tLOTE01\t3\t807\t269.0\t395.0\t0\t412\t233.1\t86.7\n" + kClassesHeader +
        "1\t0\t200\t1\t33.3\n1\t200\t400\t1\t33.3\n1\t400\t600\t1\t33.3\n";
    // Summary lines come first and the tables follow records=3, so both ends of stdout are pinned.
    EXPECT_TRUE(run.out.starts_with("S1=LOTE01\n")) << run.out;
    EXPECT_TRUE(run.out.ends_with("\nrecords=3\n" + tables)) << run.out;
}

TEST(VezuConvertTables, CompareWithAnEarlierListingOfEitherModel) {
    // 15/02/18: 18 days before lot 1 (05/03/18), 19 before lot 2 (06/03/18).
    const ListingFile earlier("vezu-earlier", "KORBANE KR-10\r\n"
                                              " A ANTES      150218 1430     3    1105\r\n"
                                              " I BR5500876           375\r\n"
                                              " I BR77                330\r\n"
                                              " I BR5500877           400\r\n");
    const std::string current = fixtures + "/kr20-two-lots.txt";
    // Worked gmd: 20/18 = 1.111, −5/18 = −0.278, −20/19 = −1.053; 0012345 and BR78 appear only in
    // the current listing, so they keep their current weight and leave the other columns empty.
    const std::string gains = kCompareHeader + "BR5500876\t375\t395\t20\t18\t1.111\n"
                                               "BR5500877\t400\t395\t-5\t18\t-0.278\n"
                                               "0012345\t\t300\t\t\t\n"
                                               "BR77\t330\t310\t-20\t19\t-1.053\n"
                                               "BR78\t\t320\t\t\t\n";
    const ConvertRun run = convert("--model kr20 " + current + " --compare " + earlier.path() +
                                   " --compare-model kr10");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, gains);

    // Against itself, read as the loaded model by default: no day between them.
    const ConvertRun same = convert("--model kr20 " + current + " --compare=" + current);
    EXPECT_EQ(same.exitCode, 0) << same.err;
    // Only the prefix is pinned; with zero days between the listings the gmd column is left
    // unchecked.
    EXPECT_TRUE(same.out.starts_with(kCompareHeader + "BR5500876\t395\t395\t0\t0\t")) << same.out;
}

TEST(VezuConvertTables, TablesCombineWithTheExports) {
    // Stats on stdout and a CSV file from the same run; the pid in the CSV name keeps parallel
    // runs apart.
    const fs::path csv = fs::temp_directory_path() / ("vezu-tables-" + std::to_string(::getpid()));
    const ConvertRun run = convert("--model kr20 --locale pt_BR " + fixtures +
                                   "/kr20-two-lots.txt --stats --csv " + csv.string());
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // FÊMEAS worked: 300, 310 and 320 give total 930, mean and median 310, desvio
    // sqrt((100+0+100)/2) = 10.0 and cv 10/310 ≈ 3.2 percent; MACHOS holds two 395s, so desvio and
    // cv are 0.0.
    EXPECT_EQ(run.out, kStatsHeader + "1\tMACHOS\t2\t790\t395.0\t395.0\t395\t395\t0.0\t0.0\n"
                                      "2\tFÊMEAS\t3\t930\t310.0\t310.0\t300\t320\t10.0\t3.2\n");
    EXPECT_TRUE(fs::exists(csv));
    fs::remove(csv);
}

TEST(VezuConvertTables, BadWidthsAndModelsAreUsageErrors) {
    struct Case {
        std::string arguments;
        std::string why;
    };
    const std::string kr10 = fixtures + "/kr10-three.txt";
    // Every case must exit 2 with nothing on stdout: widths must be whole kilograms from 1, the
    // compare model must be known, and --compare-model without --compare is refused.
    for (const Case& c : {
             Case{"--model kr10 " + kr10 + " --classes 0",
                  "vezu-convert: --classes needs a class width in kg from 1\n"},
             Case{"--model kr10 " + kr10 + " --classes=-25",
                  "vezu-convert: --classes needs a class width in kg from 1\n"},
             Case{"--model kr10 " + kr10 + " --classes 2.5",
                  "vezu-convert: --classes needs a class width in kg from 1\n"},
             Case{"--model kr10 " + kr10 + " --classes", "vezu-convert: --classes needs a value\n"},
             Case{"--model kr10 " + kr10 + " --compare " + kr10 + " --compare-model kr30",
                  "vezu-convert: unknown model 'kr30'\n"},
             Case{"--model kr10 " + kr10 + " --compare-model kr20",
                  "vezu-convert: --compare-model needs --compare\n"},
         }) {
        const ConvertRun run = convert(c.arguments);
        EXPECT_EQ(run.exitCode, 2) << c.arguments;
        EXPECT_TRUE(run.err.starts_with(c.why)) << run.err;
        EXPECT_EQ(run.out, "") << c.arguments;
    }
}

// The reading error names the earlier file, not the current one, and exits 1 with the same texts a
// failing main listing gives.
TEST(VezuConvertTables, AnEarlierListingThatDoesNotReadIsAnErrorNamingIt) {
    const std::string current = fixtures + "/kr10-three.txt";
    const std::string missing = fixtures + "/no-such-file.txt";
    const std::string noHeader = fixtures + "/kr10-no-header.txt";
    struct Case {
        std::string earlier;
        std::string error;
    };
    for (const Case& c :
         {Case{missing, "Arquivo não existe !"}, Case{noHeader, "Arquivo inválido !"}}) {
        const ConvertRun run = convert("--model kr10 " + current + " --compare " + c.earlier);
        EXPECT_EQ(run.exitCode, 1) << c.earlier;
        EXPECT_EQ(run.err, "vezu-convert: " + c.earlier + ": " + c.error + "\n");
    }
}

// Worked: 15/12/99 to 05/01/00 is read as 1999 into 2000. The 16 days left in December plus 5 give
// 21 days, and 396−375 = 21 kg, so gmd is 1.000.
TEST(VezuConvertTables, TwoDigitYearsAcrossTheCentury) {
    // Builds a one-animal KR-10 listing whose header date and single weight vary; the header count
    // is always 1.
    const auto kr10 = [](const std::string& date, const std::string& weight) {
        return "KORBANE KR-10\r\n A ANTES      " + date + " 1430     1    " + weight + "\r\n" +
               " I BR5500876           " + weight + "\r\n";
    };
    const ListingFile earlier("vezu-earlier-99", kr10("151299", "375"));
    const ListingFile current("vezu-current-00", kr10("050100", "396"));
    const ConvertRun run =
        convert("--model kr10 " + current.path() + " --compare " + earlier.path());
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, kCompareHeader + "BR5500876\t375\t396\t21\t21\t1.000\n");
}

// An earlier listing that holds no animal for the model it is read as gives
// no table of empty columns but a message naming it; the other outputs are
// made.
TEST(VezuConvertTables, AnEarlierListingWithoutWeighingsIsSaid) {
    // The header-only file read as KR-10 and the lone lot line read as KR-20 both hold no animal
    // for the model they are read as.
    const std::string kr10 = fixtures + "/kr10-three.txt";
    const std::string kr20 = fixtures + "/kr20-two-lots.txt";
    const ListingFile emptyLot(
        "vezu-earlier-empty-lot",
        "|LOTE: VAZIO          DATA: 05/03/24           HORA: 14:30                    |\r\n");
    const std::string headerOnly = fixtures + "/kr10-header-only.txt";
    const fs::path csv = fs::temp_directory_path() / ("vezu-compare-" + std::to_string(::getpid()));
    struct Case {
        std::string arguments;
        std::string earlier;
        std::string model;
    };
    for (const Case& c : {
             Case{"--model kr20 " + kr20 + " --compare-model kr10 --compare " + headerOnly,
                  headerOnly, "KR-10"},
             Case{"--model kr10 " + kr10 + " --compare-model kr20 --compare " + emptyLot.path(),
                  emptyLot.path(), "KR-20"},
         }) {
        // Even with exit 3, the stats table reaches stdout and the CSV is written; only the
        // compare table is dropped, and the message names the model the earlier listing was read
        // as.
        const ConvertRun run = convert(c.arguments + " --stats --csv " + csv.string());
        EXPECT_EQ(run.exitCode, 3) << c.arguments;
        EXPECT_EQ(run.err, "vezu-convert: " + c.earlier +
                               ": A listagem anterior não tem nenhuma pesagem lida como " +
                               c.model + "\n");
        EXPECT_TRUE(run.out.starts_with(kStatsHeader)) << run.out;
        EXPECT_EQ(run.out.find(kCompareHeader), std::string::npos) << run.out;
        EXPECT_TRUE(fs::exists(csv)) << c.arguments;
        fs::remove(csv);
    }
}

// A lot with QTD 0 keeps its place and name as row 1, with count 0 and every numeric column empty
// rather than zero; the following lot is numbered 2.
TEST(VezuConvertTables, ALotWithoutAnimalsIsNamedByItsLotLine) {
    const ListingFile listing(
        "vezu-empty-lot",
        "|LOTE: VAZIO          DATA: 05/03/24           HORA: 14:30                    |\r\n"
        "|QTD.:   0      PESO MEDIO:       0.0   PESO BRUTO:      0.0                  |\r\n"
        "|LOTE: MACHOS         DATA: 05/03/24           HORA: 15:00                    |\r\n"
        "|  982000412345671             452     P03    NEL    M        38      4301.53  |\r\n");
    const ConvertRun run = convert("--model kr20 " + listing.path() + " --stats");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, kStatsHeader + "1\tVAZIO\t0\t\t\t\t\t\t\t\n"
                                      "2\tMACHOS\t1\t452\t452.0\t452.0\t452\t452\t0.0\t0.0\n");
}

// The CSV on stdout is Windows-1252, the tables UTF-8: never both on one stream.
TEST(VezuConvertTables, CsvOnStdoutRefusesWhatElsePrintsThere) {
    const std::string kr10 = fixtures + "/kr10-three.txt";
    for (const std::string& other : {std::string("--summary"), std::string("--stats"),
                                     std::string("--classes 25"), "--compare " + kr10}) {
        const ConvertRun run = convert("--model kr10 " + kr10 + " --csv - " + other);
        EXPECT_EQ(run.exitCode, 2) << other;
        // The option named in the message is the argument up to its first space, so "--classes 25"
        // is reported as --classes and "--compare <path>" as --compare.
        const std::string option = other.substr(0, other.find(' '));
        EXPECT_TRUE(run.err.starts_with("vezu-convert: --csv - and " + option +
                                        " both print on stdout\nusage: vezu-convert"))
            << run.err;
        EXPECT_EQ(run.out, "") << other;
    }
    // A CSV file beside the tables is fine.
    EXPECT_EQ(convert("--model kr10 " + kr10 + " --csv /dev/null --stats").exitCode, 0);
}

// Only substrings are checked, so the help text may change around them without failing this test.
TEST(VezuConvertTables, HelpListsTheTables) {
    const ConvertRun run = convert("--help");
    for (const char* option : {"--stats", "--classes WIDTH", "--compare EARLIER",
                               "--compare-model kr10|kr20", "20yy up to twenty years after the\n",
                               "then --summary,\n--stats, --classes and --compare are refused"}) {
        EXPECT_NE(run.out.find(option), std::string::npos) << option;
    }
}

} // namespace
