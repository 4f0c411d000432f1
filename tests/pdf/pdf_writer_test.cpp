/*
 * Exports a prepared KR-20 report with the built-in layout through writePdf and inspects the file.
 * The checks use the pdfinfo, pdftotext and pdffonts tools through popen, or the file's raw bytes.
 * Each test gets a fresh folder under the temporary directory, named by process id and removed in
 * TearDown. Tests that need the tools skip where kLinuxToolsRun is false. The failure tests check
 * that a refused export leaves an existing file untouched and no temporary behind.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "base/error.hpp"
#include "pdf/pdf_writer.hpp"
#include "pdf/weighing_reports.hpp"
#include "report/report_error.hpp"
#include "report/sample_layout.hpp"
#include "support/accented_folder.hpp"
#include "support/linux_tools.hpp"
#include "support/scoped_environment.hpp"

namespace vezu {
namespace {

namespace fs = std::filesystem;

std::string run(const std::string& command) {
    std::string output;
    // Standard error is joined to the output, so a tool's complaint such as "Incorrect password"
    // can be searched for like any other line.
    FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
    std::array<char, 4096> buffer{};
    while (std::fgets(buffer.data(), buffer.size(), pipe) != nullptr) {
        output += buffer.data();
    }
    ::pclose(pipe);
    return output;
}

std::string read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    // Reads the whole file as bytes; a file that cannot be opened gives an empty string.
    return {std::istreambuf_iterator<char>(in), {}};
}

class PdfWriterTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps parallel test processes out of each other's folders.
        folder = fs::temp_directory_path() / ("vezu-pdf-" + std::to_string(::getpid()));
        fs::create_directories(folder);
        // This local fs hides the filesystem namespace alias for the rest of SetUp. The comma
        // decimal, point thousands and "R$" settings are what make amounts print as "R$ 850,50".
        FormatSettings fs;
        fs.decimalSeparator = ",";
        fs.thousandSeparator = ".";
        fs.currencyString = "R$";
        fs.currencyFormat = 2;
        reports.setFormatSettings(fs);
    }
    void TearDown() override { fs::remove_all(folder); }

    // A KR-20 report of n animals, with the built-in layout.
    const PreparedPages& prepare(int n) {
        // Each call replaces the bound table, so the previous one is destroyed. The returned pages
        // belong to reports and stay valid until the next prepare.
        lot = test::lotWith(n);
        lot->first();
        reports.frxDBDataset1.bind(*lot);
        // The value is quoted as an expression, so the report prints ARQUIVO: TESTE without the
        // quotes.
        reports.frxReport2.setVariable("New Variable1", "'ARQUIVO: TESTE'");
        EXPECT_TRUE(reports.frxReport2.prepare());
        return reports.frxReport2.preparedPages();
    }
    std::string path(const char* name) { return (folder / name).string(); }

    fs::path folder;
    WeighingReports reports;
    std::unique_ptr<Table> lot;
    PdfExportSettings settings;
};

TEST_F(PdfWriterTest, WritesEveryPageWithTheDocumentInformation) {
    if (!test::kLinuxToolsRun) {
        GTEST_SKIP() << test::kNoLinuxTools;
    }
    // 100 animals fill three pages with the built-in layout.
    writePdf(prepare(100), settings, 0, path("r.pdf"));
    const std::string info = run("pdfinfo " + path("r.pdf"));
    EXPECT_NE(info.find("Pages:           3\n"), std::string::npos) << info;
    EXPECT_NE(info.find("Author:          Korbane Vezu\n"), std::string::npos);
    EXPECT_NE(info.find("Subject:         Korbane Vezu PDF export\n"), std::string::npos);
    EXPECT_NE(info.find("Encrypted:       no\n"), std::string::npos);
    EXPECT_NE(info.find("Page size:       595.276 x 841.89 pts (A4)"), std::string::npos);
    EXPECT_EQ(info.find("Title:"), std::string::npos);
    EXPECT_NE(info.find("Producer:        \n"), std::string::npos); // not the library's name

    const std::string text = run("pdftotext -layout " + path("r.pdf") + " -");
    for (const char* expected :
         {"RELATÓRIO DE PESAGENS", "ARQUIVO: TESTE", "Página: 1 de 3", "Página: 3 de 3",
          "R$ 850,50", "A100", "Final do arquivo", "CAMPO 3:"}) {
        EXPECT_NE(text.find(expected), std::string::npos) << expected;
    }
    // Content uncompressed, the picture as JPEG.
    const std::string bytes = read(folder / "r.pdf");
    // Default settings leave the content uncompressed, which is why the text operator can be found
    // in the raw bytes.
    EXPECT_EQ(bytes.find("/FlateDecode"), std::string::npos);
    EXPECT_NE(bytes.find("(Final do arquivo) Tj"), std::string::npos);
    EXPECT_NE(bytes.find("/DCTDecode"), std::string::npos);
}

TEST_F(PdfWriterTest, WritesOnlyTheChosenPages) {
    if (!test::kLinuxToolsRun) {
        GTEST_SKIP() << test::kNoLinuxTools;
    }
    settings.range = PageRangeKind::Pages;
    settings.pages = "1,3-9";
    // Only pages 1 and 3 exist in "1,3-9" for a three-page report, so two pages are written and 4
    // to 9 are dropped.
    writePdf(prepare(100), settings, 0, path("r.pdf"));
    EXPECT_NE(run("pdfinfo " + path("r.pdf")).find("Pages:           2\n"), std::string::npos);
    const std::string text = run("pdftotext " + path("r.pdf") + " -");
    EXPECT_NE(text.find("Página: 3 de 3"), std::string::npos);
    EXPECT_EQ(text.find("Página: 2 de 3"), std::string::npos);

    settings.range = PageRangeKind::Current;
    // With the current-page range, index 1 selects the second page.
    writePdf(prepare(100), settings, 1, path("r.pdf"));
    EXPECT_NE(run("pdftotext " + path("r.pdf") + " -").find("Página: 2 de 3"), std::string::npos);
}

TEST_F(PdfWriterTest, SettingsReachTheDocument) {
    if (!test::kLinuxToolsRun) {
        GTEST_SKIP() << test::kNoLinuxTools;
    }
    settings.title = "Pesagem de março";
    settings.keywords = "gado";
    settings.creator = "Korbane Vezu 4.2";
    settings.producer = "Korbane";
    settings.ownerPassword = "dono";
    settings.userPassword = "leitor";
    settings.allowCopy = false;
    settings.embeddedFonts = true;
    settings.compressed = true;
    settings.hideToolbar = true;
    writePdf(prepare(3), settings, 0, path("r.pdf"));
    // With a user password set, pdfinfo cannot open the file without it.
    EXPECT_NE(run("pdfinfo " + path("r.pdf")).find("Incorrect password"), std::string::npos);
    const std::string info = run("pdfinfo -upw leitor " + path("r.pdf"));
    EXPECT_NE(info.find("Title:           Pesagem de março\n"), std::string::npos) << info;
    EXPECT_NE(info.find("Keywords:        gado\n"), std::string::npos);
    EXPECT_NE(info.find("Creator:         Korbane Vezu 4.2\n"), std::string::npos);
    EXPECT_NE(info.find("Producer:        Korbane\n"), std::string::npos);
    EXPECT_NE(info.find("Encrypted:       yes (print:yes copy:no change:yes addNotes:yes"),
              std::string::npos);
    EXPECT_NE(run("pdffonts -upw leitor " + path("r.pdf")).find("LiberationSans"),
              std::string::npos);
    EXPECT_NE(run("pdftotext -upw leitor " + path("r.pdf") + " -").find("Final do arquivo"),
              std::string::npos);
    EXPECT_NE(read(folder / "r.pdf").find("/HideToolbar true"), std::string::npos);
}

TEST_F(PdfWriterTest, RefusesEqualPasswordsWithoutTouchingTheFile) {
    settings.ownerPassword = settings.userPassword = "9735";
    // The rethrow lets EXPECT_THROW check the type after the message has been checked.
    EXPECT_THROW(
        {
            try {
                writePdf(prepare(1), settings, 0, path("r.pdf"));
            } catch (const Error& error) {
                EXPECT_STREQ(error.what(),
                             "A senha do proprietário e a senha do usuário devem ser diferentes.");
                throw;
            }
        },
        Error);
    // The password check runs before any file is created.
    EXPECT_FALSE(fs::exists(folder / "r.pdf"));
}

TEST_F(PdfWriterTest, ReplacesAnExistingFileAndReportsOneItCannotCreate) {
    { std::ofstream(folder / "r.pdf") << "old"; }
    writePdf(prepare(1), settings, 0, path("r.pdf"));
    EXPECT_TRUE(read(folder / "r.pdf").starts_with("%PDF-"));
    // A single entry in the folder shows that no temporary file stayed behind after the
    // replacement.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()),
              1); // no temporary left

    const std::string missing = (folder / "no-such-folder" / "r.pdf").string();
    try {
        writePdf(prepare(1), settings, 0, missing);
        FAIL() << "no error";
    } catch (const ReportError& error) {
        // The message must begin with this text and carry more after it.
        const std::string expected =
            "The following error(s) have occured:\nCannot create file \"" + missing + "\". ";
        EXPECT_TRUE(std::string(error.what()).starts_with(expected)) << error.what();
        EXPECT_GT(std::string(error.what()).size(), expected.size()); // the system's reason follows
    }
}

// Two runs of the same export compare equal byte for byte when the moment
// is named, as a check of the Windows build against the Linux one does.
TEST_F(PdfWriterTest, ANamedMomentMakesTheSameBytesEveryTime) {
    // Setting SOURCE_DATE_EPOCH fixes the moment, so two runs write the same creation date and the
    // same bytes.
    const test::ScopedEnvironment moment("SOURCE_DATE_EPOCH", "86461");
    writePdf(prepare(3), settings, 0, path("a.pdf"));
    writePdf(prepare(3), settings, 0, path("b.pdf"));
    const std::string first = read(folder / "a.pdf");
    EXPECT_NE(first.find("/CreationDate (D:19700102000101Z"), std::string::npos);
    EXPECT_EQ(first, read(folder / "b.pdf"));
}

// Nothing that failed passes as success: no file, and the user is told why.
TEST_F(PdfWriterTest, RangeWithoutAnyPageWritesNoFile) {
    struct Case {
        // records below zero writes the empty PreparedPages instead of preparing a report.
        int records; // -1: no page at all
        PageRangeKind range;
        const char* pages;
        const char* error;
    };
    for (const Case& c : {
             Case{-1, PageRangeKind::All, "",
                  "O relatório não tem nenhuma página; nenhum arquivo foi gravado."},
             Case{-1, PageRangeKind::Pages, "1",
                  "O relatório não tem nenhuma página; nenhum arquivo foi gravado."},
             Case{1, PageRangeKind::Pages, "500",
                  "Nenhuma página do relatório está no intervalo \"500\" (o relatório tem 1 "
                  "página); nenhum "
                  "arquivo foi gravado."},
             Case{100, PageRangeKind::Pages, "4-9,12",
                  "Nenhuma página do relatório está no intervalo \"4-9,12\" (o relatório tem 3 "
                  "páginas); nenhum "
                  "arquivo foi gravado."},
         }) {
        { std::ofstream(folder / "r.pdf") << "old"; }
        settings.range = c.range;
        settings.pages = c.pages;
        const PreparedPages none;
        try {
            // Any error counts as a pass here; its text is then checked, and the old file must
            // still be there with no other entry beside it.
            writePdf(c.records < 0 ? none : prepare(c.records), settings, 0, path("r.pdf"));
            ADD_FAILURE() << c.pages << ": reported success";
        } catch (const Error& error) {
            EXPECT_STREQ(error.what(), c.error);
        }
        EXPECT_EQ(read(folder / "r.pdf"), "old") << c.pages;
        EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
    }
}

TEST_F(PdfWriterTest, DocumentInformationKeepsEveryCharacter) {
    if (!test::kLinuxToolsRun) {
        GTEST_SKIP() << test::kNoLinuxTools;
    }
    // Characters beyond the code page, parentheses and a backslash must all survive into the
    // document information.
    settings.title = "Pesagem € Ł março";
    settings.keywords = "Łódź; “gado”";
    settings.creator = "Korbane Vezu • 4.2";
    settings.producer = "Produção ©";
    settings.author = "Korbane (Vezu) \\ ok";
    writePdf(prepare(1), settings, 0, path("r.pdf"));
    const std::string info = run("pdfinfo " + path("r.pdf"));
    for (const char* line :
         {"Title:           Pesagem € Ł março\n", "Keywords:        Łódź; “gado”\n",
          "Creator:         Korbane Vezu • 4.2\n", "Producer:        Produção ©\n",
          "Author:          Korbane (Vezu) \\ ok\n",
          "Subject:         Korbane Vezu PDF export\n"}) {
        EXPECT_NE(info.find(line), std::string::npos) << line << info;
    }
}

TEST_F(PdfWriterTest, UntickedPermissionsTakeEffectWithoutAnyPassword) {
    if (!test::kLinuxToolsRun) {
        GTEST_SKIP() << test::kNoLinuxTools;
    }
    settings.allowPrint = false;
    settings.allowCopy = false;
    writePdf(prepare(1), settings, 0, path("r.pdf"));
    const std::string info = run("pdfinfo " + path("r.pdf"));
    // Clearing permissions alone still encrypts the file, yet pdftotext opens it without a
    // password.
    EXPECT_NE(info.find("Encrypted:       yes (print:no copy:no change:yes addNotes:yes"),
              std::string::npos)
        << info;
    EXPECT_NE(run("pdftotext " + path("r.pdf") + " -").find("Final do arquivo"), std::string::npos)
        << "opens without a password";
}

TEST_F(PdfWriterTest, APdfInAFolderWithAccentsIsWrittenThere) {
    const test::AccentedFolder farm("pdf-names");
    // The file is written into a folder whose name has accents, with an accented file name.
    writePdf(prepare(3), settings, 0, farm / "Relatório março.pdf");
    std::ifstream in(nativePath(farm / "Relatório março.pdf"), std::ios::binary);
    std::string start(5, '\0');
    // Only the first five bytes are read, enough to show a PDF was written at that path.
    in.read(start.data(), 5);
    EXPECT_EQ(start, "%PDF-");
}

} // namespace
} // namespace vezu
