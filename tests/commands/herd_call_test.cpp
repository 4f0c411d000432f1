#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <thread>

#include "base/error.hpp"
#include "commands/herd_call.hpp"
#include "herd/postgres_herd_store.hpp"
#include "mailbox.hpp"
#include "scripted_interaction.hpp"

namespace vezu {
namespace {

using test::Mailbox;

using namespace std::chrono_literals;
using Status = HerdCallEnd::Status;

// Opened until the test lets it go.
class Gate {
public:
    void open() {
        {
            const std::lock_guard lock(mutex_);
            open_ = true;
        }
        opened_.notify_all();
    }
    void pass() {
        std::unique_lock lock(mutex_);
        opened_.wait(lock, [this] { return open_; });
    }

private:
    std::mutex mutex_;
    std::condition_variable opened_;
    bool open_ = false;
};

// A herd whose sessions() waits at a gate when it has one, as a server that
// does not answer.
class SlowHerd : public HerdStore {
public:
    explicit SlowHerd(std::shared_ptr<Gate> gate) : gate_(std::move(gate)) {}

    HerdAddResult add(const HerdSession&, const HerdAddProgress&) override { return {}; }
    void makeDurable() override {}
    std::vector<HerdSessionInfo> sessions() override {
        if (gate_) {
            gate_->pass();
        }
        return {HerdSessionInfo{}};
    }
    HerdSession session(std::int64_t) override { return {}; }
    bool removeSession(std::int64_t) override { return false; }
    AnimalRecord animal(std::string_view) override { return {}; }
    std::vector<AnimalRecord> period(std::int64_t, std::int64_t,
                                     const std::optional<std::string>&) override {
        return {};
    }
    std::vector<DuplicatePair> possibleDuplicates() override { return {}; }
    void link(std::string_view, std::string_view) override {}
    AliasLinks links() override { return {}; }

private:
    std::shared_ptr<Gate> gate_;
};

class HerdCallsTest : public ::testing::Test {
protected:
    // Opens a SlowHerd, the n-th opening waiting at gates_[n] when there is one.
    HerdCalls::Open opener() {
        return [this](UserInteraction&) {
            const int n = opens_++;
            auto gate = n < static_cast<int>(gates_.size()) ? gates_[n] : nullptr;
            auto herd = std::make_shared<SlowHerd>(gate);
            const std::lock_guard lock(storesMutex_);
            stores_.push_back(herd);
            return herd;
        };
    }
    static HerdCalls::StoreCall readSessions(std::shared_ptr<std::size_t> count) {
        return [count](HerdStore& herd, HerdCallContext&) { *count = herd.sessions().size(); };
    }
    // Waits for the threads of calls given up to end.
    static bool threadsEnd() {
        for (int i = 0; i < 12000 && HerdCalls::threadsRunning() > 0; ++i) {
            std::this_thread::sleep_for(10ms);
        }
        return HerdCalls::threadsRunning() == 0;
    }

    Mailbox mailbox_;
    ScriptedInteraction ui_;
    std::atomic<int> opens_{0};
    std::vector<std::shared_ptr<Gate>> gates_;
    // The stores opened, by the calls' threads.
    std::vector<std::weak_ptr<HerdStore>> stores() {
        const std::lock_guard lock(storesMutex_);
        return stores_;
    }

private:
    std::mutex storesMutex_;
    std::vector<std::weak_ptr<HerdStore>> stores_;
};

TEST_F(HerdCallsTest, TheStoreOpenedByTheFirstCallServesTheNext) {
    HerdCalls calls(mailbox_.handOver());
    const auto owner = std::this_thread::get_id();
    for (int call = 0; call < 2; ++call) {
        auto count = std::make_shared<std::size_t>(0);
        std::optional<HerdCallEnd> ended;
        std::thread::id ranOn;
        ASSERT_TRUE(calls.start(
            opener(),
            [count, &ranOn](HerdStore& herd, HerdCallContext&) {
                ranOn = std::this_thread::get_id();
                *count = herd.sessions().size();
            },
            ui_, [&ended](const HerdCallEnd& end) { ended = end; }));
        EXPECT_TRUE(calls.busy());
        ASSERT_TRUE(mailbox_.runUntil([&] { return ended.has_value(); }));
        EXPECT_EQ(ended->status, Status::Done);
        EXPECT_EQ(*count, 1U);
        EXPECT_NE(ranOn, owner);
        EXPECT_FALSE(calls.busy());
    }
    EXPECT_EQ(opens_, 1);
    EXPECT_TRUE(calls.holdsStore());
}

// One call at a time: a second is refused, never run on the same store.
TEST_F(HerdCallsTest, ASecondCallIsRefusedWhileOneRuns) {
    gates_ = {std::make_shared<Gate>()};
    HerdCalls calls(mailbox_.handOver());
    std::optional<HerdCallEnd> ended;
    ASSERT_TRUE(calls.start(opener(), readSessions(std::make_shared<std::size_t>()), ui_,
                            [&ended](const HerdCallEnd& end) { ended = end; }));
    bool secondRan = false;
    EXPECT_FALSE(calls.start(
        opener(), [&secondRan](HerdStore&, HerdCallContext&) { secondRan = true; }, ui_, nullptr));
    EXPECT_FALSE(
        calls.startApart([&secondRan](HerdCallContext&) { secondRan = true; }, ui_, nullptr));
    gates_[0]->open();
    ASSERT_TRUE(mailbox_.runUntil([&] { return ended.has_value(); }));
    EXPECT_FALSE(secondRan);
}

// A call given up returns at once; its end is never told, its store is
// never used again and goes once its thread ends; the next call opens anew.
TEST_F(HerdCallsTest, ACallGivenUpIsNeverHeardOfAgain) {
    gates_ = {std::make_shared<Gate>()};
    HerdCalls calls(mailbox_.handOver());
    bool told = false;
    ASSERT_TRUE(calls.start(opener(), readSessions(std::make_shared<std::size_t>()), ui_,
                            [&told](const HerdCallEnd&) { told = true; }));
    // Once it waits at the gate its store is open.
    for (int i = 0; i < 12000 && stores().empty(); ++i) {
        std::this_thread::sleep_for(10ms);
    }
    calls.giveUp();
    EXPECT_FALSE(calls.busy());
    EXPECT_FALSE(calls.holdsStore());

    auto count = std::make_shared<std::size_t>(0);
    std::optional<HerdCallEnd> ended;
    ASSERT_TRUE(calls.start(opener(), readSessions(count), ui_,
                            [&ended](const HerdCallEnd& end) { ended = end; }));
    ASSERT_TRUE(mailbox_.runUntil([&] { return ended.has_value(); }));
    EXPECT_EQ(ended->status, Status::Done);
    EXPECT_EQ(opens_, 2) << "a call after one given up opens the herd anew";

    gates_[0]->open();
    ASSERT_TRUE(threadsEnd());
    mailbox_.runWaiting();
    EXPECT_FALSE(told);
    const auto opened = stores();
    ASSERT_EQ(opened.size(), 2U);
    EXPECT_TRUE(opened[0].expired()) << "the store given up goes with its thread";
    EXPECT_FALSE(opened[1].expired());
}

TEST_F(HerdCallsTest, FailuresComeBackWithTheirText) {
    struct Case {
        const char* name;
        HerdCalls::Open open;
        HerdCalls::StoreCall call;
        Status status;
        const char* message;
    };
    const HerdCalls::StoreCall nothing = [](HerdStore&, HerdCallContext&) {};
    const Case cases[] = {
        {"not opened",
         [](UserInteraction&) -> std::shared_ptr<HerdStore> { throw Error("Sem rebanho"); },
         nothing, Status::NotOpened, "Sem rebanho"},
        // The opening asked for it already and got none.
        {"password",
         [](UserInteraction&) -> std::shared_ptr<HerdStore> { throw HerdPasswordWanted("Senha"); },
         nothing, Status::NotOpened, "Senha"},
        {"call throws", opener(),
         [](HerdStore&, HerdCallContext&) { throw std::runtime_error("Falhou"); }, Status::Failed,
         "Falhou"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HerdCalls calls(mailbox_.handOver());
        std::optional<HerdCallEnd> ended;
        ASSERT_TRUE(
            calls.start(c.open, c.call, ui_, [&ended](const HerdCallEnd& end) { ended = end; }));
        ASSERT_TRUE(mailbox_.runUntil([&] { return ended.has_value(); }));
        EXPECT_EQ(ended->status, c.status);
        EXPECT_EQ(ended->message, c.message);
        EXPECT_FALSE(calls.busy());
    }
}

// A question of the call is asked on the owner's thread, while the call
// waits; a call given up during its question gets no for an answer.
TEST_F(HerdCallsTest, QuestionsAreAskedOnTheOwnersThread) {
    HerdCalls calls(mailbox_.handOver());
    ui_.answers = {true};
    bool answer = false;
    std::optional<HerdCallEnd> ended;
    ASSERT_TRUE(calls.startApart(
        [&answer](HerdCallContext& context) { answer = context.user().ask("Remover?"); }, ui_,
        [&ended](const HerdCallEnd& end) { ended = end; }));
    ASSERT_TRUE(mailbox_.runUntil([&] { return ended.has_value(); }));
    EXPECT_TRUE(answer);
    ASSERT_EQ(ui_.questions.size(), 1U);
    EXPECT_EQ(ui_.questions[0], "Remover?");

    std::atomic<bool> asked = false;
    std::atomic<bool> answered = true;
    ASSERT_TRUE(calls.startApart(
        [&](HerdCallContext& context) {
            asked = true;
            answered = context.user().ask("Vincular?");
        },
        ui_, nullptr));
    for (int i = 0; i < 12000 && !asked; ++i) {
        std::this_thread::sleep_for(10ms);
    }
    calls.giveUp();
    ASSERT_TRUE(threadsEnd());
    mailbox_.runWaiting();
    EXPECT_FALSE(answered);
    EXPECT_EQ(ui_.questions.size(), 1U) << "nobody is asked for a call given up";
}

// The opening asks its questions on the owner's thread, as the call does;
// a server that wants a password again in the middle of a call fails it and
// is opened anew, with its question, by the next call.
TEST_F(HerdCallsTest, AnOpeningAsksThroughTheOwnerAndAPasswordLostReopens) {
    HerdCalls calls(mailbox_.handOver());
    const HerdCalls::Open open = [base = opener()](UserInteraction& user) {
        const auto password = user.askPassword("Senha do servidor");
        EXPECT_EQ(password, "segredo");
        return base(user);
    };
    std::optional<HerdCallEnd> ended;
    const auto done = [&ended](const HerdCallEnd& end) { ended = end; };
    ui_.passwordAnswers = {"segredo"};
    ASSERT_TRUE(calls.start(
        open, [](HerdStore&, HerdCallContext&) { throw HerdPasswordWanted("Senha recusada"); }, ui_,
        done));
    ASSERT_TRUE(mailbox_.runUntil([&] { return ended.has_value(); }));
    EXPECT_EQ(ended->status, Status::Failed);
    EXPECT_EQ(ended->message, "Senha recusada");
    EXPECT_FALSE(calls.holdsStore());

    ended.reset();
    ui_.passwordAnswers = {"segredo"};
    ASSERT_TRUE(calls.start(open, readSessions(std::make_shared<std::size_t>()), ui_, done));
    ASSERT_TRUE(mailbox_.runUntil([&] { return ended.has_value(); }));
    EXPECT_EQ(ended->status, Status::Done);
    EXPECT_TRUE(calls.holdsStore());
    EXPECT_EQ(opens_, 2);
    EXPECT_EQ(ui_.passwordPrompts,
              (std::vector<std::string>{"Senha do servidor", "Senha do servidor"}));
}

// The owner goes while a call runs: the call ends on its own later and
// hands nothing over.
TEST_F(HerdCallsTest, AnOwnerGoneHearsNothing) {
    gates_ = {std::make_shared<Gate>()};
    int handedOver = 0;
    bool told = false;
    {
        HerdCalls calls([&handedOver](std::function<void()>) { ++handedOver; });
        ASSERT_TRUE(calls.start(opener(), readSessions(std::make_shared<std::size_t>()), ui_,
                                [&told](const HerdCallEnd&) { told = true; }));
    }
    gates_[0]->open();
    ASSERT_TRUE(threadsEnd());
    EXPECT_EQ(handedOver, 0);
    EXPECT_FALSE(told);
}

} // namespace
} // namespace vezu
