/*
 * Answers which program the desktop would open a MIME type with, and whether that program needs a
 * terminal, using only the XDG variables of the given environment and the files they point to.
 * xdgFolders builds the search folders once per call. group reads one section of an ini-style
 * file; desktopFile, programOf and installed turn a desktop id into an installed program.
 * defaultHandler first walks the mimeapps.list files, where an uninstalled id falls through to the
 * next one. It then walks the older lists, where the first id named decides.
 */
#include "widgets/xdg_default_handler.hpp"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QStandardPaths>
#include <QStringList>
#include <QTextStream>

#include <optional>

namespace vezu {
namespace {

// The file name of an older association list and the group in it that holds the type's ids.
struct AssociationList {
    const char* name;
    const char* group;
};
// After the mimeapps.list files, in this order within a folder.
constexpr AssociationList kAssociationLists[] = {{"defaults.list", "Default Applications"},
                                                 {"mimeinfo.cache", "MIME Cache"}};

// Unset and empty both give the fallback: XDG_CONFIG_HOME= counts as unset.
QString valueOr(const QProcessEnvironment& environment, const QString& name,
                const QString& fallback) {
    const QString value = environment.value(name);
    return value.isEmpty() ? fallback : value;
}

// Empty entries are dropped: "/a::/b" gives two folders.
QStringList folders(const QString& list) {
    return list.split(QLatin1Char(':'), Qt::SkipEmptyParts);
}

// mimeappsFolders holds the configuration folders followed by the applications folders; path is
// the environment's PATH, searched by installed().
struct XdgFolders {
    QStringList mimeappsFolders;
    QStringList applicationFolders;
    QStringList desktops;
    QString menuPrefix;
    QStringList path;
};

// With only HOME=/home/u set, this yields the mimeapps folders /home/u/.config, /etc/xdg, then the
// applications folders of /home/u/.local/share, /usr/local/share and /usr/share.
XdgFolders xdgFolders(const QProcessEnvironment& environment) {
    const QString home = environment.value(QStringLiteral("HOME"));
    XdgFolders xdg;
    xdg.mimeappsFolders << valueOr(environment, QStringLiteral("XDG_CONFIG_HOME"),
                                   home + QStringLiteral("/.config"))
                        << folders(valueOr(environment, QStringLiteral("XDG_CONFIG_DIRS"),
                                           QStringLiteral("/etc/xdg")));
    const QStringList data = QStringList{valueOr(environment, QStringLiteral("XDG_DATA_HOME"),
                                                 home + QStringLiteral("/.local/share"))} +
                             folders(valueOr(environment, QStringLiteral("XDG_DATA_DIRS"),
                                             QStringLiteral("/usr/local/share/:/usr/share/")));
    for (const QString& folder : data) {
        xdg.applicationFolders << QDir(folder).filePath(QStringLiteral("applications"));
    }
    // The applications folders are searched for mimeapps.list after every configuration folder.
    xdg.mimeappsFolders << xdg.applicationFolders;
    for (const QString& desktop :
         folders(environment.value(QStringLiteral("XDG_CURRENT_DESKTOP")))) {
        // Desktop names are lowercased: XDG_CURRENT_DESKTOP=X:Y gives "x" and "y", for the files
        // x-mimeapps.list and y-mimeapps.list.
        xdg.desktops << desktop.toLower();
    }
    xdg.menuPrefix = environment.value(QStringLiteral("XDG_MENU_PREFIX"));
    xdg.path = folders(environment.value(QStringLiteral("PATH")));
    return xdg;
}

// The keys of one group of a desktop or list file.
QHash<QString, QString> group(const QString& fileName, const QString& name) {
    QHash<QString, QString> keys;
    QFile file(fileName);
    // A missing or unreadable file gives no keys, so an absent list adds nothing to the search.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        return keys;
    }
    QTextStream in(&file);
    const QString header = QLatin1Char('[') + name + QLatin1Char(']');
    bool inside = false;
    QString line;
    // Only lines between the wanted header and the next header count; a line without '=', or one
    // that starts with it, is skipped.
    while (in.readLineInto(&line)) {
        line = line.trimmed();
        if (line.startsWith(QLatin1Char('['))) {
            inside = line == header;
            continue;
        }
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        // The first line of a key counts, as for xdg-mime.
        if (inside && equals > 0 && !keys.contains(line.left(equals).trimmed())) {
            keys.insert(line.left(equals).trimmed(), line.mid(equals + 1).trimmed());
        }
    }
    return keys;
}

// "a.desktop;b.desktop;" gives two ids; the trailing ';' adds no empty id.
QStringList desktopIds(const QString& list) {
    return list.split(QLatin1Char(';'), Qt::SkipEmptyParts);
}

// The desktop file of an id in the applications folders or below them.
std::optional<QString> desktopFile(const QString& id, const XdgFolders& xdg) {
    for (const QString& folder : xdg.applicationFolders) {
        // Each folder is searched directly and then through its subfolders before the next folder
        // is tried, so an earlier folder wins.
        const QString direct = QDir(folder).filePath(id);
        if (QFileInfo(direct).isFile()) {
            return direct;
        }
        QDirIterator below(folder, {id}, QDir::Files, QDirIterator::Subdirectories);
        if (below.hasNext()) {
            return below.next();
        }
    }
    return std::nullopt;
}

// The program of an Exec or TryExec line: its first word, quotes removed.
QString programOf(const QString& command) {
    // "\"/opt/my app/run\" %f" gives /opt/my app/run, and "editor %U" gives editor.
    const QString trimmed = command.trimmed();
    if (trimmed.startsWith(QLatin1Char('"'))) {
        return trimmed.mid(1).section(QLatin1Char('"'), 0, 0);
    }
    return trimmed.section(QLatin1Char(' '), 0, 0);
}

bool installed(const QString& program, const XdgFolders& xdg) {
    if (program.isEmpty()) {
        return false;
    }
    if (QDir::isAbsolutePath(program)) {
        return QFileInfo(program).isExecutable();
    }
    // An empty PATH is refused here because findExecutable with an empty folder list would search
    // the process's own PATH, not the given environment's.
    return !xdg.path.isEmpty() && !QStandardPaths::findExecutable(program, xdg.path).isEmpty();
}

// What a desktop id stands for; nothing when it is not installed.
std::optional<DesktopHandler> handlerOf(const QString& id, const XdgFolders& xdg) {
    const std::optional<QString> file = desktopFile(id, xdg);
    if (!file) {
        return std::nullopt;
    }
    const QHash<QString, QString> entry = group(*file, QStringLiteral("Desktop Entry"));
    // A desktop entry with no Type line counts as an application.
    const QString type = entry.value(QStringLiteral("Type"), QStringLiteral("Application"));
    if (type != QLatin1String("Application") ||
        entry.value(QStringLiteral("Hidden")) == QLatin1String("true") ||
        !installed(programOf(entry.value(QStringLiteral("Exec"))), xdg)) {
        return std::nullopt;
    }
    // TryExec is checked only when the entry has one.
    if (entry.contains(QStringLiteral("TryExec")) &&
        !installed(programOf(entry.value(QStringLiteral("TryExec"))), xdg)) {
        return std::nullopt;
    }
    // Only the exact value "true" makes the handler a terminal program; any other value, or none,
    // counts as graphical.
    return entry.value(QStringLiteral("Terminal")) == QLatin1String("true")
               ? DesktopHandler::Terminal
               : DesktopHandler::Graphical;
}

} // namespace

DesktopHandler defaultHandler(const QString& mimeType, const QProcessEnvironment& environment) {
    const XdgFolders xdg = xdgFolders(environment);
    // With desktops {"x"}, each folder is read as x-mimeapps.list and then mimeapps.list.
    QStringList prefixes;
    for (const QString& desktop : xdg.desktops) {
        prefixes << desktop + QLatin1Char('-');
    }
    prefixes << QString();
    for (const QString& folder : xdg.mimeappsFolders) {
        for (const QString& prefix : prefixes) {
            const QString list = QDir(folder).filePath(prefix + QStringLiteral("mimeapps.list"));
            const auto defaults = group(list, QStringLiteral("Default Applications"));
            // The ids of a list are tried in order; one that is not installed passes the turn to
            // the next, and then to the next file.
            for (const QString& id : desktopIds(defaults.value(mimeType))) {
                if (const auto handler = handlerOf(id, xdg)) {
                    return *handler;
                }
            }
        }
    }
    // Here xdg-mime takes the first program named, installed or not.
    for (const QString& folder : xdg.applicationFolders) {
        // An empty XDG_MENU_PREFIX makes both passes read the same file, which only repeats the
        // read.
        for (const QString& prefix : {xdg.menuPrefix, QString()}) {
            for (const auto& [name, groupName] : kAssociationLists) {
                const QString list = QDir(folder).filePath(prefix + QLatin1String(name));
                const QStringList named =
                    desktopIds(group(list, QLatin1String(groupName)).value(mimeType));
                if (!named.isEmpty()) {
                    // The first id named decides even when it is not installed: it then gives
                    // None, and later lists are not read.
                    return handlerOf(named.front(), xdg).value_or(DesktopHandler::None);
                }
            }
        }
    }
    // No list in any folder names the type.
    return DesktopHandler::None;
}

} // namespace vezu
