/*
 * Drives the report preview window, its PDF export commands and page printing over a 120-row
 * weighing lot laid out by the kr20 report. The fixture fills the table, and each test wraps the
 * prepared report in a ReportPreview tied to a PdfExport. That export takes its answers from
 * ScriptedInteraction and its dialogs from ScriptedReportDialogs, so save paths, option dialogs
 * and error messages can be scripted and counted. Rendering is checked through a canvas that
 * records the text it draws. Printing is checked through a PDF printer whose output is read back
 * with the pdfinfo and pdftotext tools.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QMenu>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include "app/scripted_interaction.hpp"
#include "commands/pdf_export.hpp"
#include "pdf/weighing_reports.hpp"
#include "report/page_renderer.hpp"
#include "report_windows/painter_canvas.hpp"
#include "report_windows/report_preview.hpp"
#include "report_windows/report_printing.hpp"
#include "scripted_report_dialogs.hpp"

namespace vezu {
namespace {

class ReportPreviewTest : public ::testing::Test {
protected:
    // The QApplication must exist before any window or painter is made; the lot gets IDs A1 to
    // A120 and weights 301 to 420, which the kr20 layout spreads over three pages.
    void SetUp() override {
        reportTestApp();
        lot = makeLotTable(1);
        for (int i = 1; i <= 120; ++i) {
            lot->append();
            lot->setText(kr20::ID, "A" + std::to_string(i));
            lot->setInteger(kr20::PESO, 300 + i);
            lot->post();
        }
        // Rewinds the cursor to the first record, so the report reads the lot from its start.
        lot->first();
    }

    std::unique_ptr<Table> lot;
    WeighingReports reports;
    ScriptedInteraction ui;
    ScriptedReportDialogs dialogs;
    // Built from reports, ui and dialogs, so it has to stay declared after them: members are
    // initialized in declaration order.
    PdfExport pdfExport{reports.frxPDFExport1, ui, dialogs};
};

TEST_F(ReportPreviewTest, BrowsesThePreparedPages) {
    ReportPreview preview(reports.setUpKr20(*lot, ReportOutput::Print), pdfExport, dialogs);
    preview.prepare();
    ASSERT_EQ(preview.pages().count(), 3u);
    EXPECT_EQ(preview.zoom(), 1.0);
    preview.action("next")->trigger();
    EXPECT_EQ(preview.currentPage(), 1u);
    // "last" then "next" stays on page 2, and "first" then "prior" stays on page 0: movement stops
    // at both ends.
    preview.action("last")->trigger();
    preview.action("next")->trigger();
    EXPECT_EQ(preview.currentPage(), 2u);
    preview.action("first")->trigger();
    preview.action("prior")->trigger();
    EXPECT_EQ(preview.currentPage(), 0u);
    // One zoom step takes the zoom from 1.0 to 1.25.
    preview.action("zoomIn")->trigger();
    EXPECT_DOUBLE_EQ(preview.zoom(), 1.25);
    // This report offers no edit or outline, so both actions stay disabled.
    EXPECT_FALSE(preview.action("edit")->isEnabled());
    EXPECT_FALSE(preview.action("outline")->isEnabled());
}

TEST_F(ReportPreviewTest, KeysTurnThePages) {
    ReportPreview preview(reports.setUpKr20(*lot, ReportOutput::Print), pdfExport, dialogs);
    preview.prepare();
    preview.show();
    preview.activateWindow();
    // Key clicks go to the active window, so the test waits until the preview is active before
    // sending any.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&preview));
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        std::size_t page;
    };
    // Each row starts from the page the row before left: the second PageDown reaches the last page
    // and the third stays there.
    const Case cases[] = {
        {Qt::Key_PageDown, Qt::NoModifier, 1},  {Qt::Key_PageDown, Qt::NoModifier, 2},
        {Qt::Key_PageDown, Qt::NoModifier, 2},  {Qt::Key_PageUp, Qt::NoModifier, 1},
        {Qt::Key_Home, Qt::ControlModifier, 0}, {Qt::Key_End, Qt::ControlModifier, 2},
    };
    for (const Case& c : cases) {
        QTest::keyClick(&preview, c.key, c.modifiers);
        EXPECT_EQ(preview.currentPage(), c.page) << c.key;
    }
}

TEST_F(ReportPreviewTest, FindGoesToThePageThatHoldsTheText) {
    ReportPreview preview(reports.setUpKr20(*lot, ReportOutput::Print), pdfExport, dialogs);
    preview.prepare();
    // The search ignores case: "a60" matches the record A60, which lies on the second page (index
    // 1).
    EXPECT_TRUE(preview.find("a60"));
    EXPECT_EQ(preview.currentPage(), 1u);
    EXPECT_TRUE(preview.find("Página: 3 de 3")); // the total as drawn
    EXPECT_EQ(preview.currentPage(), 2u);
    // Text that is on no page makes find return false.
    EXPECT_FALSE(preview.find("nowhere"));
}

TEST_F(ReportPreviewTest, EmptyPreviewExportsNothingAndSaysSo) {
    QTemporaryDir folder;
    // A default Report has no pages once prepared, the case that both export paths must refuse.
    Report empty;
    ReportPreview preview(empty, pdfExport, dialogs);
    preview.prepare();
    ASSERT_TRUE(preview.pages().empty());
    for (const char* name : {"quickPdf", "save"}) {
        // One save answer is queued per command; if it is still there afterwards, no save dialog
        // was shown.
        ui.saveAnswers = {folder.path() + "/empty"};
        if (QAction* action = preview.action(name); action->menu() != nullptr) {
            action->menu()->actions().at(1)->trigger(); // "Export to PDF..."
        } else {
            action->trigger();
        }
        EXPECT_EQ(ui.saveAnswers.size(), 1u) << name << ": no save dialog";
    }
    // Neither path reached the PDF options dialog, each showed the no-pages error once, and no
    // file was written or opened.
    EXPECT_EQ(dialogs.optionDialogs, 0);
    EXPECT_EQ(dialogs.errors,
              (std::vector<QString>(
                  2, "O relatório não tem nenhuma página; nenhum arquivo foi gravado.")));
    EXPECT_TRUE(QDir(folder.path()).isEmpty());
    EXPECT_TRUE(ui.opened.empty());
}

TEST_F(ReportPreviewTest, ExportsThePagesShownThroughTheFilter) {
    QTemporaryDir folder;
    ReportPreview preview(reports.setUpKr20(*lot, ReportOutput::Print), pdfExport, dialogs);
    preview.prepare();
    preview.goToPage(1);
    // With the Current range only the shown page (index 1) is exported, and opening after export
    // is off, so nothing is opened.
    reports.frxPDFExport1.range = PageRangeKind::Current;
    reports.frxPDFExport1.openAfterExport = false;
    ui.saveAnswers = {folder.path() + "/page2"};
    preview.action("quickPdf")->trigger();
    // The save answer has no extension; the export adds ".pdf".
    EXPECT_TRUE(QFileInfo::exists(folder.path() + "/page2.pdf"));
    // The quick PDF command exports without showing the options dialog.
    EXPECT_EQ(dialogs.optionDialogs, 0);
}

// The screen and the printer draw with Qt's font metrics: the widest values
// still fit their columns whole.
class ClipRecordingCanvas : public PainterCanvas {
public:
    using PainterCanvas::PainterCanvas;
    // Records every text before drawing it, and also into clipped when it is drawn inside at least
    // one clip area.
    void drawText(const Font& font, double x, double baseline, std::string_view text) override {
        drawn.emplace_back(text);
        if (depth_ > 0) {
            clipped.emplace_back(text);
        }
        PainterCanvas::drawText(font, x, baseline, text);
    }
    void pushClip(const Rect& area) override {
        // depth_ counts nested clips, so pushClip and popClip must pair up for clipped to stay
        // right.
        ++depth_;
        PainterCanvas::pushClip(area);
    }
    void popClip() override {
        --depth_;
        PainterCanvas::popClip();
    }

    std::vector<std::string> drawn;
    std::vector<std::string> clipped;

private:
    int depth_ = 0;
};

TEST_F(ReportPreviewTest, PreviewShowsTheWidestValuesWhole) {
    // Comma decimals, dot thousands and the R$ symbol make the formatted values; each row then
    // fills every column with its widest value.
    FormatSettings fs;
    fs.decimalSeparator = ",";
    fs.thousandSeparator = ".";
    fs.currencyString = "R$";
    fs.currencyFormat = 2;
    reports.setFormatSettings(fs);
    auto wide = makeLotTable(1);
    for (const char* id : {"WWWWWWWWWWWWWWWW", "98200012345678901234"}) {
        wide->append();
        wide->setText(kr20::ID, id);
        wide->setInteger(kr20::PESO, 99999);
        wide->setInteger(kr20::GANHO, -9999);
        // Expected below as "R$ 99.999.999,99", so the stored integer keeps four decimal places:
        // 999999999900 / 10000 = 99999999.99.
        wide->setCurrency(kr20::VALOR, Currency{999999999900});
        wide->setText(kr20::CC1, "WWWWW");
        wide->setText(kr20::ARQUIVO, "WWWWWWWWWW");
        wide->setText(kr20::QUANTIDADE, "9999");
        wide->setText(kr20::MEDIO, "123456.7");
        wide->setText(kr20::BRUTO, "99999999");
        wide->post();
    }
    wide->first();
    Report& report = reports.setUpKr20(*wide, ReportOutput::Print);
    ASSERT_TRUE(report.prepare());
    QImage image(800, 1130, QImage::Format_RGB32);
    QPainter painter(&image);
    // The scale maps a width of 794 onto the image's 800 pixels.
    ClipRecordingCanvas canvas(painter, 800.0 / 794.0);
    renderPage(report.preparedPages().page(0), 1, canvas);
    painter.end();
    // No text was drawn under a clip, so every value fit its column without being cut.
    EXPECT_EQ(canvas.clipped, std::vector<std::string>{});
    for (const char* value :
         {"WWWWWWWWWWWWWWWW", "98200012345678901234", "99999", "-9999", "R$ 99.999.999,99", "WWWWW",
          "QUANT.: 9999     PESO MÉDIO: 123456.7     PESO BRUTO: 99999999"}) {
        EXPECT_NE(std::find(canvas.drawn.begin(), canvas.drawn.end(), value), canvas.drawn.end())
            << value;
    }
}

TEST_F(ReportPreviewTest, PrintsTheChosenPagesFromPaperEdgeToPaperEdge) {
    QTemporaryDir folder;
    Report& report = reports.setUpKr20(*lot, ReportOutput::Print);
    ASSERT_TRUE(report.prepare());
    QPrinter printer(QPrinter::HighResolution);
    // A freshly preset printer asks for one collated copy of all pages.
    presetPrinter(printer, report.preparedPages().count());
    EXPECT_EQ(printer.copyCount(), 1);
    EXPECT_TRUE(printer.collateCopies());
    EXPECT_EQ(printer.printRange(), QPrinter::AllPages);
    printer.setOutputFormat(QPrinter::PdfFormat);
    const QString path = folder.path() + "/printed.pdf";
    printer.setOutputFileName(path);
    // With 1 and 2 the PDF must hold two pages: the "Página: 2 de 3" footer and the closing text
    // are there, and the report title is not.
    printPages(report.preparedPages(), printer, 1, 2);

    // Runs a command and returns its standard output; the pdfinfo and pdftotext tools must be on
    // the path.
    auto run = [](const QString& command) {
        QProcess process;
        process.startCommand(command);
        process.waitForFinished();
        return QString::fromUtf8(process.readAllStandardOutput());
    };
    EXPECT_TRUE(run("pdfinfo " + path).contains(QRegularExpression("Pages: +2\n")));
    const QString text = run("pdftotext " + path + " -");
    EXPECT_TRUE(text.contains("Página: 2 de 3"));
    EXPECT_TRUE(text.contains("Final do arquivo"));
    EXPECT_FALSE(text.contains("RELATÓRIO DE PESAGENS"));
}

} // namespace
} // namespace vezu
