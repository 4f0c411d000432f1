#pragma once

#include "commands/herd_add_job.hpp"
#include "commands/herd_add_password.hpp"
#include "commands/user_interaction.hpp"

namespace vezu {

// Tells how an add of the window ended: a failure always, success only
// when the user asked for the add, nothing for an add given up; a server
// that wants a password has it asked through `password`.
void tellHerdAdd(const HerdAddFinished& finished, UserInteraction& ui, HerdAddPassword& password);

} // namespace vezu
