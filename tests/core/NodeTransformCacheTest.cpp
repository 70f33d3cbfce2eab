// The node-to-parent transform is kept between frames; every way of moving a node must drop it.
#include <gtest/gtest.h>

#include <functional>

#include "CoreTestSupport.h"
#include "engine/core/ActionInstant.h"
#include "engine/core/ActionInterval.h"
#include "engine/core/Node.h"

namespace {

using engine::AffineTransform;
using engine::Node;
using engine::Size;
using engine::Vec2;

// Needs a running scene because the action tests rely on frames to advance the nodes' actions.
class NodeTransformCache : public coretest::StagedTest {};

// The offsets get a wider tolerance than the other coefficients, as they are larger numbers and
// lose more in float rounding.
void expectSame(const AffineTransform& actual, const AffineTransform& expected) {
    EXPECT_NEAR(actual.a, expected.a, 1e-4f);
    EXPECT_NEAR(actual.b, expected.b, 1e-4f);
    EXPECT_NEAR(actual.c, expected.c, 1e-4f);
    EXPECT_NEAR(actual.d, expected.d, 1e-4f);
    EXPECT_NEAR(actual.tx, expected.tx, 1e-3f);
    EXPECT_NEAR(actual.ty, expected.ty, 1e-3f);
}

void expectNear(Vec2 actual, Vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

// Off the origin in every respect, so that any one change moves some coefficient.
Node* placedNode() {
    Node* node = Node::create();
    node->setPosition({40, 60});
    node->setAnchorPoint({0.25f, 0.5f});
    node->setContentSize({20, 10});
    node->setScaleX(1.5f);
    node->setScaleY(0.5f);
    // A turn that is no multiple of 90, together with unequal scales, leaves none of the
    // coefficients at zero, so a stale one cannot pass by chance.
    node->setRotation(30);
    return node;
}

// What a node never drawn nor asked before gives for the same geometry.
AffineTransform freshTransformLike(const Node& node) {
    // Built anew for each call, so it has no kept transform to fall back on. Every property that
    // shapes the transform has to be copied here; one left out would make the comparison fail for
    // nodes that use it.
    const engine::RefPtr<Node> fresh(Node::create());
    fresh->setPosition(node.getPosition());
    fresh->setAnchorPoint(node.getAnchorPoint());
    fresh->setContentSize(node.getContentSize());
    fresh->setScaleX(node.getScaleX());
    fresh->setScaleY(node.getScaleY());
    fresh->setRotation(node.getRotation());
    fresh->setIgnoreAnchorPointForPosition(node.isIgnoreAnchorPointForPosition());
    return fresh->nodeToParentTransform();
}

bool differs(const AffineTransform& l, const AffineTransform& r) {
    // Exact on purpose: this only asks whether a change had any effect, while closeness is the job
    // of expectSame.
    return l.a != r.a || l.b != r.b || l.c != r.c || l.d != r.d || l.tx != r.tx || l.ty != r.ty;
}

TEST_F(NodeTransformCache, EverySetterOfTheGeometryReplacesTheKeptTransform) {
    struct Case {
        const char* what;
        std::function<void(Node&)> change;
    };
    const Case cases[] = {
        {"position", [](Node& n) { n.setPosition({-5, 7}); }},
        {"anchor", [](Node& n) { n.setAnchorPoint({1, 0}); }},
        {"content size under an anchor off the origin", [](Node& n) { n.setContentSize({64, 48}); }},
        {"anchor ignored for position", [](Node& n) { n.setIgnoreAnchorPointForPosition(true); }},
        {"scale", [](Node& n) { n.setScale(3); }},
        {"scale x", [](Node& n) { n.setScaleX(-1); }},
        {"scale y", [](Node& n) { n.setScaleY(2); }},
        {"rotation", [](Node& n) { n.setRotation(-45); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Node* node = placedNode();
        // This first call matters: it makes the node compute and keep a transform, which the
        // change below must then drop.
        const AffineTransform before = node->nodeToParentTransform();
        c.change(*node);
        // Without this check, a change that leaves the geometry alone would pass even if the old
        // transform were still in use.
        ASSERT_TRUE(differs(freshTransformLike(*node), before)) << "the case must move the node";
        expectSame(node->nodeToParentTransform(), freshTransformLike(*node));
    }
}

TEST_F(NodeTransformCache, ContentSizeMovesNothingUnderAnAnchorAtTheOrigin) {
    Node* node = Node::create();
    node->setPosition({10, 20});
    const AffineTransform before = node->nodeToParentTransform();
    node->setContentSize({300, 300});
    expectSame(node->nodeToParentTransform(), before);
    // The size still counts the moment the anchor leaves the origin.
    node->setAnchorPoint({0.5f, 0.5f});
    // The anchor is now 150 units in on both axes, so the corner lies at 10 - 150 = -140 and 20 -
    // 150 = -130. A size change ignored earlier, when it moved nothing, would show up here.
    expectNear(node->convertToWorldSpace({0, 0}), {-140, -130});
}

TEST_F(NodeTransformCache, ActionsMoveWhatIsDrawn) {
    struct Case {
        const char* what;
        // A factory rather than a finished action: an action made with the table would be held by
        // the pool alone and would be gone after the frames of the first case.
        std::function<engine::FiniteTimeAction*()> action;
        // Where the node's own (0, 0) lands once the action is over.
        Vec2 corner;
    };
    // The node: 10 x 10, centred anchor, at (100, 100); its corner starts at (95, 95).
    const Case cases[] = {
        {"move by", [] { return engine::MoveBy::create(0.25f, {20, -10}); }, {115, 85}},
        {"move to", [] { return engine::MoveTo::create(0.25f, {0, 0}); }, {-5, -5}},
        {"place", [] { return engine::Place::create({50, 50}); }, {45, 45}},
        {"jump by", [] { return engine::JumpBy::create(0.25f, {30, 0}, 15, 2); }, {125, 95}},
        {"scale to", [] { return engine::ScaleTo::create(0.25f, 2); }, {90, 90}},
        {"scale by", [] { return engine::ScaleBy::create(0.25f, 3, 1); }, {85, 95}},
        {"rotate to", [] { return engine::RotateTo::create(0.25f, 90); }, {95, 105}},
        {"rotate by", [] { return engine::RotateBy::create(0.25f, 180); }, {105, 105}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Node* node = Node::create();
        node->setContentSize({10, 10});
        node->setAnchorPoint({0.5f, 0.5f});
        node->setPosition({100, 100});
        mScene->addChild(node);
        coretest::RecordingRenderer renderer;
        // Drawn before the action starts, so a transform is already kept when the action begins to
        // move the node.
        director().drawScene(renderer);
        expectNear(node->convertToWorldSpace({0, 0}), {95, 95});
        node->runAction(c.action());
        // 20 frames of 1/64 s make 0.3125 s, which is past the 0.25 s of the timed actions, so the
        // end state is reached.
        frames(20);
        expectNear(node->convertToWorldSpace({0, 0}), c.corner);
        node->removeFromParent();
    }
}

TEST_F(NodeTransformCache, AParentsChangeShowsInItsChildrensWorldAndInWhatTheyDraw) {
    struct Square final : Node {
        // Draws one vertex at the node's own origin, already in world coordinates. The recorder
        // reads only the vertices, so it needs no texture or indices.
        void draw(engine::Renderer& renderer, const AffineTransform& toWorld) override {
            const engine::Vertex corner{toWorld.apply({0, 0}), {255, 255, 255, 255}, {0, 0}};
            renderer.drawTriangles(nullptr, &corner, 1, nullptr, 0);
        }
    };
    Node* parent = Node::create();
    parent->setPosition({100, 100});
    auto* child = engine::createAutoreleased<Square>();
    child->setPosition({10, 0});
    parent->addChild(child);
    mScene->addChild(parent);

    coretest::RecordingRenderer renderer;
    director().drawScene(renderer);
    expectNear(child->convertToWorldSpace({0, 0}), {110, 100});

    // Only the parent is touched. The child's own transform stays valid, so its new place has to
    // come from combining it with the parent's new one.
    parent->setPosition({200, 50});
    parent->setRotation(90);
    director().drawScene(renderer);
    // The recorder is not cleared between the draws, so batch 0 is the first frame and batch 1 the
    // second.
    ASSERT_EQ(renderer.batches.size(), 2u);
    expectNear(renderer.batches[0].positions[0], {110, 100});
    // The child's offset (10, 0) turns clockwise to (0, -10), and added to (200, 50) gives (200,
    // 40).
    expectNear(renderer.batches[1].positions[0], {200, 40});
    expectNear(child->convertToWorldSpace({0, 0}), {200, 40});
}

} // namespace
