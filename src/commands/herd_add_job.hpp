#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "analysis/listing_model.hpp"
#include "base/format_settings.hpp"
#include "commands/herd_commands.hpp"
#include "commands/herd_open.hpp"
#include "herd/herd_store.hpp"
#include "herd/listing_session.hpp"

namespace vezu {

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
        // The add waits for a herd another program is using.
        std::function<void()> waiting;
        std::function<void(const HerdAddFinished&)> finished;
    };

    // `leaveBehindAfter`: how long going away waits for an add given up.
    HerdAddQueue(HandOver handOver, Events events,
                 std::chrono::milliseconds leaveBehindAfter = std::chrono::seconds(5));
    // Gives up every add (see abandon()) and tells nothing more. The add
    // under way normally ends at its next lot; one that the database holds
    // longer than `leaveBehindAfter` (a server that stopped answering, a
    // lock another program keeps) is left behind on its thread, which owns
    // all it uses: it ends when the database lets it go, or with the
    // program, and either way its transaction is never committed.
    ~HerdAddQueue();
    HerdAddQueue(const HerdAddQueue&) = delete;
    HerdAddQueue& operator=(const HerdAddQueue&) = delete;

    void add(HerdAddRequest request);
    // Adds asked for whose end has not been told yet.
    std::size_t pending() const;
    // The adds queued end at once as abandoned; the one under way ends
    // before its commit at its next lot, so nothing of it is written, unless
    // it has already been committed. Every add is one transaction, so an
    // add cut anywhere leaves the herd as it was.
    void abandon();

    // Threads of queues gone that are still held by their database.
    static int threadsLeftBehind();

    // What the worker shares with the queue; defined beside it.
    struct Queued;
    struct Shared;

private:
    std::shared_ptr<Shared> shared_;
    std::uint64_t nextNumber_ = 0;
    std::chrono::milliseconds leaveBehindAfter_;
    std::thread worker_;
};

} // namespace vezu
