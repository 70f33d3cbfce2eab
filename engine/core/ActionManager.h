// Runs the actions of every node, each frame, in the order they were started.
//
// Each action is started on its target when added, stepped once per frame while its target is
// running and not paused, and removed when it is done or stopped; stop() is called exactly once on
// removal. An action that is removed while its own step is on the stack (a callback inside it stops
// it, or removes its node) is halted, so that it does nothing more in that step, and gets stop()
// after the step returns. The manager holds a reference to the
// target of each of its actions, so a node never dies in the middle of its own action.
#pragma once

#include <cstddef>
#include <functional>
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

    void update(float dt);

private:
    struct Entry {
        RefPtr<Node> target;
        RefPtr<Action> action;
        bool removed = false;
        bool stepping = false;
    };

    // Removes matching live entries and stops them; with firstOnly, at most one.
    void removeWhere(const std::function<bool(const Entry&)>& matches, bool firstOnly);
    void compact();
    const Entry* findLive(const std::function<bool(const Entry&)>& matches) const;

    std::vector<Entry> mEntries;
    std::vector<Entry> mPending;
    bool mUpdating = false;
};

} // namespace engine
