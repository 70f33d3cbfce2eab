/*
 * Holds the floor's visitors and passes pauses to their figures, and time steps and touches to the
 * visitors themselves. Steps and touches walk a snapshot, which also keeps a visitor alive if it
 * leaves the list during the pass.
 */
#include "shop/CVisitorManager.h"

#include "shop/CTreePause.h"
#include "widgets/CCharacter.h"

CVisitorManager* CVisitorManager::create() {
    auto* manager = new CVisitorManager();
    manager->autorelease();
    return manager;
}

void CVisitorManager::add(CVisitor* visitor) { mVisitors.add(visitor); }

void CVisitorManager::remove(CVisitor* visitor) { mVisitors.remove(visitor); }

void CVisitorManager::removeAll() { mVisitors.clear(); }

void CVisitorManager::pauseAll() {
    for (const auto& visitor : mVisitors.items()) CTreePause::setPaused(visitor->getCharacter(), true);
}

void CVisitorManager::resumeAll() {
    for (const auto& visitor : mVisitors.items()) CTreePause::setPaused(visitor->getCharacter(), false);
}

// Lower figures are drawn over higher ones.
void CVisitorManager::update(float dt) {
    for (const auto& visitor : mVisitors.snapshot()) {
        visitor->update(dt);
        CCharacter* figure = visitor->getCharacter();
        // Negating y draws a figure in the aisle at 242 (order -242) over one on the street at 360
        // (order -360).
        if (figure->getParent()) figure->getParent()->reorderChild(figure, static_cast<int>(-figure->getPosition().y));
    }
}

void CVisitorManager::onTouchEvent(const engine::Vec2& point) {
    for (const auto& visitor : mVisitors.snapshot()) visitor->onTouchEvent(point);
}
