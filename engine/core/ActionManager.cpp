#include "engine/core/ActionManager.h"

#include <iterator>

#include "engine/core/Action.h"
#include "engine/core/Node.h"

namespace engine {

ActionManager::ActionManager() = default;

ActionManager::~ActionManager() { removeAllActions(); }

void ActionManager::addAction(Action* action, Node* target) {
    if (!action || !target || mByAction.count(action) != 0) return;
    Entry entry;
    entry.target.reset(target);
    entry.action.reset(action);
    action->startWithTarget(target);
    // Appended after the entries the update under way walks: an action started in a frame first
    // steps in the next one.
    auto placed = mEntries.insert(mEntries.end(), std::move(entry));
    mByAction.emplace(action, placed);
    mByTarget[target].push_back(placed);
}

void ActionManager::removeAction(Action* action) {
    auto found = mByAction.find(action);
    if (found != mByAction.end()) remove(found->second);
}

void ActionManager::removeActionByTag(int tag, const Node* target) {
    auto found = mByTarget.find(target);
    if (found == mByTarget.end()) return;
    for (Entries::iterator entry : found->second) {
        if (entry->action->getTag() == tag) {
            remove(entry);
            return;
        }
    }
}

void ActionManager::removeAllActionsFromTarget(const Node* target) {
    auto found = mByTarget.find(target);
    if (found == mByTarget.end()) return;
    // A copy: each removal shortens the target's list, and a stop() may add to it again.
    removeAll(std::vector<Entries::iterator>(found->second));
}

void ActionManager::removeAllActions() {
    std::vector<Entries::iterator> entries;
    entries.reserve(mByAction.size());
    for (auto entry = mEntries.begin(); entry != mEntries.end(); ++entry) {
        if (!entry->removed) entries.push_back(entry);
    }
    removeAll(entries);
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    auto found = mByTarget.find(target);
    if (found == mByTarget.end()) return nullptr;
    for (Entries::iterator entry : found->second) {
        if (entry->action->getTag() == tag) return entry->action.get();
    }
    return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    auto found = mByTarget.find(target);
    return found == mByTarget.end() ? 0 : found->second.size();
}

bool ActionManager::update(float dt) {
    if (mEntries.empty()) return false;
    bool stepped = false;
    mUpdating = true;
    // The walk ends at the last entry there was when it began; entries stay in the list, removed or
    // not, until it is over, so every iterator it holds stays good while actions run callbacks.
    const Entries::iterator last = std::prev(mEntries.end());
    for (auto entry = mEntries.begin();; ++entry) {
        if (!entry->removed && entry->target->isRunning() && !entry->target->isPaused()) {
            const RefPtr<Action> action = entry->action;
            entry->stepping = true;
            stepped = true;
            action->step(dt);
            entry->stepping = false;
            if (entry->removed) {
                // Removed by its own callback; its stop() was held back until the step returned.
                action->stop();
            } else if (action->isDone()) {
                remove(entry);
            }
        }
        if (entry == last) break;
    }
    mUpdating = false;
    for (Entries::iterator entry : mRemovedDuringUpdate) mReleased.splice(mReleased.end(), mEntries, entry);
    mRemovedDuringUpdate.clear();
    releaseRemoved();
    return stepped;
}

void ActionManager::removeAll(const std::vector<Entries::iterator>& entries) {
    ++mRemovalDepth;
    for (Entries::iterator entry : entries) {
        // An earlier one's stop() may have removed it already.
        if (!entry->removed) remove(entry);
    }
    --mRemovalDepth;
    releaseRemoved();
}

void ActionManager::remove(Entries::iterator entry) {
    entry->removed = true;
    mByAction.erase(entry->action.get());
    auto target = mByTarget.find(entry->target.get());
    std::erase(target->second, entry);
    if (target->second.empty()) mByTarget.erase(target);
    if (mUpdating) {
        mRemovedDuringUpdate.push_back(entry);
    } else {
        mReleased.splice(mReleased.end(), mEntries, entry);
    }
    if (entry->stepping) {
        entry->action->halt();
        return;
    }
    // Stopped after the indexes are consistent again, since stop() may start or stop other actions.
    ++mRemovalDepth;
    entry->action->stop();
    --mRemovalDepth;
    releaseRemoved();
}

void ActionManager::releaseRemoved() {
    if (mRemovalDepth > 0 || mUpdating) return;
    // Moved out first: a node destroyed here may stop actions of its own and come back.
    Entries released;
    released.swap(mReleased);
}

} // namespace engine
