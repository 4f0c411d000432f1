// The automatic add of each listing opened runs beside the window: the
// listing shows and answers while the herd is written.
#include <QTest>

#include <filesystem>
#include <fstream>
#include <memory>

#include "app/texts.hpp"
#include "commands/herd_add_job.hpp"
#include "herd/herd_texts.hpp"
#include "herd/sqlite_connection.hpp"
#include "herd/sqlite_herd_store.hpp"
#include "herd_windows/herd_window.hpp"
#include "kr10_listing.hpp"
#include "window_fixture.hpp"

namespace vezu {
namespace {

// Generous: the machine may be loaded; a condition met ends the wait at once.
constexpr int kPatienceMs = 120'000;

class HerdAdd : public WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        writeConfig("[CONF]\r\nIndic=0\r\n");
    }
    QString writeListing(const std::string& name, const std::string& date, int weight) {
        const QString path = home_.path() + "/" + QString::fromStdString(name);
        std::ofstream(path.toStdString(), std::ios::binary)
            << kr10Listing(date, {{"BR5500876", weight}, {"BR5500877", 412}});
        return path;
    }
    void openAnother(const QString& path) {
        if (princ().PageControl1->count() > 0) {
            ui_.answers.push_back(true);
        }
        openListing(path);
    }
    std::string herdFile() const { return (documents_ + "/Korbane/Rebanho.sqlite").toStdString(); }
    std::vector<HerdSessionInfo> sessions() const {
        return openSqliteHerdStore(herdFile())->sessions();
    }
    // Another program holding the herd's write lock: an add waits for it,
    // for as long as the test wants.
    std::unique_ptr<SqliteConnection> holdHerd() {
        openSqliteHerdStore(herdFile());
        auto other = std::make_unique<SqliteConnection>(herdFile(), false);
        other->exec("BEGIN IMMEDIATE");
        return other;
    }
    QString statusLine() { return princ().StatusLine->toolTip(); }
};

// While the herd is held elsewhere, two listings open one after the other:
// each shows at once and the window answers, the status line says the herd
// is being written, then that it waits for the herd; once the herd is free
// both arrive, and the line clears.
TEST_F(HerdAdd, ListingsShowAtOnceAndReachTheHerdAfter) {
    start();
    auto other = holdHerd();
    openAnother(writeListing("Pesagem 1.txt", "050318", 300));
    EXPECT_EQ(princ().PageControl1->count(), 1);
    EXPECT_TRUE(princ().addingToHerd());
    EXPECT_TRUE(statusLine().startsWith(QString::fromUtf8(kHerdSaving)))
        << statusLine().toStdString();

    openAnother(writeListing("Pesagem 2.txt", "040418", 330));
    EXPECT_EQ(princ().PageControl1->count(), 1);
    EXPECT_TRUE(princ().store().hasKr10Data());
    EXPECT_TRUE(princ().addingToHerd());
    // It says why it waits, once the add has met the herd in use.
    const QString waiting = QString::fromUtf8(kHerdWaiting.data(), kHerdWaiting.size());
    QTRY_COMPARE_WITH_TIMEOUT(statusLine(), waiting, kPatienceMs);

    other->exec("COMMIT");
    QTRY_VERIFY_WITH_TIMEOUT(!princ().addingToHerd(), kPatienceMs);
    const auto kept = sessions();
    ASSERT_EQ(kept.size(), 2U);
    EXPECT_EQ(kept[0].sourceName, "Pesagem 1.txt");
    EXPECT_EQ(kept[1].sourceName, "Pesagem 2.txt");
    EXPECT_EQ(kept[1].animals, 2);
    EXPECT_TRUE(statusLine().isEmpty()) << statusLine().toStdString();
    EXPECT_TRUE(ui_.errors.empty());
    EXPECT_TRUE(ui_.messages.empty()) << "an automatic add is not announced";
}

// Where an export's file went is not written over by the add's progress.
TEST_F(HerdAdd, AnExportsLineStaysWhileTheAddRuns) {
    start();
    auto other = holdHerd();
    openListing(writeListing("Pesagem.txt", "050318", 300));
    ui_.answers.push_back(true);
    ui_.saveAnswers.push_back(home_.path() + "/pesagem");
    princ().Exportcvs->trigger();
    const QString written = statusLine();
    EXPECT_TRUE(written.endsWith("pesagem.csv")) << written.toStdString();

    other->exec("COMMIT");
    QTRY_VERIFY_WITH_TIMEOUT(!princ().addingToHerd(), kPatienceMs);
    EXPECT_EQ(statusLine(), written);
    EXPECT_EQ(sessions().size(), 1U);
}

// The Rebanho window open meanwhile shows the listing once it has landed.
TEST_F(HerdAdd, TheRebanhoWindowShowsWhatLanded) {
    start();
    princ().RebanhoExecute();
    ASSERT_NE(princ().herdWindow(), nullptr);
    EXPECT_EQ(princ().herdWindow()->sessions()->rowCount(), 0);
    openListing(writeListing("Pesagem.txt", "050318", 300));
    QTRY_COMPARE_WITH_TIMEOUT(princ().herdWindow()->sessions()->rowCount(), 1, kPatienceMs);
    EXPECT_FALSE(princ().addingToHerd());
}

// "Guardar no rebanho" goes behind the automatic add of the same listing,
// so it says the listing is already there.
TEST_F(HerdAdd, GuardarBehindTheAutomaticAddSaysItIsThere) {
    start();
    openListing(writeListing("Pesagem.txt", "050318", 300));
    princ().GuardarRebanho->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(!princ().addingToHerd(), kPatienceMs);
    ASSERT_EQ(ui_.messages.size(), 1U);
    EXPECT_TRUE(ui_.messages[0].endsWith(QStringLiteral("já está no rebanho")))
        << ui_.messages[0].toStdString();
    EXPECT_EQ(sessions().size(), 1U);
}

// A herd file that is not ours: the reason reaches the user once the add
// has run, and the listing stays shown.
TEST_F(HerdAdd, AFailureReachesTheUser) {
    std::filesystem::create_directories((documents_ + "/Korbane").toStdString());
    const std::string foreign = "not a database, a letter to the vet\n";
    std::ofstream(herdFile(), std::ios::binary) << foreign;
    start();
    openListing(writeListing("Pesagem.txt", "050318", 300));
    QTRY_VERIFY_WITH_TIMEOUT(!princ().addingToHerd(), kPatienceMs);
    ASSERT_EQ(ui_.errors.size(), 1U);
    EXPECT_TRUE(ui_.errors[0].contains("Rebanho.sqlite")) << ui_.errors[0].toStdString();
    EXPECT_EQ(bytesOf(herdFile()), foreign);
    EXPECT_EQ(princ().PageControl1->count(), 1);
}

// Closing while an add waits for the herd: the window stays, saying why,
// and closes by itself once the listing is in.
TEST_F(HerdAdd, ClosingWaitsForTheAdd) {
    start();
    auto other = holdHerd();
    openListing(writeListing("Pesagem.txt", "050318", 300));
    EXPECT_FALSE(princ().close());
    EXPECT_TRUE(princ().isVisible());
    EXPECT_TRUE(statusLine().endsWith(QString::fromUtf8(kHerdThenClosing)))
        << statusLine().toStdString();

    other->exec("COMMIT");
    QTRY_VERIFY_WITH_TIMEOUT(!princ().isVisible(), kPatienceMs);
    EXPECT_FALSE(princ().addingToHerd());
    EXPECT_EQ(sessions().size(), 1U);
    EXPECT_TRUE(ui_.errors.empty());
}

// Closing again gives the add up: the window goes at once though the herd
// is still held, and the program is not kept waiting for it either (its
// windows go, the add's thread is left to end on its own). Once the herd is
// free, nothing of the listing is in it, not even a part.
TEST_F(HerdAdd, ClosingTwiceGivesTheAddUp) {
    start();
    auto other = holdHerd();
    openListing(writeListing("Pesagem.txt", "050318", 300));
    EXPECT_FALSE(princ().close());
    EXPECT_TRUE(princ().close());
    EXPECT_FALSE(princ().isVisible());
    windows_.reset();

    other->exec("COMMIT");
    QTRY_COMPARE_WITH_TIMEOUT(HerdAddQueue::threadsLeftBehind(), 0, kPatienceMs);
    EXPECT_TRUE(sessions().empty());
    EXPECT_TRUE(ui_.errors.empty());
}

} // namespace
} // namespace vezu
