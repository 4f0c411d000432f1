/*
 * Checks that an exception thrown inside a command started by a real mouse click is reported and
 * does not take down the window. The report goes into ui_.errors, starting with "Erro inesperado"
 * and carrying the exception's message. The main window, its page count, its current page and the
 * open statistics window all stay as they were. The fixture's escaped_ records the failure once;
 * the test checks that count and then clears it.
 */
#include <QPushButton>
#include <QTest>

#include <stdexcept>

#include "analysis_windows/lot_statistics_window.hpp"
#include "window_fixture.hpp"

namespace vezu {
namespace {

class ErrorFunnel : public WindowFixture {};

// A failure nobody expected, thrown inside a command started by a real click,
// is reported, and the window keeps its listing and its pages.
TEST_F(ErrorFunnel, AFailureInsideACommandLeavesTheWindowAndItsListing) {
    writeConfig("[CONF]\r\nIndic=1\r\n");
    start();
    openListing(fixture("kr20-two-lots.txt"));
    const int pages = princ().PageControl1->count();
    ASSERT_GT(pages, 0);
    princ().PageControl1->setCurrentIndex(1);
    princ().Estatisticas->trigger();
    const auto open = princ().statistics().openWindows();
    ASSERT_EQ(open.size(), 1u);
    LotStatisticsWindow* statistics = open.front();
    // The replaced chooser throws std::out_of_range, so the failure begins in code run by the
    // compare button's handler.
    statistics->chooseEarlierListing = []() -> std::optional<QString> {
        throw std::out_of_range("basic_string::replace: __pos (which is 4) > this->size()");
    };
    QPushButton* compare = nullptr;
    for (QPushButton* b : statistics->findChildren<QPushButton*>()) {
        if (b->text() == QStringLiteral("Comparar com pesagem anterior…")) {
            compare = b;
        }
    }
    ASSERT_NE(compare, nullptr);

    // A real click, not a direct call, so the exception arises from the button's click handling.
    QTest::mouseClick(compare, Qt::LeftButton);

    ASSERT_EQ(escaped_.size(), 1u);
    escaped_.clear();
    ASSERT_EQ(ui_.errors.size(), 1u);
    EXPECT_TRUE(ui_.errors[0].startsWith(QStringLiteral("Erro inesperado")));
    EXPECT_TRUE(ui_.errors[0].contains(QStringLiteral("basic_string::replace")));
    EXPECT_TRUE(princ().isVisible());
    EXPECT_EQ(princ().PageControl1->count(), pages);
    EXPECT_EQ(princ().PageControl1->currentIndex(), 1);
    EXPECT_EQ(princ().statistics().openWindows().size(), 1u);
    EXPECT_TRUE(statistics->isVisible());
}

} // namespace
} // namespace vezu
