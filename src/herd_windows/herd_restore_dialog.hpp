#pragma once

#include <functional>
#include <string>

#include <QDialog>
#include <QPushButton>
#include <QTreeWidget>

#include "commands/herd_restore.hpp"
#include "commands/user_interaction.hpp"

namespace vezu {

// "Restaurar cópia do rebanho": the herd file's automatic copies, newest
// first (date, kind, file); "Restaurar" puts the chosen one back through
// the command layer's flow, after the user agrees. Closes once a copy was
// restored.
class HerdRestoreDialog : public QDialog {
public:
    // `releaseHerd` closes the window's store of the herd before the file
    // is replaced.
    HerdRestoreDialog(std::string herdPath, UserInteraction& ui, std::function<void()> releaseHerd,
                      QWidget* parent = nullptr);

    QTreeWidget* copies() const { return copies_; }
    QPushButton* restoreButton() const { return restore_; }
    // The last restore's outcome, if one was tried.
    const std::optional<HerdRestoreOutcome>& outcome() const { return outcome_; }

private:
    void fill();
    void restoreClicked();

    std::string herdPath_;
    UserInteraction& ui_;
    std::function<void()> releaseHerd_;
    std::vector<HerdCopyEntry> entries_;
    QTreeWidget* copies_;
    QPushButton* restore_;
    std::optional<HerdRestoreOutcome> outcome_;
};

} // namespace vezu
