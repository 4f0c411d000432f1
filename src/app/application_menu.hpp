#pragma once

#include <functional>

#include <QFrame>
#include <QHBoxLayout>
#include <QStringList>
#include <QVBoxLayout>

class QAction;
class QToolButton;

namespace vezu {

// The ribbon's application menu: the commands on the left, the panes
// "Exportar :" and "Análise :" beside them, and on the right "Pesagens
// recentes", the listings opened last, read anew at each opening.
class ApplicationMenu : public QFrame {
    Q_OBJECT
public:
    explicit ApplicationMenu(QWidget* parent);

    QToolButton* addCommand(QAction* action, const QString& caption, int image);
    QToolButton* addExport(QAction* action, const QString& caption, int image);
    QToolButton* addAnalysis(QAction* action, const QString& caption, int image);

    // Where the recent listings come from, latest first.
    void setRecentSource(std::function<QStringList()> source) { recentSource_ = std::move(source); }
    // Shows the menu with its top left corner there, in the window's font.
    void popUp(const QPoint& globalTopLeft, const QFont& font);

signals:
    // A listing of "Pesagens recentes" was chosen: its full name.
    void recentChosen(const QString& file);

private:
    QToolButton* makeItem(const QString& caption, int image, int iconSize);
    QToolButton* makeItem(QAction* action, const QString& caption, int image, int iconSize);
    void addPane(QHBoxLayout& panes, QVBoxLayout* pane, const QString& title);
    // One entry a file, numbered; a file not found now is shown greyed.
    void fillRecent(const QStringList& files);

    QVBoxLayout* commands_;
    QVBoxLayout* exports_;
    QVBoxLayout* analyses_;
    QVBoxLayout* recent_;
    std::function<QStringList()> recentSource_;
};

} // namespace vezu
