// Where nodes lie on the screen, for the tests of a screen's look: a node's own rectangle in design
// points, and checks that read as the fault a player would see (a piece off its frame, two pieces
// on top of each other).
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <sstream>
#include <string>

#include "engine/base/Types.h"
#include "engine/core/LayerColor.h"
#include "engine/core/Node.h"
#include "engine/render/LabelTTF.h"

namespace testing_support {

inline std::string describe(const engine::Rect& r) {
    std::ostringstream out;
    out << "[" << r.getMinX() << ", " << r.getMinY() << " .. " << r.getMaxX() << ", " << r.getMaxY() << "]";
    return out.str();
}

// The node's content rectangle in design points.
inline engine::Rect screenRect(const engine::Node* node) {
    return node->nodeToWorldTransform().apply(engine::Rect({}, node->getContentSize()));
}

// The rectangle shrunk by `margin` on every side.
inline engine::Rect inset(const engine::Rect& r, float margin) {
    return {r.getMinX() + margin, r.getMinY() + margin, r.size.width - 2 * margin, r.size.height - 2 * margin};
}

// Whether `inner` lies wholly inside `outer` (edges may touch).
inline ::testing::AssertionResult liesInside(const engine::Rect& inner, const engine::Rect& outer) {
    constexpr float kSlack = 0.01f;
    if (inner.getMinX() >= outer.getMinX() - kSlack && inner.getMaxX() <= outer.getMaxX() + kSlack &&
        inner.getMinY() >= outer.getMinY() - kSlack && inner.getMaxY() <= outer.getMaxY() + kSlack) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << describe(inner) << " reaches out of " << describe(outer);
}

// Whether the two rectangles share no area (edges may touch).
inline ::testing::AssertionResult apart(const engine::Rect& a, const engine::Rect& b) {
    constexpr float kSlack = 0.01f;
    if (a.getMaxX() <= b.getMinX() + kSlack || b.getMaxX() <= a.getMinX() + kSlack ||
        a.getMaxY() <= b.getMinY() + kSlack || b.getMaxY() <= a.getMinY() + kSlack) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << describe(a) << " overlaps " << describe(b);
}

// The smallest of the panel's coloured frames that holds `content`: the one a piece must keep off.
inline engine::Rect innermostFrameAround(const engine::Node* panel, const engine::Rect& content) {
    engine::Rect innermost(0, 0, 0, 0);
    for (const auto& child : panel->getChildren()) {
        if (!dynamic_cast<const engine::LayerColor*>(child.get())) continue;
        const engine::Rect frame = screenRect(child.get());
        if (!liesInside(content, frame)) continue;
        const float area = frame.size.width * frame.size.height;
        if (innermost.size.width == 0 || area < innermost.size.width * innermost.size.height) innermost = frame;
    }
    return innermost;
}

// The panel's own label that reads `text`.
inline const engine::Node* labelReading(const engine::Node* panel, const std::string& text) {
    if (!panel) return nullptr;
    for (const auto& child : panel->getChildren()) {
        const auto* label = dynamic_cast<const engine::LabelTTF*>(child.get());
        if (label && label->getString() == text) return label;
    }
    return nullptr;
}

// Whether all of the label's text shows: a label cuts what reaches past its own box, so every line
// must be within its width and all the lines within its height.
inline ::testing::AssertionResult showsAllItsText(const engine::LabelTTF* label) {
    const engine::Size box = label->getDimensions();
    const auto* laidOut = engine::LabelTTF::create(label->getString(), label->getFontName(), label->getFontSize(),
                                                   {box.width, 0}, engine::TextHAlignment::kLeft);
    if (box.height > 0 && laidOut->getContentSize().height > box.height) {
        return ::testing::AssertionFailure() << laidOut->getLines().size() << " lines, "
                                             << laidOut->getContentSize().height << " high in a box " << box.height
                                             << " high";
    }
    for (const std::string& line : laidOut->getLines()) {
        const float wide = engine::LabelTTF::create(line, label->getFontName(), label->getFontSize())->getContentSize().width;
        if (box.width > 0 && wide > box.width) {
            return ::testing::AssertionFailure() << "\"" << line << "\" is " << wide << " wide in " << box.width;
        }
    }
    return ::testing::AssertionSuccess();
}

} // namespace testing_support
