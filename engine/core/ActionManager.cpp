#include "engine/core/ActionManager.h"

#include "engine/core/Action.h"
#include "engine/core/Node.h"

namespace engine {

ActionManager::ActionManager() = default;

ActionManager::~ActionManager() { removeAllActions(); }

void ActionManager::addAction(Action* action, Node* target) {
    if (!action || !target) return;
    if (findLive([action](const Entry& e) { return e.action.get() == action; })) return;
    Entry entry;
    entry.target.reset(target);
    entry.action.reset(action);
    action->startWithTarget(target);
    // Actions started during a frame's update wait for the next frame, and appending to the live list
    // now would move the entry whose action is being stepped.
    (mUpdating ? mPending : mEntries).push_back(std::move(entry));
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    removeWhere([action](const Entry& e) { return e.action.get() == action; }, true);
}

void ActionManager::removeActionByTag(int tag, const Node* target) {
    removeWhere([tag, target](const Entry& e) { return e.target.get() == target && e.action->getTag() == tag; },
                true);
}

void ActionManager::removeAllActionsFromTarget(const Node* target) {
    removeWhere([target](const Entry& e) { return e.target.get() == target; }, false);
}

void ActionManager::removeAllActions() {
    removeWhere([](const Entry&) { return true; }, false);
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    const Entry* entry =
        findLive([tag, target](const Entry& e) { return e.target.get() == target && e.action->getTag() == tag; });
    return entry ? entry->action.get() : nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    size_t count = 0;
    for (const auto* list : {&mEntries, &mPending}) {
        for (const Entry& e : *list) {
            if (!e.removed && e.target.get() == target) ++count;
        }
    }
    return count;
}

void ActionManager::update(float dt) {
    mUpdating = true;
    // Indexing, not iterators: the list is neither grown nor shrunk while mUpdating is set, so each
    // entry stays where it is while its action runs callbacks.
    for (size_t i = 0; i < mEntries.size(); ++i) {
        Entry& entry = mEntries[i];
        if (entry.removed || !entry.target->isRunning() || entry.target->isPaused()) continue;
        const RefPtr<Action> action = entry.action;
        entry.stepping = true;
        action->step(dt);
        entry.stepping = false;
        if (entry.removed) {
            // Removed by its own callback; its stop() was held back until the step returned.
            action->stop();
        } else if (action->isDone()) {
            entry.removed = true;
            action->stop();
        }
    }
    mUpdating = false;
    compact();
}

void ActionManager::removeWhere(const std::function<bool(const Entry&)>& matches, bool firstOnly) {
    std::vector<RefPtr<Action>> toStop;
    bool found = false;
    for (auto* list : {&mEntries, &mPending}) {
        for (Entry& e : *list) {
            if (e.removed || !matches(e)) continue;
            e.removed = true;
            if (e.stepping) {
                e.action->halt();
            } else {
                toStop.push_back(e.action);
            }
            found = true;
            if (firstOnly) break;
        }
        if (found && firstOnly) break;
    }
    if (!mUpdating) compact();
    // Stopped after the lists are consistent again, since stop() may start or stop other actions.
    for (auto& action : toStop) action->stop();
}

void ActionManager::compact() {
    if (mUpdating) return;
    // The dead entries are released only after the live list is in its final shape: dropping the
    // last reference to a node runs its destructor, which must find the list consistent.
    std::vector<Entry> dead;
    std::vector<Entry> live;
    live.reserve(mEntries.size() + mPending.size());
    for (auto* list : {&mEntries, &mPending}) {
        for (Entry& e : *list) (e.removed ? dead : live).push_back(std::move(e));
        list->clear();
    }
    mEntries.swap(live);
}

const ActionManager::Entry* ActionManager::findLive(const std::function<bool(const Entry&)>& matches) const {
    for (const auto* list : {&mEntries, &mPending}) {
        for (const Entry& e : *list) {
            if (!e.removed && matches(e)) return &e;
        }
    }
    return nullptr;
}

} // namespace engine
