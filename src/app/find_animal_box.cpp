/*
 * Builds the find box as a Qt popup frame owned by the main window: a bold title, the text field
 * with the next button beside it, and a result label spanning both columns beneath. An event
 * filter on the field lets Enter, F3 and Escape act while the field has focus. Every request goes
 * out as findRequested with the field's text, and any hiding, whether by Escape or by a click
 * outside the popup, emits closed.
 */
#include "app/find_animal_box.hpp"

#include <QGridLayout>
#include <QKeyEvent>

#include "app/texts.hpp"

namespace vezu {
namespace {

// Set in open before adjustSize, so only the height follows the contents.
constexpr int kBoxWidth = 300;
constexpr int kMargin = 6;
// Below the ribbon's caption, which stays readable.
constexpr int kTop = 24;

} // namespace

FindAnimalBox::FindAnimalBox(QWidget* window)
    : QFrame(window, Qt::Popup), window_(window), field_(new QLineEdit(this)),
      next_(new QPushButton(QString::fromUtf8(kFindNextButton), this)), result_(new QLabel(this)) {
    setObjectName(QStringLiteral("FindAnimalBox"));
    setFrameStyle(QFrame::Box | QFrame::Plain);
    auto* title = new QLabel(QString::fromUtf8(kFindAnimal), this);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    field_->setObjectName(QStringLiteral("FindAnimalField"));
    field_->setPlaceholderText(QString::fromUtf8(kFindAnimalPlaceholder));
    field_->setClearButtonEnabled(true);
    field_->installEventFilter(this);
    next_->setObjectName(QStringLiteral("FindAnimalNext"));
    next_->setAutoDefault(false);
    next_->setToolTip(QStringLiteral("Enter, F3"));
    result_->setObjectName(QStringLiteral("FindAnimalResult"));
    result_->setTextFormat(Qt::PlainText);
    result_->setWordWrap(true);

    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
    layout->setSpacing(4);
    layout->addWidget(title, 0, 0, 1, 2);
    layout->addWidget(field_, 1, 0);
    layout->addWidget(next_, 1, 1);
    layout->addWidget(result_, 2, 0, 1, 2);

    connect(next_, &QPushButton::clicked, this, &FindAnimalBox::askToFind);
}

void FindAnimalBox::open() {
    // A popup is a window of its own and does not inherit the font.
    setFont(window_->font());
    result_->clear();
    field_->selectAll();
    setFixedWidth(kBoxWidth);
    adjustSize();
    // The box's right edge sits kMargin pixels in from the window's right edge, kTop below its
    // top; a 658-wide window gives 658 - 300 - 6 = 352 as the left in window coordinates, mapped
    // to the screen because a popup is a top-level window.
    move(window_->mapToGlobal(QPoint(window_->width() - width() - kMargin, kTop)));
    show();
    field_->setFocus(Qt::PopupFocusReason);
}

void FindAnimalBox::setResult(const QString& text) {
    result_->setText(text);
    // A longer result wraps, and the box grows downward to show every line of it.
    adjustSize();
}

void FindAnimalBox::askToFind() {
    emit findRequested(field_->text());
}

bool FindAnimalBox::eventFilter(QObject* watched, QEvent* event) {
    if (watched != field_ || event->type() != QEvent::KeyPress) {
        return QFrame::eventFilter(watched, event);
    }
    switch (static_cast<QKeyEvent*>(event)->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_F3:
        askToFind();
        // Returning true keeps the key from the line edit, so it is not handled a second time
        // there.
        return true;
    case Qt::Key_Escape:
        hide();
        return true;
    default:
        return false;
    }
}

void FindAnimalBox::hideEvent(QHideEvent* event) {
    QFrame::hideEvent(event);
    emit closed();
}

} // namespace vezu
