/*
 * Decides whether a touch can reach a widget by climbing its parent chain. isShown judges the
 * running and visible flags and takes null as not shown, while hits judges geometry alone and
 * needs a real node, so a caller that wants both asks both.
 */
#include "engine/ui/TouchTarget.h"

#include "engine/core/Node.h"
#include "engine/ui/ScrollView.h"

namespace engine {

bool TouchTarget::isShown(const Node* node) {
    if (!node || !node->isRunning()) return false;
    for (const Node* n = node; n; n = n->getParent()) {
        if (!n->isVisible()) return false;
    }
    return true;
}

bool TouchTarget::hits(const Node* node, Vec2 worldPoint) {
    const Size& size = node->getContentSize();
    const std::optional<Vec2> local = node->convertToNodeSpace(worldPoint);
    if (!local || !Rect(0, 0, size.width, size.height).containsPoint(*local)) return false;
    // Starts at the parent, so a scroll view asked about itself is not tested against its own
    // window here.
    for (const Node* n = node->getParent(); n; n = n->getParent()) {
        const auto* scroll = dynamic_cast<const ScrollView*>(n);
        if (scroll && !scroll->viewContainsWorldPoint(worldPoint)) return false;
    }
    return true;
}

} // namespace engine
