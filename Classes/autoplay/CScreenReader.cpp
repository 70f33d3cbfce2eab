/*
 * Searches the running scene's node tree and tells whether a node can be touched. Path lookup goes
 * through findMatching one segment at a time, each search starting below the node the last one
 * found. Nothing is stored, so each call sees the tree as it stands.
 */
#include "autoplay/CScreenReader.h"

#include <functional>

#include "engine/core/Director.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/ui/ScrollView.h"

namespace {

// Digits alone count, so "-1" is looked up as a name, and a node named "12" cannot be reached by
// that name.
bool isNumber(const std::string& text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
}

} // namespace

engine::Node* CScreenReader::findMatching(engine::Node* root,
                                          const std::function<bool(const engine::Node&)>& matches) {
    if (!root) return nullptr;
    for (const auto& child : root->getChildren()) {
        if (matches(*child)) return child.get();
        if (engine::Node* found = findMatching(child.get(), matches)) return found;
    }
    return nullptr;
}

engine::Node* CScreenReader::find(const std::string& path) {
    return findBelow(engine::Director::getInstance()->getRunningScene(), path);
}

engine::Node* CScreenReader::findBelow(engine::Node* root, const std::string& path) {
    engine::Node* node = root;
    size_t start = 0;
    // For "12/ok", the first pass takes "12" and sets start to 3, the second takes "ok" and sets
    // it to 6, past the end. Clamping `end` to the size keeps end + 1 from wrapping to 0. Empty
    // segments are skipped, so an empty path gives `root` itself. The first match of a segment is
    // final: a later node with the same name is not tried.
    while (node && start <= path.size()) {
        const size_t end = std::min(path.find('/', start), path.size());
        const std::string segment = path.substr(start, end - start);
        if (!segment.empty()) {
            if (isNumber(segment)) {
                const int tag = std::stoi(segment);
                node = findMatching(node, [tag](const engine::Node& n) { return n.getTag() == tag; });
            } else {
                node = findMatching(node, [&segment](const engine::Node& n) { return n.getName() == segment; });
            }
        }
        start = end + 1;
    }
    return node;
}

engine::Vec2 CScreenReader::centreOf(const engine::Node* node) {
    const engine::Size& size = node->getContentSize();
    return node->convertToWorldSpace({size.width / 2, size.height / 2});
}

bool CScreenReader::isShownOnScreen(const engine::Node* node) {
    if (!node || !node->isRunning()) return false;
    const engine::Vec2 centre = centreOf(node);
    for (const engine::Node* at = node; at; at = at->getParent()) {
        if (!at->isVisible()) return false;
        // A row scrolled out of its list is drawn nowhere, and a tap there reaches something else.
        const auto* list = dynamic_cast<const engine::ScrollView*>(at);
        // Only the centre counts, so a row cut by the list's edge is still shown while its centre
        // is inside. A list is not tested against its own bounds.
        if (list && list != node && list->isClippingToBounds() && !list->viewContainsWorldPoint(centre)) return false;
    }
    return true;
}
