// "Restaurar cópia do rebanho" as a person uses it: the copies newest
// first, a copy chosen with the mouse, "Restaurar", the question answered.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QTest>

#include <filesystem>
#include <fstream>

#include "base/error.hpp"
#include "herd/herd_backups.hpp"
#include "herd/herd_texts.hpp"
#include "herd/sqlite_herd_store.hpp"
#include "herd_windows/herd_restore_dialog.hpp"
#include "window_fixture.hpp"

namespace vezu {
namespace {

namespace fs = std::filesystem;

// 2026-03-02 was a Monday.
constexpr std::int64_t kMonday = 20514;

// The tag serves as both the hash and the file name, so each distinct tag is a distinct session.
// The weight is 300 + day % 100; for example, day 130 gives 330.
HerdSession weighing(const std::string& tag, std::int64_t day) {
    HerdSession session;
    session.sha256 = tag;
    session.sourceName = tag + ".txt";
    session.model = ListingModel::Kr20;
    HerdLot lot;
    lot.name = "MACHOS";
    lot.day = day;
    HerdAnimal animal;
    animal.shownId = animal.key = "BR1";
    animal.weight = 300 + static_cast<std::int32_t>(day % 100);
    lot.animals.push_back(animal);
    session.lots.push_back(lot);
    return session;
}

class HerdRestoreDialogTest : public WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        // The folder must exist before the store creates the herd file in it.
        fs::create_directories(folder());
        herd = folder() + "/Rebanho.sqlite";
        // Monday's copy holds one weighing, Tuesday's two; the herd three,
        // then it is damaged.
        const auto store = openSqliteHerdStore(herd);
        // Each copy records the herd as it is at that moment, so the order of add and copy steps
        // fixes how many weighings each copy holds.
        store->add(weighing("a", 100));
        copyAs(kMonday);
        store->add(weighing("b", 130));
        copyAs(kMonday + 1);
        store->add(weighing("c", 160));
    }

    std::string folder() const { return (documents_ + "/Korbane").toStdString(); }
    void copyAs(std::int64_t day) {
        // A separate write connection for each copy, closed when the scope ends.
        SqliteConnection db(herd, SqliteOpening::Write);
        makeDailyCopy(db, day);
    }
    // XORs one byte, 100 from the end, with 0x21 and rewrites the whole file in place.
    void damageHerd() {
        std::string bytes = bytesOf(herd);
        bytes[bytes.size() - 100] = static_cast<char>(bytes[bytes.size() - 100] ^ 0x21);
        std::ofstream(herd, std::ios::binary | std::ios::trunc) << bytes;
    }
    // Clicks the centre of the row's rectangle in the viewport, so selection goes through the
    // list's own mouse handling. The dialog must already be shown so the rows are laid out.
    void clickRow(HerdRestoreDialog& dialog, int row) {
        QTreeWidget* list = dialog.copies();
        const QRect cell = list->visualItemRect(list->topLevelItem(row));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cell.center());
    }
    std::size_t sessionsInHerd() { return openSqliteHerdStore(herd)->sessions().size(); }

    std::string herd;
    // Counts calls of the callback given to the dialog; it stays 0 unless a restore goes ahead.
    int released = 0;
};

// Row 0 is Tuesday's copy, marked daily, and row 1 is Monday's copy, marked weekly. Column 2 shows
// the file name, with the full path in its tooltip.
TEST_F(HerdRestoreDialogTest, ListsTheCopiesNewestFirst) {
    HerdRestoreDialog dialog(herd, ui_, [this] { ++released; });
    dialog.show();
    QTreeWidget* list = dialog.copies();
    ASSERT_EQ(list->topLevelItemCount(), 2);
    EXPECT_EQ(list->topLevelItem(0)->text(0), "03/03/2026");
    EXPECT_EQ(list->topLevelItem(0)->text(1), QString::fromUtf8("diária"));
    EXPECT_EQ(list->topLevelItem(1)->text(0), "02/03/2026");
    EXPECT_EQ(list->topLevelItem(1)->text(1), "semanal");
    EXPECT_EQ(list->topLevelItem(1)->text(2), "Rebanho 2026-03-02.sqlite");
    EXPECT_TRUE(list->topLevelItem(1)->toolTip(2).endsWith(
        QString::fromUtf8("Cópias do rebanho/Rebanho 2026-03-02.sqlite")));
    EXPECT_TRUE(dialog.restoreButton()->isEnabled());
}

TEST_F(HerdRestoreDialogTest, RestoringBringsTheCopyBackAndKeepsTheDamagedHerdAside) {
    damageHerd();
    const std::string damaged = bytesOf(herd);
    HerdRestoreDialog dialog(herd, ui_, [this] { ++released; });
    dialog.show();
    // Row 1 is Monday's copy, holding one weighing, which is why one session is expected after
    // restoring.
    clickRow(dialog, 1);

    // The answer list feeds the confirmation question; false leaves the herd, the callback and the
    // dialog as they were.
    ui_.answers = {false}; // Cancel: nothing happens
    QTest::mouseClick(dialog.restoreButton(), Qt::LeftButton);
    ASSERT_EQ(ui_.questions.size(), 1u);
    EXPECT_EQ(ui_.questions[0].toStdString(), formatMessage(kHerdRestoreQuestion, "02/03/2026"));
    EXPECT_EQ(bytesOf(herd), damaged);
    EXPECT_EQ(released, 0);
    EXPECT_TRUE(dialog.isVisible());

    ui_.answers = {true};
    QTest::mouseClick(dialog.restoreButton(), Qt::LeftButton);
    EXPECT_EQ(released, 1);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    ASSERT_TRUE(dialog.outcome() && dialog.outcome()->restored);
    ASSERT_EQ(ui_.messages.size(), 1u);
    EXPECT_EQ(ui_.messages[0].toStdString(),
              formatMessage(kHerdRestored, dialog.outcome()->keptAs));
    // The damaged herd is not deleted: keptAs names a file holding its exact bytes.
    EXPECT_EQ(bytesOf(dialog.outcome()->keptAs), damaged);
    EXPECT_EQ(sessionsInHerd(), 1u);
}

TEST_F(HerdRestoreDialogTest, ADamagedCopyIsRefusedAndTheDialogStays) {
    const std::string copy = herdBackupCopies(herd).at(0).path;
    std::string bytes = bytesOf(copy);
    // Flips the low bit of the copy's middle byte.
    bytes[bytes.size() / 2] = static_cast<char>(bytes[bytes.size() / 2] ^ 1);
    std::ofstream(copy, std::ios::binary | std::ios::trunc) << bytes;
    const std::string before = bytesOf(herd);

    HerdRestoreDialog dialog(herd, ui_, [this] { ++released; });
    dialog.show();
    clickRow(dialog, 0);
    ui_.answers = {true};
    QTest::mouseClick(dialog.restoreButton(), Qt::LeftButton);
    ASSERT_EQ(ui_.errors.size(), 1u);
    // The error is the formatted refusal followed by a period.
    EXPECT_EQ(ui_.errors[0].toStdString(), formatMessage(kHerdCopyRefused, copy) + ".");
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(bytesOf(herd), before);
    // All three sessions remain, so the refused copy left the herd untouched.
    EXPECT_EQ(sessionsInHerd(), 3u);
}

} // namespace
} // namespace vezu
