/*
 * Runs the main window under the pt_BR C locale, whose decimal separator is a comma, and checks
 * that figures in the KR-10 summary label, the KR-20 statistics grid and the comparison table come
 * out in Brazilian form. Each test writes a config that picks the indicator model, starts the
 * window, opens an example listing and then inspects the widgets. The fixture switches the locale
 * in SetUp and puts the previous one back in TearDown.
 */
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

#include <clocale>
#include <string>

#include "analysis_windows/lot_statistics_window.hpp"
#include "window_fixture.hpp"

namespace vezu {
namespace {

// The window on a Brazilian system: the process has taken pt_BR's decimal
// comma, as a Qt program on Linux does at start.
class BrazilianSystem : public WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        // The name is copied into a string because the pointer setlocale returns may be
        // overwritten by the next call.
        previous_ = std::setlocale(LC_ALL, nullptr);
        // An ASSERT here stops the test when the locale is not installed on the machine.
        ASSERT_NE(std::setlocale(LC_ALL, "pt_BR.UTF-8"), nullptr)
            << "pt_BR.UTF-8 is not generated; bash scripts/install-deps --test generates it";
    }
    void TearDown() override {
        // The locale is restored before the base teardown so later tests do not inherit the comma.
        std::setlocale(LC_ALL, previous_.c_str());
        WindowFixture::TearDown();
    }
    void load(int model, const char* example) {
        writeConfig("[CONF]\r\nIndic=" + std::to_string(model) + "\r\n");
        start();
        openListing(QString::fromUtf8(VEZU_EXAMPLES) + "/" + example);
        // The streamed message is built only when the assertion fails, so front() is never reached
        // on an empty error list.
        ASSERT_TRUE(ui_.errors.empty()) << ui_.errors.front().toStdString();
    }
    LotStatisticsWindow* statisticsOfPage(int page) {
        princ().PageControl1->setCurrentIndex(page);
        princ().Estatisticas->trigger();
        const auto open = princ().statistics().openWindows();
        // Null when the Estatisticas action opened no window.
        return open.empty() ? nullptr : open.front();
    }
    static QString cell(const QTableWidget& table, int row, int column) {
        const QTableWidgetItem* item = table.item(row, column);
        // A missing item reads as empty text, which kWellFormed also accepts.
        return item ? item->text() : QString();
    }

    std::string previous_;
};

// A figure as a person writes it: grouped thousands, one decimal comma.
const QRegularExpression
    kWellFormed(QStringLiteral(R"(^(-?\$?-?\d{1,3}(\.\d{3})*(,\d+)?( %)?)?$)"));

TEST_F(BrazilianSystem, Kr10SummaryReadsItsMeanWithOneDecimalComma) {
    load(0, "kr10-listing.txt");
    auto* mean = princ().PageControl1->findChild<QLabel*>(QStringLiteral("Clabel6"));
    ASSERT_NE(mean, nullptr);
    EXPECT_EQ(mean->text(), QStringLiteral("Peso Líquido : 411,2"));
}

TEST_F(BrazilianSystem, StatisticsGridHoldsWellFormedNumbers) {
    load(1, "kr20-listing.txt");
    LotStatisticsWindow* window = statisticsOfPage(0);
    ASSERT_NE(window, nullptr);
    const QTableWidget& figures = *window->figures();
    EXPECT_EQ(cell(figures, 1, 0), QStringLiteral("2.336"));
    EXPECT_EQ(cell(figures, 2, 0), QStringLiteral("467,2"));
    for (int row = 0; row < figures.rowCount(); ++row) {
        for (int column = 0; column < figures.columnCount(); ++column) {
            const QString text = cell(figures, row, column);
            // Every cell must read like 2.336 or 467,2. A point decimal such as 467.2 fails, since
            // its dot is not followed by three digits.
            EXPECT_TRUE(kWellFormed.match(text).hasMatch())
                << row << "," << column << ": " << text.toStdString();
        }
    }
}

TEST_F(BrazilianSystem, ComparisonBuildsItsTable) {
    load(1, "kr20-listing.txt");
    LotStatisticsWindow* window = statisticsOfPage(0);
    ASSERT_NE(window, nullptr);
    const QString earlier = QString::fromUtf8(VEZU_EXAMPLES) + "/kr20-listing.txt";
    // Replacing the chooser with the same file compares the listing with itself, so every animal
    // is found.
    window->chooseEarlierListing = [earlier] { return std::optional<QString>(earlier); };
    for (QPushButton* b : window->findChildren<QPushButton*>()) {
        if (b->text() == QStringLiteral("Comparar com pesagem anterior…")) {
            QTest::mouseClick(b, Qt::LeftButton);
        }
    }
    EXPECT_TRUE(ui_.errors.empty()) << ui_.errors.front().toStdString();
    ASSERT_EQ(window->comparison()->rowCount(), 5);
    EXPECT_EQ(cell(*window->comparison(), 0, 5), QStringLiteral(""));
    EXPECT_TRUE(
        window->comparisonSummary()->text().contains(QStringLiteral("5 de 5 animais encontrados")))
        << window->comparisonSummary()->text().toStdString();
}

} // namespace
} // namespace vezu
