/*
 * Drives the lot picker beside the tab strip and its search popup through real keys and clicks.
 * The main window is loaded with 2,000 one-animal KR-20 lots. openLots writes the listing, starts
 * the window with Indic=1, opens the listing and waits until the window is active. clickIntoGrid
 * puts the focus into the shown lot's grid, the state from which Ctrl+G and Ctrl+PageDown are
 * sent. goToLot opens the popup and types into its search field, while listed and marked read the
 * popup's rows and its current row.
 */
#include <QLabel>
#include <QTest>

#include "app/lot_picker.hpp"
#include "window_fixture.hpp"

namespace vezu {
namespace {

// A KR-20 listing of 2,000 lots of one animal each, "LOTE 1" to
// "LOTE 2000", but lot 1234, "SÃO JOÃO", and lot 1500, "NOVILHA 07".
class LotList : public WindowFixture {
protected:
    static constexpr int kLots = 2000;

    void openLots() {
        const QString path = home_.path() + "/lots.txt";
        {
            // Opened in binary mode, so each "\r\n" reaches the file as written.
            std::ofstream out(path.toStdString(), std::ios::binary);
            for (int lot = 1; lot <= kLots; ++lot) {
                // The name is written as raw single bytes. The list later shows it as "SÃO JOÃO",
                // so the program decodes the listing's bytes itself.
                std::string name = lot == 1234   ? "S\xC3O JO\xC3O"
                                   : lot == 1500 ? "NOVILHA 07"
                                                 : "LOTE " + std::to_string(lot);
                // Padded to 22 characters so the date and time stand at the same column on every
                // lot header.
                name.resize(22, ' ');
                // Each lot takes three lines: the header, one animal from BR100001 to BR102000,
                // and the quantity line.
                out << "|LOTE: " << name << "05/03/18                 14:30\r\n"
                    << "|  BR" << 100000 + lot
                    << "                    395     A1     B2     C3      120       152.75|\r\n"
                    << "|QTD.:   1                      395.0                  395.0\r\n";
            }
        }
        writeConfig("[CONF]\r\nPorta=ttyS0\r\nEsper=10\r\nIndic=1\r\n");
        start();
        openListing(path);
        // Each lot gets its own page, so all 2,000 must be there before the picker is tested.
        ASSERT_EQ(pages().count(), kLots);
        princ().activateWindow();
        // The key clicks and focus checks below need the main window to be the active one.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&princ()));
    }

    PageControl& pages() { return *princ().PageControl1; }
    LotPicker& picker() { return *pages().lotPicker(); }
    LotSearchPopup& popup() {
        EXPECT_NE(picker().popup(), nullptr);
        return *picker().popup();
    }
    QStringList listed() {
        QStringList rows;
        const QAbstractItemModel& model = *popup().list().model();
        for (int row = 0; row < model.rowCount(); ++row) {
            rows << model.index(row, 0).data().toString();
        }
        return rows;
    }
    QString marked() { return popup().list().currentIndex().data().toString(); }

    // A click into the grid of the lot shown, as a user starts.
    WeighingGrid& clickIntoGrid() {
        auto* grid = pages().currentWidget()->findChild<WeighingGrid*>();
        EXPECT_NE(grid, nullptr);
        // Clicks the centre of row 0, column 1, so the grid takes the focus as a user's click
        // would give it.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                          grid->visualRect(grid->model()->index(0, 1)).center());
        EXPECT_EQ(QApplication::focusWidget(), grid);
        return *grid;
    }
    void goToLot(const QString& typed) {
        // Sent to whatever holds the focus, which is the grid after clickIntoGrid, so the shortcut
        // has to work from there.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_G, Qt::ControlModifier);
        ASSERT_TRUE(popup().isVisible());
        QTest::keyClicks(&popup().searchField(), typed);
    }
};

TEST_F(LotList, CtrlPageDownFromTheGridShowsTheNextLot) {
    openLots();
    clickIntoGrid();
    // Ctrl+PageDown sent to the grid moves to the next page, from index 0 to 1, and the picker's
    // text follows.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageDown, Qt::ControlModifier);
    EXPECT_EQ(pages().currentIndex(), 1);
    EXPECT_EQ(picker().text(), "2 — LOTE 2");
    // The focus is in the next lot's grid, so the keys go on working.
    auto* grid = pages().currentWidget()->findChild<WeighingGrid*>();
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(QApplication::focusWidget(), grid);
    QTest::keyClick(grid, Qt::Key_PageDown, Qt::ControlModifier);
    EXPECT_EQ(pages().currentIndex(), 2);
}

TEST_F(LotList, CtrlGFindsALotByNameOrNumber) {
    openLots();
    struct Case {
        const char* typed;
        int shown;
        const char* firstListed;
    };
    // shown is the page index, one less than the lot number: "sao joao" finds lot 1234 on page
    // 1233.
    const Case cases[] = {
        {"sao joao", 1233, "1234 — SÃO JOÃO"},    // case and accents aside
        {"novilha 7", 1499, "1500 — NOVILHA 07"}, // spaces and leading zeros too
        {"12", 11, "12 — LOTE 12"},               // lots 12, 120…, 1200…
        {"lote 77", 76, "77 — LOTE 77"},
        {" 7 ", 6, "7 — LOTE 7"},
        {"5", 4, "5 — LOTE 5"},
    };
    for (const Case& c : cases) {
        clickIntoGrid();
        goToLot(QString::fromUtf8(c.typed));
        ASSERT_FALSE(listed().isEmpty()) << c.typed;
        EXPECT_EQ(listed().first(), QString::fromUtf8(c.firstListed)) << c.typed;
        // Return takes the marked lot, which here is the first one listed.
        QTest::keyClick(&popup().searchField(), Qt::Key_Return);

        EXPECT_FALSE(popup().isVisible()) << c.typed;
        EXPECT_EQ(pages().currentIndex(), c.shown) << c.typed;
        // A non-negative left edge means the tab strip has scrolled to show the chosen lot's tab.
        EXPECT_GE(pages().tabStrip()->tabRect(c.shown).left(), 0) << c.typed;
        EXPECT_TRUE(pages().currentWidget()->isAncestorOf(QApplication::focusWidget())) << c.typed;
    }

    // "12" lists the lots numbered 12… and those whose name holds it, in
    // their order, the lot numbered 12 marked.
    goToLot("12");
    const QStringList twelve = listed();
    // Matches by number and by name come in lot order: 12 first, then 112 and 120, which hold
    // "12". Lot 1234 is among them by its number.
    EXPECT_EQ(twelve.mid(0, 3), (QStringList{"12 — LOTE 12", "112 — LOTE 112", "120 — LOTE 120"}));
    EXPECT_TRUE(twelve.contains("1234 — SÃO JOÃO"));
    EXPECT_FALSE(twelve.contains("13 — LOTE 13"));
    EXPECT_EQ(marked(), "12 — LOTE 12");
    // The arrows move the mark; Enter takes the lot marked.
    QTest::keyClick(&popup().searchField(), Qt::Key_Down);
    // Two steps from 12 pass 112 and stop on 120, so Return shows page 119.
    QTest::keyClick(&popup().searchField(), Qt::Key_Down);
    EXPECT_EQ(marked(), "120 — LOTE 120");
    QTest::keyClick(&popup().searchField(), Qt::Key_Return);
    EXPECT_EQ(pages().currentIndex(), 119);
}

TEST_F(LotList, NothingFoundOrEscapeLeavesTheLotShown) {
    openLots();
    // Page 41 is lot 42, the lot the reopened list marks below.
    pages().setCurrentIndex(41);
    clickIntoGrid();

    goToLot("nenhum");
    EXPECT_TRUE(listed().isEmpty());
    // With nothing listed, Return has nothing to take, and the popup stays open.
    QTest::keyClick(&popup().searchField(), Qt::Key_Return);
    EXPECT_TRUE(popup().isVisible());
    EXPECT_EQ(pages().currentIndex(), 41);

    QTest::keyClick(&popup().searchField(), Qt::Key_Escape);
    EXPECT_FALSE(popup().isVisible());
    EXPECT_EQ(pages().currentIndex(), 41);

    // Opened again it starts afresh, on the lot shown.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_G, Qt::ControlModifier);
    EXPECT_TRUE(popup().searchField().text().isEmpty());
    // A search left over from before would have narrowed the list. All 2,000 rows show it starts
    // empty.
    EXPECT_EQ(listed().size(), kLots);
    EXPECT_EQ(marked(), "42 — LOTE 42");
    QTest::keyClick(&popup().searchField(), Qt::Key_Escape);
}

TEST_F(LotList, TheDropDownBesideTheTabsListsEveryLot) {
    openLots();
    EXPECT_TRUE(picker().isVisible());
    EXPECT_EQ(picker().text(), "1 — LOTE 1");
    // Beside the tabs, not over them.
    const QRect strip = pages().tabStrip()->geometry();
    // The picker starts at or to the right of the strip's right edge and ends inside the page
    // control.
    EXPECT_GE(picker().geometry().left(), strip.right());
    EXPECT_LE(picker().geometry().right(), pages().width());

    QTest::mouseClick(&picker(), Qt::LeftButton);
    ASSERT_TRUE(popup().isVisible());
    EXPECT_EQ(listed().size(), kLots);
    // Row 1233 holds lot 1234, so the list has every lot in order.
    EXPECT_EQ(listed().at(1233), "1234 — SÃO JOÃO");
    EXPECT_EQ(marked(), "1 — LOTE 1");

    // A click on a lot in the list shows it.
    QListView& list = popup().list();
    const QModelIndex third = list.model()->index(2, 0);
    // Row 2 is lot 3, shown on page 2.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualRect(third).center());
    EXPECT_FALSE(popup().isVisible());
    EXPECT_EQ(pages().currentIndex(), 2);
    EXPECT_EQ(picker().text(), "3 — LOTE 3");

    // A digit typed on the drop-down opens the list with it.
    picker().setFocus();
    // The digit opens the popup with "1" already in its search field, which then has the focus.
    // The next key lands there and makes "19", page 18. The keypad's Enter takes the lot as Return
    // does.
    QTest::keyClick(&picker(), Qt::Key_1);
    ASSERT_TRUE(popup().isVisible());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_9);
    EXPECT_EQ(popup().searchField().text(), "19");
    QTest::keyClick(&popup().searchField(), Qt::Key_Enter);
    EXPECT_EQ(pages().currentIndex(), 18);

    // Up and Down on it step through the lots, as in any drop-down.
    QTest::keyClick(&picker(), Qt::Key_Down);
    EXPECT_EQ(picker().text(), "20 — LOTE 20");
    QTest::keyClick(&picker(), Qt::Key_Up);
    QTest::keyClick(&picker(), Qt::Key_Up);
    EXPECT_EQ(pages().currentIndex(), 17);
}

TEST_F(LotList, AKr10ListingHasOneLotInTheList) {
    // Indic=0 reads KR-10 listings, which hold a single lot.
    writeConfig("[CONF]\r\nPorta=ttyS0\r\nEsper=10\r\nIndic=0\r\n");
    start();
    PageControl& pages = *princ().PageControl1;
    EXPECT_FALSE(pages.lotPicker()->isVisible()) << "no listing, no list";
    openListing(fixture("kr10-three.txt"));
    ASSERT_EQ(pages.count(), 1);
    LotPicker& picker = *pages.lotPicker();
    EXPECT_TRUE(picker.isVisible());
    EXPECT_EQ(picker.text(), "1 — LOTE01");

    // openList opens the popup without a click, and its one row is the only lot, so Return stays
    // on page 0.
    picker.openList();
    ASSERT_NE(picker.popup(), nullptr);
    EXPECT_EQ(picker.popup()->list().model()->rowCount(), 1);
    QTest::keyClick(&picker.popup()->searchField(), Qt::Key_Return);
    EXPECT_EQ(pages.currentIndex(), 0);
}

} // namespace
} // namespace vezu
