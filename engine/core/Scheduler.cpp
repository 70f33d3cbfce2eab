#include "engine/core/Scheduler.h"

#include <algorithm>

#include "engine/core/Node.h"

namespace engine {

namespace {

// Every entry lives in one of two lists: the live one, and the one for entries added while the live
// one is being walked. A lookup or a removal always covers both.
template <class Entry, class Matches>
void markRemoved(std::vector<Entry>& live, std::vector<Entry>& pending, const Matches& matches) {
    for (auto* list : {&live, &pending}) {
        for (Entry& e : *list) {
            if (matches(e)) e.removed = true;
        }
    }
}

template <class Entry, class Matches>
bool anyLeft(const std::vector<Entry>& live, const std::vector<Entry>& pending, const Matches& matches) {
    for (const auto* list : {&live, &pending}) {
        for (const Entry& e : *list) {
            if (!e.removed && matches(e)) return true;
        }
    }
    return false;
}

} // namespace

Scheduler::Scheduler() = default;

Scheduler::~Scheduler() = default;

bool Scheduler::isActive(const Node* target) { return !target || (target->isRunning() && !target->isPaused()); }

// --- updates ----------------------------------------------------------------------------------

void Scheduler::scheduleUpdate(Node* target) {
    if (!target || isUpdateScheduled(target)) return;
    (mUpdating ? mPendingUpdates : mUpdates).push_back({target, false});
}

void Scheduler::unscheduleUpdate(Node* target) {
    markRemoved(mUpdates, mPendingUpdates, [target](const UpdateEntry& e) { return e.target == target; });
    compact();
}

bool Scheduler::isUpdateScheduled(const Node* target) const {
    return anyLeft(mUpdates, mPendingUpdates, [target](const UpdateEntry& e) { return e.target == target; });
}

// --- keyed callbacks --------------------------------------------------------------------------

void Scheduler::schedule(Node* target, const std::string& key, Callback callback, float interval, int repeat,
                         float delay) {
    if (!callback) return;
    unschedule(target, key);
    Timer timer{target, key, std::move(callback), std::max(0.0f, interval), repeat < 0 ? -1 : repeat,
                std::max(0.0f, delay), 0.0, false, false};
    (mUpdating ? mPendingTimers : mTimers).push_back(std::move(timer));
}

void Scheduler::unschedule(const Node* target, const std::string& key) {
    markRemoved(mTimers, mPendingTimers, [target, &key](const Timer& t) { return t.target == target && t.key == key; });
    compact();
}

bool Scheduler::isScheduled(const Node* target, const std::string& key) const {
    return anyLeft(mTimers, mPendingTimers,
                   [target, &key](const Timer& t) { return t.target == target && t.key == key; });
}

void Scheduler::unscheduleAllForTarget(const Node* target) {
    const auto ofTarget = [target](const auto& e) { return e.target == target; };
    markRemoved(mTimers, mPendingTimers, ofTarget);
    markRemoved(mUpdates, mPendingUpdates, ofTarget);
    compact();
}

void Scheduler::unscheduleAll() {
    const auto every = [](const auto&) { return true; };
    markRemoved(mTimers, mPendingTimers, every);
    markRemoved(mUpdates, mPendingUpdates, every);
    compact();
}

// --- main-thread tasks ------------------------------------------------------------------------

void Scheduler::performInMainThread(std::function<void()> task) {
    if (!task) return;
    std::lock_guard lock(mTasksMutex);
    mTasks.push_back(std::move(task));
}

bool Scheduler::runMainThreadTasks() {
    std::vector<std::function<void()>> tasks;
    {
        std::lock_guard lock(mTasksMutex);
        tasks.swap(mTasks);
    }
    // Tasks queued by these tasks wait for the next frame.
    for (auto& task : tasks) task();
    return !tasks.empty();
}

// --- the frame --------------------------------------------------------------------------------

bool Scheduler::update(float dt) {
    bool ran = false;
    mUpdating = true;
    // Indexing, not iterators: nothing is appended to or erased from the live lists while mUpdating
    // is set, so entries stay put while their callbacks run.
    for (size_t i = 0; i < mUpdates.size(); ++i) {
        if (mUpdates[i].removed || !isActive(mUpdates[i].target)) continue;
        // The node may drop its last other reference (remove itself) inside its own update.
        const RefPtr<Node> keep(mUpdates[i].target);
        keep->update(dt);
        ran = true;
    }
    for (size_t i = 0; i < mTimers.size(); ++i) {
        if (!mTimers[i].removed && isActive(mTimers[i].target)) ran = tick(mTimers[i], dt) || ran;
    }
    mUpdating = false;
    compact();
    ran = mActionManager.update(dt) || ran;
    return runMainThreadTasks() || ran;
}

bool Scheduler::tick(Timer& timer, float dt) {
    timer.elapsed += dt;
    const double due = timer.fired || timer.delay <= 0 ? timer.interval : timer.delay;
    if (timer.elapsed < due) return false;
    const auto passed = static_cast<float>(timer.elapsed);
    timer.elapsed -= due;
    if (timer.elapsed >= timer.interval) timer.elapsed = 0;
    timer.fired = true;
    if (timer.repeatsLeft == 0) {
        timer.removed = true;
    } else if (timer.repeatsLeft > 0) {
        --timer.repeatsLeft;
    }
    const RefPtr<Node> keep(timer.target);
    timer.callback(passed);
    return true;
}

void Scheduler::compact() {
    if (mUpdating) return;
    // Callbacks are destroyed only after the lists are settled: a lambda may own the last reference
    // to something whose destructor unschedules.
    std::vector<Timer> deadTimers;
    std::vector<Timer> liveTimers;
    for (auto* list : {&mTimers, &mPendingTimers}) {
        for (Timer& t : *list) (t.removed ? deadTimers : liveTimers).push_back(std::move(t));
        list->clear();
    }
    mTimers.swap(liveTimers);
    std::erase_if(mUpdates, [](const UpdateEntry& e) { return e.removed; });
    std::erase_if(mPendingUpdates, [](const UpdateEntry& e) { return e.removed; });
    mUpdates.insert(mUpdates.end(), mPendingUpdates.begin(), mPendingUpdates.end());
    mPendingUpdates.clear();
}

} // namespace engine
