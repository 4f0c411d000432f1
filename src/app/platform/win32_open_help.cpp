#include <QDesktopServices>
#include <QUrl>

#include "app/help_window.hpp"

namespace vezu {

// The shell opens the page with the program it is associated with.
void openHelp(const QString& page, QWidget& mainWindow) {
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(page))) {
        showHelpWindow(page, mainWindow);
    }
}

} // namespace vezu
