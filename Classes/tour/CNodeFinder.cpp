/*
 * Resolves a path such as "menu/12" by narrowing the search one segment at a time, and tells
 * whether a node is visible and where its centre lies. Each segment starts a fresh depth-first
 * search below the node matched by the one before, and the first match is final: a later segment
 * that fails does not send the search back to try another.
 */
#include "tour/CNodeFinder.h"

#include <algorithm>

#include "engine/core/Node.h"

namespace {

bool isNumber(const std::string& text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
}

} // namespace

engine::Node* CNodeFinder::findBelow(engine::Node* root, const std::function<bool(const engine::Node&)>& matches) {
    if (!root) return nullptr;
    for (const auto& child : root->getChildren()) {
        if (matches(*child)) return child.get();
        if (engine::Node* found = findBelow(child.get(), matches)) return found;
    }
    return nullptr;
}

engine::Node* CNodeFinder::find(engine::Node* root, const std::string& path) {
    engine::Node* node = root;
    size_t start = 0;
    while (node && start <= path.size()) {
        // The clamp lets the last segment run to the end: in "a/12" the second find gives npos, so
        // end is 4, and start becomes 5, which ends the loop.
        const size_t end = std::min(path.find('/', start), path.size());
        const std::string segment = path.substr(start, end - start);
        // Empty segments are skipped, so "a//b" equals "a/b" and an empty path gives the root
        // itself.
        if (!segment.empty()) {
            if (isNumber(segment)) {
                const int tag = std::stoi(segment);
                node = findBelow(node, [tag](const engine::Node& n) { return n.getTag() == tag; });
            } else {
                node = findBelow(node, [&segment](const engine::Node& n) { return n.getName() == segment; });
            }
        }
        start = end + 1;
    }
    return node;
}

bool CNodeFinder::isShownOnScreen(const engine::Node* node) {
    if (!node) return false;
    for (const engine::Node* at = node; at; at = at->getParent()) {
        if (!at->isVisible()) return false;
    }
    return node->isRunning();
}

engine::Vec2 CNodeFinder::centreOf(const engine::Node* node) {
    const engine::Size& size = node->getContentSize();
    return node->convertToWorldSpace({size.width / 2, size.height / 2});
}
