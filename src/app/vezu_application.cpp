#include "app/vezu_application.hpp"

#include <string>
#include <utility>

#include "app/texts.hpp"
#include "base/error.hpp"

namespace vezu {

VezuApplication::VezuApplication(int& argc, char** argv) : QApplication(argc, argv) {}

void VezuApplication::setErrorReport(ErrorReport report) {
    report_ = std::move(report);
}

bool VezuApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const Error& error) {
        report(error);
    } catch (const std::exception& error) {
        // The run-time's own text means nothing to a farmer alone.
        report(Error(std::string(kUnexpectedError) + error.what()));
    } catch (...) {
        report(Error(std::string(kUnexpectedError) + kUnknownReason));
    }
    return false;
}

void VezuApplication::report(const std::exception& error) noexcept {
    if (!report_) {
        return;
    }
    // A report that fails in turn must not take the program with it.
    try {
        report_(error);
    } catch (...) {
        return;
    }
}

} // namespace vezu
