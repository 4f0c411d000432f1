#include <QLabel>
#include <QTest>

#include "app/texts.hpp"
#include "app/weighing_grid.hpp"
#include "farm_listing.hpp"
#include "window_fixture.hpp"

namespace vezu {
namespace {

// A farm's KR-20 listing of four lots, the third one without animals.
class FindAndUndo : public WindowFixture {
protected:
    void openFarm() {
        const QString path = home_.path() + "/fazenda.txt";
        writeFarmListing(path.toStdString(),
                         {{"MACHOS", {{"BR5500803", 395}, {"BR5500805", 412}, {"BR5500806", 380}}},
                          {"FEMEAS", {{"BR5500877", 300}, {"BR6600100", 310}, {"BR5500899", 290}}},
                          {"BEZERROS", {}},
                          {"NOVILHAS", {{"BR5500812", 250}, {"0012345", 260}}}});
        startActive("[CONF]\r\nIndic=1\r\n");
        openListing(path);
        ASSERT_EQ(pages().count(), 4);
    }
    void startActive(const std::string& config) {
        writeConfig(config);
        start();
        princ().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&princ()));
    }
    PageControl& pages() { return *princ().PageControl1; }
    WeighingGrid* shownGrid() { return pages().currentWidget()->findChild<WeighingGrid*>(); }
    WeighingGrid& clickRow(int row) {
        WeighingGrid* grid = shownGrid();
        EXPECT_NE(grid, nullptr);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                          grid->visualRect(grid->model()->index(row, 0)).center());
        EXPECT_EQ(QApplication::focusWidget(), grid);
        return *grid;
    }
    void keys(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        QTest::keyClick(focus, key, modifiers);
    }
    FindAnimalBox& box() { return princ().findBox(); }
    // Ctrl+F, what the farmer types over what the field held, Enter.
    void find(const QString& typed) {
        if (!box().isVisible()) {
            keys(Qt::Key_F, Qt::ControlModifier);
        }
        ASSERT_TRUE(box().isVisible());
        ASSERT_EQ(QApplication::focusWidget(), &box().field());
        box().field().selectAll();
        QTest::keyClicks(&box().field(), typed);
        QTest::keyClick(&box().field(), Qt::Key_Return);
    }
    // The animal the page shown stands on: its identification in the grid.
    QString shownAnimal() {
        WeighingGrid* grid = shownGrid();
        return grid == nullptr ? QString()
                               : grid->currentIndex().siblingAtColumn(0).data().toString();
    }
    std::vector<std::string> idsOfLot(std::int32_t lot) {
        std::vector<std::string> ids;
        const Table& table = princ().store().lot(lot);
        for (std::size_t row = 0; row < table.recordCount(); ++row) {
            ids.emplace_back(table.text(row, kr20::ID));
        }
        return ids;
    }
};

// Typed in the box, Enter goes to the first animal holding it from where the
// farmer stands, in whichever lot; Enter again and F3 go on to the next,
// past a lot without animals and round from the last lot to the first.
TEST_F(FindAndUndo, CtrlFEnterAndF3GoToTheAnimalInWhicheverLotHoldsIt) {
    openFarm();
    clickRow(0);
    struct Step {
        const char* typed; // F3 when null
        int page;
        const char* animal;
        const char* said;
    };
    const Step steps[] = {
        {"6600100", 1, "BR6600100", "Lote 2, linha 2"},
        {"6600100", 1, "BR6600100", "Lote 2, linha 2 (recomeçou do início)"},
        {"br55008", 1, "BR5500899", "Lote 2, linha 3"},
        {"br55008", 3, "BR5500812", "Lote 4, linha 1"},
        {nullptr, 0, "BR5500803", "Lote 1, linha 1 (recomeçou do início)"},
        {nullptr, 0, "BR5500805", "Lote 1, linha 2"},
        {" 0012 ", 3, "0012345", "Lote 4, linha 2"},
    };
    for (const Step& s : steps) {
        if (s.typed != nullptr) {
            find(QString::fromUtf8(s.typed));
            EXPECT_EQ(box().result().text(), QString::fromUtf8(s.said)) << s.typed;
        } else {
            if (box().isVisible()) {
                QTest::keyClick(&box().field(), Qt::Key_Escape);
            }
            ASSERT_FALSE(box().isVisible());
            keys(Qt::Key_F3);
            EXPECT_EQ(princ().StatusLine->text(), QString::fromUtf8(s.said));
        }
        const char* what = s.typed != nullptr ? s.typed : "F3";
        EXPECT_EQ(pages().currentIndex(), s.page) << what;
        EXPECT_EQ(shownAnimal(), QString::fromUtf8(s.animal)) << what;
    }
    // Escape leaves the farmer in the grid, on the animal found.
    QTest::keyClick(&box().field(), Qt::Key_Escape);
    EXPECT_FALSE(box().isVisible());
    EXPECT_EQ(QApplication::focusWidget(), shownGrid());
    EXPECT_TRUE(ui_.errors.empty());
}

TEST_F(FindAndUndo, WhatNoAnimalHoldsLeavesTheFarmerWhereHeWas) {
    openFarm();
    clickRow(1);
    const int beeps = ui_.beeps;
    find("BR99");
    EXPECT_EQ(box().result().text(), "Nenhuma identificação contém \"BR99\"");
    EXPECT_EQ(pages().currentIndex(), 0);
    EXPECT_EQ(shownAnimal(), "BR5500805");
    EXPECT_EQ(ui_.beeps, beeps + 1);
}

TEST_F(FindAndUndo, WithoutAListingTheBoxSaysWhatToOpen) {
    startActive("[CONF]\r\nIndic=1\r\n");
    // F3 before anything was asked opens the box too.
    QTest::keyClick(&princ(), Qt::Key_F3);
    ASSERT_TRUE(box().isVisible());
    EXPECT_EQ(box().result().text(), QString::fromUtf8(kNoListingToSearch));
    QTest::keyClicks(&box().field(), "BR");
    QTest::keyClick(&box().field(), Qt::Key_Return);
    EXPECT_EQ(box().result().text(), QString::fromUtf8(kNoListingToSearch));
}

TEST_F(FindAndUndo, AKr10ListingIsSearchedByRow) {
    startActive("[CONF]\r\nIndic=0\r\n");
    openListing(fixture("kr10-three.txt"));
    clickRow(0);
    find("5500878");
    EXPECT_EQ(box().result().text(), "Linha 3");
    EXPECT_EQ(shownAnimal(), "BR5500878");
}

// Ctrl+Delete then Ctrl+Z, from another lot: the lot of the animal comes up
// with it back at its row, its values as they were, current; the lot line and
// summary never changed. Two deletes come back last first.
TEST_F(FindAndUndo, CtrlZPutsTheAnimalsDeletedBackInTheirLotAndRow) {
    openFarm();
    EXPECT_FALSE(princ().DesfazerExclusao->isEnabled());
    keys(Qt::Key_PageDown, Qt::ControlModifier);
    clickRow(1);
    const auto* summary = pages().currentWidget()->findChild<QLabel*>("Alabel2");
    ASSERT_NE(summary, nullptr);
    const QString summaryBefore = summary->text();
    ui_.confirmations = {true, true};
    keys(Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(idsOfLot(2), (std::vector<std::string>{"BR5500877", "BR5500899"}));
    keys(Qt::Key_PageUp, Qt::ControlModifier);
    clickRow(2);
    keys(Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(idsOfLot(1), (std::vector<std::string>{"BR5500803", "BR5500805"}));
    EXPECT_TRUE(princ().DesfazerExclusao->isEnabled());

    keys(Qt::Key_PageDown, Qt::ControlModifier);
    keys(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(pages().currentIndex(), 0);
    EXPECT_EQ(idsOfLot(1), (std::vector<std::string>{"BR5500803", "BR5500805", "BR5500806"}));
    EXPECT_EQ(shownAnimal(), "BR5500806");

    keys(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(pages().currentIndex(), 1);
    EXPECT_EQ(idsOfLot(2), (std::vector<std::string>{"BR5500877", "BR6600100", "BR5500899"}));
    EXPECT_EQ(shownAnimal(), "BR6600100");
    const WeighingGrid* grid = shownGrid();
    EXPECT_EQ(grid->model()->rowCount(), 3);
    EXPECT_EQ(grid->model()->index(1, 1).data().toString(), "310");
    EXPECT_EQ(summary->text(), summaryBefore);
    EXPECT_EQ(princ().store().C(), 4);
    EXPECT_TRUE(princ().store().B());

    // Nothing more to put back.
    EXPECT_FALSE(princ().DesfazerExclusao->isEnabled());
    keys(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(idsOfLot(2).size(), 3u);
    EXPECT_TRUE(ui_.errors.empty());
}

// The KR-10 animal comes back with its own serial number, so the exports
// show it as before; a Cancel at "Delete record?" keeps nothing to undo.
TEST_F(FindAndUndo, AKr10AnimalComesBackWithItsSerial) {
    startActive("[CONF]\r\nIndic=0\r\n");
    openListing(fixture("kr10-three.txt"));
    clickRow(1);
    ui_.confirmations = {false, true};
    keys(Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_FALSE(princ().DesfazerExclusao->isEnabled());
    keys(Qt::Key_Delete, Qt::ControlModifier);
    Table& table = princ().store().CDS1();
    ASSERT_EQ(table.recordCount(), 2u);
    keys(Qt::Key_Z, Qt::ControlModifier);
    ASSERT_EQ(table.recordCount(), 3u);
    EXPECT_EQ(table.text(1, kr10::ID), "BR5500877");
    EXPECT_EQ(table.integer(1, kr10::Serial), 2);
    EXPECT_EQ(table.integer(1, kr10::PESO), 412);
    EXPECT_EQ(shownAnimal(), "BR5500877");
}

// Once another listing is opened, the one deleted from the listing before
// stays deleted.
TEST_F(FindAndUndo, AnotherListingEndsTheUndo) {
    startActive("[CONF]\r\nIndic=0\r\n");
    openListing(fixture("kr10-three.txt"));
    clickRow(0);
    ui_.confirmations = {true};
    keys(Qt::Key_Delete, Qt::ControlModifier);
    ui_.answers = {true};
    openListing(fixture("kr10-three.txt"));
    EXPECT_FALSE(princ().DesfazerExclusao->isEnabled());
    QTest::keyClick(&princ(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(princ().store().CDS1().recordCount(), 3u);
}

} // namespace
} // namespace vezu
