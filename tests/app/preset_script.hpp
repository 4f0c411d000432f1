#pragma once

#include <cstddef>

#include "app/preset_open_interaction.hpp"
#include "scripted_interaction.hpp"

namespace vezu {

// The scripted dialogs, with the open dialog answerable beforehand as the
// program's own interaction does it.
class PresetScript : public PresetOpenAnswer {
public:
    explicit PresetScript(ScriptedInteraction& ui) : ui_(ui) {}
    void answerNextOpenWith(const QString& file) override {
        ui_.openAnswers.push_front(file);
        scriptedBefore_ = ui_.openAnswers.size() - 1;
    }
    void forgetPresetAnswer() override {
        if (ui_.openAnswers.size() > scriptedBefore_) {
            ui_.openAnswers.pop_front();
        }
    }

private:
    ScriptedInteraction& ui_;
    std::size_t scriptedBefore_ = 0;
};

} // namespace vezu
