/*
 * Stands in for the user in tests by implementing UserInteraction. Each question or dialog method
 * records its prompt as a QString and takes the next answer, first in, first out, from its own
 * deque. It throws std::logic_error when that deque is empty. Tests fill the answer deques before
 * running a command and read the recorded vectors afterwards.
 */
#pragma once

#include <deque>
#include <optional>
#include <stdexcept>
#include <vector>

#include <QString>

#include "commands/user_interaction.hpp"

namespace vezu {

// Answers the commands' questions and dialogs from a script and records
// what was asked, shown and opened, as the window's texts. An unexpected
// question fails loudly.
class ScriptedInteraction : public UserInteraction {
public:
    std::deque<bool> answers;
    std::deque<bool> confirmations;
    // An empty optional here is handed back as an empty std::optional from the matching dialog
    // method.
    std::deque<std::optional<QString>> openAnswers;
    std::deque<std::optional<QString>> saveAnswers;
    std::deque<std::optional<QString>> passwordAnswers;

    std::vector<QString> questions;
    std::vector<QString> errors;
    std::vector<QString> messages;
    std::vector<QString> openFolders;
    std::vector<QString> saveStartNames;
    std::vector<QString> opened;
    std::vector<QString> passwordPrompts;
    int beeps = 0;

    // ask and confirm log to the same questions vector but take answers from separate deques, so
    // the vector keeps the order in which both kinds were asked.
    bool ask(const std::string& question) override {
        questions.push_back(qt(question));
        return next(answers, "question");
    }
    bool confirm(const std::string& question) override {
        questions.push_back(qt(question));
        return next(confirmations, "confirmation");
    }
    void showError(const std::string& text) override { errors.push_back(qt(text)); }
    void showMessage(const std::string& text) override { messages.push_back(qt(text)); }
    // The second argument is ignored; only the starting folder is recorded.
    std::optional<std::string> openFile(const std::string& folder, const std::string&) override {
        openFolders.push_back(qt(folder));
        return utf8(next(openAnswers, "open dialog"));
    }
    std::optional<std::string> saveFile(const std::string& fileName, const std::string&) override {
        saveStartNames.push_back(qt(fileName));
        return utf8(next(saveAnswers, "save dialog"));
    }
    void shellOpen(const std::string& path) override { opened.push_back(qt(path)); }
    void beep() override { ++beeps; }
    std::optional<std::string> askPassword(const std::string& prompt) override {
        passwordPrompts.push_back(qt(prompt));
        return utf8(next(passwordAnswers, "password dialog"));
    }

private:
    static QString qt(const std::string& text) { return QString::fromStdString(text); }
    static std::optional<std::string> utf8(const std::optional<QString>& text) {
        if (!text) {
            return std::nullopt;
        }
        return text->toStdString();
    }
    // Answers are used from the front, in the order they were scripted. Each answer is consumed,
    // so every call needs its own entry.
    template <typename T> static T next(std::deque<T>& script, const char* what) {
        if (script.empty()) {
            throw std::logic_error(std::string("unscripted ") + what);
        }
        T answer = script.front();
        script.pop_front();
        return answer;
    }
};

} // namespace vezu
