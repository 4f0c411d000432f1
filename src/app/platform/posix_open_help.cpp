#include <QProcess>
#include <QUrl>

#include "app/help_window.hpp"

namespace vezu {

// xdg-open is started whatever the desktop holds, and only its exit status
// tells that no browser was found, so it is waited for without blocking.
void openHelp(const QString& page, QWidget& mainWindow) {
    auto* opener = new QProcess(&mainWindow);
    opener->setProgram(QStringLiteral("xdg-open"));
    opener->setArguments({QUrl::fromLocalFile(page).toString()});
    opener->setStandardOutputFile(QProcess::nullDevice());
    opener->setStandardErrorFile(QProcess::nullDevice());
    QWidget* window = &mainWindow;
    QObject::connect(opener, &QProcess::finished, opener,
                     [opener, page, window](int exitCode, QProcess::ExitStatus status) {
                         if (status != QProcess::NormalExit || exitCode != 0) {
                             showHelpWindow(page, *window);
                         }
                         opener->deleteLater();
                     });
    QObject::connect(opener, &QProcess::errorOccurred, opener,
                     [opener, page, window](QProcess::ProcessError error) {
                         if (error == QProcess::FailedToStart) {
                             showHelpWindow(page, *window);
                             opener->deleteLater();
                         }
                     });
    opener->start();
}

} // namespace vezu
