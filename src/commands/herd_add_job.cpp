#include "commands/herd_add_job.hpp"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <utility>

#include "commands/non_interactive.hpp"
#include "herd/herd_password_wanted.hpp"

namespace vezu {
namespace {

// Thrown from the progress of an add that was given up: the store's
// transaction is rolled back on the way out. Never shown.
class AddAbandoned : public std::exception {};

} // namespace

namespace {

std::atomic<int> leftBehind{0};

} // namespace

struct HerdAddQueue::Queued {
    std::uint64_t number = 0;
    HerdAddRequest request;
};

// What the worker uses, shared with the queue so that a worker left behind
// still has it after the queue has gone.
struct HerdAddQueue::Shared {
    // Null once the queue has gone: nothing more is told.
    HandOver handOver;
    Events events;
    // Owner's thread only.
    std::size_t pending = 0;
    // Adds numbered below it are given up.
    std::atomic<std::uint64_t> abandonedBefore{0};
    // The latest progress, told once the owner has taken the last one.
    std::atomic<std::int32_t> written{0};
    std::atomic<std::int32_t> lots{0};
    std::atomic<bool> progressOnItsWay{false};

    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable ended;
    std::deque<Queued> queue;
    bool stopping = false;
    bool workerEnded = false;
    bool leftBehind = false;

    bool abandoned(std::uint64_t number) const { return number < abandonedBefore.load(); }
    void post(std::function<void()> call) {
        const std::lock_guard lock(mutex);
        if (handOver) {
            handOver(std::move(call));
        }
    }
};

namespace {

using Shared = std::shared_ptr<HerdAddQueue::Shared>;

// Progress comes far faster than a window repaints: one call on its way at
// a time, carrying the latest figures when it runs.
void tellProgress(const Shared& shared, std::int32_t written, std::int32_t lots) {
    shared->written = written;
    shared->lots = lots;
    if (shared->progressOnItsWay.exchange(true)) {
        return;
    }
    shared->post([shared] {
        shared->progressOnItsWay = false;
        if (shared->events.progress) {
            shared->events.progress(shared->written, shared->lots);
        }
    });
}

void tellFinished(const Shared& shared, HerdAddFinished finished) {
    shared->post([shared, finished = std::move(finished)] {
        --shared->pending;
        if (shared->events.finished) {
            shared->events.finished(finished);
        }
    });
}

HerdAddFinished run(const Shared& shared, std::uint64_t number, const HerdAddRequest& request) {
    HerdAddFinished finished{request, {}, false, false};
    if (shared->abandoned(number)) {
        finished.abandoned = true;
        return finished;
    }
    tellProgress(shared, 0, 0);
    std::unique_ptr<HerdStore> herd;
    try {
        // Nobody to ask here: a password wanted goes back to the window.
        NonInteractiveInteraction nobody;
        herd = openHerd(request.place, HerdOpenFor::Changing, nobody, [shared] {
            shared->post([shared] {
                if (shared->events.waiting) {
                    shared->events.waiting();
                }
            });
        });
    } catch (const HerdPasswordWanted& wanted) {
        finished.passwordWanted = true;
        finished.outcome.message = wanted.what();
        return finished;
    } catch (const std::exception& e) {
        // The database did not open: nothing was read or written.
        finished.outcome.message = e.what();
        return finished;
    }
    finished.outcome = addListingToHerd(*herd, request.path, request.model, request.origin,
                                        request.fs, [&](std::int32_t written, std::int32_t lots) {
                                            if (shared->abandoned(number)) {
                                                throw AddAbandoned();
                                            }
                                            tellProgress(shared, written, lots);
                                        });
    finished.abandoned =
        finished.outcome.status == HerdAddOutcome::Status::Failed && shared->abandoned(number);
    return finished;
}

void work(const Shared& shared) {
    for (;;) {
        HerdAddQueue::Queued job;
        {
            std::unique_lock lock(shared->mutex);
            shared->wake.wait(lock, [&] { return shared->stopping || !shared->queue.empty(); });
            if (shared->stopping) {
                break;
            }
            job = std::move(shared->queue.front());
            shared->queue.pop_front();
        }
        tellFinished(shared, run(shared, job.number, job.request));
    }
    const std::lock_guard lock(shared->mutex);
    shared->workerEnded = true;
    if (shared->leftBehind) {
        --leftBehind;
    }
    shared->ended.notify_all();
}

} // namespace

HerdAddQueue::HerdAddQueue(HandOver handOver, Events events,
                           std::chrono::milliseconds leaveBehindAfter)
    : shared_(std::make_shared<Shared>()), leaveBehindAfter_(leaveBehindAfter) {
    shared_->handOver = std::move(handOver);
    shared_->events = std::move(events);
}

HerdAddQueue::~HerdAddQueue() {
    if (!worker_.joinable()) {
        return;
    }
    shared_->abandonedBefore = nextNumber_;
    std::unique_lock lock(shared_->mutex);
    shared_->stopping = true;
    shared_->queue.clear();
    shared_->handOver = nullptr;
    shared_->wake.notify_one();
    if (shared_->ended.wait_for(lock, leaveBehindAfter_, [this] { return shared_->workerEnded; })) {
        lock.unlock();
        worker_.join();
        return;
    }
    shared_->leftBehind = true;
    ++leftBehind;
    lock.unlock();
    worker_.detach();
}

void HerdAddQueue::add(HerdAddRequest request) {
    ++shared_->pending;
    {
        const std::lock_guard lock(shared_->mutex);
        shared_->queue.push_back({nextNumber_++, std::move(request)});
    }
    if (!worker_.joinable()) {
        worker_ = std::thread([shared = shared_] { work(shared); });
    }
    shared_->wake.notify_one();
}

std::size_t HerdAddQueue::pending() const {
    return shared_->pending;
}

void HerdAddQueue::abandon() {
    shared_->abandonedBefore = nextNumber_;
    std::deque<Queued> dropped;
    {
        const std::lock_guard lock(shared_->mutex);
        dropped.swap(shared_->queue);
    }
    for (Queued& job : dropped) {
        tellFinished(shared_, {std::move(job.request), {}, false, true});
    }
}

int HerdAddQueue::threadsLeftBehind() {
    return leftBehind;
}

} // namespace vezu
