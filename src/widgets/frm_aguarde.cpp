/*
 * Builds the wait dialog: a frameless, modal box with a text label and the copy animation on a
 * tinted panel, plus a hidden cancel button. waitWithCancel turns it into a non-modal wait that
 * shows the button instead of the animation, and stores the callback that reject runs. setWaitText
 * widens the dialog to fit its text. Showing the dialog places it over the waiting window or
 * centres it on the screen; hiding it stops the animation.
 */
#include "widgets/frm_aguarde.hpp"

#include <algorithm>

#include <QFrame>

#include "capture/capture_texts.hpp"
#include "widgets/dialog_look.hpp"
#include "widgets/widget_texts.hpp"

namespace vezu {
namespace {

constexpr int kClientWidth = 312;
constexpr int kClientHeight = 91;

QFont tahomaOfHeight(int pixels) {
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(pixels);
    return font;
}

} // namespace

FrmAguarde::FrmAguarde(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FrmAguarde"));
    setWindowTitle(QString::fromUtf8(kAppTitle));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_QuitOnClose, false);
    setModal(true);
    setFixedSize(kClientWidth, kClientHeight);
    setFont(tahomaOfHeight(11));

    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    panel->setGeometry(0, 0, kClientWidth, kClientHeight);
    panel->setFrameStyle(QFrame::Box | QFrame::Plain);
    panel->setAutoFillBackground(true);
    QPalette colours = panel->palette();
    // The inactive caption's gradient colour of the classic desktop.
    colours.setColor(QPalette::Window, QColor(0xd7, 0xe4, 0xf2));
    panel->setPalette(colours);

    Label1 = new QLabel(QString::fromUtf8(kReceivingData), panel);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(16, 10, 272, 19);
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setFont(tahomaOfHeight(16));

    Animate1 = new CopyAnimation(panel);
    Animate1->setGeometry(16, 29, 272, 60);

    Cancelar = new QPushButton(QString::fromUtf8(kCancelWait), panel);
    Cancelar->setObjectName(QStringLiteral("Cancelar"));
    Cancelar->setAutoDefault(false);
    // Stays hidden until waitWithCancel; its geometry is first set by setWaitText.
    Cancelar->hide();
    connect(Cancelar, &QPushButton::clicked, this, [this] { reject(); });
}

void FrmAguarde::waitWithCancel(const QString& text, std::function<void()> cancel) {
    cancel_ = std::move(cancel);
    setModal(false);
    Animate1->hide();
    Cancelar->show();
    setWaitText(text);
    Cancelar->setFocus();
}

// The dialog grows to hold the whole text; the button stays centred under it.
void FrmAguarde::setWaitText(const QString& text) {
    Label1->setText(text);
    const int labelWidth = std::max(272, Label1->sizeHint().width());
    // 16 pixels go on each side: a label 350 wide gives a dialog 382 wide, and a short text gives
    // 304.
    const int width = labelWidth + 2 * 16;
    Label1->setGeometry(16, 10, labelWidth, std::max(19, Label1->sizeHint().height()));
    const QSize button = Cancelar->sizeHint().expandedTo(QSize(90, 26));
    // The button is at least 90 × 26, with its bottom 14 pixels above the client's bottom; at that
    // size its top is 91 − 26 − 14 = 51.
    Cancelar->setGeometry((width - button.width()) / 2, kClientHeight - button.height() - 14,
                          button.width(), button.height());
    setFixedSize(width, kClientHeight);
    if (auto* panel = findChild<QFrame*>(QStringLiteral("Panel1"))) {
        panel->setGeometry(0, 0, width, kClientHeight);
    }
}

void FrmAguarde::reject() {
    // Only the callback runs and the dialog is not closed here, so it stays open until hidden
    // elsewhere. Without a callback, Escape does nothing.
    if (cancel_) {
        cancel_();
    }
}

// Over the window that waits, else in the middle of the screen.
void FrmAguarde::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Only a cancellable wait is placed over its parent's window, and only while that window is
    // shown.
    if (cancel_ && parentWidget() != nullptr && parentWidget()->window()->isVisible()) {
        const QRect over = parentWidget()->window()->frameGeometry();
        move(over.center() - rect().center());
        return;
    }
    centreOnScreen(*this);
}

void FrmAguarde::hideEvent(QHideEvent* event) {
    // Leaves the animation on its first frame for the next showing.
    Animate1->setActive(false);
    QDialog::hideEvent(event);
}

} // namespace vezu
