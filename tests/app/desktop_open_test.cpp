#include <gtest/gtest.h>

#include <QMessageBox>
#include <QTimer>

#include <fstream>
#include <functional>

#include "fake_desktop.hpp"
#include "widgets/qt_user_interaction.hpp"
#include "window_fixture.hpp"

namespace vezu {
namespace {

// The text of the message box `call` shows, closed at once; empty when it
// shows none.
QString messageShownBy(const std::function<void()>& call) {
    QString text;
    QTimer closer;
    closer.setSingleShot(true);
    QObject::connect(&closer, &QTimer::timeout, [&text] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            text = box->text();
            box->accept();
        }
    });
    closer.start(0);
    call();
    closer.stop();
    return text;
}

// "Open after export" and the exports that open their file: started apart
// for a program with a window, never waited for; otherwise the user is told
// where the file went instead of being left with nothing.
TEST(DesktopOpen, AnExportedFileOpensOnlyWithAProgramWithAWindow) {
    qtApp();
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    struct Case {
        const char* desktop;
        const char* file;
        Browser program;
        bool opener;
        bool opened;
    };
    const Case cases[] = {
        {"a PDF viewer", "relatorio.pdf", Browser::Graphical, true, true},
        {"a spreadsheet program", "lote.xlsx", Browser::Graphical, true, true},
        {"no program known", "relatorio.pdf", Browser::None, true, false},
        {"a terminal program", "lotes.csv", Browser::Terminal, true, false},
        {"a viewer but no xdg-open", "relatorio.pdf", Browser::Graphical, false, false},
    };
    for (const Case& c : cases) {
        const QString path = folder.filePath(QString::fromUtf8(c.file));
        std::ofstream(path.toStdString()) << (path.endsWith(".pdf") ? "%PDF-1.4\n" : "x\n");
        QWidget mainWindow;
        mainWindow.show();
        QtUserInteraction ui;
        ui.setParentWindow(&mainWindow);
        FakeDesktop desktop(c.program, c.opener);

        const QString message = messageShownBy([&] { ui.shellOpen(path.toStdString()); });
        if (!c.opened) {
            EXPECT_EQ(message, QStringLiteral("Arquivo gravado: ") + path +
                                   QStringLiteral("\nNenhum programa deste computador abre "
                                                  "este tipo de arquivo."))
                << c.desktop;
            EXPECT_FALSE(desktop.opened()) << c.desktop << ": xdg-open started";
            continue;
        }
        EXPECT_TRUE(message.isEmpty()) << c.desktop << ": " << message.toStdString();
        const auto opened = desktop.waitForOpener();
        ASSERT_TRUE(opened) << c.desktop;
        EXPECT_EQ(opened->second, path) << c.desktop;
        EXPECT_EQ(::kill(static_cast<pid_t>(opened->first), 0), 0) << c.desktop;
    }
}

} // namespace
} // namespace vezu
