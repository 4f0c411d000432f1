#include "commands/herd_add_job.hpp"

#include <exception>
#include <utility>

#include "herd/postgres_herd_store.hpp"
#include "herd/sqlite_herd_store.hpp"

namespace vezu {
namespace {

// Thrown from the progress of an add that was given up: the store's
// transaction is rolled back on the way out. Never shown.
class AddAbandoned : public std::exception {};

// The herd as addListingToHerd sees it, with the progress of its add.
// addListingToHerd takes no progress of its own; this passes one in.
class ReportingHerdStore final : public HerdStore {
public:
    using Progress = std::function<void(std::int32_t written, std::int32_t lots)>;
    ReportingHerdStore(HerdStore& herd, Progress progress)
        : herd_(herd), progress_(std::move(progress)) {}

    HerdAddResult add(const HerdSession& session, const HerdAddProgress&) override {
        const auto lots = static_cast<std::int32_t>(session.lots.size());
        progress_(0, lots);
        return herd_.add(session, [&](std::int32_t written) { progress_(written, lots); });
    }
    void makeDurable() override { herd_.makeDurable(); }
    std::vector<HerdSessionInfo> sessions() override { return herd_.sessions(); }
    HerdSession session(std::int64_t id) override { return herd_.session(id); }
    bool removeSession(std::int64_t id) override { return herd_.removeSession(id); }
    AnimalRecord animal(std::string_view identification) override {
        return herd_.animal(identification);
    }
    std::vector<AnimalRecord> period(std::int64_t fromDay, std::int64_t toDay,
                                     const std::optional<std::string>& lot) override {
        return herd_.period(fromDay, toDay, lot);
    }
    std::vector<DuplicatePair> possibleDuplicates() override { return herd_.possibleDuplicates(); }
    void link(std::string_view oldIdentification, std::string_view newIdentification) override {
        herd_.link(oldIdentification, newIdentification);
    }
    AliasLinks links() override { return herd_.links(); }

private:
    HerdStore& herd_;
    Progress progress_;
};

} // namespace

std::unique_ptr<HerdStore> openHerdAt(const HerdPlace& place) {
    if (place.server.empty()) {
        return openSqliteHerdStore(place.file);
    }
    return openPostgresHerdStore(place.server, place.password);
}

HerdAddQueue::HerdAddQueue(HandOver handOver, Events events)
    : handOver_(std::move(handOver)), events_(std::move(events)) {}

HerdAddQueue::~HerdAddQueue() {
    abandonedBefore_ = nextNumber_;
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
        queue_.clear();
    }
    wake_.notify_one();
    if (worker_.joinable()) {
        worker_.join();
    }
}

void HerdAddQueue::add(HerdAddRequest request) {
    ++pending_;
    {
        const std::lock_guard lock(mutex_);
        queue_.push_back({nextNumber_++, std::move(request)});
    }
    if (!worker_.joinable()) {
        worker_ = std::thread([this] { work(); });
    }
    wake_.notify_one();
}

void HerdAddQueue::abandon() {
    abandonedBefore_ = nextNumber_;
    std::deque<Queued> dropped;
    {
        const std::lock_guard lock(mutex_);
        dropped.swap(queue_);
    }
    for (Queued& job : dropped) {
        tellFinished({std::move(job.request), {}, false, true});
    }
}

void HerdAddQueue::work() {
    for (;;) {
        Queued job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            if (stopping_) {
                return;
            }
            job = std::move(queue_.front());
            queue_.pop_front();
        }
        tellFinished(run(job));
    }
}

HerdAddFinished HerdAddQueue::run(const Queued& job) {
    HerdAddFinished finished{job.request, {}, false, false};
    if (abandoned(job.number)) {
        finished.abandoned = true;
        return finished;
    }
    tellProgress(0, 0);
    std::unique_ptr<HerdStore> herd;
    try {
        herd = openHerdAt(job.request.place);
    } catch (const HerdPasswordWanted& wanted) {
        finished.passwordWanted = true;
        finished.outcome.message = wanted.what();
        return finished;
    } catch (const std::exception& e) {
        // The database did not open: nothing was read or written.
        finished.outcome.message = e.what();
        return finished;
    }
    ReportingHerdStore reporting(*herd, [this, &job](std::int32_t written, std::int32_t lots) {
        if (abandoned(job.number)) {
            throw AddAbandoned();
        }
        tellProgress(written, lots);
    });
    const HerdAddRequest& r = job.request;
    finished.outcome = addListingToHerd(reporting, r.path, r.model, r.origin, r.fs);
    finished.abandoned =
        finished.outcome.status == HerdAddOutcome::Status::Failed && abandoned(job.number);
    return finished;
}

// Progress comes far faster than a window repaints: one call on its way at
// a time, carrying the latest figures when it runs.
void HerdAddQueue::tellProgress(std::int32_t written, std::int32_t lots) {
    written_ = written;
    lots_ = lots;
    if (progressOnItsWay_.exchange(true)) {
        return;
    }
    handOver_([this] {
        progressOnItsWay_ = false;
        if (events_.progress) {
            events_.progress(written_, lots_);
        }
    });
}

void HerdAddQueue::tellFinished(HerdAddFinished finished) {
    handOver_([this, finished = std::move(finished)] {
        --pending_;
        if (events_.finished) {
            events_.finished(finished);
        }
    });
}

} // namespace vezu
