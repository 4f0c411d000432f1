#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "analysis/listing_model.hpp"
#include "base/format_settings.hpp"
#include "commands/herd_commands.hpp"
#include "herd/herd_store.hpp"
#include "herd/listing_session.hpp"

namespace vezu {

// Where an add finds the herd: the server when one is named, else the file.
struct HerdPlace {
    std::string file;
    std::string server;
    // The server's password the user typed this session; empty for ~/.pgpass.
    std::string password;
};

// Opens a connection of its own to the herd at `place`. Throws as
// openSqliteHerdStore and openPostgresHerdStore do.
std::unique_ptr<HerdStore> openHerdAt(const HerdPlace& place);

// One listing to add, holding everything the add needs: it runs apart from
// whoever asked for it.
struct HerdAddRequest {
    std::string path;
    std::optional<ListingModel> model;
    ListingOrigin origin;
    FormatSettings fs;
    HerdPlace place;
    // The user asked for it and is told how it went, not only a failure.
    bool tellSuccess = false;
};

struct HerdAddFinished {
    HerdAddRequest request;
    HerdAddOutcome outcome;
    // The server wants a password (outcome.message says so): the request
    // can be made again with one.
    bool passwordWanted = false;
    // Given up before it was written: nothing of it is in the herd.
    bool abandoned = false;
};

// Adds listings to the herd one after another, on a thread of its own with
// a connection of its own, so whoever asks never waits for the database.
// What it tells goes through `handOver`, which runs the call later on the
// asking thread (the window's event loop); add(), pending() and abandon()
// belong to that thread too.
class HerdAddQueue {
public:
    using HandOver = std::function<void(std::function<void()> call)>;
    struct Events {
        // The add under way: lots written of `lots`; `lots` is 0 while the
        // listing is read.
        std::function<void(std::int32_t written, std::int32_t lots)> progress;
        std::function<void(const HerdAddFinished&)> finished;
    };

    HerdAddQueue(HandOver handOver, Events events);
    // Gives up what is still queued and waits for the add under way, which
    // stops before its commit at its next lot (see abandon()).
    ~HerdAddQueue();
    HerdAddQueue(const HerdAddQueue&) = delete;
    HerdAddQueue& operator=(const HerdAddQueue&) = delete;

    void add(HerdAddRequest request);
    // Adds asked for whose end has not been told yet.
    std::size_t pending() const { return pending_; }
    // The adds queued end at once as abandoned; the one under way ends
    // before its commit at its next lot, so nothing of it is written, unless
    // it has already been committed. Every add is one transaction, so an
    // add cut anywhere leaves the herd as it was.
    void abandon();

private:
    struct Queued {
        std::uint64_t number = 0;
        HerdAddRequest request;
    };
    void work();
    HerdAddFinished run(const Queued& job);
    void tellProgress(std::int32_t written, std::int32_t lots);
    void tellFinished(HerdAddFinished finished);
    bool abandoned(std::uint64_t number) const { return number < abandonedBefore_.load(); }

    HandOver handOver_;
    Events events_;
    std::size_t pending_ = 0;
    std::uint64_t nextNumber_ = 0;
    // Adds numbered below it are given up.
    std::atomic<std::uint64_t> abandonedBefore_{0};
    // The latest progress, told once the owner has taken the last one.
    std::atomic<std::int32_t> written_{0};
    std::atomic<std::int32_t> lots_{0};
    std::atomic<bool> progressOnItsWay_{false};

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Queued> queue_;
    bool stopping_ = false;
    std::thread worker_;
};

} // namespace vezu
