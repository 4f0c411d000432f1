#include "app/help_window.hpp"

#include <QDialogButtonBox>
#ifdef Q_OS_WIN
#include <QDesktopServices>
#endif
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>

#include "app/dialog_look.hpp"
#include "app/texts.hpp"

namespace vezu {
namespace {

constexpr int kPreferredWidth = 800;
constexpr int kPreferredHeight = 640;
// Room for the title bar and the desktop's panels around the frame.
constexpr int kFrameRoom = 60;

void showHelpWindow(const QString& page, QWidget& mainWindow) {
    auto* window = mainWindow.findChild<HelpWindow*>(QString(), Qt::FindDirectChildrenOnly);
    if (window == nullptr) {
        window = new HelpWindow(page, &mainWindow);
    }
    window->show();
    window->raise();
    window->activateWindow();
}

} // namespace

HelpWindow::HelpWindow(const QString& page, QWidget* parent)
    : QDialog(parent), browser_(new QTextBrowser(this)) {
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowTitle(QString::fromUtf8(kHelpWindowTitle));
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    browser_->setOpenExternalLinks(true);
    browser_->setSource(QUrl::fromLocalFile(page));

    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(QString::fromUtf8(kCloseButton), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(browser_);
    layout->addWidget(buttons);

    const QScreen* screen = parent != nullptr ? parent->screen() : QGuiApplication::primaryScreen();
    const QRect available = screen->availableGeometry();
    resize(std::min(kPreferredWidth, available.width() - kFrameRoom),
           std::min(kPreferredHeight, available.height() - kFrameRoom));
    centreOnScreen(*this);
}

#ifdef Q_OS_WIN
void openHelp(const QString& page, QWidget& mainWindow) {
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(page))) {
        showHelpWindow(page, mainWindow);
    }
}
#else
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
#endif

} // namespace vezu
