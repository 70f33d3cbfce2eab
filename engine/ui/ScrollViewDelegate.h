// Told when a scroll view's content moved (by a drag, an animation or setContentOffset).
#pragma once

#include "engine/core/SceneGraphGuard.h"

namespace engine {

class ScrollView;

class ScrollViewDelegate {
public:
    virtual ~ScrollViewDelegate() = default;
    virtual void scrollViewDidScroll(ScrollView*) {}
};

} // namespace engine
