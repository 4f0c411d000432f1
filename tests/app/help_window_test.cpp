/*
 * Tests how openHelp shows a help page and what the built pages say. In the first test,
 * FakeDesktop sets which browser the desktop offers and whether xdg-open exists; each case checks
 * whether the page lands in a HelpWindow child of the main window or is handed to the opener
 * process. The next test checks the HelpWindow's title, text, fit on the screen, closing with
 * Escape, and reuse of the same window on a second request. The last two read both built pages
 * from disk, checking the topics they cover and that each names only its own system's ports and
 * folders. Widget tests call qtApp() before creating any widget.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QScreen>
#include <QTest>
#include <QTextBrowser>

#include "app/help_window.hpp"
#include "fake_desktop.hpp"
#include "window_fixture.hpp"

namespace vezu {
namespace {

// The help page as each system's build writes it.
const QString kLinuxPage = QStringLiteral(VEZU_HELP_PAGES "/Ajuda-linux.html");
// Both pages are read by the content tests; only kLinuxPage is passed to openHelp. Both paths are
// joined onto VEZU_HELP_PAGES when the test is compiled.
const QString kWindowsPage = QStringLiteral(VEZU_HELP_PAGES "/Ajuda-windows.html");

// Returns nullptr while no HelpWindow has been parented to the window, and only the first one if
// there are several; the reuse test counts children separately.
HelpWindow* helpWindowOf(QWidget& window) {
    return window.findChild<HelpWindow*>();
}

// xdg-open is started only for a browser with a window, and never waited
// for: it opens the page while the call has long returned. Otherwise the
// page shows in the program's own window.
TEST(HelpWindow, ShowsThePageItselfUnlessTheDesktopHasABrowserWithAWindow) {
    qtApp();
    struct Case {
        const char* desktop;
        Browser browser;
        bool opener;
        bool ownWindow;
    };
    // Only the one row with a graphical browser and an opener expects the page to leave the
    // program. Every other combination, including a browser without xdg-open, keeps it in the
    // program's own window.
    const Case cases[] = {
        {"no browser known", Browser::None, true, true},
        {"a terminal browser (lynx)", Browser::Terminal, true, true},
        {"a browser but no xdg-open", Browser::Graphical, false, true},
        {"a browser", Browser::Graphical, true, false},
    };
    for (const Case& c : cases) {
        // A fresh main window for each case, so a HelpWindow left from an earlier case cannot be
        // found.
        QWidget mainWindow;
        mainWindow.show();
        FakeDesktop desktop(c.browser, c.opener);
        openHelp(kLinuxPage, mainWindow);
        // Lets a window shown by openHelp become visible before it is checked.
        QCoreApplication::processEvents();
        HelpWindow* help = helpWindowOf(mainWindow);
        // help is null when the page went to the opener, so the null check guards isVisible.
        EXPECT_EQ(help != nullptr && help->isVisible(), c.ownWindow) << c.desktop;
        if (c.ownWindow) {
            EXPECT_FALSE(desktop.opened()) << c.desktop << ": xdg-open started";
            continue;
        }
        // The result is checked as a boolean and holds a pair: first is the opener's process id,
        // second the page it was given.
        const auto opened = desktop.waitForOpener();
        ASSERT_TRUE(opened) << c.desktop;
        EXPECT_EQ(opened->second, kLinuxPage);
        // Still sleeping: the call did not wait for it.
        EXPECT_EQ(::kill(static_cast<pid_t>(opened->first), 0), 0);
    }
}

TEST(HelpWindow, IsPortugueseFitsTheScreenAndClosesWithEscape) {
    qtApp();
    QWidget mainWindow;
    mainWindow.show();
    FakeDesktop desktop(Browser::None, false);
    openHelp(kLinuxPage, mainWindow);
    // Polls while processing events and stops as soon as the window appears; the timeout only
    // bounds a failure.
    QTRY_VERIFY_WITH_TIMEOUT(helpWindowOf(mainWindow) != nullptr, 60000);
    HelpWindow& help = *helpWindowOf(mainWindow);

    EXPECT_EQ(help.windowTitle(), "Ajuda do Korbane Vezu 4.2");
    EXPECT_TRUE(help.browser().toPlainText().contains("Estatísticas (Ctrl+T)"));
    // The available geometry leaves out desktop panels. The frame is compared by size, and the
    // client geometry must lie wholly inside.
    const QRect available = help.screen()->availableGeometry();
    EXPECT_LE(help.frameGeometry().width(), available.width());
    EXPECT_LE(help.frameGeometry().height(), available.height());
    EXPECT_TRUE(available.contains(help.geometry()));

    // Escape is pressed on the focused browser, as a user would press it. The window is hidden,
    // not destroyed, because the same reference is used again below.
    help.browser().setFocus();
    QTest::keyClick(&help.browser(), Qt::Key_Escape);
    EXPECT_FALSE(help.isVisible());

    // Asked again, the same window comes back.
    openHelp(kLinuxPage, mainWindow);
    QTRY_VERIFY_WITH_TIMEOUT(help.isVisible(), 60000);
    // Exactly one HelpWindow child shows that the second request reused the window instead of
    // making a new one.
    EXPECT_EQ(mainWindow.findChildren<HelpWindow*>().size(), 1);
}

// Uses EXPECT rather than ASSERT because gtest's ASSERT needs a void function. A failed open
// records a failure and returns empty text, so every later contains check fails too.
QString pageText(const QString& page) {
    QFile file(page);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << page.toStdString();
    return QString::fromUtf8(file.readAll());
}

// What a user of the statistics, the lot list, the capture archive and the
// converter's new options looks up is on the page of both systems.
TEST(HelpWindow, ThePageDescribesTheAnalysisTheArchiveAndTheConverterOptions) {
    for (const QString& page : {kLinuxPage, kWindowsPage}) {
        const QString text = pageText(page);
        for (const char* topic : {"Ctrl+T", "<b>Análise</b>", "Estatísticas", "Comparar", "GMD",
                                  "Classes de peso", "Captura AAAA-MM-DD HH-MM-SS.txt", "Ctrl+G",
                                  "Ir para o lote…", "Ctrl+PgUp", "Ctrl+PgDn", "--stats",
                                  "--classes", "--compare", "--compare-model", "--no-archive"}) {
            // Topics are UTF-8 source text, hence fromUtf8 for those with accents or the ellipsis.
            EXPECT_TRUE(text.contains(QString::fromUtf8(topic)))
                << topic << " in " << page.toStdString();
        }
    }
}

// Each system's page speaks of its own ports and folders only.
TEST(HelpWindow, EachSystemsPageSpeaksOfItsOwnPortsAndFolders) {
    const std::vector<const char*> linuxPhrases{"ttyUSB0",
                                                "/dev/serial/by-id/",
                                                "/dev/pts/N",
                                                "indicator-sim",
                                                "dialout",
                                                "Korbane/Pesagens",
                                                "Pesagens/Captura AAAA-MM-DD HH-MM-SS.txt",
                                                ".pgpass"};
    const std::vector<const char*> windowsPhrases{"COM3",
                                                  "Gerenciador de Dispositivos",
                                                  "Portas (COM e LPT)",
                                                  "Documentos\\Korbane\\Pesagens",
                                                  "Pesagens\\Captura AAAA-MM-DD HH-MM-SS.txt",
                                                  "%APPDATA%\\postgresql\\pgpass.conf",
                                                  "vezu-convert.exe"};
    // Case holds references to the two vectors, which are declared above and outlive the loop.
    struct Case {
        QString page;
        const std::vector<const char*>& own;
        const std::vector<const char*>& other;
    };
    for (const Case& c : {Case{kLinuxPage, linuxPhrases, windowsPhrases},
                          Case{kWindowsPage, windowsPhrases, linuxPhrases}}) {
        const QString text = pageText(c.page);
        for (const char* phrase : c.own) {
            EXPECT_TRUE(text.contains(QString::fromUtf8(phrase)))
                << phrase << " missing from " << c.page.toStdString();
        }
        for (const char* phrase : c.other) {
            EXPECT_FALSE(text.contains(QString::fromUtf8(phrase)))
                << phrase << " in " << c.page.toStdString();
        }
        // The build's marks are gone with the other system's part.
        EXPECT_FALSE(text.contains(QStringLiteral("<!--"))) << c.page.toStdString();
    }
}

} // namespace
} // namespace vezu
