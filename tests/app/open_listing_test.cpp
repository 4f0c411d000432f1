/*
 * Tests for opening a weighing listing in the main window. Each test writes a config that picks
 * model 0 or 1, starts the window, and opens a listing. It then checks what the scripted
 * interaction in `ui_` recorded (errors, questions, folders, beeps) and the tabs, grids and
 * summary labels the page control built. Answers are queued in `ui_` before the action that asks
 * for them. `LongListing` writes a forty-lot file large enough that the parse dispatches events,
 * so zero-delay timers run while it is still going.
 */
#include <QLabel>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <optional>

#include "window_fixture.hpp"

namespace vezu {
namespace {

class OpenListing : public WindowFixture {
protected:
    // The config is written with CRLF lines before `start()` is called, and `Indic` takes the
    // model number: 0 goes with the kr10 listings and 1 with the kr20 ones in these tests.
    void startWithModel(int model) {
        writeConfig("[CONF]\r\nPorta=ttyS0\r\nEsper=10\r\nIndic=" + std::to_string(model) + "\r\n");
        start();
    }
    PageControl& pages() { return *princ().PageControl1; }
    QString labelText(const char* name) {
        auto* label = pages().findChild<QLabel*>(name);
        return label == nullptr ? QString("<none>") : label->text();
    }
    // A lot page builds its grid when it is shown.
    int gridRows(int page) {
        pages().setCurrentIndex(page);
        auto* grid = pages().widget(page)->findChild<WeighingGrid*>();
        // -1 means the page has no grid at all, which keeps it apart from a built grid with 0
        // rows, as a header-only listing gives.
        return grid == nullptr ? -1 : grid->model()->rowCount();
    }
};

TEST_F(OpenListing, Kr10ListingBuildsItsPage) {
    startWithModel(0);
    openListing(fixture("kr10-three.txt"));

    EXPECT_TRUE(ui_.errors.empty());
    EXPECT_TRUE(ui_.questions.empty());
    // The open dialog was shown exactly once, in the listing folder under `documents_`.
    EXPECT_EQ(ui_.openFolders, std::vector<QString>{documents_ + "/Korbane/Pesagens"});
    EXPECT_EQ(QString::fromStdString(princ().Caminho), fixture("kr10-three.txt"));
    ASSERT_EQ(pages().count(), 1);
    EXPECT_EQ(pages().tabText(0), "Arquivo: LOTE01");
    // A first kr10 page is named `Aba0`; the same page opened again is `Aba1`.
    EXPECT_EQ(pages().widget(0)->objectName(), "Aba0");
    EXPECT_EQ(pages().currentIndex(), 0);
    EXPECT_EQ(gridRows(0), 3);
    EXPECT_EQ(labelText("Clabel1"), "Arquivo : LOTE01");
    EXPECT_EQ(labelText("Clabel2"), "Data : 05/03/18");
    EXPECT_EQ(labelText("Clabel3"), "Hora : 14:30");
    EXPECT_EQ(labelText("Clabel4"), "Quantidade : 25");
    EXPECT_EQ(labelText("Clabel5"), "Peso Bruto : 9850");
    EXPECT_EQ(labelText("Clabel6"), "Peso Líquido : 394");
    EXPECT_EQ(pages().findChild<QLabel*>("Clabel6")->font().pointSize(), 14);
    // A successful load beeps once; every failing case below expects no beep.
    EXPECT_EQ(ui_.beeps, 1);
    // The progress bar is back at 0 once the parse has ended.
    EXPECT_EQ(princ().ProgressBar1->value(), 0);

    auto* grid = pages().widget(0)->findChild<WeighingGrid*>();
    EXPECT_EQ(grid->geometry(), QRect(3, 3, 400, 393));
    const QAbstractItemModel& model = *grid->model();
    EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), "Identificação :");
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), "Peso :");
    EXPECT_EQ(model.index(2, 0).data().toString(), "BR5500878");
    // The third row's weight reads "0" even though its identification is filled.
    EXPECT_EQ(model.index(2, 1).data().toString(), "0");
    EXPECT_EQ(model.index(0, 0).data(Qt::TextAlignmentRole).value<Qt::Alignment>(),
              Qt::AlignCenter);
}

TEST_F(OpenListing, Kr20ListingBuildsOnePagePerLot) {
    startWithModel(1);
    openListing(fixture("kr20-two-lots.txt"));

    EXPECT_TRUE(ui_.errors.empty());
    ASSERT_EQ(pages().count(), 2);
    EXPECT_EQ(pages().tabText(0), "Arquivo: MACHOS");
    EXPECT_EQ(pages().tabText(1), "Arquivo: FÊMEAS");
    EXPECT_EQ(pages().widget(0)->objectName(), "Aba1");
    EXPECT_EQ(pages().widget(1)->objectName(), "Aba2");
    EXPECT_EQ(pages().currentIndex(), 0);
    EXPECT_EQ(gridRows(0), 2);
    EXPECT_EQ(gridRows(1), 3);
    // The average and gross weights agree with the quantity: 2 animals at 395.0 each give 790.0.
    EXPECT_EQ(labelText("Alabel1"), "ARQUIVO: MACHOS     DATA: 05/03/18     HORA: 14:30     "
                                    "QUANTIDADE: 2     PESO MÉDIO: 395.0     PESO BRUTO: 790.0");
    EXPECT_TRUE(labelText("Alabel2").startsWith("ARQUIVO: FÊMEAS"));
    EXPECT_TRUE(princ().store().B());
    EXPECT_EQ(princ().store().C(), 2);

    pages().setCurrentIndex(1);
    auto* grid = pages().widget(1)->findChild<WeighingGrid*>();
    const QAbstractItemModel& model = *grid->model();
    const QStringList titles{
        "Identificação :", "Peso :", "Ganho :", "Valor :", "Campo 1:", "Campo 2:", "Campo 3:"};
    // A kr20 grid has seven columns against the two of kr10, and their titles are compared in
    // order.
    ASSERT_EQ(model.columnCount(), titles.size());
    for (int c = 0; c < titles.size(); ++c) {
        EXPECT_EQ(model.headerData(c, Qt::Horizontal).toString(), titles[c]);
    }
    EXPECT_EQ(model.index(0, 3).data().toString(), "$1.500,25"); // money, as the report shows it
    // The grid stays inside its page, so its scroll bar shows.
    EXPECT_LE(grid->geometry().right(), pages().widget(1)->width());
}

TEST_F(OpenListing, LongSummariesShrinkInsteadOfBeingCut) {
    const QString listing = home_.path() + "/wide.txt";
    // The file is opened in binary so the CRLF endings reach the parser as written; the name and
    // numbers are longer than in the fixtures.
    std::ofstream(listing.toStdString(), std::ios::binary)
        << " A WWWWWWWWWW 050318 1430 88888 999999\r\n I BR1                 395\r\n";
    startWithModel(0);
    openListing(listing);
    ASSERT_EQ(pages().count(), 1);
    QWidget* page = pages().widget(0);
    // Every label on the page is checked, not only the first summary, and each failure prints its
    // text.
    for (const QLabel* label : page->findChildren<QLabel*>()) {
        EXPECT_LE(label->geometry().right(), page->width()) << label->text().toStdString();
    }
    // The long name is still shown whole, so the fit comes from shrinking and not from cutting the
    // text.
    EXPECT_EQ(labelText("Clabel1"), "Arquivo : WWWWWWWWWW");
}

TEST_F(OpenListing, ASecondListingAsksBeforeDiscarding) {
    startWithModel(0);
    openListing(fixture("kr10-three.txt"));

    // Cancel: nothing changes and no dialog shows.
    ui_.answers.push_back(false);
    // With No queued, the action asks its question but opens no folder dialog, so the folder count
    // stays at the one from the first open.
    princ().Pendrive->trigger();
    EXPECT_EQ(
        ui_.questions,
        std::vector<QString>{"Os dados atuais serão descartados, deseja abrir outro arquivo ?"});
    EXPECT_EQ(ui_.openFolders.size(), 1u);
    EXPECT_EQ(pages().count(), 1);
    EXPECT_EQ(princ().store().CDS1().recordCount(), 3u);

    // OK, then another listing: it takes the place of the first, and its
    // page counts on.
    ui_.answers.push_back(true);
    // After Yes the new listing replaces the old one: still one page, still three records, and the
    // page name counts on to `Aba1`.
    openListing(fixture("kr10-three.txt"));
    EXPECT_EQ(ui_.questions.size(), 2u);
    ASSERT_EQ(pages().count(), 1);
    EXPECT_EQ(pages().widget(0)->objectName(), "Aba1");
    EXPECT_EQ(princ().store().CDS1().recordCount(), 3u);
}

// OK to the question, then no listing after all: the pages, the page shown,
// the grid's cursor and the focus are as they were, and the error is said.
TEST_F(OpenListing, AFailedOpenLeavesTheListingAndItsCursor) {
    // Each case is an answer for the open dialog paired with the errors it must produce.
    struct Case {
        std::optional<QString> chosen; // none: the dialog cancelled
        std::vector<QString> errors;
    };
    const Case cases[] = {
        {std::nullopt, {}},
        {documents_ + "/nao-existe.txt", {"Arquivo não existe !"}},
        {fixture("kr20-no-lots.txt"), {"Arquivo inválido !"}},
        // Its first lot is read before the bad row: it goes again.
        {fixture("kr20-bad-weight.txt"), {"'-----' is not a valid integer value."}},
    };
    startWithModel(1);
    openListing(fixture("kr20-two-lots.txt"));
    ASSERT_EQ(pages().count(), 2);
    pages().setCurrentIndex(1);
    auto* grid = pages().widget(1)->findChild<WeighingGrid*>();
    ASSERT_NE(grid, nullptr);
    // The window must be active before the click and key press, or they would not reach the grid.
    princ().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&princ()));
    const QRect third = grid->visualRect(grid->model()->index(2, 0));
    // Clicking row 2 and pressing Up leaves the cursor on row 1, away from any default row, so a
    // reset would show.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, third.center());
    QTest::keyClick(grid, Qt::Key_Up);
    ASSERT_EQ(grid->currentIndex().row(), 1);
    // The page pointers are kept so the checks prove the same widgets remain, not rebuilt copies
    // with equal captions.
    const std::vector<QWidget*> shown{pages().widget(0), pages().widget(1)};
    const QWidget* focus = QApplication::focusWidget();
    ASSERT_EQ(focus, grid);
    const QString label = labelText("Alabel1");

    for (const Case& c : cases) {
        // "-" names the cancelled case in failure messages.
        const std::string name = c.chosen.value_or("-").toStdString();
        // A fresh interaction for each case keeps the question, error and beep counts per case.
        ui_ = ScriptedInteraction();
        ui_.answers.push_back(true);
        // Yes is answered to the discard question first, and then the dialog returns the case's
        // file or nothing.
        ui_.openAnswers.push_back(c.chosen);
        princ().Pendrive->trigger();

        EXPECT_EQ(ui_.questions.size(), 1u) << name;
        EXPECT_EQ(ui_.errors, c.errors) << name;
        ASSERT_EQ(pages().count(), 2) << name;
        EXPECT_EQ(pages().widget(0), shown[0]) << name;
        EXPECT_EQ(pages().widget(1), shown[1]) << name;
        EXPECT_EQ(pages().tabText(1), "Arquivo: FÊMEAS") << name;
        EXPECT_EQ(pages().currentIndex(), 1) << name;
        EXPECT_TRUE(grid->isVisible()) << name;
        EXPECT_EQ(grid->currentIndex().row(), 1) << name;
        // The store's record position for lot 2 is checked with the grid row, so the data cursor
        // did not move either.
        EXPECT_EQ(princ().store().lot(2).recNo(), 1u) << name;
        EXPECT_EQ(QApplication::focusWidget(), focus) << name;
        EXPECT_EQ(labelText("Alabel1"), label) << name;
        EXPECT_EQ(QString::fromStdString(princ().Caminho), fixture("kr20-two-lots.txt")) << name;
        EXPECT_EQ(ui_.beeps, 0) << name;
    }

    // The listing is whole: its export still finds every row.
    ui_ = ScriptedInteraction();
    ui_.answers.push_back(true);
    ui_.saveAnswers.push_back(documents_ + "/lotes.csv");
    // The export is answered Yes and saved to lotes.csv.
    princ().Exportcvs->trigger();
    EXPECT_TRUE(ui_.errors.empty());
    const std::string csv = bytesOf((documents_ + "/lotes.csv").toStdString());
    // The line count covers the rows of both lots, so any row lost by a failed open would lower
    // it.
    EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 6) << csv;
}

TEST_F(OpenListing, Kr20AsksWhenRowsAreLoaded) {
    startWithModel(1);
    openListing(fixture("kr20-two-lots.txt"));
    ui_.answers.push_back(true);
    openListing(fixture("kr20-two-lots.txt"));
    // A kr20 listing with rows asks before it is replaced; the rebuilt pages start again at
    // `Aba1`.
    EXPECT_EQ(ui_.questions.size(), 1u);
    EXPECT_EQ(pages().count(), 2);
    EXPECT_EQ(pages().widget(0)->objectName(), "Aba1");
    EXPECT_EQ(princ().store().C(), 2);
}

TEST_F(OpenListing, AMissingFileIsReportedAndNothingIsParsed) {
    startWithModel(0);
    openListing(documents_ + "/nao-existe.txt");
    EXPECT_EQ(ui_.errors, std::vector<QString>{"Arquivo não existe !"});
    // `Caminho` stays empty, so a missing file leaves no trace of the chosen path.
    EXPECT_TRUE(princ().Caminho.empty());
    EXPECT_EQ(ui_.beeps, 0);
    EXPECT_EQ(pages().count(), 0);
}

TEST_F(OpenListing, ParseErrorsReachTheGeneralErrorReport) {
    struct Case {
        int model;
        const char* listing;
        const char* shown;
        int pages;
    };
    const Case cases[] = {
        {0, "kr10-no-header.txt", "Arquivo inválido !", 0},
        {0, "kr10-bad-weight.txt", "is not a valid integer value.", 0},
        {1, "kr20-bad-weight.txt", "is not a valid integer value.", 1},
    };
    for (const Case& c : cases) {
        ui_ = ScriptedInteraction();
        startWithModel(c.model);
        openListing(fixture(c.listing));
        ASSERT_EQ(ui_.errors.size(), 1u) << c.listing;
        // The message is matched by its end, since the shown error may carry a prefix before the
        // parser's text.
        EXPECT_TRUE(ui_.errors[0].endsWith(QString::fromUtf8(c.shown)))
            << ui_.errors[0].toStdString();
        EXPECT_EQ(pages().count(), c.pages) << c.listing;
        EXPECT_EQ(ui_.beeps, 0) << c.listing;
    }
}

TEST_F(OpenListing, PagesWithoutRowsGoWithoutAQuestion) {
    startWithModel(0);
    openListing(fixture("kr10-header-only.txt"));
    ASSERT_EQ(pages().count(), 1);
    EXPECT_EQ(gridRows(0), 0);

    openListing(fixture("kr10-three.txt"));
    // Pages whose grids are empty are replaced with no question asked.
    EXPECT_TRUE(ui_.questions.empty());
    ASSERT_EQ(pages().count(), 1);
    EXPECT_EQ(gridRows(0), 3);
}

TEST_F(OpenListing, AfterAModelSwitchTheOtherModelsDataIsDiscardedOnlyAfterOk) {
    startWithModel(0);
    openListing(fixture("kr10-three.txt"));
    // The model switches to 1 while kr10 records are still loaded.
    princ().applySettings("ttyS0", 10, 1);

    ui_.answers.push_back(false);
    princ().Pendrive->trigger();
    EXPECT_EQ(ui_.questions.size(), 1u);
    EXPECT_EQ(pages().count(), 1);
    // Cancelling keeps the kr10 records even though the model has changed.
    EXPECT_EQ(princ().store().CDS1().recordCount(), 3u);

    ui_.answers.push_back(true);
    openListing(fixture("kr20-two-lots.txt"));
    // Only after Yes and a kr20 load are the kr10 records cleared.
    EXPECT_EQ(princ().store().CDS1().recordCount(), 0u);
    ASSERT_EQ(pages().count(), 2);
    EXPECT_EQ(pages().tabText(0), "Arquivo: MACHOS");
}

// A summary read while its page is hidden is fitted to its text and the
// page when the page shows.
TEST_F(OpenListing, SummariesOfHiddenPagesFitWhenShown) {
    const QString listing = home_.path() + "/names.txt";
    {
        std::ofstream out(listing.toStdString(), std::ios::binary);
        // Two lots are written, a one-letter name and a seventeen-letter one, so their summaries
        // differ in width.
        for (const char* name : {"A", "WWWWWWWWWWWWWWWWW"}) {
            out << "|LOTE: " << name << "                   05/03/18                 14:30\r\n"
                << "|  BR5500876                   395     A1     B2     C3      120       "
                   "152.75|\r\n"
                << "|QTD.: 88888                    88888.8                  88888888.8\r\n";
        }
    }
    startWithModel(1);
    openListing(listing);
    ASSERT_EQ(pages().count(), 2);
    // Page 1 was hidden when its summary was read, so it is shown first; page 0 is then shown
    // again.
    for (const int page : {1, 0}) {
        pages().setCurrentIndex(page);
        const auto* label = pages().widget(page)->findChild<QLabel*>();
        ASSERT_NE(label, nullptr);
        EXPECT_GE(label->width(), label->sizeHint().width()) << page;
        EXPECT_LE(label->geometry().right(), pages().widget(page)->width()) << page;
    }

    // A new summary while the page is hidden, after it was shown once.
    const auto* label = pages().widget(0)->findChild<QLabel*>();
    pages().setCurrentIndex(1);
    // Lot numbers start at 1 here, so lot 1 is page 0's summary, which is updated while page 1 is
    // current.
    princ().pages().setLotSummary(1, label->text() + " WWW");
    pages().setCurrentIndex(0);
    EXPECT_GE(label->width(), label->sizeHint().width());
}

// Forty lots: with enough animals in each, the parse dispatches events many
// times even on a fast machine, as it does only every few milliseconds.
class LongListing : public OpenListing {
protected:
    static constexpr int kDispatchingLotSize = 5000;

    QString writeLongKr20(int animalsPerLot = kDispatchingLotSize) {
        const QString path = home_.path() + "/long.txt";
        std::ofstream out(path.toStdString(), std::ios::binary);
        // Forty lots give forty pages and forty tabs.
        for (int lot = 1; lot <= 40; ++lot) {
            out << "|LOTE: L" << lot << "                   05/03/18                 14:30\r\n";
            for (int animal = 0; animal < animalsPerLot; ++animal) {
                // Identifications run from BR100000 upward, one for each animal in the lot.
                out << "|  BR" << 100000 + animal
                    << "                    395     A1     B2     C3      120       152.75|\r\n";
            }
            std::string quantity = std::to_string(animalsPerLot);
            // The quantity is padded or cut to four characters: 500 becomes "500 " and 5000 stays
            // "5000", and a longer count would lose digits.
            quantity.resize(4, ' ');
            out << "|QTD.: " << quantity << "                     395.0                  790.0\r\n";
        }
        return path;
    }
};

TEST_F(LongListing, LoadAndExportCommandsAreRefusedWhileAParseRuns) {
    startWithModel(1);
    bool ranDuringParse = false;
    // A zero-delay timer fires only when events are dispatched, so `ranDuringParse` proves it ran
    // inside the parse.
    QTimer::singleShot(0, &princ(), [&] {
        ranDuringParse = princ().isParsing();
        princ().Pendrive->trigger();
        princ().Exportcvs->trigger();
    });
    openListing(writeLongKr20());

    EXPECT_TRUE(ranDuringParse);
    EXPECT_TRUE(ui_.questions.empty());
    // The refused commands left no question, no second folder dialog and no error.
    EXPECT_EQ(ui_.openFolders.size(), 1u);
    EXPECT_TRUE(ui_.errors.empty());
    EXPECT_EQ(pages().count(), 40);
    // The last lot still loads all of its rows, so the refusals did not cut the parse short.
    EXPECT_EQ(gridRows(39), kDispatchingLotSize);
}

// Tab captions are measured once and reused: every tab still fits its own
// caption, the pages sit under the tabs, also after a discard of all of them.
TEST_F(LongListing, ManyLotTabsFitTheirCaptionsAgainAfterADiscard) {
    startWithModel(1);
    // 500 animals per lot are enough here and keep the two loads short.
    const QString listing = writeLongKr20(500);
    openListing(listing);
    ui_.answers.push_back(true);
    // The second open is answered Yes, so all forty pages are discarded and rebuilt.
    openListing(listing);

    ASSERT_EQ(ui_.questions.size(), 1u);
    ASSERT_EQ(pages().count(), 40);
    EXPECT_EQ(pages().currentIndex(), 0);
    TabStrip* bar = pages().tabStrip();
    EXPECT_TRUE(bar->isVisible());
    // The current page begins below the bottom of the tab strip, so no page is covered by the
    // tabs.
    EXPECT_GT(pages().currentWidget()->mapTo(&pages(), QPoint(0, 0)).y(), bar->geometry().bottom());
    for (int i = 0; i < pages().count(); ++i) {
        EXPECT_EQ(pages().widget(i)->objectName(), QString("Aba%1").arg(i + 1));
        EXPECT_EQ(pages().tabText(i), QString("Arquivo: L%1").arg(i + 1));
        // Each tab is at least as wide as its own caption, measured with the strip's font.
        EXPECT_GE(bar->tabRect(i).width(), bar->fontMetrics().horizontalAdvance(pages().tabText(i)))
            << i;
    }
}

TEST_F(LongListing, ClosingTheWindowStopsTheParse) {
    startWithModel(1);
    // The close command is triggered from inside the parse, through a zero-delay timer.
    QTimer::singleShot(0, &princ(), [&] { princ().Fechar->trigger(); });
    openListing(writeLongKr20());

    EXPECT_FALSE(princ().isVisible());
    // The parse has stopped once the window is closed, and it reported no error and did not beep.
    EXPECT_FALSE(princ().isParsing());
    EXPECT_TRUE(ui_.errors.empty());
    EXPECT_EQ(ui_.beeps, 0);
}

} // namespace
} // namespace vezu
