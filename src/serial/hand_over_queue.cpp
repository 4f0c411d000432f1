/*
 * Lets worker threads hand tasks to whichever thread drains the queue, normally the single
 * instance returned by mainThread. A producer pushes an Item and blocks on its future. runAndWait
 * waits until the task has run and rethrows any exception it threw. send waits only until the task
 * has been taken, and errors raised after that go to the installed report or to stderr. A counter,
 * signals_, rises with every push and wakeWaiters call, so processUntil can tell whether something
 * new arrived while it was checking.
 */
#include "serial/hand_over_queue.hpp"

#include <chrono>
#include <iostream>

namespace vezu::serial {

namespace {

// Better seen somewhere than lost when no report is installed.
void reportOnStderr(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        std::cerr << e.what() << '\n';
    } catch (...) {
        std::cerr << "unknown error in a serial port handler\n";
    }
}

} // namespace

HandOverQueue& HandOverQueue::mainThread() {
    static HandOverQueue queue;
    return queue;
}

void HandOverQueue::setWakeHook(std::function<void()> wake) {
    // The hook is called from pushing threads, outside the lock, whenever an item arrives.
    std::lock_guard lock(mutex_);
    wake_ = std::move(wake);
}

void HandOverQueue::setErrorReport(std::function<void(std::exception_ptr)> report) {
    std::lock_guard lock(mutex_);
    errorReport_ = std::move(report);
}

void HandOverQueue::push(const std::shared_ptr<Item>& item) {
    std::function<void()> wake;
    {
        std::lock_guard lock(mutex_);
        items_.push_back(item);
        ++signals_;
        // The hook is copied under the lock and called after it is released, so the hook may use
        // this queue.
        wake = wake_;
    }
    changed_.notify_all();
    if (wake) {
        wake();
    }
}

void HandOverQueue::runAndWait(Task task) {
    auto item = std::make_shared<Item>();
    item->task = std::move(task);
    auto handled = item->handled.get_future();
    push(item);
    // get() rethrows an exception that the task set in run; the caller must not be the only thread
    // that drains this queue, or it would wait on itself.
    handled.get();
}

void HandOverQueue::send(Task task) {
    auto item = std::make_shared<Item>();
    item->task = std::move(task);
    // answerFirst makes run fulfil the promise before the task starts, so the sender resumes while
    // the task runs.
    item->answerFirst = true;
    auto taken = item->handled.get_future();
    push(item);
    taken.get();
}

std::shared_ptr<HandOverQueue::Item> HandOverQueue::pop() {
    std::lock_guard lock(mutex_);
    if (items_.empty()) {
        return nullptr;
    }
    auto item = items_.front();
    items_.pop_front();
    return item;
}

void HandOverQueue::run(Item& item) {
    if (item.answerFirst) {
        // The sender is already released here, so it cannot receive this task's error; it goes to
        // the report instead.
        item.handled.set_value();
        try {
            item.task();
        } catch (...) {
            std::function<void(std::exception_ptr)> report;
            {
                std::lock_guard lock(mutex_);
                // The report is copied under the lock so that it can be replaced while a task is
                // running.
                report = errorReport_;
            }
            if (report) {
                report(std::current_exception());
            } else {
                reportOnStderr(std::current_exception());
            }
        }
        return;
    }
    try {
        item.task();
        item.handled.set_value();
    } catch (...) {
        item.handled.set_exception(std::current_exception());
    }
}

std::size_t HandOverQueue::processPending() {
    std::size_t count = 0;
    {
        std::lock_guard lock(mutex_);
        count = items_.size();
    }
    // Only what was waiting on entry, so a busy worker cannot keep us here.
    std::size_t ran = 0;
    for (; ran < count; ++ran) {
        auto item = pop();
        if (!item) {
            break;
        }
        run(*item);
    }
    // Returns how many items ran, which can be fewer than were counted if another thread took some
    // first.
    return ran;
}

void HandOverQueue::processUntil(const std::function<bool()>& done) {
    for (;;) {
        std::uint64_t seen = 0;
        {
            std::lock_guard lock(mutex_);
            // The counter is read before done() is checked, so a push or wake that happens between
            // the check and the wait changes signals_ and ends the wait at once.
            seen = signals_;
        }
        // Looked at without the lock: it may call anything, this queue included.
        if (done()) {
            return;
        }
        std::shared_ptr<Item> item;
        {
            std::unique_lock lock(mutex_);
            if (items_.empty()) {
                // The one-second limit makes done() be checked again even if no signal ever comes.
                changed_.wait_for(lock, std::chrono::seconds(1), [&] { return signals_ != seen; });
            }
            if (!items_.empty()) {
                item = items_.front();
                items_.pop_front();
            }
        }
        if (item) {
            run(*item);
        }
    }
}

// Wakes processUntil without adding an item, so it checks its condition again.
void HandOverQueue::wakeWaiters() {
    {
        std::lock_guard lock(mutex_);
        ++signals_;
    }
    changed_.notify_all();
}

} // namespace vezu::serial
