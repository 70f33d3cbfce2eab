// The coins lying on the floor: each frame they count down to collecting themselves, and a touch
// is offered to all of them, so one finger sweeps up every coin within its reach.
#pragma once

#include <vector>

#include "engine/base/Ref.h"
#include "shop/CShopMoney.h"
#include "shop/TFloorList.h"

class CShopMoneyManager : public engine::Ref {
public:
    static CShopMoneyManager* create();

    void add(CShopMoney* money);
    void remove(CShopMoney* money);
    void removeAll();
    // Takes every coin off the floor too; their value stays in the pool.
    void removeAllAndCleanup();
    void pauseAll();
    void resumeAll();
    virtual void update(float dt);
    void onTouchEvent(const engine::Vec2& point);

    const std::vector<engine::RefPtr<CShopMoney>>& getMoneys() const { return mMoneys.items(); }

    CShopMoneyManager() = default;

private:
    TFloorList<CShopMoney> mMoneys;
};
