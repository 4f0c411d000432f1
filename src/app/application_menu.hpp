#pragma once

#include <QFrame>
#include <QHBoxLayout>
#include <QVBoxLayout>

class QAction;
class QToolButton;

namespace vezu {

// The ribbon's application menu: the commands on the left, the pane
// "Exportar :" beside them and the pane "Análise :" on the right.
class ApplicationMenu : public QFrame {
public:
    explicit ApplicationMenu(QWidget* parent);

    QToolButton* addCommand(QAction* action, const QString& caption, int image);
    QToolButton* addExport(QAction* action, const QString& caption, int image);
    QToolButton* addAnalysis(QAction* action, const QString& caption, int image);

private:
    QToolButton* makeItem(QAction* action, const QString& caption, int image, int iconSize);
    void addPane(QHBoxLayout& panes, QVBoxLayout* pane, const QString& title);

    QVBoxLayout* commands_;
    QVBoxLayout* exports_;
    QVBoxLayout* analyses_;
};

} // namespace vezu
