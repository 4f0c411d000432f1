/*
 * Carries out the program's UserInteraction calls with Qt message boxes, file and input dialogs
 * and the desktop's file opener, each owned by `parent_`. As a QPointer, `parent_` becomes null
 * when its window is destroyed. InteractionOwner lends the real interaction to another window for
 * the length of a scope and then hands it back. WindowInteraction wraps each forwarded call in
 * owned(), so a call's boxes belong to its window only while that call runs.
 */
#include "widgets/qt_user_interaction.hpp"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>

#include "report_windows/message_box.hpp"
#include "widgets/desktop_open.hpp"
#include "widgets/listing_file_dialog.hpp"
#include "widgets/widget_texts.hpp"

namespace vezu {
namespace {

// QString::fromStdString reads the bytes as UTF-8.
QString qt(const std::string& text) {
    return QString::fromStdString(text);
}

// True only for Ok; Cancel or any other answer of the box gives false.
bool okCancel(QWidget* parent, QMessageBox::Icon icon, const QString& title, const QString& text) {
    return showMessageBox(parent, icon, title, text, QMessageBox::Ok | QMessageBox::Cancel,
                          QMessageBox::Ok) == QMessageBox::Ok;
}

// QFileDialog gives an empty name when the user cancels, so empty maps to nothing.
std::optional<std::string> chosen(const QString& fileName) {
    if (fileName.isEmpty()) {
        return std::nullopt;
    }
    return fileName.toStdString();
}

} // namespace

bool QtUserInteraction::ask(const std::string& question) {
    // ask and confirm differ only in icon and title: no icon under the question title here, the
    // question icon under "Confirm" in confirm.
    return okCancel(parent_, QMessageBox::NoIcon, QString::fromUtf8(kQuestionTitle), qt(question));
}

bool QtUserInteraction::confirm(const std::string& question) {
    return okCancel(parent_, QMessageBox::Question, QStringLiteral("Confirm"), qt(question));
}

void QtUserInteraction::showError(const std::string& text) {
    showMessageBox(parent_, QMessageBox::Critical, QString::fromUtf8(kAppTitle), qt(text),
                   QMessageBox::Ok, QMessageBox::NoButton);
}

void QtUserInteraction::showMessage(const std::string& text) {
    showMessageBox(parent_, QMessageBox::NoIcon, QString::fromUtf8(kAppTitle), qt(text),
                   QMessageBox::Ok, QMessageBox::NoButton);
}

std::optional<std::string> QtUserInteraction::openFile(const std::string& folder,
                                                       const std::string& filter) {
    // The dialog's QString comes back as std::string, UTF-8; a cancel stays nothing.
    const auto chosen = chooseListingFile(parent_, qt(folder), qt(filter));
    return chosen ? std::optional<std::string>(chosen->toStdString()) : std::nullopt;
}

// The file is replaced without a question, and the name gets its extension
// afterwards, so the dialog's own overwrite question would ask about the
// wrong file.
std::optional<std::string> QtUserInteraction::saveFile(const std::string& fileName,
                                                       const std::string& filter) {
    // An empty caption leaves the dialog its default title, and the chosen filter is not read
    // back.
    return chosen(QFileDialog::getSaveFileName(parent_, QString(), qt(fileName), qt(filter),
                                               nullptr, QFileDialog::DontConfirmOverwrite));
}

// A file the desktop cannot open is still where it was written: say so
// rather than leave the user waiting for a window.
void QtUserInteraction::shellOpen(const std::string& path) {
    // False when the desktop has no program for the file, or on POSIX when its program needs a
    // terminal. The name is shown with the platform's separators, backslashes on Windows.
    if (!openWithDesktop(qt(path))) {
        showMessage(QString::fromUtf8(kNoProgramOpensFile)
                        .arg(QDir::toNativeSeparators(qt(path)))
                        .toStdString());
    }
}

void QtUserInteraction::beep() {
    QApplication::beep();
}

// The dynamic_cast gives null for any interaction other than QtUserInteraction; then neither the
// constructor nor the destructor touches anything.
InteractionOwner::InteractionOwner(UserInteraction& interaction, QWidget* window)
    : real_(dynamic_cast<QtUserInteraction*>(&interaction)) {
    if (real_ != nullptr) {
        // The current owner is kept in a QPointer, so if that window is destroyed in the meantime
        // the destructor restores null rather than a dangling pointer.
        before_ = real_->parentWindow();
        real_->setParentWindow(window);
    }
}

// Given back however the call ends, so the main window's boxes stay its own.
InteractionOwner::~InteractionOwner() {
    if (real_ != nullptr) {
        real_->setParentWindow(before_);
    }
}

// Each forwarded call runs inside owned(), so the window owns the box only while this one call
// lasts.
bool WindowInteraction::ask(const std::string& question) {
    return owned([&] { return program_.ask(question); });
}

bool WindowInteraction::confirm(const std::string& question) {
    return owned([&] { return program_.confirm(question); });
}

void WindowInteraction::showError(const std::string& text) {
    owned([&] { program_.showError(text); });
}

void WindowInteraction::showMessage(const std::string& text) {
    owned([&] { program_.showMessage(text); });
}

std::optional<std::string> WindowInteraction::openFile(const std::string& folder,
                                                       const std::string& filter) {
    return owned([&] { return program_.openFile(folder, filter); });
}

std::optional<std::string> WindowInteraction::saveFile(const std::string& fileName,
                                                       const std::string& filter) {
    return owned([&] { return program_.saveFile(fileName, filter); });
}

void WindowInteraction::shellOpen(const std::string& path) {
    owned([&] { program_.shellOpen(path); });
}

// Forwarded like the others, so the password dialog is also modal to the window.
std::optional<std::string> WindowInteraction::askPassword(const std::string& prompt) {
    return owned([&] { return program_.askPassword(prompt); });
}

std::optional<std::string> QtUserInteraction::askPassword(const std::string& prompt) {
    // Built by hand rather than with QInputDialog::getText, which has no parameter for an object
    // name.
    QInputDialog dialog(parent_);
    dialog.setObjectName(QStringLiteral("HerdPassword"));
    dialog.setWindowTitle(QString::fromUtf8(kHerdPasswordTitle));
    // A colon follows the prompt: "Senha" shows as "Senha:".
    dialog.setLabelText(qt(prompt) + QStringLiteral(":"));
    dialog.setTextEchoMode(QLineEdit::Password);
    // Cancel gives nothing, while an accepted empty field gives an empty string, so callers can
    // tell the two apart.
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    return dialog.textValue().toStdString();
}

} // namespace vezu
