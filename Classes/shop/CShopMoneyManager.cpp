/*
 * Keeps the list of coins and passes frames, touches and pauses on to them; except in
 * removeAllAndCleanup, a coin dropped from the list is not taken out of the scene tree here.
 */
#include "shop/CShopMoneyManager.h"

#include "shop/CTreePause.h"

CShopMoneyManager* CShopMoneyManager::create() {
    auto* manager = new CShopMoneyManager();
    manager->autorelease();
    return manager;
}

void CShopMoneyManager::add(CShopMoney* money) { mMoneys.add(money); }

void CShopMoneyManager::remove(CShopMoney* money) { mMoneys.remove(money); }

void CShopMoneyManager::removeAll() { mMoneys.clear(); }

void CShopMoneyManager::removeAllAndCleanup() {
    for (const auto& money : mMoneys.items()) money->removeFromParent(true);
    mMoneys.clear();
}

void CShopMoneyManager::pauseAll() {
    for (const auto& money : mMoneys.items()) CTreePause::setPaused(money.get(), true);
}

void CShopMoneyManager::resumeAll() {
    for (const auto& money : mMoneys.items()) CTreePause::setPaused(money.get(), false);
}

// Runs over a snapshot because CShopScene::onMoneyTapped removes a collected coin from mMoneys
// while the loop is still going.
void CShopMoneyManager::update(float dt) {
    for (const auto& money : mMoneys.snapshot()) money->update(dt);
}

void CShopMoneyManager::onTouchEvent(const engine::Vec2& point) {
    for (const auto& money : mMoneys.snapshot()) money->onTouchEvent(point);
}
