#include <QMimeDatabase>
#include <QProcess>
#include <QProcessEnvironment>

#include "widgets/desktop_open.hpp"
#include "widgets/xdg_default_handler.hpp"

namespace vezu {

// xdg-open runs a terminal program such as lynx without a terminal and
// waits for it for ever, and waits for a graphical one until it closes: so
// it is started only for a graphical program, and detached.
bool openWithDesktop(const QString& path) {
    const QString type = QMimeDatabase().mimeTypeForFile(path).name();
    if (defaultHandler(type, QProcessEnvironment::systemEnvironment()) !=
        DesktopHandler::Graphical) {
        return false;
    }
    QProcess opener;
    opener.setProgram(QStringLiteral("xdg-open"));
    opener.setArguments({path});
    opener.setStandardInputFile(QProcess::nullDevice());
    opener.setStandardOutputFile(QProcess::nullDevice());
    opener.setStandardErrorFile(QProcess::nullDevice());
    return opener.startDetached();
}

} // namespace vezu
