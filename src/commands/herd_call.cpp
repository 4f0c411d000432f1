/*
 * Runs herd calls one at a time on detached threads, leaving the owner's thread free. launch()
 * creates a Running record that the owner and the thread share. The thread opens the store if none
 * is held, runs the work, then posts a finish closure back through Shared::post. Running also
 * serves as the call's UserInteraction: each use is posted to the owner's thread while the call's
 * thread blocks for the answer. Giving up sets a flag that both sides check.
 */
#include "commands/herd_call.hpp"

#include <atomic>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

#include "herd/herd_password_wanted.hpp"

namespace vezu {
namespace {

// Counts call threads that have started and not yet ended, given up or not; raised before each
// thread starts and lowered as its last step.
std::atomic<int> running{0};

} // namespace

// The hand-over, shared with the calls' threads: null once the owner has
// gone, so a thread that ends later hands nothing over.
struct HerdCalls::Shared {
    std::mutex mutex;
    HandOver handOver;

    void post(std::function<void()> call) {
        // The lock is held while handing over, so the destructor's clearing of handOver cannot
        // interleave with a post from a call's thread.
        const std::lock_guard lock(mutex);
        if (handOver) {
            handOver(std::move(call));
        }
    }
};

// One call: what its thread and its owner share.
struct HerdCalls::Running : HerdCallContext,
                            UserInteraction,
                            std::enable_shared_from_this<Running> {
    std::shared_ptr<Shared> shared;
    // Owner's thread only, and only while the call is not given up.
    UserInteraction* owner = nullptr;

    mutable std::mutex mutex;
    std::condition_variable answered;
    // Set by the owner's thread and read by the call's thread and by posted closures, each time
    // under mutex.
    bool gaveUp = false;

    bool givenUp() const override {
        const std::lock_guard lock(mutex);
        return gaveUp;
    }
    UserInteraction& user() override { return *this; }

    void giveUp() {
        {
            const std::lock_guard lock(mutex);
            gaveUp = true;
        }
        // Wakes a call's thread waiting in onOwner, which then returns its fallback value.
        answered.notify_all();
    }

    // Runs `use` on the owner's thread and waits for it; `none` when the
    // call is given up first.
    template <typename Result>
    Result onOwner(std::function<Result(UserInteraction&)> use, Result none) {
        // Shared with the posted closure, so the answer slot outlives this wait if the wait ends
        // on giving up before the owner's thread runs the closure.
        auto answer = std::make_shared<std::optional<Result>>();
        shared->post([self = shared_from_this(), use = std::move(use), answer, none] {
            Result result = none;
            // Checked on the owner's thread, the same thread that gives calls up, so owner is not
            // used once the call is given up.
            if (!self->givenUp()) {
                result = use(*self->owner);
            }
            {
                const std::lock_guard lock(self->mutex);
                *answer = std::move(result);
            }
            self->answered.notify_all();
        });
        std::unique_lock lock(mutex);
        // Wakes when the owner has answered or the call was given up; if both hold, the answer is
        // returned.
        answered.wait(lock, [&] { return answer->has_value() || gaveUp; });
        return answer->has_value() ? std::move(**answer) : none;
    }

    // The owner's interaction, from the call's thread.
    bool ask(const std::string& question) override {
        return onOwner<bool>([question](UserInteraction& ui) { return ui.ask(question); }, false);
    }
    bool confirm(const std::string& question) override {
        return onOwner<bool>([question](UserInteraction& ui) { return ui.confirm(question); },
                             false);
    }
    void showError(const std::string& text) override {
        // The true result only marks that the use ran; void uses wait for the owner just as
        // questions do.
        onOwner<bool>(
            [text](UserInteraction& ui) {
                ui.showError(text);
                return true;
            },
            false);
    }
    void showMessage(const std::string& text) override {
        onOwner<bool>(
            [text](UserInteraction& ui) {
                ui.showMessage(text);
                return true;
            },
            false);
    }
    std::optional<std::string> openFile(const std::string& folder,
                                        const std::string& filter) override {
        return onOwner<std::optional<std::string>>(
            [folder, filter](UserInteraction& ui) { return ui.openFile(folder, filter); },
            std::nullopt);
    }
    std::optional<std::string> saveFile(const std::string& fileName,
                                        const std::string& filter) override {
        return onOwner<std::optional<std::string>>(
            [fileName, filter](UserInteraction& ui) { return ui.saveFile(fileName, filter); },
            std::nullopt);
    }
    void shellOpen(const std::string& path) override {
        onOwner<bool>(
            [path](UserInteraction& ui) {
                ui.shellOpen(path);
                return true;
            },
            false);
    }
    void beep() override {
        onOwner<bool>(
            [](UserInteraction& ui) {
                ui.beep();
                return true;
            },
            false);
    }
    std::optional<std::string> askPassword(const std::string& prompt) override {
        return onOwner<std::optional<std::string>>(
            [prompt](UserInteraction& ui) { return ui.askPassword(prompt); }, std::nullopt);
    }
};

HerdCalls::HerdCalls(HandOver handOver) : shared_(std::make_shared<Shared>()) {
    shared_->handOver = std::move(handOver);
}

HerdCalls::~HerdCalls() {
    // Giving up first makes any finish already posted return early; clearing handOver under the
    // lock then stops later posts, interaction requests included.
    giveUp();
    const std::lock_guard lock(shared_->mutex);
    shared_->handOver = nullptr;
}

bool HerdCalls::start(Open open, StoreCall call, UserInteraction& user, Done done) {
    return launch(
        std::move(open),
        [call = std::move(call)](HerdStore* herd, HerdCallContext& context) {
            call(*herd, context);
        },
        user, std::move(done), true);
}

bool HerdCalls::startApart(Job job, UserInteraction& user, Done done) {
    return launch(
        nullptr, [job = std::move(job)](HerdStore*, HerdCallContext& context) { job(context); },
        user, std::move(done), false);
}

bool HerdCalls::launch(Open open, Work work, UserInteraction& user, Done done, bool onStore) {
    // One call at a time: a second start while one runs returns false and starts nothing.
    if (running_) {
        return false;
    }
    auto call_ = std::make_shared<Running>();
    call_->shared = shared_;
    call_->owner = &user;
    running_ = call_;
    onStore_ = onStore;
    // The thread gets its own reference to the held store, so closeStore() or giveUp() dropping
    // store_ leaves the thread's copy alive until it ends.
    std::shared_ptr<HerdStore> held = onStore ? store_ : nullptr;
    // Ends on the owner's thread: the store opened is kept, the call's end told.
    auto finish = [this, call_, done = std::move(done)](std::shared_ptr<HerdStore> opened,
                                                        const HerdCallEnd& end, bool storeLost) {
        if (call_->givenUp()) {
            return; // its owner may be gone: nothing of it is touched
        }
        // Cleared before done runs, so done may start the next call.
        running_.reset();
        if (storeLost) {
            store_.reset();
        } else if (opened) {
            store_ = std::move(opened);
        }
        if (done) {
            done(end);
        }
    };
    ++running;
    std::thread([call_, onStore, held = std::move(held), open = std::move(open),
                 work = std::move(work), finish = std::move(finish)]() mutable {
        HerdCallEnd end;
        std::shared_ptr<HerdStore> opened;
        HerdStore* herd = held.get();
        bool storeLost = false;
        try {
            // A call apart never opens; a call on the store opens only when no store was held at
            // launch.
            if (onStore && herd == nullptr) {
                opened = open(*call_);
                herd = opened.get();
            }
        } catch (const std::exception& e) {
            end = {HerdCallEnd::Status::NotOpened, e.what()};
        }
        if (end.status == HerdCallEnd::Status::Done) {
            try {
                work(herd, *call_);
            } catch (const HerdPasswordWanted& wanted) {
                end = {HerdCallEnd::Status::Failed, wanted.what()};
                // A password request in mid-call drops the store on both sides: the opened one is
                // closed here and store_ is reset in finish.
                storeLost = onStore;
            } catch (const std::exception& e) {
                end = {HerdCallEnd::Status::Failed, e.what()};
            }
        }
        held.reset();
        if (call_->givenUp() || storeLost) {
            // Closed here: a server that stopped answering may hold it.
            opened.reset();
        }
        call_->shared->post([finish = std::move(finish), opened = std::move(opened), end,
                             storeLost]() mutable { finish(std::move(opened), end, storeLost); });
        // Lowered only after posting, so threadsRunning() still counts a thread until its finish
        // has been handed over.
        --running;
    }).detach();
    return true;
}

bool HerdCalls::busy() const {
    return static_cast<bool>(running_);
}

bool HerdCalls::busyOnStore() const {
    return running_ && onStore_;
}

void HerdCalls::giveUp() {
    if (!running_) {
        return;
    }
    running_->giveUp();
    running_.reset();
    // Only a call on the store takes the store with it; a call apart leaves store_ held.
    if (onStore_) {
        store_.reset();
    }
}

void HerdCalls::closeStore() {
    if (busyOnStore()) {
        giveUp();
    }
    store_.reset();
}

// Captures the shared state, not this, so the returned function stays callable after the owner is
// gone and then hands nothing over.
HerdCalls::HandOver HerdCalls::handOver() const {
    return [shared = shared_](std::function<void()> call) { shared->post(std::move(call)); };
}

int HerdCalls::threadsRunning() {
    return running;
}

} // namespace vezu
