// The strip the desktop shows where a phone would show its advertising banner: 320 x 50 points at
// the bottom of the screen, a plain note about the shop's own news. Drawn over the scene while the
// game asks for the banner.
#pragma once

#include "engine/base/Ref.h"

namespace engine {
class Node;
class Renderer;
} // namespace engine

class CHouseBanner final {
public:
    CHouseBanner();
    ~CHouseBanner();
    void draw(engine::Renderer& renderer);

private:
    engine::RefPtr<engine::Node> mStrip;
};
