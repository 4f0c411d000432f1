#include <QDesktopServices>
#include <QUrl>

#include "widgets/desktop_open.hpp"

namespace vezu {

// The shell opens the file with the program it is associated with, and
// says when there is none.
bool openWithDesktop(const QString& path) {
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

} // namespace vezu
