// Drives everything that happens over time in a frame, in this order: node updates (in the order
// they were scheduled), keyed callbacks, actions (through the action manager), then the tasks that
// other threads handed to the main thread.
//
// Callbacks and updates belong to a node and run only while that node is running and not paused.
// Anything scheduled or unscheduled from inside a callback takes effect from the next frame on; an
// entry that is unscheduled mid-frame does not run again, not even later in the same frame.
//
// A keyed callback fires at most once per frame. With an interval it fires when the time since its
// previous run reaches the interval; time beyond one more interval is dropped, so a long frame (the
// window was dragged, the machine slept) does not cause a burst of catch-up runs.
#pragma once

#include "engine/core/SceneGraphGuard.h"

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/ActionManager.h"

namespace engine {

class Node;

class Scheduler final {
public:
    using Callback = std::function<void(float)>;

    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // target->update(dt) every frame. Scheduling twice keeps one entry and its place.
    void scheduleUpdate(Node* target);
    void unscheduleUpdate(Node* target);
    bool isUpdateScheduled(const Node* target) const;

    // `callback` every `interval` seconds (0: every frame); the first run comes after `delay` seconds
    // instead when a delay is given. `repeat` runs after the first, or forever when negative. The callback receives the seconds since
    // its previous run (since scheduling, for the first). Scheduling an existing key replaces it.
    // A null target means a callback that belongs to no node and is never paused.
    void schedule(Node* target, const std::string& key, Callback callback, float interval, int repeat,
                  float delay);
    void unschedule(const Node* target, const std::string& key);
    bool isScheduled(const Node* target, const std::string& key) const;
    // Callbacks and update of the target.
    void unscheduleAllForTarget(const Node* target);
    void unscheduleAll();

    // Thread-safe. The task runs on the main thread during the next update().
    void performInMainThread(std::function<void()> task);

    // One frame of dt seconds. True when anything ran: an update, a callback, an action, a task.
    bool update(float dt);

    ActionManager& getActionManager() { return mActionManager; }

private:
    struct UpdateEntry {
        Node* target;
        bool removed;
    };
    struct Timer {
        Node* target;
        std::string key;
        Callback callback;
        double interval;
        int repeatsLeft;
        double delay;
        double elapsed;
        bool fired;
        bool removed;
    };

    static bool isActive(const Node* target);
    // True when the callback ran.
    bool tick(Timer& timer, float dt);
    void compact();
    // True when there was any.
    bool runMainThreadTasks();

    std::vector<UpdateEntry> mUpdates;
    std::vector<UpdateEntry> mPendingUpdates;
    std::vector<Timer> mTimers;
    std::vector<Timer> mPendingTimers;
    bool mUpdating = false;

    std::mutex mTasksMutex;
    std::vector<std::function<void()>> mTasks;

    ActionManager mActionManager;
};

} // namespace engine
