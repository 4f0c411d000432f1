/*
 * Shows a local help page, first through the desktop's own handler and otherwise in a HelpWindow:
 * a QTextBrowser above a close button, sized to the screen and centred. The window is made a
 * direct child of the main window, and that is how showHelpWindow finds it again instead of
 * building a second one.
 */
#include "app/help_window.hpp"

#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QScreen>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>

#include "app/texts.hpp"
#include "widgets/desktop_open.hpp"
#include "widgets/dialog_look.hpp"

namespace vezu {
namespace {

constexpr int kPreferredWidth = 800;
constexpr int kPreferredHeight = 640;
// Room for the title bar and the desktop's panels around the frame.
constexpr int kFrameRoom = 60;

} // namespace

// A window found here is only shown and brought forward as it is; `page` is loaded only when a new
// one is built.
void showHelpWindow(const QString& page, QWidget& mainWindow) {
    auto* window = mainWindow.findChild<HelpWindow*>(QString(), Qt::FindDirectChildrenOnly);
    if (window == nullptr) {
        window = new HelpWindow(page, &mainWindow);
    }
    window->show();
    window->raise();
    window->activateWindow();
}

// The built-in window is used only when openWithDesktop returns false.
void openHelp(const QString& page, QWidget& mainWindow) {
    if (!openWithDesktop(page)) {
        showHelpWindow(page, mainWindow);
    }
}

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

    // The size is 800 by 640 unless the screen is smaller: with 1024 by 600 available it becomes
    // 800 by 540, keeping 60 pixels for the frame and the panels.
    const QScreen* screen = parent != nullptr ? parent->screen() : QGuiApplication::primaryScreen();
    const QRect available = screen->availableGeometry();
    resize(std::min(kPreferredWidth, available.width() - kFrameRoom),
           std::min(kPreferredHeight, available.height() - kFrameRoom));
    centreOnScreen(*this);
}

} // namespace vezu
