// Runs the actions of every node, each frame, in the order they were started.
//
// Adding an action and removing one cost what its target has (a crowd of visitors, each with its
// walk, does not make every removal walk the whole crowd's actions).
//
// Each action is started on its target when added, stepped once per frame while its target is
// running and not paused, and removed when it is done or stopped; stop() is called exactly once on
// removal. An action that is removed while its own step is on the stack (a callback inside it stops
// it, or removes its node) is halted, so that it does nothing more in that step, and gets stop()
// after the step returns. The manager holds a reference to the
// target of each of its actions, so a node never dies in the middle of its own action.
#pragma once

#include "engine/core/SceneGraphGuard.h"

#include <cstddef>
#include <list>
#include <unordered_map>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

class Action;
class Node;

class ActionManager final {
public:
    ActionManager();
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    // Starts the action on the target. An action already running somewhere is ignored.
    void addAction(Action* action, Node* target);
    void removeAction(Action* action);
    // The first action of the target with that tag.
    void removeActionByTag(int tag, const Node* target);
    void removeAllActionsFromTarget(const Node* target);
    void removeAllActions();

    Action* getActionByTag(int tag, const Node* target) const;
    size_t getNumberOfRunningActionsInTarget(const Node* target) const;

    // True when any action stepped.
    bool update(float dt);

private:
    struct Entry {
        RefPtr<Node> target;
        RefPtr<Action> action;
        bool removed = false;
        bool stepping = false;
    };
    using Entries = std::list<Entry>;

    // Takes a live entry out of the indexes and halts or stops its action. The entry itself leaves
    // the list at once, or after the update when one is under way; its references are dropped only
    // once everything is consistent, since dropping a node's last one runs its destructor.
    void remove(Entries::iterator entry);
    void removeAll(const std::vector<Entries::iterator>& entries);
    void releaseRemoved();

    // Every entry in the order the actions started; removed ones wait here only during an update.
    Entries mEntries;
    // The live entries, by action and by target (each target's in the order they started), so that
    // adding, finding and removing cost what the target has, not what the whole game has.
    std::unordered_map<const Action*, Entries::iterator> mByAction;
    std::unordered_map<const Node*, std::vector<Entries::iterator>> mByTarget;
    // Removed during the update, left in the list until it ends so that the walk over it holds.
    std::vector<Entries::iterator> mRemovedDuringUpdate;
    // Removed outside an update: out of the list, released when the outermost removal returns.
    Entries mReleased;
    int mRemovalDepth = 0;
    bool mUpdating = false;
};

} // namespace engine
