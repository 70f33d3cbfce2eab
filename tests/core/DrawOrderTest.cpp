/*
 * Trees of nodes are visited directly, without a running scene, and the order of their draw calls
 * is read from the log or from the recorded triangle batches. The first tests fix the order by z
 * and the effect of visibility; the middle ones change the tree from inside a draw call and check
 * both the visit under way and the next one. Draining the fixture's pool at chosen points leaves
 * the tree as the only owner of its nodes, so a visit that failed to keep what it still needs
 * would touch a dead object. The last tests check the geometry and colour of colour layers.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>

#include "CoreTestSupport.h"
#include "engine/core/Layer.h"

namespace {

using coretest::Log;
using coretest::LoggingNode;
using coretest::RecordingRenderer;

class DrawOrder : public coretest::CoreTest {};

TEST_F(DrawOrder, NegativeZChildrenFirstThenTheNodeThenTheRest) {
    auto* root = LoggingNode::create(&log, "root");
    auto* front = LoggingNode::create(&log, "front");
    auto* back = LoggingNode::create(&log, "back");
    auto* zero = LoggingNode::create(&log, "zero");
    auto* deepBack = LoggingNode::create(&log, "deepBack");
    auto* grandchild = LoggingNode::create(&log, "grandchild");
    // Added out of z order on purpose, so the expected list can come only from sorting by z: -9,
    // -1, the node itself, 0, 1.
    root->addChild(front, 1);
    root->addChild(back, -1);
    root->addChild(zero, 0);
    root->addChild(deepBack, -9);
    // A z value counts among siblings only. The grandchild is drawn just before its own parent,
    // and still after deepBack with its -9.
    back->addChild(grandchild, -1);
    RecordingRenderer renderer;
    root->visit(renderer, engine::AffineTransform::identity());
    EXPECT_EQ(log, (Log{"deepBack.draw", "grandchild.draw", "back.draw", "root.draw", "zero.draw", "front.draw"}));
}

TEST_F(DrawOrder, InvisibleNodeHidesItsWholeSubtree) {
    auto* root = LoggingNode::create(&log, "root");
    auto* hidden = LoggingNode::create(&log, "hidden");
    hidden->addChild(LoggingNode::create(&log, "inside"));
    root->addChild(hidden);
    root->addChild(LoggingNode::create(&log, "shown"));
    // Only the parent of "inside" is hidden; the child's own flag stays as it was, yet it is not
    // reached.
    hidden->setVisible(false);
    RecordingRenderer renderer;
    root->visit(renderer, engine::AffineTransform::identity());
    EXPECT_EQ(log, (Log{"root.draw", "shown.draw"}));
}

TEST_F(DrawOrder, ChildRemovingASiblingWhileDrawnDoesNotBreakTheVisit) {
    struct Remover final : coretest::LoggingNode {
        using LoggingNode::LoggingNode;
        void draw(engine::Renderer& r, const engine::AffineTransform& t) override {
            LoggingNode::draw(r, t);
            // Runs while the root is walking its children. The victim has the same z but was added
            // later, so it is still to come at this point.
            getParent()->removeChildByTag(2);
        }
    };
    // Held past the drain below, which ends the removed sibling and every other loose object.
    const engine::RefPtr<engine::Node> root(engine::Node::create());
    root->addChild(engine::createAutoreleased<Remover>(&log, "remover"), 0, 1);
    root->addChild(LoggingNode::create(&log, "victim"), 0, 2);
    RecordingRenderer renderer;
    root->visit(renderer, engine::AffineTransform::identity());
    // Drops the pool's references, so the removed victim can die here. The log then shows its
    // cleanup and no draw.
    mPool.drain();
    EXPECT_EQ(log, (Log{"remover.draw", "victim.cleanup"}));
    EXPECT_EQ(root->getChildrenCount(), 1u);
}

// Runs its hook in its first draw only, so the frame after shows the changed tree as it stays.
struct ChangingNode final : coretest::LoggingNode {
    using LoggingNode::LoggingNode;
    void draw(engine::Renderer& r, const engine::AffineTransform& t) override {
        LoggingNode::draw(r, t);
        // The hook is moved into a local before it runs. The member is already empty if the node
        // is drawn again, and the function stays alive even if the hook takes the node out of the
        // tree.
        if (auto hook = std::exchange(onFirstDraw, nullptr)) hook(*this);
    }
    std::function<void(ChangingNode&)> onFirstDraw;
};

// Removing nodes also logs cleanup lines, which are filtered out so that the cases compare drawing
// alone.
Log drawsOnly(const Log& log) {
    Log draws;
    for (const std::string& line : log) {
        if (line.ends_with(".draw")) draws.push_back(line);
    }
    return draws;
}

// Additions and new z orders wait for the next visit, while a sibling removed before its turn is
// skipped at once. The first list of a case is the visit in which b makes the change; the second
// is the following visit, with the change settled.
TEST_F(DrawOrder, TreeChangedDuringAVisitIsDrawnAsItWasWhenTheVisitBegan) {
    struct Case {
        const char* what;
        std::function<void(ChangingNode& b, engine::Node& root)> change;
        Log firstFrame;
        Log nextFrame;
    };
    const Case cases[] = {
        {"adds a sibling",
         [this](ChangingNode&, engine::Node& root) { root.addChild(LoggingNode::create(&log, "d")); },
         {"root.draw", "a.draw", "b.draw", "c.draw"},
         {"root.draw", "a.draw", "b.draw", "c.draw", "d.draw"}},
        {"removes itself, held by nothing else", [](ChangingNode& b, engine::Node&) { b.removeFromParent(); },
         {"root.draw", "a.draw", "b.draw", "c.draw"},
         {"root.draw", "a.draw", "c.draw"}},
        {"removes a sibling still to come", [](ChangingNode&, engine::Node& root) { root.removeChildByTag(3); },
         {"root.draw", "a.draw", "b.draw"},
         {"root.draw", "a.draw", "b.draw"}},
        {"empties the parent", [](ChangingNode&, engine::Node& root) { root.removeAllChildren(); },
         {"root.draw", "a.draw", "b.draw"},
         {"root.draw"}},
        {"sends a sibling still to come to the back",
         [](ChangingNode&, engine::Node& root) { root.reorderChild(root.getChildByTag(3), -1); },
         {"root.draw", "a.draw", "b.draw", "c.draw"},
         {"c.draw", "root.draw", "a.draw", "b.draw"}},
        {"its child changes the grandparent",
         [this](ChangingNode& b, engine::Node&) {
             auto* g = engine::createAutoreleased<ChangingNode>(&log, "g");
             // g joins b during b's draw and is not drawn in that visit, so its own hook waits. In
             // the second visit g draws and removes c, two levels up, before c's turn; that is why
             // c is in the first list only.
             g->onFirstDraw = [](ChangingNode& self) {
                 self.getParent()->getParent()->removeChildByTag(3);
             };
             b.addChild(g);
         },
         {"root.draw", "a.draw", "b.draw", "c.draw"},
         {"root.draw", "a.draw", "b.draw", "g.draw"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        log.clear();
        // A strong reference, since the drains below would otherwise end the root, which has no
        // parent to hold it.
        const engine::RefPtr<engine::Node> root(LoggingNode::create(&log, "root"));
        auto* b = engine::createAutoreleased<ChangingNode>(&log, "b");
        // Captures by reference are enough: the root and the case outlive both visits, which end
        // within this pass of the loop.
        b->onFirstDraw = [&root, &c](ChangingNode& self) { c.change(self, *root); };
        root->addChild(LoggingNode::create(&log, "a"), 0, 1);
        root->addChild(b, 0, 2);
        root->addChild(LoggingNode::create(&log, "c"), 0, 3);
        // The tree alone holds its nodes now, so a removed one dies as soon as nothing else holds it.
        mPool.drain();
        RecordingRenderer renderer;
        root->visit(renderer, engine::AffineTransform::identity());
        EXPECT_EQ(drawsOnly(log), c.firstFrame);
        // Ends whatever the first visit removed or left to the pool, so the second visit runs on
        // the settled tree alone.
        mPool.drain();
        log.clear();
        root->visit(renderer, engine::AffineTransform::identity());
        EXPECT_EQ(drawsOnly(log), c.nextFrame);
    }
}

TEST_F(DrawOrder, ColourLayerFillsItsRectangleInItsDisplayedColour) {
    auto* parent = engine::Node::create();
    parent->setCascadeOpacityEnabled(true);
    parent->setOpacity(128);
    parent->setPosition(10, 20);
    auto* layer = engine::LayerColor::create({255, 0, 0, 255}, 100, 50);
    parent->addChild(layer);
    RecordingRenderer renderer;
    parent->visit(renderer, engine::AffineTransform::identity());
    ASSERT_EQ(renderer.batches.size(), 1u);
    const auto& batch = renderer.batches[0];
    // The layer's alpha of 255 is scaled by the parent's 128: 255 * 128 / 255 = 128. The red stays
    // full because only opacity is set to cascade.
    EXPECT_EQ(batch.color, (engine::Color4B{255, 0, 0, 128}));
    ASSERT_EQ(batch.positions.size(), 4u);
    EXPECT_EQ(batch.positions.front(), (engine::Vec2{10, 20}));
    // The far corner is the parent's position plus the layer's size: 10 + 100 = 110 and 20 + 50 =
    // 70.
    EXPECT_EQ(batch.positions.back(), (engine::Vec2{110, 70}));
}

TEST_F(DrawOrder, TransparentColourLayerDrawsNothing) {
    auto* layer = engine::LayerColor::create();
    RecordingRenderer renderer;
    layer->visit(renderer, engine::AffineTransform::identity());
    EXPECT_TRUE(renderer.batches.empty());
    // Created without a size, the layer covers the window even though it has nothing to show.
    EXPECT_EQ(layer->getContentSize(), director().getWinSize());
}

} // namespace
