#pragma once

#include <functional>
#include <memory>
#include <string>

#include "commands/user_interaction.hpp"
#include "herd/herd_store.hpp"

namespace vezu {

// How a call on the herd ended.
struct HerdCallEnd {
    enum class Status {
        Done,
        // The herd did not open; `message` says why (a server's password
        // asked for and not given, too).
        NotOpened,
        // The call threw; `message` is its text.
        Failed,
    };
    Status status = Status::Done;
    std::string message;
};

// What a call sees of the one who started it, from its own thread.
class HerdCallContext {
public:
    virtual ~HerdCallContext() = default;
    // The owner gave the call up: nobody reads what it does from now on.
    virtual bool givenUp() const = 0;
    // The owner's interaction, each use run on the owner's thread while the
    // call waits for it; a call given up gets no answer (false, nothing).
    virtual UserInteraction& user() = 0;
};

// Calls on the herd, one at a time, each on a thread of its own, so that
// whoever starts them never waits for the database. The store is opened by
// the first call and kept for the next ones. A call given up is never
// heard of again and its store is dropped: the thread keeps it until the
// call ends, and the next call opens the herd anew. What ends a call goes
// through `handOver`, which runs it later on the owner's thread (the
// window's event loop); every member belongs to that thread.
class HerdCalls {
public:
    using HandOver = std::function<void(std::function<void()> call)>;
    // Opens the herd; runs on the call's thread, asking what it must ask
    // through `user`, the call's own interaction.
    using Open = std::function<std::shared_ptr<HerdStore>(UserInteraction& user)>;
    using StoreCall = std::function<void(HerdStore& herd, HerdCallContext& context)>;
    // A call that opens what it needs itself.
    using Job = std::function<void(HerdCallContext& context)>;
    using Done = std::function<void(const HerdCallEnd& end)>;

    explicit HerdCalls(HandOver handOver);
    // Gives up the call under way; nothing more is handed over.
    ~HerdCalls();
    HerdCalls(const HerdCalls&) = delete;
    HerdCalls& operator=(const HerdCalls&) = delete;

    // Runs `call` on the store held, or on the one `open` gives when none
    // is; `done` follows unless the call is given up. A server that wants
    // a password again in the middle of a call (it was changed there) ends
    // it as failed and drops the store, so the next call opens it anew. `user` must outlive
    // the call or its giving up. False, with nothing started, while another
    // call is under way.
    bool start(Open open, StoreCall call, UserInteraction& user, Done done);
    // The same for a call that leaves the store held alone.
    bool startApart(Job job, UserInteraction& user, Done done);

    bool busy() const;
    // The call under way is on the store held (not apart).
    bool busyOnStore() const;
    void giveUp();
    // Drops the store held, giving up a call on it; the next call opens
    // the herd anew.
    void closeStore();
    bool holdsStore() const { return static_cast<bool>(store_); }

    // Hands `call` over to the owner's thread, from any thread; nothing once
    // the owner has gone.
    HandOver handOver() const;

    // Threads of calls, given up or not, that have not ended yet.
    static int threadsRunning();

    struct Shared;
    struct Running;

private:
    // A call on the store, or apart with none.
    using Work = std::function<void(HerdStore* herd, HerdCallContext& context)>;
    bool launch(Open open, Work work, UserInteraction& user, Done done, bool onStore);

    std::shared_ptr<Shared> shared_;
    std::shared_ptr<HerdStore> store_;
    std::shared_ptr<Running> running_;
    bool onStore_ = false;
};

} // namespace vezu
