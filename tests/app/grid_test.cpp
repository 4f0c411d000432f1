/*
 * Tests WeighingGrid, the table view over a TableModel of one Table. It covers Ctrl+Delete
 * removing records after a confirmation, and how the current row, the "▶" marker in the vertical
 * header and the selection highlight follow the table's cursor. It also covers how columns size,
 * how money is shown, when lot pages build their grid and how the progress bar rests. Most tests
 * write a config (Indic 0 for KR-10, 1 for KR-20), start the main window and open a listing.
 * Others build a WeighingStore, TableModel and grid directly. ui_ holds the queued replies:
 * confirmations for "Delete record?", answers and save paths.
 */
#include <QDialog>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPointer>
#include <QProgressBar>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <fstream>
#include <functional>

#include "window_fixture.hpp"

namespace vezu {
namespace {

class Grid : public WindowFixture {
protected:
    // The KR-10 listing fills page 0; the tests below show its three records as BR5500876,
    // BR5500877 and BR5500878, in that order.
    WeighingGrid& openKr10() {
        writeConfig("[CONF]\r\nIndic=0\r\n");
        start();
        openListing(fixture("kr10-three.txt"));
        return *princ().PageControl1->widget(0)->findChild<WeighingGrid*>();
    }
    // The key event goes straight to the grid, with no focus or event loop involved.
    static void ctrlDelete(WeighingGrid& grid) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Delete, Qt::ControlModifier);
        QApplication::sendEvent(&grid, &press);
    }
    // Read from the store, not from the model, so the ids show what was really removed.
    std::vector<std::string> ids() {
        std::vector<std::string> out;
        Table& table = princ().store().CDS1();
        for (std::size_t row = 0; row < table.recordCount(); ++row) {
            out.emplace_back(table.text(row, kr10::ID));
        }
        return out;
    }
};

TEST_F(Grid, CtrlDeleteRemovesTheCurrentRecordAfterOk) {
    WeighingGrid& grid = openKr10();
    // Row 1 is BR5500877; making it current makes it the record Ctrl+Delete targets.
    grid.setCurrentIndex(grid.model()->index(1, 1));

    // The first confirmation is false (Cancel), so nothing is removed. The second, true, removes
    // BR5500877, and BR5500878 moves up to row 1.
    ui_.confirmations.push_back(false);
    ctrlDelete(grid);
    EXPECT_EQ(ui_.questions, std::vector<QString>{"Delete record?"});
    EXPECT_EQ(ids(), (std::vector<std::string>{"BR5500876", "BR5500877", "BR5500878"}));

    ui_.confirmations.push_back(true);
    ctrlDelete(grid);
    EXPECT_EQ(ids(), (std::vector<std::string>{"BR5500876", "BR5500878"}));
    EXPECT_EQ(grid.model()->rowCount(), 2);
    EXPECT_EQ(grid.model()->index(1, 0).data().toString(), "BR5500878");
}

TEST_F(Grid, TheFirstRecordIsCurrentFromTheStart) {
    WeighingGrid& grid = openKr10();
    // Row 0 carries the marker before any click, so Ctrl+Delete with no click removes BR5500876.
    EXPECT_EQ(grid.model()->headerData(0, Qt::Vertical).toString(), "▶");
    EXPECT_EQ(grid.model()->headerData(1, Qt::Vertical).toString(), "");

    ui_.confirmations.push_back(true);
    ctrlDelete(grid);
    EXPECT_EQ(ids(), (std::vector<std::string>{"BR5500877", "BR5500878"}));
}

TEST_F(Grid, NothingIsEditedOrAddedFromTheGrid) {
    WeighingGrid& grid = openKr10();
    const QModelIndex last = grid.model()->index(2, 0);
    grid.setCurrentIndex(last);
    EXPECT_FALSE(grid.model()->flags(last) & Qt::ItemIsEditable);
    EXPECT_EQ(grid.editTriggers(), QAbstractItemView::NoEditTriggers);

    // Typing, Insert, Down and a plain Delete must neither change a record nor ask anything; only
    // Ctrl+Delete deletes.
    QTest::keyClicks(&grid, "99");
    QTest::keyClick(&grid, Qt::Key_Insert);
    QTest::keyClick(&grid, Qt::Key_Down);
    QTest::keyClick(&grid, Qt::Key_Delete);
    EXPECT_EQ(ids(), (std::vector<std::string>{"BR5500876", "BR5500877", "BR5500878"}));
    EXPECT_TRUE(ui_.questions.empty());
}

TEST_F(Grid, TitlesFitTheirColumns) {
    writeConfig("[CONF]\r\nIndic=1\r\n");
    start();
    openListing(fixture("kr20-two-lots.txt"));
    auto* grid = princ().PageControl1->widget(0)->findChild<WeighingGrid*>();
    QHeaderView* titles = grid->horizontalHeader();
    // The least widths planned for the seven KR-20 columns. Each section must reach that width and
    // also its content's size hint.
    const int planned[] = {100, 100, 100, 150, 50, 50, 50};
    for (int c = 0; c < 7; ++c) {
        EXPECT_GE(titles->sectionSize(c), planned[c]);
        EXPECT_GE(titles->sectionSize(c), titles->sectionSizeHint(c));
    }
}

// The rows the marker shows as current; exactly one when the grid has rows.
std::vector<int> markedRows(const QAbstractItemModel& model) {
    std::vector<int> rows;
    for (int r = 0; r < model.rowCount(); ++r) {
        if (model.headerData(r, Qt::Vertical).toString() == "▶") {
            rows.push_back(r);
        }
    }
    return rows;
}

std::vector<std::string> idsOf(const Table& table, std::size_t field) {
    std::vector<std::string> out;
    for (std::size_t row = 0; row < table.recordCount(); ++row) {
        out.emplace_back(table.text(row, field));
    }
    return out;
}

// After an export walked the table, the marker and the grid's current row
// both show the last record, and Ctrl+Delete removes that one.
TEST_F(Grid, AfterAnExportCtrlDeleteRemovesTheMarkedRecord) {
    struct Case {
        bool kr10;
        const char* listing;
        std::vector<std::string> left;
    };
    const Case cases[] = {
        {true, "kr10-three.txt", {"BR5500876", "BR5500877"}},
        {false, "kr20-two-lots.txt", {"BR5500876"}},
    };
    for (const Case& c : cases) {
        // Each case starts a new window from its own config. In the KR-20 case, lot 1 holds two
        // records, so deleting its last one leaves BR5500876. In the KR-10 case, deleting the last
        // record leaves the first two.
        writeConfig(c.kr10 ? "[CONF]\r\nIndic=0\r\n" : "[CONF]\r\nIndic=1\r\n");
        start();
        openListing(fixture(c.listing));
        auto& grid = *princ().PageControl1->widget(0)->findChild<WeighingGrid*>();
        QCoreApplication::processEvents();
        grid.setCurrentIndex(grid.model()->index(0, 1));
        ASSERT_EQ(markedRows(*grid.model()), std::vector<int>{0}) << c.listing;

        // The true answer and the save path satisfy the export's question and its file dialog. The
        // export walks the table and leaves its cursor on the last record.
        ui_.answers.push_back(true);
        ui_.saveAnswers.push_back(home_.path() + "/out.csv");
        princ().Exportcvs->trigger();
        ASSERT_TRUE(ui_.errors.empty()) << c.listing;
        const int last = grid.model()->rowCount() - 1;
        EXPECT_EQ(markedRows(*grid.model()), std::vector<int>{last}) << c.listing;
        EXPECT_EQ(grid.currentIndex().row(), last) << c.listing;

        ui_.confirmations.push_back(true);
        ctrlDelete(grid);
        const Table& table = c.kr10 ? princ().store().CDS1() : princ().store().lot(1);
        EXPECT_EQ(idsOf(table, c.kr10 ? std::size_t{kr10::ID} : std::size_t{kr20::ID}), c.left)
            << c.listing;
        // Once the last record is deleted, the marker sits on the new last row, last - 1.
        EXPECT_EQ(markedRows(*grid.model()), std::vector<int>{last - 1}) << c.listing;
    }
}

// The rows the person sees highlighted.
std::vector<int> highlightedRows(const QTableView& grid) {
    std::vector<int> rows;
    for (const QModelIndex& index : grid.selectionModel()->selectedIndexes()) {
        rows.push_back(index.row());
    }
    return rows;
}

// Acts on the next modal dialog once it is open; the timer stops then.
QPointer<QTimer> whenADialogOpens(std::function<void(QDialog&)> act) {
    // The timer is parented to the application, so it outlives this function; callers delete it
    // through the returned QPointer. Polling every 10 ms keeps firing inside a modal dialog's own
    // event loop, and act runs once, after the timer stops.
    auto* poll = new QTimer(QCoreApplication::instance());
    QObject::connect(poll, &QTimer::timeout, poll, [poll, act = std::move(act)] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            poll->stop();
            act(*dialog);
        }
    });
    poll->start(10);
    return poll;
}

void clickRow(WeighingGrid& grid, int row) {
    // Clicks the centre of the row's column-1 cell in the viewport, as a user would.
    const QRect cell = grid.visualRect(grid.model()->index(row, 1));
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cell.center());
}

// Each export and the print preview walk the table and leave its cursor on
// the last record: the highlight goes there with it, and Ctrl+Delete removes
// the record highlighted, never the one clicked before the walk.
TEST_F(Grid, AfterEveryExportCtrlDeleteRemovesTheHighlightedAnimal) {
    struct Command {
        const char* name;
        // A pointer to the FrmPrinc member holding the command's action, so one loop can trigger
        // each command.
        QAction* FrmPrinc::*action;
        // asks: the command asks a question first, answered true. saves: it asks for a file name,
        // answered with a path.
        bool asks;
        bool saves;
        // nullptr when the command opens no dialog. Otherwise it is accept for the PDF options or
        // close for the print preview.
        std::function<void(QDialog&)> window; // the options dialog or the preview
    };
    const std::function<void(QDialog&)> accept = [](QDialog& dialog) { dialog.accept(); };
    const std::function<void(QDialog&)> close = [](QDialog& dialog) { dialog.close(); };
    const Command commands[] = {
        {"CSV", &FrmPrinc::Exportcvs, true, true, nullptr},
        {"Excel", &FrmPrinc::ExpotExcel, true, true, nullptr},
        {"PDF", &FrmPrinc::PDF, true, true, accept},
        {"Imprimir", &FrmPrinc::Imprimir, false, false, close},
    };
    struct Listing {
        const char* config;
        QString path;
        int clicked;
        bool kr10;
    };
    const Listing listings[] = {
        {"[CONF]\r\nIndic=0\r\n", fixture("kr10-three.txt"), 0, true},
        {"[CONF]\r\nIndic=1\r\n", QString::fromUtf8(VEZU_EXAMPLES) + "/kr20-listing.txt", 1, false},
    };
    for (const Listing& listing : listings) {
        for (const Command& command : commands) {
            const std::string where = std::string(command.name) + " " + listing.config;
            writeConfig(listing.config);
            start();
            openListing(listing.path);
            auto& grid = *princ().PageControl1->widget(0)->findChild<WeighingGrid*>();
            QCoreApplication::processEvents();
            clickRow(grid, listing.clicked);
            ASSERT_EQ(highlightedRows(grid), std::vector<int>{listing.clicked}) << where;
            ASSERT_EQ(markedRows(*grid.model()), std::vector<int>{listing.clicked}) << where;

            if (command.asks) {
                ui_.answers.push_back(true);
            }
            if (command.saves) {
                ui_.saveAnswers.push_back(home_.path() + "/saida");
            }
            QPointer<QTimer> pending;
            if (command.window) {
                pending = whenADialogOpens(command.window);
            }
            (princ().*command.action)->trigger();
            if (pending) {
                // A timer still running means no modal dialog appeared. The timer is deleted here
                // in every case, since its parent is the application.
                EXPECT_FALSE(pending->isActive()) << where << ": no window opened";
                delete pending.data();
            }
            ASSERT_TRUE(ui_.errors.empty()) << where;
            // An empty queue shows the command used the save path it was given.
            EXPECT_TRUE(ui_.saveAnswers.empty()) << where;

            const int last = grid.model()->rowCount() - 1;
            EXPECT_EQ(highlightedRows(grid), std::vector<int>{last}) << where;
            EXPECT_EQ(markedRows(*grid.model()), std::vector<int>{last}) << where;
            const std::vector<int> shown = highlightedRows(grid);
            ASSERT_EQ(shown.size(), 1u) << where;
            const QString highlighted = grid.model()->index(shown[0], 0).data().toString();
            const QString clicked = grid.model()->index(listing.clicked, 0).data().toString();

            ui_.confirmations.push_back(true);
            QTest::keyClick(&grid, Qt::Key_Delete, Qt::ControlModifier);
            const std::vector<std::string> left = listing.kr10
                                                      ? idsOf(princ().store().CDS1(), kr10::ID)
                                                      : idsOf(princ().store().lot(1), kr20::ID);
            // A count of 0 proves the highlighted record went; a count of 1 proves the record
            // clicked before the walk stayed.
            EXPECT_EQ(std::count(left.begin(), left.end(), highlighted.toStdString()), 0) << where;
            EXPECT_EQ(std::count(left.begin(), left.end(), clicked.toStdString()), 1) << where;
            EXPECT_EQ(highlightedRows(grid), markedRows(*grid.model())) << where;
            // Unused answers and opened files are cleared so they do not carry into the next
            // command's run.
            ui_.answers.clear();
            ui_.opened.clear();
        }
    }
}

// Ctrl+click would take the highlight off the current row while the row
// stays current; the grid keeps one highlighted row under every click and key.
TEST_F(Grid, TheHighlightStaysOnTheCurrentRowUnderClicksAndKeys) {
    WeighingGrid& grid = openKr10();
    clickRow(grid, 1);
    const QRect second = grid.visualRect(grid.model()->index(1, 1));
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, Qt::ControlModifier, second.center());
    // A Ctrl+click on the current row would toggle it out of the selection; the grid keeps it
    // highlighted.
    EXPECT_EQ(highlightedRows(grid), std::vector<int>{1});
    QTest::keyClick(&grid, Qt::Key_Down);
    EXPECT_EQ(highlightedRows(grid), std::vector<int>{2});
    EXPECT_EQ(markedRows(*grid.model()), std::vector<int>{2});
    QTest::keyClick(&grid, Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(highlightedRows(grid), std::vector<int>{0});
    EXPECT_EQ(markedRows(*grid.model()), std::vector<int>{0});
}

// The text of a cell in the row of an animal.
QString cellOf(const QAbstractItemModel& model, const QString& id, int column) {
    for (int r = 0; r < model.rowCount(); ++r) {
        if (model.index(r, 0).data().toString() == id) {
            return model.index(r, column).data().toString();
        }
    }
    // The fallback names the missing id, so a failed comparison shows which animal had no row.
    return QStringLiteral("(no row %1)").arg(id);
}

// VALOR is money in the user's notation, the text the report prints.
TEST_F(Grid, ValuesShowAsTheReportPrintsThem) {
    // fs_ is the number format handed to the model. The cases below show the results: currency
    // format 2 gives "R$ 4.548,97", and negative format 9 gives "-R$ 2,50".
    fs_.currencyString = "R$";
    fs_.currencyFormat = 2;
    fs_.negCurrFormat = 9;
    struct Case {
        QString listing;
        int page;
        const char* id;
        int column;
        const char* shown;
    };
    const QString example = QString::fromUtf8(VEZU_EXAMPLES) + "/kr20-listing.txt";
    const Case cases[] = {
        {example, 0, "982000412345688", 3, "R$ 4.548,97"},
        {example, 1, "076350012345678", 3, "R$ 3.026,30"},
        {example, 1, "076350012345678", 1, "318"},
        {example, 0, "982000412345719", 2, "-4"},
        {fixture("kr20-two-lots.txt"), 0, "BR5500877", 3, "R$ 0,50"},
        {fixture("kr20-two-lots.txt"), 1, "BR77", 3, "-R$ 2,50"},
        {fixture("kr20-two-lots.txt"), 1, "0012345", 3, "R$ 1.500,25"},
        {fixture("kr20-two-lots.txt"), 0, "BR5500876", 4, "A1"},
    };
    for (const Case& c : cases) {
        writeConfig("[CONF]\r\nIndic=1\r\n");
        start();
        openListing(c.listing);
        princ().PageControl1->setCurrentIndex(c.page);
        auto* grid = princ().PageControl1->widget(c.page)->findChild<WeighingGrid*>();
        ASSERT_NE(grid, nullptr) << c.id;
        EXPECT_EQ(cellOf(*grid->model(), c.id, c.column), QString::fromUtf8(c.shown)) << c.id;
    }
}

// The identification column fits its widest value, whether the rows were
// there when the grid was built or came after; short ones keep the least width.
TEST_F(Grid, TheIdentificationColumnFitsItsWidestValue) {
    // A 40-character id must widen the column past kLeast, whether it was stored before the grid
    // was built or appended afterwards. Short ids leave the width no greater than kLeast.
    const std::string longest(40, '7');
    constexpr int kLeast = 200;
    struct Case {
        std::vector<std::string> before; // stored before the grid is built
        std::vector<std::string> after;
        bool widens;
    };
    const Case cases[] = {
        {{"BR1", longest, "BR2"}, {}, true},
        {{"BR1"}, {"BR2", longest}, true},
        {{"BR1", "BR2"}, {"BR3"}, false},
    };
    for (const Case& c : cases) {
        WeighingStore store;
        Table& table = store.CDS1();
        const auto add = [&table](const std::string& id) {
            table.append();
            table.setText(kr10::ID, id);
            table.post();
        };
        std::for_each(c.before.begin(), c.before.end(), add);
        TableModel model(table, {{kr10::ID, "Identificação :", kLeast, true}}, fs_);
        QWidget page;
        DeletedRecords deleted;
        WeighingGrid grid(model, ui_, deleted, &page);
        std::for_each(c.after.begin(), c.after.end(), add);
        // Lets the grid react to rows appended after it was built before its width is measured.
        QCoreApplication::processEvents();

        int widest = 0;
        for (int r = 0; r < model.rowCount(); ++r) {
            widest = std::max(widest, grid.sizeHintForIndex(model.index(r, 0)).width());
        }
        // The before-size (3, 1 or 2) tells the cases apart in failure messages.
        EXPECT_GE(grid.columnWidth(0), widest) << c.before.size();
        EXPECT_EQ(grid.columnWidth(0) > kLeast, c.widens) << c.before.size();
    }
}

// A 16-digit identification of a KR-20 lot is shown whole, not cut.
TEST_F(Grid, ASixteenDigitIdentificationIsShownWhole) {
    const QString path = home_.path() + "/dezesseis.txt";
    // Five lines: the lot line, the column titles, two animals (the first with a 16-digit id) and
    // the summary.
    std::ofstream(path.toStdString(), std::ios::binary)
        << "|LOTE: MACHOS          DATA: 05/03/24           HORA: 14:30                    |\r\n"
           "|    IDENTIFICACAO            PESO     CAMP1  CAMP2  CAMP3 GANHO        VALOR  |\r\n"
           "|  1234567890123456            452     P03    NEL    M        38      4301.53  |\r\n"
           "|  982000412345688             478     P03    NEL    M        45      4548.97  |\r\n"
           "|QTD.:   2      PESO MEDIO:     465.0   PESO BRUTO:    930.0                   |\r\n";
    writeConfig("[CONF]\r\nIndic=1\r\n");
    start();
    openListing(path);
    auto& grid = *princ().PageControl1->widget(0)->findChild<WeighingGrid*>();
    const QModelIndex sixteen = grid.model()->index(0, 0);
    ASSERT_EQ(sixteen.data().toString(), "1234567890123456");
    EXPECT_GE(grid.columnWidth(0), grid.sizeHintForIndex(sixteen).width());
    // Strictly wider than the bare text, so the margins still leave the id uncut.
    EXPECT_GT(grid.columnWidth(0),
              grid.fontMetrics().horizontalAdvance(QStringLiteral("1234567890123456")));
}

// A lot page builds its grid when first shown: the grid then starts on the
// record its table stands on, with the marker there.
TEST_F(Grid, ALotPageShownLaterStartsOnItsTablesCurrentRecord) {
    writeConfig("[CONF]\r\nIndic=1\r\n");
    start();
    openListing(fixture("kr20-two-lots.txt"));
    QWidget& second = *princ().PageControl1->widget(1);
    // The second page has not been shown yet, so it has no grid.
    EXPECT_EQ(second.findChild<WeighingGrid*>(), nullptr);

    // Lot 2 is the second page's table. Moving its cursor to record 1 before the page first shows
    // decides where the new grid starts.
    princ().store().lot(2).moveTo(1);
    princ().PageControl1->setCurrentIndex(1);
    auto* grid = second.findChild<WeighingGrid*>();
    ASSERT_NE(grid, nullptr);
    EXPECT_TRUE(grid->isVisible());
    EXPECT_EQ(grid->model()->rowCount(), 3);
    EXPECT_EQ(grid->currentIndex().row(), 1);
    EXPECT_EQ(markedRows(*grid->model()), std::vector<int>{1});
    EXPECT_EQ(highlightedRows(*grid), std::vector<int>{1});

    // Moved while another page is shown, it shows the move when shown again.
    princ().PageControl1->setCurrentIndex(0);
    // While page 0 is shown, lot 2's cursor moves to row 2, its last of 3.
    princ().store().lot(2).last();
    princ().PageControl1->setCurrentIndex(1);
    EXPECT_EQ(highlightedRows(*grid), std::vector<int>{2});
    EXPECT_EQ(markedRows(*grid->model()), std::vector<int>{2});
}

TEST_F(Grid, FollowsAppendsDeletesAndTheDiscardWithoutBeingTold) {
    // No main window here: table calls alone must drive the model and grid.
    WeighingStore store;
    TableModel model(store.CDS1(), {{kr10::ID, "ID", 100}}, fs_);
    QWidget page;
    DeletedRecords deleted;
    WeighingGrid grid(model, ui_, deleted, &page);
    Table& table = store.CDS1();
    for (std::string_view id : {"a", "b", "c"}) {
        table.append();
        table.setText(kr10::ID, id);
        table.post();
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(model.rowCount(), 3);
    // Each post leaves the cursor on the stored record, so after three posts the marker is on row
    // 2.
    EXPECT_EQ(markedRows(model), std::vector<int>{2}); // the record stored last

    table.moveTo(1);
    EXPECT_EQ(markedRows(model), std::vector<int>{1});
    EXPECT_EQ(grid.currentIndex().row(), 1);

    EXPECT_EQ(highlightedRows(grid), std::vector<int>{1});

    // Deleting b at row 1 puts c at row 1, and that row stays current.
    table.deleteCurrent();
    EXPECT_EQ(model.rowCount(), 2);
    EXPECT_EQ(model.index(1, 0).data().toString(), "c");
    EXPECT_EQ(markedRows(model), std::vector<int>{1});
    EXPECT_EQ(grid.currentIndex().row(), 1);
    EXPECT_EQ(highlightedRows(grid), std::vector<int>{1});

    table.append();
    table.setText(kr10::ID, "d");
    table.post();
    table.first(); // a move shows what was stored before it at once
    EXPECT_EQ(model.rowCount(), 3);
    EXPECT_EQ(markedRows(model), std::vector<int>{0});
    EXPECT_EQ(highlightedRows(grid), std::vector<int>{0});

    // Discarding the KR-10 listing empties the model, so no row is marked or highlighted.
    store.discardKr10();
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_TRUE(markedRows(model).empty());
    EXPECT_TRUE(highlightedRows(grid).empty());
}

TEST_F(Grid, ALotPageGoesBeforeItsTable) {
    writeConfig("[CONF]\r\nIndic=1\r\n");
    start();
    openListing(fixture("kr20-two-lots.txt"));
    QPointer<QWidget> page = princ().PageControl1->widget(0);
    ASSERT_EQ(princ().PageControl1->count(), 2);
    // Discarding the KR-20 data destroys the lot pages; QPointer turns null once its widget is
    // gone.
    princ().store().discardKr20();
    EXPECT_TRUE(page.isNull());
    EXPECT_EQ(princ().PageControl1->count(), 0);

    // A model left on a lot table lets go of it when the table goes.
    openListing(fixture("kr20-two-lots.txt"));
    // A model built outside any page, on lot 1 with its two records.
    TableModel model(princ().store().lot(1), {{kr20::ID, "ID", 100}}, fs_);
    EXPECT_EQ(model.rowCount(), 2);
    princ().store().discardKr20();
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_FALSE(model.index(0, 0).data().isValid());
}

// A range of 0..0 would show a "busy" bar that never stops.
TEST_F(Grid, ListingsOfNoOrOneLineLeaveTheProgressBarAtRest) {
    struct Case {
        const char* config;
        const char* listing;
        bool fails;
    };
    // The empty listing fails with an error under either model, while the header-only KR-10
    // listing opens with none.
    for (const Case& c : {Case{"[CONF]\r\nIndic=1\r\n", "empty.txt", true},
                          Case{"[CONF]\r\nIndic=0\r\n", "kr10-header-only.txt", false},
                          Case{"[CONF]\r\nIndic=0\r\n", "empty.txt", true}}) {
        writeConfig(c.config);
        start();
        openListing(fixture(c.listing));
        EXPECT_EQ(ui_.errors.empty(), !c.fails) << c.listing;
        const QProgressBar& bar = *princ().ProgressBar1;
        // A minimum below the maximum keeps the bar out of busy mode, and a value of 0 shows it at
        // rest.
        EXPECT_LT(bar.minimum(), bar.maximum()) << c.listing;
        EXPECT_EQ(bar.value(), 0) << c.listing;
        ui_.errors.clear();
    }
}

} // namespace
} // namespace vezu
