/*
 * Checks the geometry that sprites hand to a renderer, without drawing a pixel. Nodes are visited
 * with a recording renderer, and the captured positions, texture coordinates and indices are
 * compared with values worked out by hand; the batch test uses a counting renderer instead.
 * Positions have y growing upwards, while texture coordinates have v growing downwards from the
 * top row of the image.
 */
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteBatchNode.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/render/HeadlessRenderer.h"

namespace {

using engine::AffineTransform;
using engine::Rect;
using engine::Size;
using engine::Sprite;
using engine::Vec2;
using namespace render_test;

// Corners as Quad orders them: top-left, top-right, bottom-left, bottom-right (a centre vertex
// may follow).
struct Corners {
    Vec2 tl, tr, bl, br;
};

void expectNear(Vec2 actual, Vec2 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4) << what;
}

void expectPositions(const RecordingRenderer::Call& call, const Corners& c) {
    // At least four, as a centre vertex may follow. A failed ASSERT leaves only this helper, which
    // keeps the indexing below in range while the test itself goes on.
    ASSERT_GE(call.vertices.size(), 4u);
    expectNear(call.vertices[0].position, c.tl, "top-left");
    expectNear(call.vertices[1].position, c.tr, "top-right");
    expectNear(call.vertices[2].position, c.bl, "bottom-left");
    expectNear(call.vertices[3].position, c.br, "bottom-right");
}

void expectTexCoords(const RecordingRenderer::Call& call, const Corners& c) {
    ASSERT_GE(call.vertices.size(), 4u);
    expectNear(call.vertices[0].texCoord, c.tl, "top-left uv");
    expectNear(call.vertices[1].texCoord, c.tr, "top-right uv");
    expectNear(call.vertices[2].texCoord, c.bl, "bottom-left uv");
    expectNear(call.vertices[3].texCoord, c.br, "bottom-right uv");
}

// The shared atlas is 64 x 32, so a texel position becomes a texture coordinate by dividing x by
// 64 and y by 32.
class SpriteTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        writeSolidPng("atlas.png", 64, 32, kRed);
        texture = engine::TextureCache::getInstance()->addImage("atlas.png");
        ASSERT_NE(texture, nullptr);
    }

    // Visits the node with a fresh recorder and expects exactly one draw call. With none it
    // returns an empty call, so front() is never taken from an empty list.
    RecordingRenderer::Call drawn(engine::Node* node) {
        RecordingRenderer renderer;
        node->visit(renderer, AffineTransform::identity());
        EXPECT_EQ(renderer.calls.size(), 1u);
        return renderer.calls.empty() ? RecordingRenderer::Call{} : renderer.calls.front();
    }

    engine::Texture* texture = nullptr;
};

TEST_F(SpriteTest, IsPlacedByItsAnchorAndDrawsItsTextureRect) {
    Sprite* sprite = Sprite::createWithTexture(texture, Rect(16, 8, 16, 8));
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getContentSize(), Size(16, 8));
    sprite->setPosition(100, 50);
    auto call = drawn(sprite);
    EXPECT_EQ(call.texture, texture);
    // The default anchor is the centre, so the 16 x 8 rectangle reaches 8 to each side and 4 up
    // and down from (100, 50). In the texture it spans 16 / 64 to 32 / 64 across and 8 / 32 to 16
    // / 32 down.
    expectPositions(call, {{92, 54}, {108, 54}, {92, 46}, {108, 46}});
    expectTexCoords(call, {{0.25f, 0.25f}, {0.5f, 0.25f}, {0.25f, 0.5f}, {0.5f, 0.5f}});
    // Two triangles sharing the diagonal from top-left to bottom-right.
    EXPECT_EQ(call.indices, (std::vector<int>{0, 1, 3, 0, 3, 2}));

    sprite->setAnchorPoint({0, 0});
    expectPositions(drawn(sprite), {{100, 58}, {116, 58}, {100, 50}, {116, 50}});
}

TEST_F(SpriteTest, FlipsMirrorTheTextureNotThePlace) {
    Sprite* sprite = Sprite::createWithTexture(texture, Rect(0, 0, 16, 8));
    sprite->setAnchorPoint({0, 0});
    sprite->setFlipX(true);
    auto flippedX = drawn(sprite);
    expectPositions(flippedX, {{0, 8}, {16, 8}, {0, 0}, {16, 0}});
    // Left and right corners trade their u values, while the positions above stay where they are
    // without a flip.
    expectTexCoords(flippedX, {{0.25f, 0}, {0, 0}, {0.25f, 0.25f}, {0, 0.25f}});
    sprite->setFlipX(false);
    sprite->setFlipY(true);
    expectTexCoords(drawn(sprite), {{0, 0.25f}, {0.25f, 0.25f}, {0, 0}, {0.25f, 0}});
}

TEST_F(SpriteTest, RotatedTrimmedFrameStandsUprightAtItsOffset) {
    // 8 x 12 upright, stored turned clockwise as 12 x 8 texels at (16, 0), trimmed out of 12 x 16.
    auto* frame = engine::SpriteFrame::create(texture, Rect(16, 0, 8, 12), true, {1, -2}, {12, 16});
    Sprite* sprite = Sprite::createWithSpriteFrame(frame);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getContentSize(), Size(12, 16));
    sprite->setAnchorPoint({0, 0});
    auto call = drawn(sprite);
    // x = (12 - 8) / 2 + 1, y = (16 - 12) / 2 - 2.
    expectPositions(call, {{3, 12}, {11, 12}, {3, 0}, {11, 0}});
    // In the texture the frame is 12 wide and 8 high, the reverse of its upright size. Its upright
    // top edge lies along the right side there, so both top corners take u = 28 / 64.
    float left = 16 / 64.0f, right = 28 / 64.0f, bottom = 8 / 32.0f;
    expectTexCoords(call, {{right, 0}, {right, bottom}, {left, 0}, {left, bottom}});

    // Turned texels go out as four triangles around the centre (see Quad).
    EXPECT_EQ(call.vertices.size(), 5u);
    EXPECT_EQ(call.indices.size(), 12u);

    // Mirrored, the trim offset mirrors too.
    sprite->setFlipX(true);
    auto flipped = drawn(sprite);
    // The offset 1 becomes -1, so x starts at (12 - 8) / 2 - 1 = 1.
    expectPositions(flipped, {{1, 12}, {9, 12}, {1, 0}, {9, 0}});
    expectTexCoords(flipped, {{right, bottom}, {right, 0}, {left, bottom}, {left, 0}});
}

TEST_F(SpriteTest, RotationScaleAndParentsReachTheCorners) {
    engine::Node* parent = engine::Node::create();
    parent->setPosition(10, 20);
    Sprite* sprite = Sprite::createWithTexture(texture, Rect(0, 0, 4, 2));
    parent->addChild(sprite);
    sprite->setScale(2);
    sprite->setRotation(90);  // clockwise
    // The parent has no picture of its own, so one call is still expected. The top-left corner,
    // (-4, 2) from the centre, turns clockwise into (2, 4), and the parent's (10, 20) makes it
    // (12, 24).
    auto call = drawn(parent);
    // Scaled to 8 x 4 about its centre, then turned clockwise: the top-left corner ends top-right.
    expectPositions(call, {{12, 24}, {12, 16}, {8, 24}, {8, 16}});
}

TEST_F(SpriteTest, DisplayedColourAndOpacityTintEveryCorner) {
    engine::Node* parent = engine::Node::create();
    // With cascading on, the parent's 128 multiplies into the sprite's own 255 and gives 128. The
    // colour channels stay as set: premultiplied by alpha, 150 would come out near 75.
    parent->setCascadeOpacityEnabled(true);
    parent->setOpacity(128);
    Sprite* sprite = Sprite::createWithTexture(texture);
    parent->addChild(sprite);
    sprite->setColor({150, 100, 50});
    auto call = drawn(parent);
    for (const auto& vertex : call.vertices) {
        EXPECT_EQ(vertex.color.r, 150);
        EXPECT_EQ(vertex.color.g, 100);
        EXPECT_EQ(vertex.color.b, 50);
        EXPECT_NEAR(vertex.color.a, 128, 1);
    }
}

TEST_F(SpriteTest, FramesComeFromTheCacheAndCanBeSwapped) {
    auto* cache = engine::SpriteFrameCache::getInstance();
    cache->addSpriteFrame(engine::SpriteFrame::createWithTexture(texture, Rect(0, 0, 8, 8)), "small.png");
    cache->addSpriteFrame(engine::SpriteFrame::createWithTexture(texture, Rect(8, 0, 20, 10)), "wide.png");
    Sprite* sprite = Sprite::createWithSpriteFrameName("small.png");
    ASSERT_NE(sprite, nullptr);
    // An unknown name makes creation return null, unlike the setter below, which has a picture to
    // keep.
    EXPECT_EQ(Sprite::createWithSpriteFrameName("nothing.png"), nullptr);
    sprite->setSpriteFrame("wide.png");
    EXPECT_EQ(sprite->getContentSize(), Size(20, 10));
    EXPECT_TRUE(sprite->isFrameDisplayed(cache->getSpriteFrameByName("wide.png")));
    // An unknown name leaves the picture alone.
    sprite->setSpriteFrame("nothing.png");
    EXPECT_TRUE(sprite->isFrameDisplayed(cache->getSpriteFrameByName("wide.png")));
}

TEST_F(SpriteTest, PlainImageFilesBecomeSprites) {
    writeSolidPng("plain.png", 5, 7, kBlue);
    Sprite* whole = Sprite::create("plain.png");
    ASSERT_NE(whole, nullptr);
    EXPECT_EQ(whole->getContentSize(), Size(5, 7));
    Sprite* part = Sprite::create("plain.png", Rect(1, 1, 2, 3));
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(part->getContentSize(), Size(2, 3));
    EXPECT_EQ(Sprite::create("absent.png"), nullptr);
}

TEST_F(SpriteTest, AnEmptySpriteDrawsNothingUntilItGetsAFrame) {
    Sprite* sprite = Sprite::create();
    RecordingRenderer renderer;
    sprite->visit(renderer, AffineTransform::identity());
    EXPECT_TRUE(renderer.calls.empty());
    sprite->setSpriteFrame(engine::SpriteFrame::createWithTexture(texture, Rect(0, 0, 2, 2)));
    sprite->visit(renderer, AffineTransform::identity());
    EXPECT_EQ(renderer.calls.size(), 1u);
}

TEST_F(SpriteTest, TextureRectsOutsideTheTextureSampleItsEdge) {
    // The rectangle runs to (70, 40) on a 64 x 32 texture. Unclamped, that would give 70 / 64 =
    // 1.09 and 40 / 32 = 1.25, outside the image.
    Sprite* sprite = Sprite::createWithTexture(texture, Rect(60, 30, 10, 10));
    for (const auto& vertex : drawn(sprite).vertices) {
        EXPECT_LE(vertex.texCoord.x, 1.0f);
        EXPECT_LE(vertex.texCoord.y, 1.0f);
    }
}

TEST_F(SpriteTest, BatchNodeDrawsEveryChildBeyondItsCapacityInOneRun) {
    auto* batch = engine::SpriteBatchNode::create("atlas.png", 2);
    ASSERT_NE(batch, nullptr);
    // The batch gets the very texture loaded in SetUp, because the cache hands out the same object
    // for the same file.
    EXPECT_EQ(batch->getTexture(), texture);
    for (int i = 0; i < 7; ++i) batch->addChild(Sprite::createWithTexture(texture, Rect(0, 0, 4, 4)));
    EXPECT_EQ(batch->getChildrenCount(), 7u);
    engine::HeadlessRenderer renderer;
    batch->visit(renderer, AffineTransform::identity());
    // Draw calls are counted per sprite, with two triangles each, while a run is an unbroken
    // stretch of one texture. Seven children against a capacity of 2 show that the number is no
    // limit.
    EXPECT_EQ(renderer.getDrawCalls(), 7u);
    EXPECT_EQ(renderer.getTriangleCount(), 14u);
    EXPECT_EQ(renderer.getRunCount(), 1u);
    EXPECT_EQ(engine::SpriteBatchNode::create("absent.png"), nullptr);
}

} // namespace
