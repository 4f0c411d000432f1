#pragma once

#include <QProcessEnvironment>
#include <QString>

namespace vezu {

// What the desktop would open a file of a MIME type with.
enum class DesktopHandler {
    // A program with a window of its own.
    Graphical,
    // A program that needs a terminal (lynx, vim): started without one it
    // waits for ever, and so does xdg-open with it.
    Terminal,
    // No association, or the program it names is not installed.
    None,
};

// Looked up in the desktop's MIME associations as xdg-mime does: the
// [Default Applications] of every mimeapps.list (the desktop's own first) in
// the configuration and then the data folders, taking the first program of
// a list that is installed; then the first program that defaults.list or
// mimeinfo.cache of the data folders names. Only files are read, nothing is
// started.
DesktopHandler defaultHandler(const QString& mimeType, const QProcessEnvironment& environment);

} // namespace vezu
