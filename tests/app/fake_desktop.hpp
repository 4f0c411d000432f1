#pragma once

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <optional>
#include <utility>
#include <vector>

#include <sys/types.h>

namespace vezu {

// The program the desktop's associations name for web pages, PDF and
// spreadsheet files.
enum class Browser { None, Terminal, Graphical };

// A desktop of the test's own, put back as it was at the end: its MIME
// associations name `browser`, and its xdg-open, when there is one, notes
// its process and argument and then sleeps for ever, as xdg-open does with
// a terminal browser such as lynx.
class FakeDesktop {
public:
    FakeDesktop(Browser browser, bool opener) {
        EXPECT_TRUE(root_.isValid());
        // The system's MIME database stays in sight, so files keep their types.
        // A whole one: a user's own folder (Wine makes ~/.local/share/mime)
        // holds only additions.
        QString mime;
        for (const QString& folder :
             QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation)) {
            if (mime.isEmpty() && QFileInfo::exists(folder + QStringLiteral("/mime/mime.cache"))) {
                mime = folder + QStringLiteral("/mime");
            }
        }
        QDir().mkpath(root_.filePath(QStringLiteral("system")));
        EXPECT_TRUE(QFile::link(mime, root_.filePath(QStringLiteral("system/mime"))))
            << "no MIME database";
        for (const char* name : {"PATH", "XDG_CONFIG_HOME", "XDG_CONFIG_DIRS", "XDG_DATA_HOME",
                                 "XDG_DATA_DIRS", "XDG_CURRENT_DESKTOP"}) {
            saved_.emplace_back(name, qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name))
                                                                      : std::nullopt);
        }
        qputenv("PATH", path("bin"));
        qputenv("XDG_CONFIG_HOME", path("config"));
        qputenv("XDG_CONFIG_DIRS", path("etc"));
        qputenv("XDG_DATA_HOME", path("local"));
        qputenv("XDG_DATA_DIRS", path("system"));
        qunsetenv("XDG_CURRENT_DESKTOP");

        program("viewer", "exit 0");
        program("lynx", "exit 0");
        if (opener) {
            program("xdg-open", "printf '%s %s\\n' \"$$\" \"$1\" > '" + path("opened") +
                                    "'\nexec /bin/sleep 600");
        }
        if (browser == Browser::None) {
            return;
        }
        write("system/applications/browser.desktop",
              browser == Browser::Terminal
                  ? "[Desktop Entry]\nType=Application\nName=Lynx\nExec=lynx %u\nTerminal=true\n"
                  : "[Desktop Entry]\nType=Application\nName=Viewer\nExec=viewer %u\n");
        write("config/mimeapps.list",
              "[Default Applications]\ntext/html=browser.desktop\napplication/pdf=browser.desktop\n"
              "text/csv=browser.desktop\n"
              "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet="
              "browser.desktop\n");
    }
    ~FakeDesktop() {
        if (const auto started = opened()) {
            ::kill(static_cast<pid_t>(started->first), SIGKILL);
        }
        for (const auto& [name, value] : saved_) {
            if (value) {
                qputenv(name, *value);
            } else {
                qunsetenv(name);
            }
        }
    }
    FakeDesktop(const FakeDesktop&) = delete;
    FakeDesktop& operator=(const FakeDesktop&) = delete;

    // The opener's process and argument once it has noted them.
    std::optional<std::pair<qint64, QString>> opened() const {
        QFile note(QString::fromUtf8(path("opened")));
        if (!note.open(QIODevice::ReadOnly)) {
            return std::nullopt;
        }
        const QString line = QString::fromUtf8(note.readAll());
        if (!line.endsWith(QLatin1Char('\n'))) {
            return std::nullopt;
        }
        const qsizetype space = line.indexOf(QLatin1Char(' '));
        return std::pair(line.left(space).toLongLong(), line.mid(space + 1).chopped(1));
    }
    // Waits, generously, for the opener to start.
    std::optional<std::pair<qint64, QString>> waitForOpener() const {
        if (!QTest::qWaitFor([this] { return opened().has_value(); }, 60000)) {
            return std::nullopt;
        }
        return opened();
    }

private:
    QByteArray path(const char* name) const { return root_.filePath(name).toUtf8(); }
    void write(const char* name, const QByteArray& content) {
        const QString file = root_.filePath(name);
        QDir().mkpath(QFileInfo(file).path());
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(content);
    }
    void program(const char* name, const QByteArray& body) {
        const QByteArray file = QByteArray("bin/") + name;
        write(file.constData(), "#!/bin/sh\n" + body + "\n");
        QFile(root_.filePath(file))
            .setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    QTemporaryDir root_;
    std::vector<std::pair<const char*, std::optional<QByteArray>>> saved_;
};

} // namespace vezu
