#include <gtest/gtest.h>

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
    root->addChild(front, 1);
    root->addChild(back, -1);
    root->addChild(zero, 0);
    root->addChild(deepBack, -9);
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
            getParent()->removeChildByTag(2);
        }
    };
    // Held past the drain below, which ends the removed sibling and every other loose object.
    const engine::RefPtr<engine::Node> root(engine::Node::create());
    root->addChild(engine::createAutoreleased<Remover>(&log, "remover"), 0, 1);
    root->addChild(LoggingNode::create(&log, "victim"), 0, 2);
    RecordingRenderer renderer;
    root->visit(renderer, engine::AffineTransform::identity());
    mPool.drain();
    EXPECT_EQ(log, (Log{"remover.draw", "victim.cleanup"}));
    EXPECT_EQ(root->getChildrenCount(), 1u);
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
    EXPECT_EQ(batch.color, (engine::Color4B{255, 0, 0, 128}));
    ASSERT_EQ(batch.positions.size(), 4u);
    EXPECT_EQ(batch.positions.front(), (engine::Vec2{10, 20}));
    EXPECT_EQ(batch.positions.back(), (engine::Vec2{110, 70}));
}

TEST_F(DrawOrder, TransparentColourLayerDrawsNothing) {
    auto* layer = engine::LayerColor::create();
    RecordingRenderer renderer;
    layer->visit(renderer, engine::AffineTransform::identity());
    EXPECT_TRUE(renderer.batches.empty());
    EXPECT_EQ(layer->getContentSize(), director().getWinSize());
}

} // namespace
