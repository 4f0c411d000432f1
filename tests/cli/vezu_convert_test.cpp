/*
 * Runs the vezu-convert program end to end and checks its summaries, CSV and PDF exports, error
 * texts and exit statuses, and its capture from a serial port. cli_test's convert returns the exit
 * code, stdout and stderr of one run. The VezuConvertCapture fixture gives each test a fresh HOME
 * and a pseudo-terminal. A helper thread plays the indicator: it waits until another process has
 * opened the port, sends the listing bytes, then hangs up or stays silent. Capture results are
 * then read back from the Korbane data folder under that HOME.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "convert_run.hpp"
#include "pty.hpp"

namespace {

using namespace cli_test;

TEST(VezuConvert, SummaryOfTheExamples) {
    struct Case {
        std::string arguments;
        std::string summary;
    };
    for (
        const Case& c :
        {Case{
             "--model kr10 --locale pt_BR " + examples + "/kr10-listing.txt --summary",
             "S1=NELORE P3\nS2=18/03/24\nS3=07:15\nS4=12\nS5=4934\nS6=411,2\nlots=0\nrecords=12\n"},
         Case{
             "--model kr10 --locale en_US " + examples + "/kr10-listing.txt --summary",
             "S1=NELORE P3\nS2=18/03/24\nS3=07:15\nS4=12\nS5=4934\nS6=411.2\nlots=0\nrecords=12\n"},
         Case{"--model kr20 --locale en_US " + examples + "/kr20-listing.txt --summary",
              "S1=BEZERRÃO\nS2=06/03/"
              "24\nS3=08:10\nS4=3\nS5=238.3\nS6=715.0\nlots=3\nrecords=12\n"}}) {
        const ConvertRun run = convert(c.arguments);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(run.out, c.summary) << c.arguments;
    }
}

TEST(VezuConvert, WritesTheCsvUnderTheNameGiven) {
    const fs::path out =
        fs::temp_directory_path() / ("vezu-cli-" + std::to_string(::getpid()) + ".txt");
    const ConvertRun run = convert("--model kr20 --locale pt_BR " + fixtures +
                                   "/kr20-two-lots.txt --csv " + out.string());
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // getline stops at \n and leaves the \r on the line, so the expected header ends in \r, which
    // checks the CSV's CRLF line ends.
    std::ifstream in(out, std::ios::binary);
    std::string first;
    std::getline(in, first);
    EXPECT_EQ(
        first,
        "ANIMAL;PESO;GANHO;VALOR;CAMPO 1;CAMPO 2;CAMPO 3;ARQUIVO;DATA;HORA;QUANTIDADE;PESO M\xC9"
        "DIO;PESO BRUTO;\r");
    fs::remove(out);
}

// Each failure exits 1 with stdout empty and prints the program's text after "vezu-convert:
// <path>: ". The path is the listing's, or the CSV's when that file can't be written.
TEST(VezuConvert, FailuresPrintTheProgramsTextAfterTheFileAndExitWithOne) {
    struct Case {
        std::string arguments;
        std::string error;
    };
    const std::string noHeader = fixtures + "/kr10-no-header.txt";
    const std::string missing = fixtures + "/no-such-file.txt";
    const std::string comma = fixtures + "/kr20-comma-value.txt";
    for (const Case& c :
         {Case{"--model kr10 " + noHeader, "vezu-convert: " + noHeader + ": Arquivo inválido !\n"},
          Case{"--model kr10 " + missing, "vezu-convert: " + missing + ": Arquivo não existe !\n"},
          Case{"--model kr20 --locale pt_BR " + comma,
               "vezu-convert: " + comma + ": '1.5' is not a valid floating point value\n"},
          // No lot line found: a KR-10 listing read as KR-20, an empty file.
          Case{"--model kr20 " + examples + "/kr10-listing.txt",
               "vezu-convert: " + examples + "/kr10-listing.txt: Arquivo inválido !\n"},
          Case{"--model kr20 " + fixtures + "/empty.txt --csv /tmp/vezu-never.csv",
               "vezu-convert: " + fixtures + "/empty.txt: Arquivo inválido !\n"},
          Case{"--model kr10 " + fixtures + "/kr10-three.txt --csv /nonexistent-folder/x.csv",
               "vezu-convert: /nonexistent-folder/x.csv: Path not found\n"}}) {
        const ConvertRun run = convert(c.arguments);
        EXPECT_EQ(run.exitCode, 1) << c.arguments;
        EXPECT_EQ(run.err, c.error) << c.arguments;
        EXPECT_EQ(run.out, "");
    }
}

TEST(VezuConvert, BadArgumentsAreUsageErrors) {
    // An empty argument list, an unknown model, a missing listing, two listings, an unknown
    // option, --model without a value and an empty capture port all exit 2 and print the usage.
    for (const std::string arguments :
         {"", "--model kr30 x.txt", "--model kr10", "--model kr10 a.txt b.txt",
          "--model kr10 --bogus a.txt", "--model", "--model kr10 --capture ''"}) {
        const ConvertRun run = convert(arguments);
        EXPECT_EQ(run.exitCode, 2) << arguments;
        EXPECT_NE(run.err.find("usage: vezu-convert"), std::string::npos) << arguments;
    }
}

TEST(VezuConvert, UsageErrorsSayWhy) {
    struct Case {
        std::string arguments;
        std::string why;
    };
    // Only the first line of stderr is pinned; an unknown option given as --bogus=1 is reported
    // without its value.
    for (const Case& c :
         {Case{"--model kr10 --locale xx_YY a.txt", "vezu-convert: unknown locale 'xx_YY'\n"},
          Case{"--model kr10 --capture ttyS0 --wait 0",
               "vezu-convert: --wait needs a number of seconds above 0\n"},
          Case{"--model kr10 --capture ttyS0 --wait=-3",
               "vezu-convert: --wait needs a number of seconds above 0\n"},
          Case{"--model kr10 --bogus a.txt", "vezu-convert: unknown option --bogus\n"},
          Case{"--model kr10 --bogus=1 a.txt", "vezu-convert: unknown option --bogus\n"},
          Case{"--model kr10 -x a.txt", "vezu-convert: unknown option -x\n"},
          Case{"--model", "vezu-convert: --model needs a value\n"}}) {
        const ConvertRun run = convert(c.arguments);
        EXPECT_EQ(run.exitCode, 2) << c.arguments;
        EXPECT_TRUE(run.err.starts_with(c.why)) << run.err;
    }
}

TEST(VezuConvert, ConventionalCommandLine) {
    // --opt=value, "--" before the listing, and the CSV on standard output.
    const ConvertRun run =
        convert("--model=kr10 --locale=pt_BR --csv - -- " + fixtures + "/kr10-three.txt");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(run.out.starts_with("Serial;ID;PESO;\r\n1;BR5500876;395;;;;;\r\n")) << run.out;
    EXPECT_FALSE(fs::exists("-"));

    const ConvertRun version = convert("--version");
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.out, "vezu-convert (Korbane Vezu 4.2)\n");
}

TEST(VezuConvert, HelpNamesTheExitStatusesOnStdout) {
    // Help goes to stdout with exit 0 and an empty stderr; -h must print exactly the same text.
    const ConvertRun run = convert("--help");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_NE(run.out.find("usage: vezu-convert"), std::string::npos);
    EXPECT_NE(run.out.find("  3  nothing to export"), std::string::npos);
    EXPECT_NE(run.out.find("  4  the capture was cut short"), std::string::npos);
    EXPECT_NE(run.out.find("[--no-archive]"), std::string::npos);
    const ConvertRun shortHelp = convert("-h");
    EXPECT_EQ(shortHelp.exitCode, 0);
    EXPECT_EQ(shortHelp.out, run.out);
}

// Money in the report as the locale writes it, every character one the PDF's
// font has: the narrow no-break space of French grouping and the no-break
// space before a currency are drawn as spaces, not as "?".
TEST(VezuConvert, PdfMoneyKeepsTheLocalesSeparators) {
    // One PDF path is reused for every locale, each run overwriting the last.
    const fs::path pdf =
        fs::temp_directory_path() / ("vezu-cli-money-" + std::to_string(::getpid()) + ".pdf");
    struct Case {
        const char* locale;
        const char* drawn; // as the content stream holds it
    };
    // Expected strings are PDF text operators as the content stream writes them, backslash escapes
    // included; the two finds below check that no separator beside the grouped digits became "?".
    for (const Case& c :
         {Case{"fr_FR", "(4 548,97 \\200) Tj"}, Case{"pt_BR", "(R$ 4.548,97) Tj"},
          Case{"en_US", "($4,548.97) Tj"}, Case{"de_CH", "(4\\222548.97 CHF) Tj"}}) {
        const ConvertRun run = convert("--model kr20 --locale " + std::string(c.locale) + " " +
                                       examples + "/kr20-listing.txt --pdf " + pdf.string());
        // ASSERT ends the test here, so a failed run never goes on to read the PDF left by the
        // previous locale.
        ASSERT_EQ(run.exitCode, 0) << run.err;
        std::ifstream in(pdf, std::ios::binary);
        const std::string bytes(std::istreambuf_iterator<char>(in), {});
        EXPECT_NE(bytes.find(c.drawn), std::string::npos) << c.locale;
        EXPECT_EQ(bytes.find("548,97?"), std::string::npos) << c.locale;
        EXPECT_EQ(bytes.find("4?548"), std::string::npos) << c.locale;
    }
    fs::remove(pdf);
}

// Both listings load no weighing. The run exits 3, the message lists every export asked for in
// command-line order, and the folder stays empty, so no export file is created even in part.
TEST(VezuConvert, NothingToExportWritesNoFileAndExitsWithThree) {
    const fs::path folder =
        fs::temp_directory_path() / ("vezu-cli-none-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    for (const std::string& listing : {"--model kr20 " + fixtures + "/kr20-short-lot-line.txt",
                                       "--model kr10 " + fixtures + "/kr10-header-only.txt"}) {
        const std::string f = folder.string();
        const ConvertRun run = convert(listing + " --csv " + f + "/a.csv --xlsx " + f +
                                       "/a.xlsx --pdf " + f + "/a.pdf");
        EXPECT_EQ(run.exitCode, 3) << listing;
        EXPECT_EQ(
            run.err,
            "vezu-convert: nothing to export for --csv --xlsx --pdf: no weighing is loaded\n");
        EXPECT_TRUE(fs::is_empty(folder)) << listing;
    }
    // Without an export asked for, there is nothing to complain about.
    EXPECT_EQ(convert("--model kr10 " + fixtures + "/kr10-header-only.txt").exitCode, 0);
    fs::remove_all(folder);
}

// A fresh account: HOME is a new empty folder, so the data folder is missing.
class VezuConvertCapture : public ::testing::Test {
protected:
    void SetUp() override {
        // remove_all first clears a folder left by an earlier run with the same pid, so the data
        // folder really starts out missing.
        home = fs::temp_directory_path() / ("vezu-cli-home-" + std::to_string(::getpid()));
        fs::remove_all(home);
        fs::create_directories(home);
    }
    void TearDown() override { fs::remove_all(home); }

    fs::path korbane() const { return home / "Documents" / "Korbane"; }
    // Returns an empty list when the Pesagens folder was never made, as happens with --no-archive.
    std::vector<fs::path> archived() const {
        std::vector<fs::path> files;
        if (fs::exists(korbane() / "Pesagens")) {
            for (const auto& entry : fs::directory_iterator(korbane() / "Pesagens")) {
                files.push_back(entry.path());
            }
        }
        return files;
    }

    // Plays the indicator: once vezu-convert has the port open, sends the
    // bytes, then hangs up or stays until the run ends.
    ConvertRun captureWith(const std::string& bytes, bool hangUp, const std::string& arguments) {
        vezu::serial::test::Pty pty;
        std::atomic<bool> done{false};
        std::thread indicator([&] {
            // The wait also ends once done is set, so a program that exits without opening the
            // port does not hold the test for two minutes.
            vezu::serial::test::eventually([&] { return done || openedByAnother(pty.slavePath()); },
                                           std::chrono::minutes(2));
            // The port empties its buffers while it sets itself up after the open.
            std::this_thread::sleep_for(std::chrono::seconds(1));
            pty.send(bytes);
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            if (hangUp) {
                pty.closeMaster();
            }
            // Staying until the run ends keeps the line open but silent, so without hangUp the
            // capture ends on the program's own --wait timeout.
            while (!done) {
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            }
        });
        const ConvertRun run = convert("--capture " + pty.slavePath() + " " + arguments);
        // done is set only after convert returns, so the indicator keeps the pty open through the
        // whole run unless hangUp closed it.
        done = true;
        indicator.join();
        return run;
    }

    // Scans every /proc/<pid>/fd link for the device path, skipping the test's own process so that
    // only another process's open counts. Processes whose folders can't be read are skipped
    // through the ignored error_code instead of throwing.
    static bool openedByAnother(const std::string& device) {
        std::error_code ignored;
        const std::string self = std::to_string(::getpid());
        for (const auto& process : fs::directory_iterator("/proc", ignored)) {
            if (process.path().filename() == self) {
                continue;
            }
            for (const auto& fd : fs::directory_iterator(process.path() / "fd", ignored)) {
                if (fs::read_symlink(fd.path(), ignored) == device) {
                    return true;
                }
            }
        }
        return false;
    }

    // Prepends --model (kr10 by default) and passes HOME and XDG_CONFIG_HOME, pointing into the
    // fresh home, as ::convert's second argument. The data and config folders the program uses are
    // therefore the test's own.
    ConvertRun convert(const std::string& arguments, const std::string& model = "kr10") const {
        return ::convert("--model " + model + " " + arguments,
                         "HOME=" + home.string() +
                             " XDG_CONFIG_HOME=" + (home / ".config").string() + " ");
    }

    fs::path home;
};

std::string contents(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The program's hang-up message; tests search stderr for it rather than compare stderr whole.
const std::string kDisconnected =
    "O indicador foi desconectado durante a recepção: a listagem pode estar incompleta.";

// The indicator hangs up: the capture ends at once (not after its minute of
// silence), keeps the file and a dated copy, writes what it can and exits 4.
TEST_F(VezuConvertCapture, AVanishedIndicatorKeepsTheCaptureAndExitsWithFour) {
    const std::string listing = contents(fixtures + "/kr10-three.txt");
    // hangUp with --wait 60: an exit well before the minute, with code 4, shows that the hang-up
    // itself ended the capture.
    const ConvertRun run = captureWith(listing, true, "--wait 60 --summary");
    EXPECT_EQ(run.exitCode, 4) << run.err;
    EXPECT_NE(run.err.find(kDisconnected), std::string::npos) << run.err;
    EXPECT_NE(run.out.find("records=3"), std::string::npos) << run.out;
    // The capture file and its archived copy both hold the bytes sent followed by one extra \r\n.
    EXPECT_EQ(contents(korbane() / "Vezu.txt"), listing + "\r\n");
    const auto copies = archived();
    ASSERT_EQ(copies.size(), 1u);
    // rfind with position 0 returning 0 is a starts-with check on the copy's file name.
    EXPECT_EQ(copies[0].filename().string().rfind("Captura ", 0), 0u);
    EXPECT_EQ(contents(copies[0]), listing + "\r\n");
}

TEST_F(VezuConvertCapture, AParserFailingOnTheCutOffListingPrintsBothMessages) {
    const std::string listing = contents(fixtures + "/kr10-bad-weight.txt");
    const ConvertRun run = captureWith(listing, true, "--wait 60");
    EXPECT_EQ(run.exitCode, 4) << run.err;
    const auto disconnected = run.err.find(kDisconnected);
    ASSERT_NE(disconnected, std::string::npos) << run.err;
    // Searching from the disconnection message's position checks that the parser's error about the
    // bad weight 39x5 comes after it.
    EXPECT_NE(run.err.find("39x5", disconnected), std::string::npos) << run.err;
    EXPECT_EQ(contents(korbane() / "Vezu.txt"), listing + "\r\n");
}

// The line falls silent instead: a whole capture, exit 0, and --no-archive
// keeps no copy while the data folder is still made for the capture file.
TEST_F(VezuConvertCapture, NoArchiveKeepsNoCopy) {
    const std::string listing = contents(fixtures + "/kr10-three.txt");
    // Without hangUp, the indicator stays connected but silent, so the capture ends after --wait 2
    // and counts as whole.
    const ConvertRun run = captureWith(listing, false, "--wait 2 --no-archive --summary");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(contents(korbane() / "Vezu.txt"), listing + "\r\n");
    EXPECT_TRUE(archived().empty());
}

// A wait that ended with nothing is said, as the window says it, and is no
// success for either model: there was nothing to read.
TEST_F(VezuConvertCapture, NothingReceivedIsSaidAndIsAnError) {
    for (const std::string model : {"kr10", "kr20"}) {
        // Nothing sends on this pty, so the one-second wait ends with no data for either model:
        // exit 1, and a capture file holding only \r\n.
        vezu::serial::test::Pty pty;
        const ConvertRun run =
            convert("--capture " + pty.slavePath() + " --wait 1 --summary", model);
        EXPECT_EQ(run.exitCode, 1) << model << ": " << run.err;
        EXPECT_EQ(run.err, "vezu-convert: " + pty.slavePath() + ": Nenhum dado recebido !\n")
            << model;
        EXPECT_EQ(run.out, "") << model;
        EXPECT_EQ(contents(korbane() / "Vezu.txt"), "\r\n") << model;
    }
}

TEST_F(VezuConvertCapture, APortThatDoesNotOpenSaysWhy) {
    // The fixed message comes first and the reason follows it; both are searched for in stderr.
    const ConvertRun run = convert("--capture /dev/vezu-no-such-port --wait 1");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("Não foi possível abrir comunicação, verifique configuração.\n"),
              std::string::npos)
        << run.err;
    EXPECT_NE(run.err.find("não existe"), std::string::npos) << run.err;
}

} // namespace
