/*
 * Tests PageControl, a page container with a strip of tabs, in a fixture that places it in a shown
 * window at its main-window size and records each index sent by currentChanged in changes_. The
 * helpers add pages that can take focus, flush posted events before any read of the TabStrip so
 * tab geometry is current, find the scroll buttons by object name, send synthetic wheel events,
 * and report which page is visible. The tests check the current index as pages are added, removed,
 * cleared or deleted, moves by click and key, scrolling of tabs that overflow, and Ctrl page keys
 * from inside a grid that takes Tab for itself.
 */
#include <QPointer>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>

#include "app/page_control.hpp"
#include "window_fixture.hpp"

namespace vezu {
namespace {

class PageControlTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The size it has in the main window.
        window_.resize(657, 424);
        control_ = new PageControl(&window_);
        // The geometry is set by hand so the strip's width, and so how many tabs fit before
        // scrolling starts, matches the main window's.
        control_->setGeometry(0, 0, 657, 424);
        // Connected before any page exists, so the move from -1 to 0 when the first page arrives
        // is the first entry in changes_.
        QObject::connect(control_, &PageControl::currentChanged,
                         [this](int index) { changes_.push_back(index); });
        // shownCaption goes by isVisible, which stays false for every child while the window is
        // hidden, so the window must be shown.
        window_.show();
    }
    QWidget* addPage(const QString& caption) {
        auto* page = new QWidget(control_);
        // The key tests send their keys to the current page, so each page must be able to hold
        // keyboard focus.
        page->setFocusPolicy(Qt::StrongFocus);
        control_->addTab(page, caption);
        return page;
    }
    void addPages(const QStringList& captions) {
        for (const QString& caption : captions) {
            addPage(caption);
        }
    }
    // The tabs added are placed at the next turn of the event loop.
    TabStrip& strip() {
        QCoreApplication::sendPostedEvents();
        return *control_->tabStrip();
    }
    QToolButton& scrollButton(const char* name) { return *strip().findChild<QToolButton*>(name); }
    // The first tab whole in view.
    int firstTabInView() {
        // The walk stops at the first tab whose left edge is at or right of the strip's edge: with
        // tab 4 starting at -30 and tab 5 at 12, the result is 5.
        int index = 0;
        while (strip().tabRect(index).left() < 0) {
            ++index;
        }
        return index;
    }
    void turnWheel(int delta) {
        const QPoint at = strip().rect().center();
        // The delta is vertical angle delta, where 120 is one wheel notch in Qt; a negative value
        // moves the tabs on towards the end.
        QWheelEvent wheel(at, strip().mapToGlobal(at), {}, QPoint(0, delta), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&strip(), &wheel);
    }
    QString shownCaption() {
        QString shown;
        for (int i = 0; i < control_->count(); ++i) {
            if (control_->widget(i)->isVisible()) {
                // The check goes on through all pages, so two visible pages are both reported
                // rather than the first hiding the second; with no visible page the result is
                // empty.
                EXPECT_TRUE(shown.isEmpty()) << "two pages shown";
                shown = control_->tabText(i);
            }
        }
        return shown;
    }

    // Members are built in declaration order, so this runs qtApp() before window_ and control_
    // exist, and widgets need the application object first.
    QApplication& app_ = qtApp();
    QWidget window_;
    // Owned by window_ as its Qt parent, so the fixture never deletes it.
    PageControl* control_ = nullptr;
    std::vector<int> changes_;
};

TEST_F(PageControlTest, TheFirstPageIsShownAndLaterOnesWaitBehindIt) {
    EXPECT_EQ(control_->currentIndex(), -1);
    EXPECT_EQ(control_->currentWidget(), nullptr);
    QWidget* first = addPage("Arquivo: A");
    // The doubled ampersand is kept as given: tabText returns the caption unchanged.
    QWidget* second = addPage("Arquivo: B&&C");

    EXPECT_EQ(control_->count(), 2);
    EXPECT_EQ(control_->currentIndex(), 0);
    EXPECT_EQ(control_->currentWidget(), first);
    EXPECT_EQ(shownCaption(), "Arquivo: A");
    EXPECT_EQ(control_->tabText(1), "Arquivo: B&&C");
    EXPECT_EQ(control_->indexOf(second), 1);
    EXPECT_EQ(control_->indexOf(&window_), -1);
    EXPECT_EQ(control_->widget(2), nullptr);
    // A single entry: adding the second page leaves the current page where it is.
    EXPECT_EQ(changes_, std::vector<int>{0});

    // Every page fills the framed area under the tabs.
    for (QWidget* page : {first, second}) {
        // The page's origin is mapped into the control's coordinates, so the rectangle can be
        // compared with the strip and the control's own rect.
        const QRect placed(page->mapTo(control_, QPoint(0, 0)), page->size());
        EXPECT_GT(placed.top(), strip().geometry().bottom());
        EXPECT_TRUE(control_->rect().contains(placed));
        EXPECT_GT(placed.width(), 380);
    }
}

TEST_F(PageControlTest, APageTakenOutGivesWayToItsNeighbour) {
    struct Case {
        int current;
        int removed;
        int currentAfter;
        const char* shownAfter;
    };
    const Case cases[] = {
        {1, 1, 1, "C"}, // the one to its right
        {3, 3, 2, "C"}, // the last: the one to its left
        {2, 0, 1, "C"}, // a page before the one shown
        {0, 3, 0, "A"}, // a page after it
    };
    for (const Case& c : cases) {
        // Each case starts from the same four pages; clear removes pages without deleting them, as
        // a later test shows.
        control_->clear();
        addPages({"A", "B", "C", "D"});
        control_->setCurrentIndex(c.current);
        // The QPointer turns null if removeTab deletes the widget, and that is what the ASSERT
        // below catches.
        QPointer<QWidget> removed = control_->widget(c.removed);
        // With C current at index 2 and A removed, C shifts to index 1 and stays shown, which
        // gives the {2, 0, 1, "C"} row.
        control_->removeTab(c.removed);

        EXPECT_EQ(control_->count(), 3) << c.removed;
        EXPECT_EQ(control_->currentIndex(), c.currentAfter) << c.removed;
        EXPECT_EQ(shownCaption(), c.shownAfter) << c.removed;
        ASSERT_FALSE(removed.isNull());
        EXPECT_FALSE(removed->isVisible());
        EXPECT_EQ(control_->indexOf(removed), -1);
        EXPECT_EQ(changes_.back(), c.currentAfter) << c.removed;
    }
    // An index past the end is ignored and the count stays at 3.
    control_->removeTab(7);
    EXPECT_EQ(control_->count(), 3);
}

TEST_F(PageControlTest, ClearingTakesAllPagesOutAndDeletesNone) {
    addPages({"A", "B", "C"});
    QPointer<QWidget> shown = control_->currentWidget();
    control_->clear();

    EXPECT_EQ(control_->count(), 0);
    EXPECT_EQ(control_->currentIndex(), -1);
    // The strip empties together with the pages.
    EXPECT_EQ(strip().count(), 0);
    ASSERT_FALSE(shown.isNull());
    EXPECT_FALSE(shown->isVisible());
    EXPECT_EQ(changes_.back(), -1);

    addPages({"D"});
    // After a clear, the control acts like a fresh one: its first new page becomes current.
    EXPECT_EQ(control_->currentIndex(), 0);
    EXPECT_EQ(shownCaption(), "D");
}

TEST_F(PageControlTest, ADeletedPageTakesItsTabWithIt) {
    addPages({"A", "B", "C"});
    // Deleting a page widget drops its tab. Deleting C, which is not current, leaves A at index 0.
    delete control_->widget(2);
    EXPECT_EQ(control_->count(), 2);
    EXPECT_EQ(control_->currentIndex(), 0);

    // A is current here, so B slides to index 0 and becomes the shown page.
    delete control_->widget(0);
    ASSERT_EQ(control_->count(), 1);
    EXPECT_EQ(control_->currentIndex(), 0);
    EXPECT_EQ(shownCaption(), "B");

    delete control_->widget(0);
    EXPECT_EQ(control_->count(), 0);
    EXPECT_EQ(control_->currentIndex(), -1);
}

TEST_F(PageControlTest, ClicksAndKeysChangeThePage) {
    addPages({"Arquivo: A", "Arquivo: B", "Arquivo: C"});
    TabStrip& tabs = strip();
    QTest::mouseClick(&tabs, Qt::LeftButton, {}, tabs.tabRect(2).center());
    EXPECT_EQ(control_->currentIndex(), 2);
    EXPECT_EQ(shownCaption(), "Arquivo: C");

    // The arrows on the strip stop at the ends; Home and End go there.
    QTest::keyClick(&tabs, Qt::Key_Right);
    EXPECT_EQ(control_->currentIndex(), 2);
    QTest::keyClick(&tabs, Qt::Key_Home);
    EXPECT_EQ(control_->currentIndex(), 0);
    QTest::keyClick(&tabs, Qt::Key_Left);
    EXPECT_EQ(control_->currentIndex(), 0);
    QTest::keyClick(&tabs, Qt::Key_End);
    EXPECT_EQ(control_->currentIndex(), 2);
    QTest::keyClick(&tabs, Qt::Key_Left);
    EXPECT_EQ(control_->currentIndex(), 1);

    // Ctrl+Tab and Ctrl+Shift+Tab from within a page go round.
    window_.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window_));
    QTest::keyClick(control_->currentWidget(), Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(control_->currentIndex(), 2);
    QTest::keyClick(control_->currentWidget(), Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(control_->currentIndex(), 0);
    QTest::keyClick(control_->currentWidget(), Qt::Key_Backtab,
                    Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(control_->currentIndex(), 2);
    // Trace: 0 from the first page, 2 from the click, 0 from Home, 2 from End, 1 from Left, 2 and
    // then 0 from Ctrl+Tab going round, and 2 from Ctrl+Shift+Tab. Right at the end and Left at
    // the start add nothing.
    EXPECT_EQ(changes_, (std::vector<int>{0, 2, 0, 2, 1, 2, 0, 2}));
}

TEST_F(PageControlTest, TabsThatDoNotFitScrollAndTheCurrentOneComesIntoView) {
    addPages({"Arquivo: A", "Arquivo: B"});
    EXPECT_FALSE(scrollButton("ScrollRightButton").isVisible());

    for (int lot = 3; lot <= 60; ++lot) {
        addPage(QString("Arquivo: LOTE%1").arg(lot));
    }
    QToolButton& left = scrollButton("ScrollLeftButton");
    QToolButton& right = scrollButton("ScrollRightButton");
    ASSERT_TRUE(right.isVisible());
    EXPECT_TRUE(left.isVisible());
    EXPECT_LE(right.geometry().right(), strip().width());
    EXPECT_FALSE(left.isEnabled());
    EXPECT_TRUE(right.isEnabled());
    EXPECT_EQ(strip().tabRect(0).left(), 0);

    // Both buttons sit at the right end, so the left button's left edge is where the visible run
    // of tabs ends.
    const int view = left.geometry().left();
    // Selecting the last tab scrolls the strip until that tab is whole between the left edge and
    // the buttons.
    control_->setCurrentIndex(59);
    EXPECT_LE(strip().tabRect(59).right(), view);
    EXPECT_GE(strip().tabRect(59).left(), 0);
    EXPECT_FALSE(right.isEnabled());
    EXPECT_TRUE(left.isEnabled());

    // The buttons move a page of tabs: the tab cut by the edge, or the next
    // one, comes whole into view at the other end.
    const int firstShown = firstTabInView();
    left.click();
    // If the first whole tab is 50, tab 49 is the one cut by the left edge. After the click it
    // must end at or before the view's edge, with tab 50 crossing it.
    const int cut = firstShown - 1;
    EXPECT_LE(strip().tabRect(cut).right(), view);
    EXPECT_GT(strip().tabRect(cut + 1).right(), view);
    EXPECT_LT(firstTabInView(), cut - 1) << "more than one tab";
    right.click();
    // Going right again brings back the first tab that was whole before the left click.
    EXPECT_EQ(firstTabInView(), cut + 1);
    right.click();
    EXPECT_LE(strip().tabRect(59).right(), view);
    // A click on a tab under the buttons is no click on a tab.
    QTest::mouseClick(&strip(), Qt::LeftButton, {}, right.geometry().center());
    // The right button is disabled at the end, and the press lands on it and not on the tab behind
    // it, so the current tab stays 59.
    EXPECT_EQ(control_->currentIndex(), 59);
}

TEST_F(PageControlTest, TheWheelMovesAPageOfTabsANotch) {
    for (int lot = 1; lot <= 60; ++lot) {
        addPage(QString("Arquivo: LOTE%1").arg(lot));
    }
    const int view = scrollButton("ScrollLeftButton").geometry().left();
    int lastWhole = 0;
    // Finds the last tab that ends before the buttons: if tabs 0 to 7 fit and tab 8 crosses the
    // edge, lastWhole is 7, and one notch makes tab 8 the first whole tab.
    while (strip().tabRect(lastWhole + 1).right() < view) {
        ++lastWhole;
    }
    turnWheel(-120);
    EXPECT_EQ(firstTabInView(), lastWhole + 1);

    // A touchpad's small steps make a notch together.
    turnWheel(40);
    turnWheel(40);
    // Steps of 40 add up: after two the total is 80, short of a notch, so nothing moves. The third
    // step reaches 120 and scrolls one page of tabs back to the start.
    EXPECT_EQ(firstTabInView(), lastWhole + 1);
    turnWheel(40);
    EXPECT_EQ(firstTabInView(), 0);
    EXPECT_EQ(control_->currentIndex(), 0) << "scrolling picks no tab";
}

// A page holding a grid, which takes Tab and the page keys for its cells.
class PageControlWithGrids : public PageControlTest {
protected:
    // The page has no focus policy of its own; focus goes to the grid, and with Tab navigation on,
    // the grid takes plain Tab for its cells.
    QTableView* addGridPage(const QString& caption) {
        auto* page = new QWidget(control_);
        auto* grid = new QTableView(page);
        grid->setModel(&cells_);
        grid->setTabKeyNavigation(true);
        grid->setGeometry(0, 0, 300, 200);
        control_->addTab(page, caption);
        return grid;
    }
    // One 20-by-3 model is shared by every grid page.
    QStandardItemModel cells_{20, 3};
};

TEST_F(PageControlWithGrids, PageKeysWithCtrlChangeThePageFromWithinAGrid) {
    for (const char* caption : {"Arquivo: A", "Arquivo: B", "Arquivo: C", "Arquivo: D"}) {
        addGridPage(caption);
    }
    window_.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window_));
    QWidget* grid = control_->currentWidget()->findChild<QTableView*>();
    // A click inside the first cell gives the grid keyboard focus, which the ASSERT below
    // confirms.
    QTest::mouseClick(static_cast<QTableView*>(grid)->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    ASSERT_EQ(QApplication::focusWidget(), grid);

    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int shownAfter;
    };
    // Trace from page 0: PageDown to 1, Tab to 2, PageUp to 1, Backtab to 0. PageUp from 0 goes
    // round to 3, and Tab from 3 goes round to 0.
    const Case cases[] = {
        {Qt::Key_PageDown, Qt::ControlModifier, 1},
        {Qt::Key_Tab, Qt::ControlModifier, 2},
        {Qt::Key_PageUp, Qt::ControlModifier, 1},
        {Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, 0},
        {Qt::Key_PageUp, Qt::ControlModifier, 3}, // round the ends
        {Qt::Key_Tab, Qt::ControlModifier, 0},
    };
    for (const Case& c : cases) {
        // The focus widget is read again for each case, because each page change moves focus into
        // the grid of the newly shown page.
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        QTest::keyClick(focus, c.key, c.modifiers);
        EXPECT_EQ(control_->currentIndex(), c.shownAfter) << c.key;
        // The focus goes on in the grid of the page shown.
        EXPECT_TRUE(control_->currentWidget()->isAncestorOf(QApplication::focusWidget())) << c.key;
    }
}

} // namespace
} // namespace vezu
