// The visitors on the floor: stepped every frame, drawn lower figures in front, and offered every
// touch so that one tap can call in several figures standing on top of each other.
#pragma once

#include <vector>

#include "engine/base/Ref.h"
#include "shop/CVisitor.h"
#include "shop/TFloorList.h"

class CVisitorManager : public engine::Ref {
public:
    static CVisitorManager* create();

    void add(CVisitor* visitor);
    void remove(CVisitor* visitor);
    void removeAll();
    void pauseAll();
    void resumeAll();
    virtual void update(float dt);
    void onTouchEvent(const engine::Vec2& point);

    const std::vector<engine::RefPtr<CVisitor>>& getVisitors() const { return mVisitors.items(); }

    CVisitorManager() = default;

private:
    TFloorList<CVisitor> mVisitors;
};
