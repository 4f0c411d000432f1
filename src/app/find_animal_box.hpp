#pragma once

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace vezu {

// "Localizar animal": a small box at the window's top right, over the end of
// the ribbon, with a field for part of an identification and, under it, where
// the animal was found or that none was. Enter, F3 or "Próximo" ask for the
// animal; Escape or a click elsewhere closes the box.
class FindAnimalBox : public QFrame {
    Q_OBJECT
public:
    explicit FindAnimalBox(QWidget* window);

    // Shows the box with what was typed before, selected, and no result.
    void open();
    void setResult(const QString& text);

    QLineEdit& field() const { return *field_; }
    QPushButton& nextButton() const { return *next_; }
    QLabel& result() const { return *result_; }

signals:
    void findRequested(const QString& part);
    void closed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void askToFind();

    QWidget* window_;
    QLineEdit* field_;
    QPushButton* next_;
    QLabel* result_;
};

} // namespace vezu
