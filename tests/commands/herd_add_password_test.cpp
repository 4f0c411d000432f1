#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "commands/herd_add_password.hpp"
#include "commands/herd_add_told.hpp"
#include "scripted_interaction.hpp"

namespace vezu {
namespace {

const std::string kWants = "O servidor pede uma senha";

HerdAddFinished wanting(const std::string& path, const std::string& typedBefore = {}) {
    HerdAddFinished finished;
    finished.request.path = path;
    finished.request.place = {{}, "host=servidor", typedBefore};
    finished.outcome.message = kWants;
    finished.passwordWanted = true;
    return finished;
}

// A question whose box lets `meanwhile` run, as the window's event loop
// does while it is open.
class AskingWhileOpen : public ScriptedInteraction {
public:
    std::function<void()> meanwhile;
    std::optional<std::string> askPassword(const std::string& prompt) override {
        if (meanwhile) {
            std::exchange(meanwhile, nullptr)();
        }
        return ScriptedInteraction::askPassword(prompt);
    }
};

class HerdAddPasswordTest : public ::testing::Test {
protected:
    std::vector<std::string> againPaths() const {
        std::vector<std::string> paths;
        for (const HerdAddRequest& request : again_) {
            paths.push_back(request.path + ":" + request.place.password);
        }
        return paths;
    }

    AskingWhileOpen ui_;
    std::string password_;
    std::vector<HerdAddRequest> again_;
    HerdAddPassword held_{ui_, password_,
                          [this](HerdAddRequest request) { again_.push_back(std::move(request)); }};
};

// Asked once, for the add that met it first; the one that meets it while
// the box is open waits, and both go again with the answer, kept.
TEST_F(HerdAddPasswordTest, AskedOnceForEveryAddThatMeetsIt) {
    ui_.passwordAnswers = {"segredo"};
    ui_.meanwhile = [this] {
        held_.wanted(wanting("abril.txt"));
        EXPECT_TRUE(held_.holding());
    };
    held_.wanted(wanting("marco.txt"));
    EXPECT_EQ(ui_.passwordPrompts, std::vector<std::string>{kWants});
    EXPECT_EQ(againPaths(), (std::vector<std::string>{"marco.txt:segredo", "abril.txt:segredo"}));
    EXPECT_EQ(password_, "segredo");
    EXPECT_FALSE(held_.holding());
    EXPECT_TRUE(ui_.errors.empty());

    // Typed while this add was queued with none: no question.
    again_.clear();
    held_.wanted(wanting("maio.txt"));
    EXPECT_EQ(ui_.passwordPrompts.size(), 1U);
    EXPECT_EQ(againPaths(), std::vector<std::string>{"maio.txt:segredo"});

    // Refused although it went with it: asked again.
    again_.clear();
    ui_.passwordAnswers = {"outro"};
    held_.wanted(wanting("junho.txt", "segredo"));
    EXPECT_EQ(ui_.passwordPrompts.size(), 2U);
    EXPECT_EQ(againPaths(), std::vector<std::string>{"junho.txt:outro"});
}

// Not answered: the reason told once, nothing goes again; closing meanwhile
// drops those held.
TEST_F(HerdAddPasswordTest, NotAnsweredTheReasonIsToldAndTheAddsStay) {
    ui_.passwordAnswers = {std::nullopt};
    ui_.meanwhile = [this] { held_.wanted(wanting("abril.txt")); };
    held_.wanted(wanting("marco.txt"));
    EXPECT_EQ(ui_.errors, std::vector<std::string>{kWants + "."});
    EXPECT_TRUE(again_.empty());
    EXPECT_FALSE(held_.holding());
    EXPECT_TRUE(password_.empty());

    ui_.passwordAnswers = {"segredo"};
    ui_.meanwhile = [this] { held_.drop(); };
    held_.wanted(wanting("maio.txt"));
    EXPECT_TRUE(again_.empty());
    EXPECT_EQ(password_, "segredo");
}

// What the window tells of each add that ended.
TEST_F(HerdAddPasswordTest, AnAddIsToldAsTheUserAskedForIt) {
    using Status = HerdAddOutcome::Status;
    struct Case {
        const char* name;
        Status status;
        bool tellSuccess;
        bool abandoned;
        std::vector<std::string> messages;
        std::vector<std::string> errors;
    };
    const Case cases[] = {
        {"added on its own", Status::Added, false, false, {}, {}},
        {"added when asked", Status::Added, true, false, {"Guardada"}, {}},
        {"already there when asked", Status::AlreadyThere, true, false, {"Guardada"}, {}},
        {"failed on its own", Status::Failed, false, false, {}, {"Guardada."}},
        {"given up", Status::Failed, true, true, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui_ = AskingWhileOpen();
        HerdAddFinished finished;
        finished.outcome = {c.status, "Guardada", 0, {}};
        finished.request.tellSuccess = c.tellSuccess;
        finished.abandoned = c.abandoned;
        tellHerdAdd(finished, ui_, held_);
        EXPECT_EQ(ui_.messages, c.messages);
        EXPECT_EQ(ui_.errors, c.errors);
    }
    ui_.passwordAnswers = {"segredo"};
    tellHerdAdd(wanting("marco.txt"), ui_, held_);
    EXPECT_EQ(againPaths(), std::vector<std::string>{"marco.txt:segredo"});
    EXPECT_TRUE(ui_.errors.empty());
}

} // namespace
} // namespace vezu
