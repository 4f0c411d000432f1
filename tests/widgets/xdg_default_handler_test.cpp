/*
 * Tests defaultHandler by building a throwaway XDG tree for each case and checking which
 * DesktopHandler it picks for text/html. The tree lives in a temporary directory, and HOME, the
 * XDG variables and PATH all point into it through a QProcessEnvironment. Every case installs the
 * same stub programs and writes the same desktop entries into the system data folder, then adds
 * only its own association lists. Cases therefore differ only in those lists and in the current
 * desktop's name. Files must be written before defaultHandler is called, since it reads them
 * through the environment it is given.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <map>
#include <vector>

#include "widgets/xdg_default_handler.hpp"

namespace vezu {
namespace {

// A desktop of its own: the user's configuration (config), the user's and
// the system's data folders (local, system) and the programs installed (bin).
class Desktop {
public:
    // The temporary root is created with the object; a failure is only reported here, and the case
    // still runs.
    Desktop() { EXPECT_TRUE(root_.isValid()); }

    // Paths are relative to the root. mkpath creates the missing parent folders, so nested places
    // such as local/applications/kde4 work. A failed open returns from write through ASSERT_TRUE,
    // and the case goes on without that file.
    void write(const QString& path, const QByteArray& content) {
        const QString full = root_.filePath(path);
        QDir().mkpath(QFileInfo(full).path());
        QFile file(full);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    // Writes a shell stub and then gives the owner execute permission, so the program counts as
    // installed when looked up in bin. Names that are never installed, such as not-installed, stay
    // absent on purpose.
    void install(const QString& program) {
        write(QStringLiteral("bin/") + program, "#!/bin/sh\n");
        QFile(root_.filePath(QStringLiteral("bin/") + program))
            .setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    // Each variable points at its own folder: config is the user's configuration, etc the
    // system's, local the user's data, system the system's data, and bin the only PATH entry.
    // XDG_CURRENT_DESKTOP is set only for a non-empty name, so an empty argument leaves it unset
    // rather than empty.
    QProcessEnvironment environment(const QString& currentDesktop) const {
        QProcessEnvironment environment;
        environment.insert(QStringLiteral("HOME"), root_.filePath(QStringLiteral("home")));
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"),
                           root_.filePath(QStringLiteral("config")));
        environment.insert(QStringLiteral("XDG_CONFIG_DIRS"),
                           root_.filePath(QStringLiteral("etc")));
        environment.insert(QStringLiteral("XDG_DATA_HOME"),
                           root_.filePath(QStringLiteral("local")));
        environment.insert(QStringLiteral("XDG_DATA_DIRS"),
                           root_.filePath(QStringLiteral("system")));
        environment.insert(QStringLiteral("PATH"), root_.filePath(QStringLiteral("bin")));
        if (!currentDesktop.isEmpty()) {
            environment.insert(QStringLiteral("XDG_CURRENT_DESKTOP"), currentDesktop);
        }
        return environment;
    }

private:
    // Removed with the Desktop, so each case in the loop starts from an empty tree.
    QTemporaryDir root_;
};

// A minimal Application entry; a case appends keys such as Exec, TryExec, Terminal or Hidden after
// Name.
QByteArray entry(const QByteArray& keys) {
    return "[Desktop Entry]\nType=Application\nName=Program\n" + keys + "\n";
}

// Every list also carries an Added Associations line naming added.desktop for text/html. The cases
// that expect None despite it show that such an entry alone does not make a default.
QByteArray defaults(const QByteArray& line) {
    return "[Added Associations]\ntext/html=added.desktop;\n\n[Default Applications]\n" + line +
           "\n";
}

// Each entry exercises one rule. lynx's Terminal=true gives Terminal. gone's Exec names a program
// missing from PATH. tried has a missing TryExec but an installed Exec. hidden has Hidden=true.
// link is not an Application. quoted has a quoted program with explicit Terminal=false.
const std::map<QString, QByteArray> kApplications{
    {"firefox.desktop", entry("Exec=firefox %u")},
    {"lynx.desktop", entry("Exec=lynx %u\nTerminal=true")},
    {"added.desktop", entry("Exec=firefox %u")},
    {"gone.desktop", entry("Exec=not-installed %f")},
    {"tried.desktop", entry("TryExec=not-installed\nExec=firefox %u")},
    {"hidden.desktop", entry("Exec=firefox %u\nHidden=true")},
    {"link.desktop", "[Desktop Entry]\nType=Link\nURL=https://example.org\n"},
    {"quoted.desktop", entry("Exec=\"firefox\" --new-window %u\nTerminal=false")},
};

TEST(XdgDefaultHandler, FollowsTheDesktopsAssociations) {
    using enum DesktopHandler;
    // desktop is only the label streamed on failure. lists maps a root-relative path to its
    // content. An empty currentDesktop leaves the variable unset.
    struct Case {
        const char* desktop;
        std::map<QString, QByteArray> lists;
        QString currentDesktop;
        DesktopHandler expected;
    };
    // Traced through the expectations: in "the first installed of a list", missing and gone are
    // skipped and lynx gives Terminal. A cache whose first program is missing gives None even
    // though firefox follows. "X-Generic:XFCE" selects xfce-mimeapps.list ahead of mimeapps.list,
    // while a kde list is ignored under XFCE.
    const std::vector<Case> cases{
        {"a browser with a window",
         {{"config/mimeapps.list", defaults("text/html=firefox.desktop")}},
         {},
         Graphical},
        {"a terminal browser",
         {{"config/mimeapps.list", defaults("text/html=lynx.desktop")}},
         {},
         Terminal},
        {"a quoted program, Terminal=false",
         {{"config/mimeapps.list", defaults("text/html=quoted.desktop")}},
         {},
         Graphical},
        {"no association", {}, {}, None},
        {"only another type's",
         {{"config/mimeapps.list", defaults("application/pdf=firefox.desktop")}},
         {},
         None},
        {"a desktop file that is missing",
         {{"config/mimeapps.list", defaults("text/html=missing.desktop")}},
         {},
         None},
        {"its program not installed",
         {{"config/mimeapps.list", defaults("text/html=gone.desktop")}},
         {},
         None},
        {"its TryExec not installed",
         {{"config/mimeapps.list", defaults("text/html=tried.desktop")}},
         {},
         None},
        {"a hidden entry",
         {{"config/mimeapps.list", defaults("text/html=hidden.desktop")}},
         {},
         None},
        {"not an application",
         {{"config/mimeapps.list", defaults("text/html=link.desktop")}},
         {},
         None},
        {"the first line of a type",
         {{"config/mimeapps.list", defaults("text/html=lynx.desktop\ntext/html=firefox.desktop")}},
         {},
         Terminal},
        {"the first installed of a list",
         {{"config/mimeapps.list",
           defaults("text/html=missing.desktop;gone.desktop;lynx.desktop;firefox.desktop;")}},
         {},
         Terminal},
        {"the user's over the system's",
         {{"config/mimeapps.list", defaults("text/html=lynx.desktop")},
          {"system/applications/mimeapps.list", defaults("text/html=firefox.desktop")}},
         {},
         Terminal},
        {"the system's when the user's names none installed",
         {{"config/mimeapps.list", defaults("text/html=missing.desktop")},
          {"system/applications/mimeapps.list", defaults("text/html=firefox.desktop")}},
         {},
         Graphical},
        {"the desktop's own list first",
         {{"config/mimeapps.list", defaults("text/html=firefox.desktop")},
          {"config/xfce-mimeapps.list", defaults("text/html=lynx.desktop")}},
         "X-Generic:XFCE",
         Terminal},
        {"another desktop's list ignored",
         {{"config/mimeapps.list", defaults("text/html=firefox.desktop")},
          {"config/kde-mimeapps.list", defaults("text/html=lynx.desktop")}},
         "XFCE",
         Graphical},
        {"the cache's first program",
         {{"system/applications/mimeinfo.cache",
           "[MIME Cache]\ntext/html=lynx.desktop;firefox.desktop;\n"}},
         {},
         Terminal},
        {"the cache's first program missing",
         {{"system/applications/mimeinfo.cache",
           "[MIME Cache]\ntext/html=missing.desktop;firefox.desktop;\n"}},
         {},
         None},
        {"defaults.list before the cache",
         {{"local/applications/defaults.list",
           "[Default Applications]\ntext/html=firefox.desktop\n"},
          {"local/applications/mimeinfo.cache", "[MIME Cache]\ntext/html=lynx.desktop;\n"}},
         {},
         Graphical},
        {"a mimeapps.list default over the cache",
         {{"system/applications/mimeapps.list", defaults("text/html=firefox.desktop")},
          {"local/applications/mimeinfo.cache", "[MIME Cache]\ntext/html=lynx.desktop;\n"}},
         {},
         Graphical},
    };
    for (const Case& c : cases) {
        // A fresh tree for each case keeps one case's lists from leaking into the next.
        Desktop desktop;
        desktop.install(QStringLiteral("firefox"));
        desktop.install(QStringLiteral("lynx"));
        // The shared entries sit only in the system data folder, so lists in the user's folders
        // reach them through XDG_DATA_DIRS.
        for (const auto& [name, content] : kApplications) {
            desktop.write(QStringLiteral("system/applications/") + name, content);
        }
        for (const auto& [path, content] : c.lists) {
            desktop.write(path, content);
        }
        // The label is streamed so a failure names its case.
        EXPECT_EQ(
            defaultHandler(QStringLiteral("text/html"), desktop.environment(c.currentDesktop)),
            c.expected)
            << c.desktop;
    }
}

// A program's desktop file may lie in a folder below "applications", and
// the user's own data folder counts as well as the system's.
TEST(XdgDefaultHandler, FindsDesktopFilesBelowTheApplicationsFolders) {
    Desktop desktop;
    desktop.install(QStringLiteral("okular"));
    // The entry is reachable only through the nested kde4 folder in the user's data folder; no
    // system entry for it exists.
    desktop.write(QStringLiteral("local/applications/kde4/okular.desktop"),
                  entry("Exec=okular %U"));
    desktop.write(QStringLiteral("config/mimeapps.list"),
                  defaults("application/pdf=okular.desktop"));
    // With no cache and no system entry here, Graphical can only come from the nested file.
    EXPECT_EQ(defaultHandler(QStringLiteral("application/pdf"), desktop.environment({})),
              DesktopHandler::Graphical);
}

} // namespace
} // namespace vezu
