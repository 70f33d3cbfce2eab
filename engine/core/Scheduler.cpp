#include "engine/core/Scheduler.h"

#include <algorithm>

#include "engine/core/Node.h"

namespace engine {

Scheduler::Scheduler() = default;

Scheduler::~Scheduler() = default;

bool Scheduler::isActive(const Node* target) { return !target || (target->isRunning() && !target->isPaused()); }

// --- updates ----------------------------------------------------------------------------------

void Scheduler::scheduleUpdate(Node* target) {
    if (!target || isUpdateScheduled(target)) return;
    (mUpdating ? mPendingUpdates : mUpdates).push_back({target, false});
}

void Scheduler::unscheduleUpdate(Node* target) {
    for (auto* list : {&mUpdates, &mPendingUpdates}) {
        for (UpdateEntry& e : *list) {
            if (e.target == target) e.removed = true;
        }
    }
    compact();
}

bool Scheduler::isUpdateScheduled(const Node* target) const {
    for (const auto* list : {&mUpdates, &mPendingUpdates}) {
        for (const UpdateEntry& e : *list) {
            if (!e.removed && e.target == target) return true;
        }
    }
    return false;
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
    for (auto* list : {&mTimers, &mPendingTimers}) {
        for (Timer& t : *list) {
            if (t.target == target && t.key == key) t.removed = true;
        }
    }
    compact();
}

bool Scheduler::isScheduled(const Node* target, const std::string& key) const {
    for (const auto* list : {&mTimers, &mPendingTimers}) {
        for (const Timer& t : *list) {
            if (!t.removed && t.target == target && t.key == key) return true;
        }
    }
    return false;
}

void Scheduler::unscheduleAllForTarget(const Node* target) {
    for (auto* list : {&mTimers, &mPendingTimers}) {
        for (Timer& t : *list) {
            if (t.target == target) t.removed = true;
        }
    }
    for (auto* list : {&mUpdates, &mPendingUpdates}) {
        for (UpdateEntry& e : *list) {
            if (e.target == target) e.removed = true;
        }
    }
    compact();
}

void Scheduler::unscheduleAll() {
    for (auto* list : {&mTimers, &mPendingTimers}) {
        for (Timer& t : *list) t.removed = true;
    }
    for (auto* list : {&mUpdates, &mPendingUpdates}) {
        for (UpdateEntry& e : *list) e.removed = true;
    }
    compact();
}

// --- main-thread tasks ------------------------------------------------------------------------

void Scheduler::performInMainThread(std::function<void()> task) {
    if (!task) return;
    std::lock_guard lock(mTasksMutex);
    mTasks.push_back(std::move(task));
}

void Scheduler::runMainThreadTasks() {
    std::vector<std::function<void()>> tasks;
    {
        std::lock_guard lock(mTasksMutex);
        tasks.swap(mTasks);
    }
    // Tasks queued by these tasks wait for the next frame.
    for (auto& task : tasks) task();
}

// --- the frame --------------------------------------------------------------------------------

void Scheduler::update(float dt) {
    mUpdating = true;
    // Indexing, not iterators: nothing is appended to or erased from the live lists while mUpdating
    // is set, so entries stay put while their callbacks run.
    for (size_t i = 0; i < mUpdates.size(); ++i) {
        if (mUpdates[i].removed || !isActive(mUpdates[i].target)) continue;
        // The node may drop its last other reference (remove itself) inside its own update.
        const RefPtr<Node> keep(mUpdates[i].target);
        keep->update(dt);
    }
    for (size_t i = 0; i < mTimers.size(); ++i) {
        if (!mTimers[i].removed && isActive(mTimers[i].target)) tick(mTimers[i], dt);
    }
    mUpdating = false;
    compact();
    mActionManager.update(dt);
    runMainThreadTasks();
}

void Scheduler::tick(Timer& timer, float dt) {
    timer.elapsed += dt;
    const double due = timer.fired || timer.delay <= 0 ? timer.interval : timer.delay;
    if (timer.elapsed < due) return;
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
