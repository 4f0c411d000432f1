#pragma once

#include <functional>

#include <QDialog>
#include <QLabel>
#include <QPushButton>

#include "widgets/copy_animation.hpp"

namespace vezu {

// The wait dialog of the serial capture: borderless, it tells where the
// capture stands and keeps the user out of every other command. Only the
// capture closes it; Escape and the window manager's close are ignored.
// Over another window it also serves a wait the user may end: see
// waitWithCancel.
class FrmAguarde : public QDialog {
public:
    explicit FrmAguarde(QWidget* parent = nullptr);

    QLabel* Label1;
    CopyAnimation* Animate1;
    // Shown only in a wait the user may end.
    QPushButton* Cancelar;

    // A wait the user may end: `text` over "Cancelar" in place of the
    // animation, not modal (the window under it keeps the user out; the
    // others stay usable). "Cancelar" and Escape call `cancel`.
    void waitWithCancel(const QString& text, std::function<void()> cancel);
    void setWaitText(const QString& text);

    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    // The dialog's FormClose: the animation stops with it.
    void hideEvent(QHideEvent* event) override;

private:
    std::function<void()> cancel_;
};

} // namespace vezu
