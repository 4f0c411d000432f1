#include "commands/herd_add_password.hpp"

#include <optional>
#include <utility>

#include "commands/error_report.hpp"

namespace vezu {

HerdAddPassword::HerdAddPassword(UserInteraction& ui, std::string& password, Again again)
    : ui_(ui), password_(password), again_(std::move(again)) {}

void HerdAddPassword::wanted(const HerdAddFinished& finished) {
    held_.push_back(finished.request);
    // The question is open already (its box runs the event loop): this
    // add waits for its answer.
    if (held_.size() > 1) {
        return;
    }
    const std::string& typedBefore = finished.request.place.password;
    std::optional<std::string> password;
    if (!password_.empty() && password_ != typedBefore) {
        password = password_; // typed while this add was queued
    } else {
        password = ui_.askPassword(finished.outcome.message);
    }
    std::vector<HerdAddRequest> held;
    held.swap(held_);
    if (!password) {
        ui_.showError(withFullStop(finished.outcome.message));
        return;
    }
    password_ = *password;
    for (HerdAddRequest& request : held) {
        request.place.password = password_;
        again_(std::move(request));
    }
}

} // namespace vezu
