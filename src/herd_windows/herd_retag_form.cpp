/*
 * A row of two line edits, one for an old identification and one for a new one, and a button that
 * hands both, trimmed, to the Link callback given at construction. The button is enabled only
 * while both fields hold more than spaces. Enter in either field acts as the button, but only when
 * it is enabled. The form never clears itself; its owner calls clearIds() when the link is made.
 */
#include "herd_windows/herd_retag_form.hpp"

#include <QHBoxLayout>
#include <QLabel>

#include "herd_windows/herd_window_texts.hpp"

namespace vezu {

HerdRetagForm::HerdRetagForm(Link link, QWidget* parent)
    : QWidget(parent), onLink_(std::move(link)), oldId_(new QLineEdit(this)),
      newId_(new QLineEdit(this)),
      link_(new QPushButton(QString::fromUtf8(kHerdRetagButton), this)) {
    oldId_->setObjectName(QStringLiteral("BrincoAntigo"));
    newId_->setObjectName(QStringLiteral("BrincoNovo"));
    link_->setObjectName(QStringLiteral("VincularTroca"));
    link_->setAutoDefault(false);
    link_->setEnabled(false);
    for (QLineEdit* field : {oldId_, newId_}) {
        connect(field, &QLineEdit::textChanged, this, [this] { updateButton(); });
        connect(field, &QLineEdit::returnPressed, this, [this] {
            if (link_->isEnabled()) {
                linkClicked();
            }
        });
    }
    connect(link_, &QPushButton::clicked, this, [this] { linkClicked(); });

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* oldLabel = new QLabel(QString::fromUtf8(kHerdRetagOldLabel), this);
    oldLabel->setBuddy(oldId_);
    auto* newLabel = new QLabel(QString::fromUtf8(kHerdRetagNewLabel), this);
    newLabel->setBuddy(newId_);
    layout->addWidget(oldLabel);
    layout->addWidget(oldId_, 1);
    layout->addWidget(newLabel);
    layout->addWidget(newId_, 1);
    layout->addWidget(link_);
}

void HerdRetagForm::updateButton() {
    // Text of only spaces counts as empty: "  " in either field keeps the button off.
    link_->setEnabled(!oldId_->text().trimmed().isEmpty() && !newId_->text().trimmed().isEmpty());
}

void HerdRetagForm::linkClicked() {
    // Trimmed values are passed on, so " 123 " reaches the callback as "123".
    onLink_(oldId_->text().trimmed(), newId_->text().trimmed());
}

void HerdRetagForm::clearIds() {
    oldId_->clear();
    newId_->clear();
}

} // namespace vezu
