#pragma once

#include <QDialog>
#include <QString>

class QTextBrowser;
class QWidget;

namespace vezu {

// The help page in a window of the program's own, for a desktop where no
// browser opens it. Escape or "Fechar" closes it; it fits the screen.
class HelpWindow : public QDialog {
public:
    HelpWindow(const QString& page, QWidget* parent);

    QTextBrowser& browser() { return *browser_; }

private:
    QTextBrowser* browser_;
};

// Shows the help page in the HelpWindow of `mainWindow`, built once and
// brought forward each time.
void showHelpWindow(const QString& page, QWidget& mainWindow);

// Opens the help page in the desktop's browser, without waiting for it.
// When the desktop knows no browser with a window (none, or a terminal one
// such as lynx), it shows in the program's own HelpWindow.
void openHelp(const QString& page, QWidget& mainWindow);

} // namespace vezu
