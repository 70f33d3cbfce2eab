/*
 * Points are carried from a node to the world and back, and the results are compared with values
 * worked out by hand. Most tests describe a node by a Placement, which placed() turns into a node
 * without a parent; for such a node, world space and parent space are the same. Nested nodes then
 * show how parents combine, including a parent whose scale leaves no way back. The remaining tests
 * cover bounding boxes, the default size of scenes and layers, and how colour and opacity pass
 * down a tree.
 */
#include <gtest/gtest.h>

#include "CoreTestSupport.h"
#include "engine/core/Node.h"

namespace {

using engine::Node;
using engine::Size;
using engine::Vec2;

class NodeGeometry : public coretest::CoreTest {};

// Compared with a tolerance because turns go through float arithmetic, where a quarter turn does
// not give exact zeros and ones.
void expectNear(Vec2 actual, Vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

// The cases fill this by position, so the order of the fields matters. The anchor is a fraction of
// the size: 0.5, 0.5 on a 40 x 30 node is the point (20, 15).
struct Placement {
    Vec2 position;
    Vec2 anchor;
    Size size;
    float scaleX;
    float scaleY;
    float rotation;
    bool ignoreAnchor;
};

// The caller gets a borrowed pointer. It stays good through a test because these tests run no
// frame and so drain no pool before their end.
Node* placed(const Placement& p) {
    Node* node = Node::create();
    node->setPosition(p.position);
    node->setAnchorPoint(p.anchor);
    node->setContentSize(p.size);
    node->setScaleX(p.scaleX);
    node->setScaleY(p.scaleY);
    node->setRotation(p.rotation);
    node->setIgnoreAnchorPointForPosition(p.ignoreAnchor);
    return node;
}

TEST_F(NodeGeometry, SingleNodeMapsItsPointsToTheParent) {
    struct Case {
        const char* what;
        Placement placement;
        Vec2 local;
        Vec2 world;
    };
    // The anchor lands on the position, and scale and turn work around it. Scaled by 2 and 3, the
    // point (40, 30) lies (20, 15) from the anchor, becomes (40, 45) and lands at (140, 145). When
    // the anchor is ignored for position, the node's origin goes to the position instead, but the
    // pivot remains the anchor: (20, 10) lies (10, 0) from the pivot (10, 10), turns to (0, -10)
    // and lands at (10, 0).
    const Case cases[] = {
        {"plain offset", {{10, 20}, {0, 0}, {40, 30}, 1, 1, 0, false}, {5, 5}, {15, 25}},
        {"centred anchor", {{100, 100}, {0.5f, 0.5f}, {40, 30}, 1, 1, 0, false}, {0, 0}, {80, 85}},
        {"anchor ignored for position", {{100, 100}, {0.5f, 0.5f}, {40, 30}, 1, 1, 0, true}, {0, 0}, {100, 100}},
        {"scale about the anchor", {{100, 100}, {0.5f, 0.5f}, {40, 30}, 2, 3, 0, false}, {20, 15}, {100, 100}},
        {"scale stretches away from it", {{100, 100}, {0.5f, 0.5f}, {40, 30}, 2, 3, 0, false}, {40, 30}, {140, 145}},
        {"quarter turn is clockwise", {{0, 0}, {0, 0}, {10, 10}, 1, 1, 90, false}, {1, 0}, {0, -1}},
        {"half turn", {{50, 50}, {0, 0}, {10, 10}, 1, 1, 180, false}, {10, 0}, {40, 50}},
        {"turn about a centred anchor", {{100, 100}, {0.5f, 0.5f}, {20, 20}, 1, 1, 90, false}, {20, 10}, {100, 90}},
        {"turned and ignoring anchor pivots on the anchor", {{0, 0}, {0.5f, 0.5f}, {20, 20}, 1, 1, 90, true},
         {20, 10}, {10, 0}},
        {"mirrored", {{30, 0}, {0, 0}, {10, 10}, -1, 1, 0, false}, {10, 4}, {20, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Node* node = placed(c.placement);
        expectNear(node->convertToWorldSpace(c.local), c.world);
        // The way back is optional; value() throws on an empty result, so a transform wrongly
        // taken as not invertible fails the case.
        expectNear(node->convertToNodeSpace(c.world).value(), c.local);
    }
}

TEST_F(NodeGeometry, NestedNodesComposeFromTheLeafUp) {
    // A parent turned and scaled, a child offset inside it: world = parent(child(p)).
    Node* parent = placed({{100, 200}, {0, 0}, {0, 0}, 2, 2, 90, false});
    Node* child = placed({{10, 0}, {0.5f, 0.5f}, {4, 4}, 1, 1, 0, false});
    parent->addChild(child);
    // Child centre is at (10, 0) in the parent; scaled by 2 -> (20, 0); turned clockwise -> (0, -20).
    expectNear(child->convertToWorldSpace({2, 2}), {100, 180});
    expectNear(child->convertToNodeSpace({100, 180}).value(), {2, 2});
    // Round trip through an arbitrary point.
    const Vec2 world{57, 311};
    // Going to the node and back must cancel out for a point far outside the child as well.
    expectNear(child->convertToWorldSpace(child->convertToNodeSpace(world).value()), world);
}

TEST_F(NodeGeometry, NoWorldPointLiesOnANodeUnderAParentScaledToNothing) {
    // A zero on one axis is enough: it flattens the parent to a line, and the transform has no
    // inverse. With both at zero, every point of the child lands on (100, 200), yet even that
    // point must give no answer.
    for (const Vec2 scale : {Vec2(0, 0), Vec2(0, 1), Vec2(1, 0)}) {
        Node* parent = placed({{100, 200}, {0.5f, 0.5f}, {40, 40}, scale.x, scale.y, 0, false});
        Node* child = placed({{10, 10}, {0, 0}, {4, 4}, 1, 1, 0, false});
        parent->addChild(child);
        EXPECT_FALSE(child->convertToNodeSpace({100, 200}).has_value());
        EXPECT_FALSE(child->convertToNodeSpace({1, 1}).has_value());
    }
}

TEST_F(NodeGeometry, BoundingBoxIsAxisAlignedInTheParent) {
    struct Case {
        Placement placement;
        engine::Rect expected;
    };
    // Doubling the width about the centre gives 40, so the left edge moves to 50 - 20 = 30. The
    // quarter turn swaps the sides to 10 x 20 around the same centre, giving the origin (45, 50).
    const Case cases[] = {
        {{{50, 60}, {0.5f, 0.5f}, {20, 10}, 1, 1, 0, false}, {40, 55, 20, 10}},
        {{{50, 60}, {0.5f, 0.5f}, {20, 10}, 2, 1, 0, false}, {30, 55, 40, 10}},
        {{{50, 60}, {0.5f, 0.5f}, {20, 10}, 1, 1, 90, false}, {45, 50, 10, 20}},
        {{{50, 60}, {0.5f, 0.5f}, {20, 10}, 1, 1, 0, true}, {50, 60, 20, 10}},
    };
    for (const Case& c : cases) {
        const engine::Rect box = placed(c.placement)->getBoundingBox();
        EXPECT_NEAR(box.origin.x, c.expected.origin.x, 1e-3f);
        EXPECT_NEAR(box.origin.y, c.expected.origin.y, 1e-3f);
        EXPECT_NEAR(box.size.width, c.expected.size.width, 1e-3f);
        EXPECT_NEAR(box.size.height, c.expected.size.height, 1e-3f);
    }
}

TEST_F(NodeGeometry, ScenesAndLayersCoverTheDesignAreaFromTheOrigin) {
    // Set before the scene and the layer are made; both then report this size without a frame
    // having run.
    director().setDesignResolutionSize({320, 480});
    auto* scene = engine::Scene::create();
    auto* layer = engine::Layer::create();
    scene->addChild(layer);
    EXPECT_EQ(scene->getContentSize(), (Size{320, 480}));
    EXPECT_EQ(layer->getContentSize(), (Size{320, 480}));
    expectNear(layer->convertToWorldSpace({0, 0}), {0, 0});
    // Positions inside a layer are design coordinates, even when the layer is scaled about its centre.
    layer->setScale(0.5f);
    expectNear(layer->convertToWorldSpace({160, 240}), {160, 240});
    // Half the distance from the centre remains: 160 - 80 = 80 and 240 - 120 = 120.
    expectNear(layer->convertToWorldSpace({0, 0}), {80, 120});
}

TEST_F(NodeGeometry, DisplayedColourAndOpacityCascadeOnlyWhereEnabled) {
    Node* root = Node::create();
    Node* middle = Node::create();
    Node* leaf = Node::create();
    root->addChild(middle);
    middle->addChild(leaf);
    root->setOpacity(128);
    root->setColor({255, 128, 0});
    middle->setOpacity(128);
    leaf->setOpacity(255);
    leaf->setColor({200, 200, 200});

    EXPECT_EQ(leaf->getDisplayedOpacity(), 255) << "nothing cascades by default";
    EXPECT_EQ(leaf->getDisplayedColor(), (engine::Color3B{200, 200, 200}));

    middle->setCascadeOpacityEnabled(true);
    // The flag belongs to the parent and governs what its children receive. The leaf gets 255 *
    // 128 / 255 = 128 from middle alone.
    EXPECT_EQ(leaf->getDisplayedOpacity(), 128) << "the parent's own opacity, root does not cascade";

    root->setCascadeOpacityEnabled(true);
    root->setCascadeColorEnabled(true);
    // 128 * 128 / 255 is about 64.3 and is cut to 64. The leaf's 255 then takes on that 64, so a
    // flag set on the root reaches two levels down without any other setter being called.
    EXPECT_EQ(middle->getDisplayedOpacity(), 64);
    EXPECT_EQ(leaf->getDisplayedOpacity(), 64);
    EXPECT_EQ(middle->getDisplayedColor(), (engine::Color3B{255, 128, 0}));
    EXPECT_EQ(leaf->getDisplayedColor(), (engine::Color3B{200, 200, 200}))
        << "middle does not cascade colour, so the root's tint stops there";

    middle->setCascadeColorEnabled(true);
    // Channel by channel, 200 is scaled by 255, 128 and 0 out of 255, which gives 200, about 100.4
    // cut to 100, and 0.
    EXPECT_EQ(leaf->getDisplayedColor(), (engine::Color3B{200, 100, 0}));
    EXPECT_EQ(leaf->getOpacity(), 255) << "the node's own values are untouched";
}

} // namespace
