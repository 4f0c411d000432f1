#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

#include "base/error.hpp"
#include "commands/herd_open.hpp"
#include "commands/herd_send.hpp"
#include "herd/herd_texts.hpp"
#include "herd_backends.hpp"
#include "scripted_interaction.hpp"

namespace vezu {
namespace {

// A file not there is made where it may change; a look only at a herd not
// there is told, and leaves nothing behind.
TEST(OpenHerd, AFileIsMadeOnlyForAChange) {
    struct Case {
        HerdOpenFor purpose;
        bool made;
    };
    const Case cases[] = {
        {HerdOpenFor::Reading, false},
        {HerdOpenFor::ReadingMostly, true},
        {HerdOpenFor::Changing, true},
        {HerdOpenFor::Batch, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.purpose));
        TempFolder folder;
        const std::string file = herdDatabasePath(folder.file(""));
        ScriptedInteraction ui;
        if (c.made) {
            const auto herd = openHerd({file, {}, {}}, c.purpose, ui);
            herd->add(herdSession("marco", {herdLot("MACHOS", 20513, {{"BR1", 300}})}));
            herd->makeDurable();
            EXPECT_EQ(openSqliteHerdStore(file)->sessions().size(), 1U);
        } else {
            EXPECT_THROW(openHerd({file, {}, {}}, c.purpose, ui), Error);
            EXPECT_FALSE(std::filesystem::exists(file));
        }
        EXPECT_TRUE(ui.passwordPrompts.empty());
    }
}

// A server of the test cluster whose role must give its password.
class OpenHerdOnServer : public ::testing::Test {
protected:
    void SetUp() override {
        if (const auto reason = PgTestDatabase::unavailable()) {
            GTEST_SKIP() << *reason;
        }
        server_.emplace();
        role_ = server_->passwordRole();
        if (!role_) {
            GTEST_SKIP() << "the test server has no password role (scripts/pg-test-cluster "
                            "makes it)";
        }
    }
    HerdPlace place(std::string password = {}) const {
        return {{}, server_->connectionAs(role_->user), std::move(password)};
    }
    std::string wants() const {
        return formatMessage(kHerdServerWantsPassword, server_->serverName());
    }
    std::string refused() const {
        return formatMessage(kHerdServerRefusedPassword, server_->serverName());
    }

    std::optional<PgTestDatabase> server_;
    std::optional<PgPasswordRole> role_;
    ScriptedInteraction ui_;
};

// Asked with the server's reason until it takes one; a password known
// already is not asked for.
TEST_F(OpenHerdOnServer, ThePasswordIsAskedUntilTheServerTakesIt) {
    ui_.passwordAnswers = {"errada", role_->password};
    const auto herd = openHerd(place(), HerdOpenFor::ReadingMostly, ui_);
    EXPECT_TRUE(herd->sessions().empty());
    EXPECT_EQ(ui_.passwordPrompts, (std::vector<std::string>{wants(), refused()}));

    ui_.passwordPrompts.clear();
    openHerd(place(role_->password), HerdOpenFor::Changing, ui_);
    EXPECT_TRUE(ui_.passwordPrompts.empty());
}

// No answer (the converter has no one to ask): the server's last reason
// goes on, as the error the user is told.
TEST_F(OpenHerdOnServer, WithoutAnAnswerTheServersReasonGoesOn) {
    ui_.passwordAnswers = {"errada", std::nullopt};
    try {
        openHerd(place(), HerdOpenFor::Reading, ui_);
        FAIL() << "opened without a password";
    } catch (const HerdPasswordWanted& wanted) {
        EXPECT_EQ(wanted.what(), refused());
    }
    EXPECT_EQ(ui_.passwordPrompts.size(), 2U);
}

// The file's sessions and links go to the server, asking the server's
// password on the way; a session already there is counted, not sent again.
TEST_F(OpenHerdOnServer, SendingTheFileToTheServer) {
    TempFolder folder;
    const std::string file = herdDatabasePath(folder.file(""));
    {
        const auto local = openSqliteHerdStore(file);
        local->add(herdSession("marco", {herdLot("MACHOS", 20513, {{"0123456789", 300}})}));
        local->add(herdSession("abril", {herdLot("MACHOS", 20543, {{"0123456788", 330}})}));
        local->link("0123456789", "0123456788");
    }
    openHerd(place(role_->password), HerdOpenFor::Changing, ui_)
        ->add(herdSession("marco", {herdLot("MACHOS", 20513, {{"0123456789", 300}})}));

    ui_.passwordAnswers = {role_->password};
    std::vector<std::size_t> done;
    const HerdCopySummary summary =
        sendHerd({file, {}, {}}, place(), ui_,
                 [&done](std::size_t n, std::size_t total) { done.push_back(n * 10 + total); });
    EXPECT_EQ(summary.sessionsCopied, 1U);
    EXPECT_EQ(summary.sessionsAlreadyThere, 1U);
    EXPECT_EQ(summary.linksCopied, 1U);
    EXPECT_TRUE(sentWhole(summary));
    EXPECT_EQ(done, (std::vector<std::size_t>{12, 22}));
    EXPECT_EQ(ui_.passwordPrompts, std::vector<std::string>{wants()});
    const auto there = openHerd(place(role_->password), HerdOpenFor::Reading, ui_);
    EXPECT_EQ(there->sessions().size(), 2U);
    EXPECT_EQ(there->animal("0123456788").weighings.size(), 2U);
}

// No herd file here: told before the server is asked anything.
TEST_F(OpenHerdOnServer, NothingToSendAsksTheServerNothing) {
    TempFolder folder;
    const std::string file = herdDatabasePath(folder.file(""));
    EXPECT_THROW(sendHerd({file, {}, {}}, place(), ui_), Error);
    EXPECT_TRUE(ui_.passwordPrompts.empty());
    EXPECT_FALSE(std::filesystem::exists(file));
}

} // namespace
} // namespace vezu
