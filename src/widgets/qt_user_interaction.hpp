#pragma once

#include <QPointer>
#include <QWidget>

#include "commands/user_interaction.hpp"

namespace vezu {

// The real dialogs, message boxes and desktop services.
class QtUserInteraction : public UserInteraction {
public:
    void setParentWindow(QWidget* window) { parent_ = window; }
    QWidget* parentWindow() const { return parent_; }

    bool ask(const std::string& question) override;
    bool confirm(const std::string& question) override;
    void showError(const std::string& text) override;
    void showMessage(const std::string& text) override;
    std::optional<std::string> openFile(const std::string& folder,
                                        const std::string& filter) override;
    std::optional<std::string> saveFile(const std::string& fileName,
                                        const std::string& filter) override;
    void shellOpen(const std::string& path) override;
    void beep() override;
    std::optional<std::string> askPassword(const std::string& prompt) override;

private:
    QPointer<QWidget> parent_;
};

// While it lives, the boxes and dialogs of the program's interaction belong
// to `window`, above it and modal to it; then to their previous owner again.
// An interaction that is not the real one (a test's script) is left alone.
class InteractionOwner {
public:
    InteractionOwner(UserInteraction& interaction, QWidget* window);
    ~InteractionOwner();
    InteractionOwner(const InteractionOwner&) = delete;
    InteractionOwner& operator=(const InteractionOwner&) = delete;

private:
    QtUserInteraction* real_;
    QPointer<QWidget> before_;
};

// The program's interaction on behalf of another window than the main one:
// its boxes and dialogs belong to that window, above it and modal to it,
// while the main window's stay its own. An interaction that is not the real
// one (a test's script) is used as it is.
class WindowInteraction : public UserInteraction {
public:
    WindowInteraction(UserInteraction& program, QWidget* window)
        : program_(program), window_(window) {}

    bool ask(const std::string& question) override;
    bool confirm(const std::string& question) override;
    void showError(const std::string& text) override;
    void showMessage(const std::string& text) override;
    std::optional<std::string> openFile(const std::string& folder,
                                        const std::string& filter) override;
    std::optional<std::string> saveFile(const std::string& fileName,
                                        const std::string& filter) override;
    std::optional<std::string> askPassword(const std::string& prompt) override;
    void shellOpen(const std::string& path) override;
    void beep() override { program_.beep(); }

private:
    template <typename Call> auto owned(Call call) {
        const InteractionOwner owner(program_, window_);
        return call();
    }

    UserInteraction& program_;
    QWidget* window_;
};

} // namespace vezu
