#pragma once

#include <functional>
#include <string>
#include <vector>

#include "commands/herd_add_job.hpp"
#include "commands/user_interaction.hpp"

namespace vezu {

// The window's adds to a server that wants a password the window does not
// have yet: asked once, then the add goes again with it; adds that meet
// the same while the question is open wait for its answer. A password
// typed while an add was queued is taken without a question. Not answered,
// the server's reason is told as an error and the adds held are dropped:
// their listings stay on screen, to add later.
class HerdAddPassword {
public:
    using Again = std::function<void(HerdAddRequest request)>;

    // `password` is the one typed this session, kept there when given.
    HerdAddPassword(UserInteraction& ui, std::string& password, Again again);

    // An add ended wanting the password.
    void wanted(const HerdAddFinished& finished);
    // Adds wait for the question's answer.
    bool holding() const { return !held_.empty(); }
    // The adds held are given up; the question, if open, still ends.
    void drop() { held_.clear(); }

private:
    UserInteraction& ui_;
    std::string& password_;
    Again again_;
    std::vector<HerdAddRequest> held_;
};

} // namespace vezu
