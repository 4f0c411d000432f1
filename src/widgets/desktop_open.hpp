#pragma once

#include <QString>

namespace vezu {

// Opens a file with the desktop's program for its type, started apart from
// this program and never waited for. False, with nothing started, when the
// desktop knows no program with a window for it (none, one that needs a
// terminal, one not installed) or the opener does not start.
bool openWithDesktop(const QString& path);

} // namespace vezu
