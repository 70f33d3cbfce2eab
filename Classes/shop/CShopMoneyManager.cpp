#include "shop/CShopMoneyManager.h"

#include <algorithm>

#include "shop/CTreePause.h"

CShopMoneyManager* CShopMoneyManager::create() {
    auto* manager = new CShopMoneyManager();
    manager->autorelease();
    return manager;
}

void CShopMoneyManager::add(CShopMoney* money) {
    if (money) mMoneys.emplace_back(money);
}

void CShopMoneyManager::remove(CShopMoney* money) {
    mMoneys.erase(std::remove_if(mMoneys.begin(), mMoneys.end(), [money](const auto& m) { return m.get() == money; }),
                  mMoneys.end());
}

void CShopMoneyManager::removeAll() { mMoneys.clear(); }

void CShopMoneyManager::removeAllAndCleanup() {
    for (const auto& money : mMoneys) money->removeFromParent(true);
    mMoneys.clear();
}

void CShopMoneyManager::pauseAll() {
    for (const auto& money : mMoneys) CTreePause::setPaused(money.get(), true);
}

void CShopMoneyManager::resumeAll() {
    for (const auto& money : mMoneys) CTreePause::setPaused(money.get(), false);
}

// Collecting a coin takes it out of the list, so both loops run over a copy.
void CShopMoneyManager::update(float dt) {
    const auto moneys = mMoneys;
    for (const auto& money : moneys) money->update(dt);
}

void CShopMoneyManager::onTouchEvent(const engine::Vec2& point) {
    const auto moneys = mMoneys;
    for (const auto& money : moneys) money->onTouchEvent(point);
}
