/*
 * Tests how the main window takes files dragged from the desktop, and the F1 key. Each test writes
 * a config whose Indic value picks the listing model and starts the window from WindowFixture.
 * startWithDrops also hands the window the PresetScript that answers its open requests. drop sends
 * an enter event and then, only if the window accepted it, a drop event, so a refused drag returns
 * false and drops nothing. Values queued in ui_ stand for the user's replies to questions and
 * dialogs.
 */
#include <QDropEvent>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>
#include <QUrl>

#include "preset_script.hpp"
#include "window_fixture.hpp"

namespace vezu {
namespace {

class DesktopConventions : public WindowFixture {
protected:
    // In the cases below, model 0 reads the listing into CDS1 records and model 1 reads it into
    // lots counted by C().
    void startWithDrops(int model) {
        writeConfig("[CONF]\r\nIndic=" + std::to_string(model) + "\r\n");
        start();
        // The preset answer is set after start(); the test at 88 shows that drops are refused
        // until it is set.
        princ().setPresetOpenAnswer(preset_);
    }
    // A drag that enters and drops, as the window system delivers it.
    bool drop(const QList<QUrl>& urls) {
        QMimeData data;
        data.setUrls(urls);
        const QPoint at(300, 300);
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&princ(), &enter);
        // A refused enter ends the drag as the window system would: no drop event follows, and the
        // caller gets false.
        if (!enter.isAccepted()) {
            return false;
        }
        QDropEvent dropped(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&princ(), &dropped);
        return dropped.isAccepted();
    }
    static QUrl local(const QString& path) { return QUrl::fromLocalFile(path); }

    PresetScript preset_{ui_};
};

TEST_F(DesktopConventions, ADroppedListingIsReadWithTheConfiguredModel) {
    struct Case {
        int model;
        const char* listing;
        std::size_t kr10Records;
        std::int32_t lots;
    };
    // Each case reads one listing with one model. Model 0 expects 3 KR-10 records and no lots.
    // Model 1 expects no KR-10 records and 2 lots.
    for (const Case& c : {Case{0, "kr10-three.txt", 3, 0}, Case{1, "kr20-two-lots.txt", 0, 2}}) {
        startWithDrops(c.model);
        EXPECT_TRUE(princ().acceptDrops());
        EXPECT_TRUE(drop({local(fixture(c.listing))})) << c.listing;
        EXPECT_EQ(princ().store().CDS1().recordCount(), c.kr10Records) << c.listing;
        EXPECT_EQ(princ().store().C(), c.lots) << c.listing;
        EXPECT_TRUE(ui_.questions.empty()) << "nothing loaded: nothing to discard";
        EXPECT_TRUE(ui_.openAnswers.empty());
        // Dropping the windows lets the next startWithDrops build new ones from the next case's
        // config.
        windows_.reset();
    }
}

TEST_F(DesktopConventions, ADropOverLoadedDataAsksTheDiscardQuestionFirst) {
    startWithDrops(0);
    ASSERT_TRUE(drop({local(fixture("kr10-three.txt"))}));

    // false answers the discard question with No, so the three records already loaded stay.
    ui_.answers.push_back(false);
    drop({local(fixture("kr10-no-header.txt"))});
    ASSERT_EQ(ui_.questions.size(), 1u);
    EXPECT_EQ(ui_.questions.front(),
              "Os dados atuais serão descartados, deseja abrir outro arquivo ?");
    EXPECT_EQ(princ().store().CDS1().recordCount(), 3u);

    // The unused answer must not open the dropped file on the next click:
    // the dialog shows, and its Cancel keeps the listing.
    ui_.answers.push_back(true);
    // The dialog is answered with nullopt, a Cancel. An empty openAnswers afterwards proves the
    // dialog was shown and used that answer, rather than the earlier dropped file being opened on
    // the click.
    ui_.openAnswers.push_back(std::nullopt);
    princ().Pendrive->trigger();
    EXPECT_TRUE(ui_.openAnswers.empty());
    EXPECT_TRUE(ui_.errors.empty());
    EXPECT_EQ(princ().store().CDS1().recordCount(), 3u);
    EXPECT_EQ(princ().PageControl1->count(), 1);
}

TEST_F(DesktopConventions, AMissingDroppedFileGetsTheProgramsMessage) {
    startWithDrops(0);
    drop({local(home_.path() + "/sumiu.txt")});
    EXPECT_EQ(ui_.errors, std::vector<QString>{"Arquivo não existe !"});
    EXPECT_EQ(princ().PageControl1->count(), 0);
}

TEST_F(DesktopConventions, OnlyOneLocalFileIsTakenAndOnlyWithAWayToOpenIt) {
    writeConfig("[CONF]\r\nIndic=0\r\n");
    start();
    EXPECT_FALSE(drop({local(fixture("kr10-three.txt"))})) << "no preset answer yet";
    princ().setPresetOpenAnswer(preset_);
    EXPECT_FALSE(drop({local(fixture("kr10-three.txt")), local(fixture("kr10-three.txt"))}));
    // A non-local URL is refused in the same way as two files at once, or a drop made before a
    // preset answer exists.
    EXPECT_FALSE(drop({QUrl("https://example.org/kr10.txt")}));
    EXPECT_EQ(princ().store().CDS1().recordCount(), 0u);
    EXPECT_TRUE(ui_.questions.empty());
    EXPECT_TRUE(ui_.errors.empty());
}

TEST_F(DesktopConventions, F1IsTheHelpButton) {
    start();
    EXPECT_EQ(princ().Help->shortcut(), QKeySequence(Qt::Key_F1));
    QSignalSpy help(princ().Help, &QAction::triggered);
    princ().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&princ()));
    QTest::keyClick(&princ(), Qt::Key_F1);
    EXPECT_EQ(help.count(), 1);
}

} // namespace
} // namespace vezu
