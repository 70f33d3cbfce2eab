#include "shop/CVisitorManager.h"

#include <algorithm>

#include "shop/CTreePause.h"
#include "widgets/CCharacter.h"

CVisitorManager* CVisitorManager::create() {
    auto* manager = new CVisitorManager();
    manager->autorelease();
    return manager;
}

void CVisitorManager::add(CVisitor* visitor) {
    if (visitor) mVisitors.emplace_back(visitor);
}

void CVisitorManager::remove(CVisitor* visitor) {
    mVisitors.erase(
        std::remove_if(mVisitors.begin(), mVisitors.end(), [visitor](const auto& v) { return v.get() == visitor; }),
        mVisitors.end());
}

void CVisitorManager::removeAll() { mVisitors.clear(); }

void CVisitorManager::pauseAll() {
    for (const auto& visitor : mVisitors) CTreePause::setPaused(visitor->getCharacter(), true);
}

void CVisitorManager::resumeAll() {
    for (const auto& visitor : mVisitors) CTreePause::setPaused(visitor->getCharacter(), false);
}

void CVisitorManager::update(float dt) {
    for (const auto& visitor : mVisitors) {
        visitor->update(dt);
        CCharacter* figure = visitor->getCharacter();
        if (figure->getParent()) figure->getParent()->reorderChild(figure, static_cast<int>(-figure->getPosition().y));
    }
}

void CVisitorManager::onTouchEvent(const engine::Vec2& point) {
    const auto visitors = mVisitors;
    for (const auto& visitor : visitors) visitor->onTouchEvent(point);
}
