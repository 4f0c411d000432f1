/*
 * Tests the lot statistics command and the ribbon's analysis group from the main window. It covers
 * which lot a window opens for, that each lot gets at most one window, that the window follows
 * deletions, and that it goes away when its lot is discarded but not when a new listing fails.
 * "Comparar" must refuse an earlier listing of the other model in vezu-convert's own words. The
 * helpers load a config and listing, show a page, and find ribbon buttons and menu items by
 * caption. Modal dialogs are answered from zero-time timers queued before the click, and settle()
 * runs pending deletes so QPointers to closed windows turn null.
 */
#include <QFileDialog>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include "analysis_windows/lot_statistics_window.hpp"
#include "app/texts.hpp"
#include "window_fixture.hpp"

namespace vezu {
namespace {

class LotStatisticsCommand : public WindowFixture {
protected:
    // The model goes into the config as Indic before start(), which reads it; 0 loads KR-10
    // listings and 1 loads KR-20.
    void load(int model, const char* listing) {
        writeConfig("[CONF]\r\nIndic=" + std::to_string(model) + "\r\n");
        start();
        openListing(fixture(listing));
    }
    WeighingGrid& gridOfPage(int index) {
        // The page is shown first, because the command acts on the lot of the page shown.
        princ().PageControl1->setCurrentIndex(index);
        return *princ().PageControl1->widget(index)->findChild<WeighingGrid*>();
    }
    LotStatisticsWindow* onlyWindow() {
        const auto open = princ().statistics().openWindows();
        // Null both when no window is open and when more than one is.
        return open.size() == 1 ? open.front() : nullptr;
    }
    static QString animals(const LotStatisticsWindow& window) {
        // Row 0, column 0 of the figures table holds the lot's animal count.
        return window.figures()->item(0, 0)->text();
    }
    QToolButton* ribbonButton(const QString& caption) {
        // Only the group named RibbonGroup4 is searched; a caption matches with its ampersand,
        // which marks the keyboard mnemonic.
        auto* group = princ().Ribbon1->findChild<RibbonGroup*>("RibbonGroup4");
        for (QToolButton* button : group->findChildren<QToolButton*>()) {
            if (button->text() == caption) {
                return button;
            }
        }
        return nullptr;
    }
    QToolButton* menuItem(const QString& caption) {
        for (QToolButton* item : princ().Ribbon1->applicationMenu().findChildren<QToolButton*>()) {
            if (item->text() == caption) {
                return item;
            }
        }
        return nullptr;
    }
    // The file dialog the next command opens is answered with `path`.
    static void answerFileDialog(const QString& path) {
        // Queued before the command runs, it fires inside the file dialog's modal loop, picks the
        // path and accepts.
        QTimer::singleShot(0, [path] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            dialog->selectFile(path);
            static_cast<QDialog*>(dialog)->accept();
        });
    }
    // Closed windows are deleted at the next turn of the event loop.
    static void settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
};

TEST_F(LotStatisticsCommand, EveryGridOffersItInItsContextMenu) {
    load(1, "kr20-two-lots.txt");
    for (int page = 0; page < princ().PageControl1->count(); ++page) {
        WeighingGrid& grid = gridOfPage(page);
        // With ActionsContextMenu, a right click lists the grid's own actions, so the shared
        // Estatisticas action must be among them.
        EXPECT_EQ(grid.contextMenuPolicy(), Qt::ActionsContextMenu);
        EXPECT_TRUE(grid.actions().contains(princ().Estatisticas)) << page;
    }
    EXPECT_EQ(princ().Estatisticas->text(), "Estatísticas do lote…");
    EXPECT_EQ(princ().Estatisticas->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_T));
}

TEST_F(LotStatisticsCommand, OpensTheLotOfThePageShownOnceAndNonModal) {
    load(1, "kr20-two-lots.txt");
    // Page 1 holds lot 2, the lot the window title and count must name.
    gridOfPage(1);
    princ().Estatisticas->trigger();
    LotStatisticsWindow* window = onlyWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->windowTitle().startsWith("Estatísticas – Lote 2"))
        << window->windowTitle().toStdString();
    EXPECT_EQ(window->windowModality(), Qt::NonModal);
    // What it saves goes beside the workbooks, not wherever the program started.
    EXPECT_EQ(window->saveFolder(), documents_ + "/Korbane/Arquivos");
    EXPECT_EQ(animals(*window), QString::number(princ().store().lot(2).recordCount()));

    // A second trigger on the same lot raises the open window instead of opening another.
    princ().Estatisticas->trigger();
    EXPECT_EQ(onlyWindow(), window) << "the open window is raised, not doubled";

    gridOfPage(0);
    princ().Estatisticas->trigger();
    // Another lot's page gives a second window, so there is one window per lot, not one in all.
    EXPECT_EQ(princ().statistics().openWindows().size(), 2u);
}

TEST_F(LotStatisticsCommand, FollowsDeletionsWhileOpen) {
    load(0, "kr10-three.txt");
    WeighingGrid& grid = gridOfPage(0);
    princ().Estatisticas->trigger();
    LotStatisticsWindow* window = onlyWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->windowTitle().startsWith("Estatísticas – Lote 1"))
        << window->windowTitle().toStdString();
    const QString before = animals(*window);

    // The queued true answers the confirmation that Ctrl+Delete asks for.
    ui_.confirmations.push_back(true);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Delete, Qt::ControlModifier);
    QApplication::sendEvent(&grid, &press);
    // The count drops by one with no refresh call, so the window is told of the deletion on its
    // own.
    EXPECT_EQ(animals(*window), QString::number(before.toInt() - 1));
}

TEST_F(LotStatisticsCommand, ClosesWhenItsLotIsDiscarded) {
    struct Case {
        int model;
        const char* listing;
    };
    for (const Case& c : {Case{0, "kr10-three.txt"}, Case{1, "kr20-two-lots.txt"}}) {
        load(c.model, c.listing);
        // The last page tests a lot other than the first for KR-20 and lot 1 for KR-10.
        gridOfPage(princ().PageControl1->count() - 1);
        princ().Estatisticas->trigger();
        QPointer<LotStatisticsWindow> window = onlyWindow();
        ASSERT_FALSE(window.isNull()) << c.listing;

        // A new listing over the loaded one: the discard takes the lot away.
        ui_.answers.push_back(true);
        openListing(fixture(c.listing));
        EXPECT_TRUE(princ().statistics().openWindows().empty()) << c.listing;
        // The window is only scheduled for deletion; the pointer turns null once the deferred
        // delete has run.
        settle();
        EXPECT_TRUE(window.isNull()) << c.listing;
        // Drops this round's windows so the next load starts from nothing.
        windows_.reset();
    }
}

// A new listing that fails gives the old one back: the window of its lot
// stays, though the failed one had a lot of the same number for a while.
TEST_F(LotStatisticsCommand, StaysOpenWhenTheNextListingFails) {
    struct Case {
        int model;
        const char* listing;
        const char* failing;
    };
    for (const Case& c : {Case{0, "kr10-three.txt", "kr10-bad-weight.txt"},
                          Case{1, "kr20-two-lots.txt", "kr20-bad-weight.txt"}}) {
        // A fresh interaction script, so the error count below starts at zero for each case.
        ui_ = ScriptedInteraction();
        load(c.model, c.listing);
        gridOfPage(0);
        princ().Estatisticas->trigger();
        QPointer<LotStatisticsWindow> window = onlyWindow();
        ASSERT_FALSE(window.isNull()) << c.listing;
        const QString before = animals(*window);

        // The true answer lets the failing listing replace the loaded one, which then fails
        // partway through reading.
        ui_.answers.push_back(true);
        openListing(fixture(c.failing));
        EXPECT_EQ(ui_.errors.size(), 1u) << c.failing;
        settle();
        ASSERT_FALSE(window.isNull()) << c.failing;
        EXPECT_TRUE(window->isVisible()) << c.failing;
        // The same count as before shows the window still reads the old lot, not the failed
        // listing's lot of the same number.
        EXPECT_EQ(animals(*window), before) << c.failing;
        windows_.reset();
    }
}

TEST_F(LotStatisticsCommand, StaysClosedOnAClosedWindowAndWithTheMainWindow) {
    load(1, "kr20-two-lots.txt");
    gridOfPage(0);
    princ().Estatisticas->trigger();
    QPointer<LotStatisticsWindow> window = onlyWindow();
    ASSERT_FALSE(window.isNull());
    window->close();
    settle();
    EXPECT_TRUE(window.isNull());
    // Its follower went with it: a discard afterwards touches nothing gone.
    ui_.answers.push_back(true);
    // The discard runs after the window and its follower are gone; reaching the next line without
    // harm is the check.
    openListing(fixture("kr20-two-lots.txt"));

    gridOfPage(0);
    princ().Estatisticas->trigger();
    window = onlyWindow();
    // Tearing down the main window takes the statistics window it opened with it.
    windows_.reset();
    EXPECT_TRUE(window.isNull());
}

TEST_F(LotStatisticsCommand, NothingOpensWithoutAPage) {
    load(1, "kr20-two-lots.txt");
    // A change of model discards the listing after the user's OK.
    ui_.answers.push_back(true);
    // prepareModelChange(0) with a true answer discards the KR-20 listing, leaving no page to
    // analyse.
    ASSERT_TRUE(princ().commands().prepareModelChange(0));
    ASSERT_EQ(princ().PageControl1->count(), 0);
    for (QToolButton* button : {ribbonButton("Es&tatísticas"), ribbonButton("C&omparar")}) {
        // Cleared for each button, so each one's message is checked on its own.
        ui_.messages.clear();
        button->click();
        EXPECT_TRUE(princ().statistics().openWindows().empty());
        EXPECT_TRUE(ui_.errors.empty());
        // Not a click that does nothing: the user is told what is missing.
        EXPECT_EQ(ui_.messages, std::vector<QString>{QString::fromUtf8(kNoLotToAnalyse)});
    }
}

TEST_F(LotStatisticsCommand, TheAnalysisGroupAndMenuOpenStatisticsAndComparison) {
    load(1, "kr20-two-lots.txt");
    gridOfPage(1);
    ribbonButton("Es&tatísticas")->click();
    LotStatisticsWindow* window = onlyWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->windowTitle().startsWith("Estatísticas – Lote 2"));
    EXPECT_FALSE(window->comparison()->isVisible());

    // "Comparar" asks for the earlier listing at once, in the open window.
    answerFileDialog(fixture("kr20-two-lots.txt"));
    ribbonButton("C&omparar")->click();
    EXPECT_EQ(onlyWindow(), window);
    EXPECT_TRUE(window->comparison()->isVisible());
    // Compared with the same listing, every animal of lot 2 is found, one row each.
    EXPECT_EQ(window->comparison()->rowCount(),
              static_cast<int>(princ().store().lot(2).recordCount()));
    window->close();
    settle();

    gridOfPage(0);
    answerFileDialog(fixture("kr20-two-lots.txt"));
    // With no window open, the menu's Comparar opens the statistics of the page shown and compares
    // at once.
    menuItem("Comparar")->click();
    window = onlyWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->windowTitle().startsWith("Estatísticas – Lote 1"));
    EXPECT_TRUE(window->comparison()->isVisible());
    EXPECT_TRUE(ui_.errors.empty());
}

// What vezu-convert says on stderr of the --compare listing, after its
// name; empty when it compares.
QString converterOnEarlier(const char* model, const QString& current, const QString& earlier) {
    // Runs the converter binary on the two listings and waits up to 60 s for it. Only the
    // converter's stderr is read; its leading "vezu-convert: <earlier>: " is cut off so its words
    // can be compared with the box's text.
    QProcess convert;
    convert.start(QStringLiteral(VEZU_CONVERT),
                  {QStringLiteral("--model"), QString::fromUtf8(model), current,
                   QStringLiteral("--compare"), earlier});
    EXPECT_TRUE(convert.waitForFinished(60000));
    const QString said = QString::fromUtf8(convert.readAllStandardError()).trimmed();
    const QString prefix = QStringLiteral("vezu-convert: ") + earlier + QStringLiteral(": ");
    return said.startsWith(prefix) ? said.mid(prefix.size()) : said;
}

// "Comparar" reads the earlier listing with the model of the lot shown, the
// rule of vezu-convert --compare, and says what the converter says of it,
// instead of comparing a listing of the other indicator into "0 de 12
// animais encontrados".
TEST_F(LotStatisticsCommand, AnEarlierListingOfTheOtherModelIsRefusedAsByTheConverter) {
    struct Case {
        int model;
        const char* modelName;
        QString current;
        QString earlier;
        QString shown;
    };
    const QString kr10 = QStringLiteral(VEZU_EXAMPLES "/kr10-listing.txt");
    const QString kr20 = QStringLiteral(VEZU_EXAMPLES "/kr20-listing.txt");
    const Case cases[] = {
        {0, "kr10", kr10, kr20, QStringLiteral("Arquivo inválido !")},
        {1, "kr20", kr20, kr10,
         QStringLiteral("A listagem anterior não tem nenhuma pesagem lida como KR-20.")},
    };
    for (const Case& c : cases) {
        writeConfig("[CONF]\r\nIndic=" + std::to_string(c.model) + "\r\n");
        start();
        openListing(c.current);
        // The KR-10 example is a single lot; the KR-20 example opens three pages.
        ASSERT_EQ(princ().PageControl1->count(), c.model == 0 ? 1 : 3);

        QString shown;
        QTimer::singleShot(0, [&c, &shown] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            dialog->selectFile(c.earlier);
            // The error box opens once the dialog has closed.
            QTimer::singleShot(0, [&shown] {
                auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                ASSERT_NE(box, nullptr);
                shown = box->text();
                box->accept();
            });
            static_cast<QDialog*>(dialog)->accept();
        });
        QToolButton* compare = ribbonButton("C&omparar");
        ASSERT_NE(compare, nullptr);
        compare->click();

        EXPECT_EQ(shown, c.shown) << c.modelName;
        // The converter's words, but for the error box's full stop.
        EXPECT_EQ(converterOnEarlier(c.modelName, c.current, c.earlier) +
                      (c.shown.endsWith(QLatin1Char('.')) ? QStringLiteral(".") : QString()),
                  c.shown);
        LotStatisticsWindow* window = onlyWindow();
        ASSERT_NE(window, nullptr);
        EXPECT_FALSE(window->comparison()->isVisible()) << c.modelName;
        // A refused listing leaves no comparison summary behind.
        EXPECT_TRUE(window->comparisonSummary()->text().isEmpty()) << c.modelName;
        window->close();
        settle();
    }
}

TEST_F(LotStatisticsCommand, OpensOverTheMainWindowInsideTheScreenAndEscapeCloses) {
    load(1, "kr20-two-lots.txt");
    gridOfPage(0);
    princ().Estatisticas->trigger();
    QPointer<LotStatisticsWindow> window = onlyWindow();
    ASSERT_FALSE(window.isNull());
    // Available geometry leaves out panels and bars, so the whole frame must fit the room windows
    // are given.
    const QRect available = window->screen()->availableGeometry();
    EXPECT_TRUE(available.contains(window->frameGeometry()))
        << window->frameGeometry().width() << "x" << window->frameGeometry().height();
    const QPoint offset = window->frameGeometry().center() - princ().frameGeometry().center();
    // Centred over the main window, but for the room the screen leaves.
    if (window->frameGeometry().width() < available.width()) {
        EXPECT_LE(std::abs(offset.x()), 1);
    }

    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.data()));
    // Escape sent to the class width spin box closes the window, and settle() then deletes it.
    QTest::keyClick(window->classWidth(), Qt::Key_Escape);
    settle();
    EXPECT_TRUE(window.isNull());
}

} // namespace
} // namespace vezu
