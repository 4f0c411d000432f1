/*
 * Tests the weighing reports end to end. Each test fills a WeighingStore, asks WeighingReports to
 * set up a kr10 or kr20 report, prepares it and draws every prepared page onto TextCanvas.
 * TextCanvas records only texts and picture markers, so the assertions can search plain strings.
 * The kr20 tests also rely on writeKr20LayoutFileIfMissing putting PDF1.fr3 in a per-process
 * temporary folder, which SetUp creates and TearDown deletes. Number formatting follows the
 * Brazilian settings set in SetUp, which is why money shows as R$ with comma decimals.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <unistd.h>

#include "data/store_writer.hpp"
#include "import/kr20_parser.hpp"
#include "pdf/report_resources.hpp"
#include "pdf/weighing_layouts.hpp"
#include "pdf/weighing_reports.hpp"
#include "report/layout_file.hpp"
#include "report/page_renderer.hpp"
#include "report/sample_layout.hpp"

namespace vezu {
namespace {

namespace fs = std::filesystem;

// Collects the text drawn, one string per page.
class TextCanvas : public Canvas {
public:
    // Each page starts as an empty string, and later draws append to it. drawText and drawPicture
    // use pages.back(), so they need beginPage to have been called first.
    void beginPage(const Paper&) override { pages.emplace_back(); }
    void endPage() override {}
    FontMetrics metrics(const Font& font) override {
        // Ascent and descent are fixed fractions of the font height, so the layout does not depend
        // on any installed font.
        return {0.905 * font.height, 0.212 * font.height};
    }
    double textWidth(const Font& font, std::string_view text) override {
        // Width grows with the byte count: ten bytes at height 10 measure 0.4 * 10 * 10 = 40. An
        // accented letter in UTF-8 counts as two bytes.
        return 0.4 * font.height * text.size();
    }
    void drawText(const Font&, double, double, std::string_view text) override {
        // The trailing "|" marks where one draw ends, so a search for "|a|b|" matches two
        // consecutive draws.
        pages.back() += std::string(text) + "|";
    }
    void drawLine(double, double, double, double, double, std::uint32_t) override {}
    // A picture leaves a marker instead of pixels, so tests can tell which pages carry the logo.
    void drawPicture(const Picture&, const Rect&) override { pages.back() += "<picture>|"; }
    void pushClip(const Rect&) override {}
    void popClip() override {}

    std::vector<std::string> pages;
};

// Renders the pages in order and passes the total count, so a footer such as "Página 1 de 3" can
// be filled in. The result holds one string per page.
std::vector<std::string> drawAll(const PreparedPages& pages) {
    TextCanvas canvas;
    for (const PreparedPage& page : pages.pages()) {
        renderPage(page, pages.count(), canvas);
    }
    return canvas.pages;
}

// Comma decimals, period thousands and the R$ currency string, as the money texts below expect,
// e.g. R$ 1.500,25.
FormatSettings brazil() {
    FormatSettings fs;
    fs.decimalSeparator = ",";
    fs.thousandSeparator = ".";
    fs.currencyString = "R$";
    fs.currencyFormat = 2;
    return fs;
}

class WeighingReportTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id in the folder name keeps concurrent test processes from sharing or
        // deleting each other's layout file.
        folder = fs::temp_directory_path() / ("vezu-report-" + std::to_string(::getpid()) + "/");
        fs::create_directories(folder);
        reports.setFormatSettings(brazil());
    }
    void TearDown() override { fs::remove_all(folder); }

    // Appends n rows, each committed by its own append/set/post sequence. The ID is "9820004"
    // followed by i and the weight is 400 + i, so row 46 reads 982000446 and 446.
    void addKr10(int n) {
        for (int i = 1; i <= n; ++i) {
            store.CDS1().append();
            store.CDS1().setText(kr10::ID, "9820004" + std::to_string(i));
            store.CDS1().setInteger(kr10::PESO, 400 + i);
            store.CDS1().post();
        }
    }
    // The kr20 layout path that writeKr20LayoutFileIfMissing creates in the data folder and
    // setUpKr20 reads.
    std::string layoutFile() { return (folder / "PDF1.fr3").string(); }

    fs::path folder;
    WeighingStore store;
    WeighingReports reports;
};

TEST_F(WeighingReportTest, Kr10ReportNumbersItsPagesAndShowsTheLinesOnce) {
    // 100 rows, written as 46 + 53 + 1 so the last page gets a single row. The asserts below check
    // three pages, with row 46 on the first page and row 47 on the second.
    addKr10(46 + 53 + 1);
    // S1 and S2 fill the ARQUIVO and DATA fields of the header checked on page 0.
    StoreWriter(store).S1() = "D'ÁGUA";
    StoreWriter(store).S2() = "05/03/24";
    Report& report = reports.setUpKr10(store);
    ASSERT_TRUE(report.prepare()) << report.errorReport();
    const std::vector<std::string> pages = drawAll(report.preparedPages());
    ASSERT_EQ(pages.size(), 3u);
    for (std::size_t n = 0; n < 3; ++n) {
        // Every page carries its own number out of 3 and the column headings, while the title and
        // logo appear only on page 0.
        EXPECT_NE(pages[n].find("|Página: " + std::to_string(n + 1) + " de 3|"), std::string::npos)
            << n;
        EXPECT_NE(pages[n].find("IDENTIFICAÇÃO:     PESO:|"), std::string::npos);
        EXPECT_EQ(pages[n].find("RELATÓRIO DE PESAGENS") != std::string::npos, n == 0);
        EXPECT_EQ(pages[n].find("<picture>") != std::string::npos, n == 0);
    }
    // HORA is immediately followed by the end of the draw, so it renders empty here.
    EXPECT_NE(pages[0].find("ARQUIVO: D'ÁGUA     DATA: 05/03/24     HORA: |"), std::string::npos);
    EXPECT_NE(pages[0].find("|982000446|446|"), std::string::npos); // row 46 on page 1
    EXPECT_NE(pages[1].find("|982000447|447|"), std::string::npos);
    // Preparing moves the store's own cursor, and the test pins where it ends.
    EXPECT_EQ(store.CDS1().recNo(), 99u);
}

TEST_F(WeighingReportTest, Kr20ReportOfTheLotWithItsLinesAndMoney) {
    ListingObserver quiet;
    // Loads the two-lot fixture into store. Lot 2 is the one whose values are asserted.
    parseKr20Listing(VEZU_FIXTURES "/kr20-two-lots.txt", store, quiet);
    // In the fresh folder the file does not exist yet, so the call writes it and returns true.
    ASSERT_TRUE(writeKr20LayoutFileIfMissing(folder.string() + "/"));
    Table& lot = store.lot(2); // its rows carry its own summary
    lot.first();
    // The same lot is reported for print and for PDF. The expected summaries differ only in the
    // label, "QUANT.:" against "QUANT:".
    for (const auto& [output, line2] :
         {std::pair{ReportOutput::Print, "QUANT.: 3     PESO MÉDIO: 310.0     PESO BRUTO: 930.0"},
          std::pair{ReportOutput::Pdf, "QUANT: 3     PESO MÉDIO: 310.0     PESO BRUTO: 930.0"}}) {
        Report& report = reports.setUpKr20(lot, layoutFile(), output);
        ASSERT_TRUE(report.prepare()) << report.errorReport();
        const std::vector<std::string> pages = drawAll(report.preparedPages());
        ASSERT_EQ(pages.size(), 1u);
        // starts_with shows the header is the first text drawn on the page.
        EXPECT_TRUE(pages[0].starts_with("ARQUIVO: FÊMEAS     DATA: 06/03/18     HORA: 09:05|"))
            << pages[0];
        EXPECT_NE(pages[0].find("|" + std::string(line2) + "|"), std::string::npos) << pages[0];
        // A detail row in column order: identification with its leading zeros, weight, gain, value
        // and the extra fields. The value 1500.25 appears as R$ 1.500,25 under the Brazilian
        // settings.
        EXPECT_NE(pages[0].find("|0012345|300|10|R$ 1.500,25|X|BR77|"), std::string::npos)
            << pages[0];
        // The last row is followed by the end text and the page number, so the footer closes the
        // only page.
        EXPECT_NE(pages[0].find("|BR78|320|7|R$ 100,00|Final do arquivo|Página: 1 de 1|"),
                  std::string::npos);
    }
}

TEST_F(WeighingReportTest, EmptyLotPrintsTitleHeaderSummaryAndFooter) {
    Table& lot = StoreWriter(store).addLot();
    // The return value is not checked. In the fresh folder the file gets written anyway.
    writeKr20LayoutFileIfMissing(folder.string() + "/");
    Report& report = reports.setUpKr20(lot, layoutFile(), ReportOutput::Pdf);
    ASSERT_TRUE(report.prepare());
    const std::vector<std::string> pages = drawAll(report.preparedPages());
    ASSERT_EQ(pages.size(), 1u);
    // With no rows, the fields print empty and the headings still print. The drawing order is
    // header, summary, headings, then the page's logo and title, then the footer.
    EXPECT_EQ(pages[0], "ARQUIVO:      DATA:      HORA: |QUANT:      PESO MÉDIO:      PESO BRUTO: |"
                        "IDENTIFICAÇÃO:|PESO:|GANHO:|VALOR:|CAMPO 1:|CAMPO 2:|CAMPO 3:|"
                        "<picture>|RELATÓRIO DE PESAGENS|Final do arquivo|Página: 1 de 1|");
}

TEST_F(WeighingReportTest, MissingLayoutFileGivesNoPage) {
    Table& lot = StoreWriter(store).addLot();
    // No layout file was written, so the path does not exist.
    Report& report = reports.setUpKr20(lot, layoutFile(), ReportOutput::Print);
    // A missing layout file does not make prepare fail. It succeeds with zero pages.
    EXPECT_TRUE(report.prepare());
    EXPECT_EQ(report.preparedPages().count(), 0u);
}

TEST_F(WeighingReportTest, LayoutNamingAFieldTheTableLacksIsReported) {
    Layout layout = kr20Layout();
    // Object 2 of band 2 is the memo named frxDBDataset1Ganho, per the error text below. Its field
    // is renamed to one the lot's table lacks.
    std::get<MemoView>(layout.page->bands[2].objects[2]).dataField = "PESO2";
    writeLayoutFile(layout, layoutFile());
    auto lot = test::lotWith(1);
    Report& report = reports.setUpKr20(*lot, layoutFile(), ReportOutput::Print);
    // prepare fails and the error report names the memo and the missing field, yet one page is
    // still produced.
    EXPECT_FALSE(report.prepare());
    EXPECT_EQ(report.errorReport(), "The following error(s) have occured:\n"
                                    "frxDBDataset1Ganho: Field not found: frxDBDataset1.\"PESO2\"");
    EXPECT_EQ(report.preparedPages().count(), 1u);
}

TEST_F(WeighingReportTest, LayoutFileIsWrittenOnceAndCarriesTheLogo) {
    const std::string data = folder.string() + "/";
    EXPECT_TRUE(writeKr20LayoutFileIfMissing(data));
    // The second call finds the file present and writes nothing.
    EXPECT_FALSE(writeKr20LayoutFileIfMissing(data));
    const Layout layout = readLayoutFile(layoutFile());
    // The logo is the first object of the page itself, not of a band.
    const auto& picture = std::get<PictureView>(layout.page->objects[0]);
    EXPECT_EQ(picture.picture.width, 828);
    EXPECT_EQ(picture.picture.height, 450);
    // Comparing serialized text checks that the written file reads back to exactly the current
    // layout.
    EXPECT_EQ(writeLayout(layout), writeLayout(kr20Layout()));
}

// What start does with the data folder's PDF1.fr3.
TEST_F(WeighingReportTest, LayoutFileOfEarlierVersionsIsReplacedAndTheUsersStays) {
    const std::string earlier(resources::earlierKr20LayoutFile);
    std::string touched = earlier;
    // "width=\"" is 7 characters long, so +7 is the first digit. 94.48825 becomes 54.48825.
    touched[touched.find("width=\"94.48825\"") + 7] = '5'; // a user's own width
    const std::string own = writeLayout(test::sampleLayout());
    const std::string current = writeLayout(kr20Layout());
    // before is the starting content, where nullopt means no file. written says whether the call
    // must replace it with the current layout.
    struct Case {
        const char* name;
        std::optional<std::string> before;
        bool written;
    };
    // Only a missing file and the exact earlier texts, earlier and first-logo, get replaced. One
    // changed byte, extra content, an empty file, the user's layout or the current layout all stay
    // as they are.
    for (const Case& c :
         {Case{"missing", std::nullopt, true}, Case{"earlier", earlier, true},
          Case{"earlier with one change", touched, false},
          Case{"earlier and more", earlier + "\n", false},
          Case{"with the first logo", std::string(resources::firstLogoKr20LayoutFile), true},
          Case{"the user's", own, false}, Case{"empty", std::string(), false},
          Case{"current", current, false}}) {
        fs::remove(layoutFile());
        if (c.before) {
            // Binary mode writes the content byte for byte, with no newline translation.
            std::ofstream(layoutFile(), std::ios::binary) << *c.before;
        }
        // The folder is passed without a trailing separator here, unlike the other tests, and the
        // file read back is still layoutFile().
        EXPECT_EQ(writeKr20LayoutFileIfMissing(folder.string()), c.written) << c.name;
        std::ifstream in(layoutFile(), std::ios::binary);
        const std::string after{std::istreambuf_iterator<char>(in), {}};
        // A case that is not written must leave the file byte-identical.
        EXPECT_EQ(after, c.written ? current : *c.before) << c.name;
    }
}

TEST(WeighingLayoutTest, WidthAlignedObjectsAlreadySitWhereAlignmentPutsThem) {
    // Prepares each built-in layout without data. Every prepared object must keep its stored left
    // and width within 1e-4, so width alignment moves nothing.
    for (const Layout& layout : {kr10Layout(), kr20Layout()}) {
        Report report;
        report.setLayout(layout);
        ASSERT_TRUE(report.prepare());
        const PreparedPage& page = report.preparedPages().page(0);
        for (const PreparedObject& object : page.objects) {
            const ViewBox& stored = box(*object.source);
            EXPECT_NEAR(object.box.left, static_cast<double>(stored.left), 1e-4) << stored.name;
            EXPECT_NEAR(object.box.width, static_cast<double>(stored.width), 1e-4) << stored.name;
        }
    }
}

TEST(ReportLinesTest, NamesThePdfAfterTheListingOrToday) {
    WeighingStore store;
    StoreWriter(store).S1() = "LOTE1";
    EXPECT_EQ(kr10PdfName(store), "Pesagem_LOTE1");
    // Slashes in the date become underscores, while dashes pass through unchanged.
    EXPECT_EQ(kr20PdfName("04/01/2018"), "Pesagem_04_01_2018");
    EXPECT_EQ(kr20PdfName("04-01-2018"), "Pesagem_04-01-2018");
}

} // namespace
} // namespace vezu
