/*
 * Tests LotStatisticsWindow built directly on a store read from a fixture listing. Its error,
 * earlier-listing and save-file hooks are replaced by lambdas, so nothing modal opens. The fixture
 * shows lot 2 of the two-lot KR-20 listing. The tests check the figures table, the histogram
 * classes, refresh after deletions and the discard, comparison with an earlier listing of the
 * lot's model, and saving and printing as PNG, PDF and CSV, checked by each file's first bytes.
 * Separate tests check the chart layout's labels, frameOverOwner's placement, and a KR-10 listing
 * read as lot 1.
 */
#include <gtest/gtest.h>

#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <fstream>
#include <iterator>

#include "analysis/earlier_listing.hpp"
#include "analysis_windows/analysis_window_texts.hpp"
#include "analysis_windows/lot_statistics_window.hpp"
#include "analysis_windows/weight_class_chart.hpp"
#include "import/listing_files.hpp"
#include "report_windows/screen_fit.hpp"
#include "support/comma_decimal.hpp"
#include "window_fixture.hpp"

namespace vezu {
namespace {

// Reads at most `bytes` and cuts the text to what was read, so a short or missing file gives fewer
// bytes or "" instead of trailing zeros.
std::string head(const QString& path, std::size_t bytes) {
    std::ifstream in(path.toStdString(), std::ios::binary);
    std::string text(bytes, '\0');
    in.read(text.data(), static_cast<std::streamsize>(bytes));
    return text.substr(0, static_cast<std::size_t>(in.gcount()));
}

// Returns the first push button whose text matches, or null when none does.
QPushButton* button(QWidget& window, const QString& text) {
    for (QPushButton* b : window.findChildren<QPushButton*>()) {
        if (b->text() == text) {
            return b;
        }
    }
    return nullptr;
}

// The two-lot KR-20 listing loaded, the window on its second lot.
class LotStatisticsWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        qtApp();
        // The same reader used for earlier listings loads the fixture into a store the window is
        // built on.
        store =
            readEarlierListing(fixture("kr20-two-lots.txt"), ListingModel::Kr20, commaDecimal());
        window =
            std::make_unique<LotStatisticsWindow>(*store, ListingModel::Kr20, 2, commaDecimal());
        // Errors are collected instead of shown, so tests can assert on their exact texts.
        window->showError = [this](const QString& text) { errors << text; };
    }
    QString figure(int row, int column) const {
        const QTableWidgetItem* item = window->figures()->item(row, column);
        // A missing cell reads as "", as the blank figures of an empty lot do.
        return item ? item->text() : QString();
    }
    QStringList comparisonRow(int row) const {
        QStringList cells;
        for (int c = 0; c < window->comparison()->columnCount(); ++c) {
            cells << window->comparison()->item(row, c)->text();
        }
        return cells;
    }

    std::unique_ptr<WeighingStore> store;
    std::unique_ptr<LotStatisticsWindow> window;
    QStringList errors;
    QTemporaryDir folder;
};

TEST_F(LotStatisticsWindowTest, FiguresOfWeightGainAndValue) {
    EXPECT_FALSE(window->isModal());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Estatísticas – Lote 2 – FÊMEAS"));
    EXPECT_EQ(figure(0, 0), "3");
    const QStringList peso{figure(1, 0), figure(2, 0), figure(3, 0), figure(4, 0),
                           figure(5, 0), figure(6, 0), figure(7, 0)};
    // Weights 310, 300 and 320 give these figures. The deviations from 310 are 0, -10 and 10, so
    // (0 + 100 + 100) / 2 = 100 and its root is 10, and 10 / 310 is about 3,2 %.
    EXPECT_EQ(peso, (QStringList{"930", "310", "310", "300", "320", "10", "3,2 %"}));
    // Gains 10, -5, 7; values 1500,25, -2,5 and 100, read exactly.
    EXPECT_EQ(figure(1, 1), "12");
    // The gains' mean is 4 and their deviations are 6, -9 and 3. So (36 + 81 + 9) / 2 = 63, whose
    // root is about 7,9.
    EXPECT_EQ(figure(4, 1), "-5");
    EXPECT_EQ(figure(6, 1), "7,9");
    EXPECT_EQ(figure(1, 2), "$1.597,75");
    // 1597,75 / 3 = 532,58, with a dot for thousands and a comma for decimals.
    EXPECT_EQ(figure(2, 2), "$532,58");
    EXPECT_EQ(figure(4, 2), "-$2,50");
}

TEST_F(LotStatisticsWindowTest, ClassWidthRedrawsTheHistogram) {
    // The default width puts all three weights into one class from 300. A width of 10 splits them
    // into 300, 310 and 320, with 320 holding one animal.
    ASSERT_EQ(window->classes().size(), 1u);
    EXPECT_EQ(window->classes()[0].from, 300);
    window->classWidth()->setValue(10);
    ASSERT_EQ(window->classes().size(), 3u);
    EXPECT_EQ(window->classes()[2].from, 320);
    EXPECT_EQ(window->classes()[2].count, 1u);
}

TEST_F(LotStatisticsWindowTest, FollowsDeletionsAndTheDiscard) {
    Table& lot = store->lot(2);
    // The record at position 1 weighs 310, so two animals and 930 - 310 = 620 remain.
    lot.moveTo(1);
    lot.deleteCurrent();
    window->refresh();
    EXPECT_EQ(figure(0, 0), "2");
    EXPECT_EQ(figure(1, 0), "620");

    // An emptied lot blanks the figures past the count, clears the classes and names an empty lot
    // on the chart.
    lot.empty();
    window->refresh();
    EXPECT_EQ(figure(0, 0), "0");
    EXPECT_EQ(figure(1, 0), "");
    EXPECT_TRUE(window->classes().empty());
    EXPECT_EQ(window->histogram()->chart().empty, QString::fromUtf8(kNoAnimalInLot));

    // After the discard the lot itself is gone, and the chart says so instead of saying the lot is
    // empty.
    store->discardKr20();
    window->refresh();
    EXPECT_EQ(figure(0, 0), "0");
    EXPECT_EQ(window->histogram()->chart().empty, QString::fromUtf8(kLotNoLongerLoaded));
}

// An earlier KR-20 weighing of BR77 and BR78, on 15/02/18.
std::string earlierKr20Listing() {
    // Each row sets the id, the weight and two zero fields at fixed columns between bars.
    const auto row = [](const char* id, const char* weight) {
        return lineWith({{1, "|"}, {4, id}, {32, weight}, {64, "0"}, {77, "0"}, {78, "|"}}) +
               "\r\n";
    };
    return lineWith({{1, "|LOTE: ANTES"}, {30, "15/02/18"}, {55, "14:30"}}) + "\r\n" +
           row("BR77", "330") + row("BR78", "301");
}

// The same weighing as a KR-10 listing.
std::string earlierKr10Listing() {
    return lineWith({{1, " A"}, {4, "ANTES"}, {15, "150218"}, {27, "2"}, {34, "631"}}) + "\r\n" +
           lineWith({{1, " I"}, {4, "BR77"}, {24, "330"}}) + "\r\n" +
           lineWith({{1, " I"}, {4, "BR78"}, {24, "301"}}) + "\r\n";
}

TEST_F(LotStatisticsWindowTest, ComparesWithAnEarlierListingOfTheLotsModel) {
    const TemporaryListing earlier(earlierKr20Listing());
    // Replaces the file dialog, so the compare button reads this listing.
    window->chooseEarlierListing = [&] {
        return std::optional<QString>(QString::fromStdString(earlier.path()));
    };
    EXPECT_FALSE(window->comparison()->isVisibleTo(window.get()));
    button(*window, QString::fromUtf8(kCompareWithEarlier))->click();
    ASSERT_TRUE(errors.isEmpty()) << errors.join("; ").toStdString();
    EXPECT_TRUE(window->comparison()->isVisibleTo(window.get()));
    ASSERT_EQ(window->comparison()->rowCount(), 3);
    // 0012345 is not in the earlier listing, so it has only its current weight.
    EXPECT_EQ(comparisonRow(0), (QStringList{"0012345", "não encontrado", "300", "", "", ""}));
    // BR77 went from 330 to 310, -20 kg in 19 days, and -20 / 19 = -1,053.
    EXPECT_EQ(comparisonRow(1), (QStringList{"BR77", "330", "310", "-20", "19", "-1,053"}));
    EXPECT_EQ(comparisonRow(2), (QStringList{"BR78", "301", "320", "19", "19", "1,000"}));
    // Shown with the mean gain held on one line.
    EXPECT_TRUE(
        window->comparisonSummary()
            ->text()
            .replace(QChar::Nbsp, QLatin1Char(' '))
            .contains(QStringLiteral("2 de 3 animais encontrados     GMD médio: -0,026 kg/dia")));

    // The comparison follows the lot too, and the loaded data stay as they were.
    store->lot(2).moveTo(1);
    store->lot(2).deleteCurrent();
    window->refresh();
    EXPECT_EQ(window->comparison()->rowCount(), 2);
    EXPECT_EQ(store->C(), 2);

    // A missing file is reported by its own text and leaves the comparison shown as it was.
    window->compareWith(QString::fromStdString(fixture("missing.txt")));
    EXPECT_EQ(errors, QStringList{QStringLiteral("Arquivo não existe !")});
    EXPECT_EQ(window->comparison()->rowCount(), 2);

    // Read as the lot's KR-20, as vezu-convert reads --compare, a KR-10
    // listing holds no animal: said by name, the comparison shown stays.
    errors.clear();
    const QString summary = window->comparisonSummary()->text();
    const TemporaryListing otherModel(earlierKr10Listing());
    window->compareWith(QString::fromStdString(otherModel.path()));
    EXPECT_EQ(errors, QStringList{QStringLiteral(
                          "A listagem anterior não tem nenhuma pesagem lida como KR-20")});
    EXPECT_EQ(window->comparison()->rowCount(), 2);
    EXPECT_EQ(window->comparisonSummary()->text(), summary);
}

TEST_F(LotStatisticsWindowTest, HistogramSavedAndPrinted) {
    ASSERT_TRUE(folder.isValid());
    std::vector<QString> offered;
    QString target;
    // Records the name each save offers and answers with the path the test set.
    window->chooseSaveFile = [&](const QString& name, const QString&) {
        offered.push_back(name);
        return std::optional<QString>(target);
    };
    target = folder.filePath("h.png");
    button(*window, QString::fromUtf8(kSaveHistogramPng))->click();
    // Checks the first bytes of the PNG file signature.
    EXPECT_EQ(head(target, 4), "\x89PNG");
    target = folder.filePath("h.pdf");
    button(*window, QString::fromUtf8(kSaveHistogramPdf))->click();
    EXPECT_EQ(head(target, 5), "%PDF-");
    EXPECT_EQ(offered, (std::vector<QString>{"Histograma lote 2.png", "Histograma lote 2.pdf"}));

    // A failed write is reported and leaves the earlier file alone.
    std::ofstream(folder.filePath("kept.png").toStdString()) << "earlier";
    // A folder that does not exist makes the write fail, and the message names that.
    target = folder.filePath("missing/h.png");
    button(*window, QString::fromUtf8(kSaveHistogramPng))->click();
    EXPECT_EQ(errors, QStringList{QStringLiteral("Path not found")});
    EXPECT_EQ(head(folder.filePath("kept.png"), 100), "earlier");

    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(folder.filePath("printed.pdf"));
    window->printHistogram(printer);
    EXPECT_EQ(head(folder.filePath("printed.pdf"), 5), "%PDF-");
}

TEST_F(LotStatisticsWindowTest, ComparisonPrintedAndSavedAsCsvAndPdf) {
    ASSERT_TRUE(folder.isValid());
    const TemporaryListing earlier(earlierKr20Listing());
    EXPECT_FALSE(window->comparisonButtons()->isVisibleTo(window.get()))
        << "nothing to keep before a comparison";
    window->compareWith(QString::fromStdString(earlier.path()));
    ASSERT_TRUE(errors.isEmpty()) << errors.join("; ").toStdString();
    EXPECT_TRUE(window->comparisonButtons()->isVisibleTo(window.get()));

    std::vector<QString> offered;
    QString target;
    window->chooseSaveFile = [&](const QString& name, const QString&) {
        offered.push_back(name);
        return std::optional<QString>(target);
    };
    // Bare names get the extension of what is saved.
    target = folder.filePath("gmd");
    button(*window, QString::fromUtf8(kSaveComparisonCsv))->click();
    // The same conventions as the listing's CSV: ";", Windows-1252, CR LF.
    EXPECT_EQ(head(folder.filePath("gmd.csv"), 1000),
              "Identifica\xe7\xe3o;Peso anterior;Peso atual;Ganho;Dias;GMD (kg/dia)\r\n"
              "0012345;n\xe3o encontrado;300;;;\r\n"
              "BR77;330;310;-20;19;-1,053\r\n"
              "BR78;301;320;19;19;1,000\r\n");
    button(*window, QString::fromUtf8(kSaveComparisonPdf))->click();
    EXPECT_EQ(head(folder.filePath("gmd.pdf"), 5), "%PDF-");
    EXPECT_EQ(offered, (std::vector<QString>{"Comparação lote 2.csv", "Comparação lote 2.pdf"}));
    EXPECT_TRUE(errors.isEmpty()) << errors.join("; ").toStdString();

    const TextTable table = window->comparisonTable();
    EXPECT_EQ(table.title, "Comparação – Lote 2 – FÊMEAS");
    // The summary shown, its mean gain's spaces written as plain ones.
    EXPECT_EQ(
        table.note,
        window->comparisonSummary()->text().replace(QChar::Nbsp, QLatin1Char(' ')).toStdString());
    // One row per animal of the lot, found or not.
    EXPECT_EQ(table.rows.size(), 3u);

    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(folder.filePath("printed.pdf"));
    window->printComparison(printer);
    EXPECT_EQ(head(folder.filePath("printed.pdf"), 5), "%PDF-");
}

TEST_F(LotStatisticsWindowTest, HistogramNamesGetTheirExtension) {
    ASSERT_TRUE(folder.isValid());
    struct Case {
        const char* button;
        const char* chosen;
        const char* written;
        const char* magic;
    };
    // The cases: a bare name gets the extension; "Upper.PDF" keeps its own, matched regardless of
    // case; and "lote 2.5" gets ".png", since ".5" does not count as the extension.
    for (const Case& c : {Case{kSaveHistogramPng, "bare", "bare.png", "\x89PNG"},
                          Case{kSaveHistogramPdf, "bare", "bare.pdf", "%PDF-"},
                          Case{kSaveHistogramPdf, "Upper.PDF", "Upper.PDF", "%PDF-"},
                          Case{kSaveHistogramPng, "lote 2.5", "lote 2.5.png", "\x89PNG"}}) {
        window->chooseSaveFile = [&](const QString&, const QString&) {
            return std::optional<QString>(folder.filePath(QString::fromUtf8(c.chosen)));
        };
        button(*window, QString::fromUtf8(c.button))->click();
        const std::string magic = c.magic;
        EXPECT_EQ(head(folder.filePath(QString::fromUtf8(c.written)), magic.size()), magic)
            << c.chosen;
    }
    EXPECT_TRUE(errors.isEmpty()) << errors.join("; ").toStdString();
}

TEST_F(LotStatisticsWindowTest, EscapeClosesTheWindow) {
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    for (QWidget* focus :
         std::initializer_list<QWidget*>{window->classWidth(), window->figures()}) {
        // Shown again each round, because the Escape before closed it.
        window->show();
        focus->setFocus();
        QTest::keyClick(focus, Qt::Key_Escape);
        EXPECT_FALSE(window->isVisible()) << focus->objectName().toStdString();
    }
}

// Weights spread over 300..529 kg, as a large lot gives them, with gaps
// between the classes at a width of 1.
std::vector<std::int64_t> spreadWeights() {
    std::vector<std::int64_t> weights;
    // Steps of 3 from 300 give 77 weights up to 528. At a width of 1 this leaves two empty classes
    // between each filled one. 478, which is not on that step, adds one more.
    for (std::int64_t w = 300; w < 530; w += 3) {
        weights.push_back(w);
    }
    weights.push_back(478);
    return weights;
}

// The males of the KR-20 example.
const std::vector<std::int64_t> kMales{452, 478, 439, 501, 466};

TEST(WeightClassChart, EveryLabelSitsUnderItsOwnBar) {
    qtApp();
    struct Case {
        const char* name;
        std::vector<std::int64_t> weights;
        std::int64_t width;
        QRectF area;
        // The labels expected, when the case is about which ones.
        std::optional<QStringList> labels;
    };
    const QRectF screen(0, 0, 560, 300);
    const QRectF page(0, 0, 1200, 700);
    const QRectF narrow(0, 0, 360, 300);
    const std::vector<Case> cases{
        {"width 1, many classes", spreadWeights(), 1, screen, {}},
        {"width 1, many classes, large", spreadWeights(), 1, page, {}},
        {"width 10, many classes", spreadWeights(), 10, screen, {}},
        {"width 25, many classes", spreadWeights(), 25, screen, {}},
        {"width 1, far apart", kMales, 1, screen,
         QStringList{"439–440", "452–453", "466–467", "478–479", "501–502"}},
        {"width 10, one gap", kMales, 10, narrow,
         QStringList{"430–440", "450–460", "470–480", "500–510"}},
        {"width 25, all fit", kMales, 25, screen,
         QStringList{"425–450", "450–475", "475–500", "500–525"}},
        {"one class", {478, 479}, 25, screen, QStringList{"475–500"}},
        {"one class, width 1", {478}, 1, screen, QStringList{"478–479"}},
    };
    // One font measures every label, so the width checks below use the font the layout was given.
    const QFontMetricsF metrics(QFont(QStringLiteral("Tahoma"), 8));
    for (const Case& c : cases) {
        const std::vector<WeightClass> classes = weightClasses(c.weights, c.width);
        const ClassChartLayout layout =
            classChartLayout(metrics, c.area, weightClassChart(classes, "Peso", "Nenhum"));
        ASSERT_EQ(layout.bars.size(), classes.size()) << c.name;
        ASSERT_FALSE(layout.labels.empty()) << c.name;
        // Fewer labels than classes means the layout left some out for lack of room.
        const bool thinned = layout.labels.size() < classes.size();
        QStringList texts;
        for (std::size_t k = 0; k < layout.labels.size(); ++k) {
            const ClassChartLayout::Label& label = layout.labels[k];
            const WeightClass& shown = classes.at(label.index);
            texts << label.text;
            EXPECT_EQ(label.text, QString::number(shown.from) + "–" + QString::number(shown.to))
                << c.name;
            // Centred under its bar, whole, inside the drawing.
            const QRectF& bar = layout.bars[label.index];
            EXPECT_NEAR(label.box.center().x(), bar.center().x(), 0.01) << c.name << " " << k;
            EXPECT_NEAR(label.at, bar.center().x(), 0.01) << "its tick" << c.name << " " << k;
            EXPECT_GE(label.box.width(), metrics.horizontalAdvance(label.text)) << c.name;
            EXPECT_TRUE(c.area.contains(label.box)) << c.name << " " << k;
            EXPECT_GE(label.box.top(), layout.plot.bottom()) << c.name;
            // Thinned out, a label never stands under an empty gap.
            if (thinned) {
                EXPECT_GT(shown.count, 0u) << c.name << " " << label.text.toStdString();
            }
            if (k + 1 < layout.labels.size()) {
                // Labels are in bar order and never overlap their neighbours.
                EXPECT_LE(label.box.right(), layout.labels[k + 1].box.left()) << c.name << " " << k;
            }
        }
        if (c.labels) {
            EXPECT_EQ(texts, *c.labels) << c.name;
        }
        // Bars side by side, in class order, within the plot.
        for (std::size_t i = 0; i < layout.bars.size(); ++i) {
            EXPECT_GE(layout.bars[i].left(), layout.plot.left()) << c.name;
            EXPECT_LE(layout.bars[i].right(), layout.plot.right() + 0.01) << c.name;
            if (i > 0) {
                // Each bar starts strictly after the previous one ends, leaving a gap.
                EXPECT_GT(layout.bars[i].left(), layout.bars[i - 1].right()) << c.name;
            }
        }
    }
}

TEST(StatisticsWindowPlacement, FitsTheScreenCentredOverItsOwner) {
    struct Case {
        const char* name;
        QSize preferred;
        QRect owner;
        QRect available;
        QRect expected;
    };
    const QRect small(0, 0, 1024, 570);
    const QRect large(0, 0, 1366, 740);
    for (const Case& c : {
             // For "room enough", the owner's centre is ((354 + 1011) / 2, (68 + 697) / 2) = (682,
             // 382), and half the 900×650 size back from it gives (232, 57). In "owner at the
             // edge", the centred left edge would be 578, which ends past 1366, so it moves to
             // 1366 - 900 = 466. "Too tall" and "narrow screen" are cut to the room available.
             Case{"room enough", {900, 650}, {354, 68, 658, 630}, large, {232, 57, 900, 650}},
             Case{"too tall", {900, 650}, {183, 0, 658, 570}, small, {61, 0, 900, 570}},
             Case{
                 "owner at the edge", {900, 650}, {700, 100, 658, 630}, large, {466, 89, 900, 650}},
             Case{"panel on top",
                  {900, 650},
                  {183, 30, 658, 540},
                  {0, 30, 1024, 540},
                  {61, 30, 900, 540}},
             Case{
                 "narrow screen", {900, 650}, {0, 0, 658, 570}, {0, 0, 800, 570}, {0, 0, 800, 570}},
         }) {
        EXPECT_EQ(frameOverOwner(c.preferred, c.owner, c.available), c.expected) << c.name;
    }
}

TEST(LotStatisticsWindowKr10, TheListingIsLotOne) {
    qtApp();
    const auto store =
        readEarlierListing(fixture("kr10-three.txt"), ListingModel::Kr10, commaDecimal());
    LotStatisticsWindow window(*store, ListingModel::Kr10, 1, commaDecimal());
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Estatísticas – Lote 1 – LOTE01"));
    // A KR-10 listing gives one column of figures, against the three of a KR-20 lot.
    EXPECT_EQ(window.figures()->columnCount(), 1);
    EXPECT_EQ(window.figures()->item(0, 0)->text(), "3");
    EXPECT_EQ(window.figures()->item(2, 0)->text(), "269");
    EXPECT_EQ(window.figures()->item(6, 0)->text(), "233,1");
    EXPECT_EQ(window.classes().size(), 17u); // 0..425 in 25 kg classes
}

} // namespace
} // namespace vezu
