#pragma once

#include <functional>

#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <QWidget>

namespace vezu {

// "Troca de brinco": the old and the new identification of a retagged
// animal, typed, since two unrelated numbers are never suggested as a pair.
// The button stays off until both are filled; the fields are emptied by
// clearIds() once the link is made.
class HerdRetagForm : public QWidget {
public:
    using Link = std::function<void(const QString& oldId, const QString& newId)>;

    explicit HerdRetagForm(Link link, QWidget* parent = nullptr);

    QLineEdit* oldId() const { return oldId_; }
    QLineEdit* newId() const { return newId_; }
    QPushButton* linkButton() const { return link_; }
    void clearIds();

private:
    void updateButton();
    void linkClicked();

    Link onLink_;
    QLineEdit* oldId_;
    QLineEdit* newId_;
    QPushButton* link_;
};

} // namespace vezu
