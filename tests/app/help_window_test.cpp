#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>

#include "app/help_window.hpp"
#include "window_fixture.hpp"

namespace vezu {
namespace {

const QString kPage = QStringLiteral(VEZU_FIXTURES "/../../src/app/resources/help/Ajuda.html");

// A PATH whose only desktop opener is the script given (none when empty),
// put back as it was at the end.
class DesktopOpener {
public:
    explicit DesktopOpener(const QByteArray& script) : path_(qgetenv("PATH")) {
        EXPECT_TRUE(folder_.isValid());
        if (!script.isEmpty()) {
            QFile opener(folder_.filePath(QStringLiteral("xdg-open")));
            EXPECT_TRUE(opener.open(QIODevice::WriteOnly));
            opener.write("#!/bin/sh\n" + script + "\n");
            opener.close();
            opener.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        qputenv("PATH", folder_.path().toUtf8());
    }
    ~DesktopOpener() { qputenv("PATH", path_); }
    DesktopOpener(const DesktopOpener&) = delete;
    DesktopOpener& operator=(const DesktopOpener&) = delete;

private:
    QTemporaryDir folder_;
    QByteArray path_;
};

HelpWindow* helpWindowOf(QWidget& window) {
    return window.findChild<HelpWindow*>();
}

// Waits until every opener started for the window has ended.
void waitForOpeners(QWidget& window) {
    QTRY_VERIFY_WITH_TIMEOUT(window.findChildren<QProcess*>().isEmpty(), 60000);
}

TEST(HelpWindow, ShowsThePageItselfWhenNoBrowserOpensIt) {
    qtApp();
    struct Case {
        const char* desktop;
        QByteArray opener;
        bool ownWindow;
    };
    const Case cases[] = {
        {"no opener", {}, true},
        {"an opener that finds no browser", "exit 3", true},
        {"an opener whose browser fails", "kill -9 $$", true},
        {"a browser", "exit 0", false},
    };
    for (const Case& c : cases) {
        QWidget mainWindow;
        mainWindow.show();
        {
            DesktopOpener opener(c.opener);
            openHelp(kPage, mainWindow);
            waitForOpeners(mainWindow);
        }
        QCoreApplication::processEvents();
        HelpWindow* help = helpWindowOf(mainWindow);
        EXPECT_EQ(help != nullptr && help->isVisible(), c.ownWindow) << c.desktop;
    }
}

TEST(HelpWindow, IsPortugueseFitsTheScreenAndClosesWithEscape) {
    qtApp();
    QWidget mainWindow;
    mainWindow.show();
    DesktopOpener opener({});
    openHelp(kPage, mainWindow);
    QTRY_VERIFY_WITH_TIMEOUT(helpWindowOf(mainWindow) != nullptr, 60000);
    HelpWindow& help = *helpWindowOf(mainWindow);

    EXPECT_EQ(help.windowTitle(), "Ajuda do Korbane Vezu 4.2");
    EXPECT_TRUE(help.browser().toPlainText().contains("Estatísticas (Ctrl+T)"));
    const QRect available = help.screen()->availableGeometry();
    EXPECT_LE(help.frameGeometry().width(), available.width());
    EXPECT_LE(help.frameGeometry().height(), available.height());
    EXPECT_TRUE(available.contains(help.geometry()));

    help.browser().setFocus();
    QTest::keyClick(&help.browser(), Qt::Key_Escape);
    EXPECT_FALSE(help.isVisible());

    // Asked again, the same window comes back.
    openHelp(kPage, mainWindow);
    QTRY_VERIFY_WITH_TIMEOUT(help.isVisible(), 60000);
    EXPECT_EQ(mainWindow.findChildren<HelpWindow*>().size(), 1);
}

// What a user of the statistics, the lot list, the capture archive and the
// converter's new options looks up is on the page.
TEST(HelpWindow, ThePageDescribesTheAnalysisTheArchiveAndTheConverterOptions) {
    QFile page(kPage);
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(page.readAll());
    for (const char* topic :
         {"Ctrl+T", "<b>Análise</b>", "Estatísticas", "Comparar", "GMD", "Classes de peso",
          "Pesagens/Captura AAAA-MM-DD HH-MM-SS.txt", "Ctrl+G", "Ir para o lote…", "Ctrl+PgUp",
          "Ctrl+PgDn", "--stats", "--classes", "--compare", "--compare-model", "--no-archive"}) {
        EXPECT_TRUE(text.contains(QString::fromUtf8(topic))) << topic;
    }
}

} // namespace
} // namespace vezu
