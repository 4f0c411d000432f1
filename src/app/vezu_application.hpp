#pragma once

#include <exception>
#include <functional>

#include <QApplication>

namespace vezu {

// The program's application object. A failure thrown while an event, a
// command or a timer is handled stops there: it is reported and the window,
// its listing and its pages stay, instead of the exception leaving the event
// loop and ending the program.
class VezuApplication : public QApplication {
public:
    using ErrorReport = std::function<void(const std::exception&)>;

    VezuApplication(int& argc, char** argv);

    void setErrorReport(ErrorReport report);

    bool notify(QObject* receiver, QEvent* event) override;

private:
    void report(const std::exception& error) noexcept;

    ErrorReport report_;
};

} // namespace vezu
