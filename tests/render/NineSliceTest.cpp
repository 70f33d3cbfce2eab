/*
 * Checks how Scale9Sprite cuts a picture into patches and stretches them to a given size. Most
 * tests create a sprite with a centre rect, set a size and read getPatches(), whose quads
 * patchOf() turns into two plain rects, one in node space and one in texels. Patches come row by
 * row from the top of the picture, left to right, and those without any area are left out. The
 * final test goes through a renderer to see the patches handed over together.
 */
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"

namespace {

using engine::Rect;
using engine::Scale9Sprite;
using engine::Size;
using namespace render_test;

// A patch as drawn: its place in node space and its texels.
struct Patch {
    Rect local;
    Rect texels;
};

Patch patchOf(const engine::Quad& quad, float textureWide, float textureHigh) {
    // Corner 0 is top-left and corner 3 bottom-right. Node y grows upwards and texture y
    // downwards, hence the opposite subtractions. The centre of a 40 x 20 window has corners (4,
    // 16) and (36, 4) and gives Rect(4, 4, 32, 12). For a rotated frame the texel width comes out
    // negative, so the rotated test reads the corners itself.
    const auto& tl = quad.corners[0];
    const auto& br = quad.corners[3];
    return {Rect(tl.position.x, br.position.y, br.position.x - tl.position.x, tl.position.y - br.position.y),
            Rect(tl.texCoord.x * textureWide, tl.texCoord.y * textureHigh, (br.texCoord.x - tl.texCoord.x) * textureWide,
                 (br.texCoord.y - tl.texCoord.y) * textureHigh)};
}

void expectRectNear(const Rect& actual, const Rect& expected, const std::string& what) {
    // A tolerance is needed because texture coordinates such as 4/12 have no exact float value.
    EXPECT_NEAR(actual.origin.x, expected.origin.x, 1e-3) << what;
    EXPECT_NEAR(actual.origin.y, expected.origin.y, 1e-3) << what;
    EXPECT_NEAR(actual.size.width, expected.size.width, 1e-3) << what;
    EXPECT_NEAR(actual.size.height, expected.size.height, 1e-3) << what;
}

class NineSliceTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        writeSolidPng("window.png", 12, 12, kBlue);
        writeSolidPng("bar.png", 92, 10, kGreen);
    }
};

TEST_F(NineSliceTest, CornersKeepTheirSizeEdgesAndCentreStretch) {
    // The rect marks the stretchable centre in picture coordinates, which leaves caps of 4 on each
    // side of the 12 x 12 picture.
    Scale9Sprite* window = Scale9Sprite::create("window.png", Rect(4, 4, 4, 4));
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->getContentSize(), Size(12, 12));
    window->setPreferredSize({40, 20});
    const auto& patches = window->getPatches();
    ASSERT_EQ(patches.size(), 9u);
    // Rows from the top of the picture; node space grows upwards, so the top row sits at y 16.
    const float columnsAt[] = {0, 4, 36}, columnsWide[] = {4, 32, 4};
    // Of the height 20 the two caps take 4 each, leaving 12 for the middle row; the width 40
    // likewise leaves 32.
    const float rowsAt[] = {16, 4, 0}, rowsHigh[] = {4, 12, 4};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            Patch patch = patchOf(patches[row * 3 + column], 12, 12);
            std::string where = "row " + std::to_string(row) + " column " + std::to_string(column);
            expectRectNear(patch.local, Rect(columnsAt[column], rowsAt[row], columnsWide[column], rowsHigh[row]), where);
            // The texels stay the same 4 x 4 squares whatever the window's size; only the
            // node-space rects stretch.
            expectRectNear(patch.texels, Rect(column * 4.0f, row * 4.0f, 4, 4), where);
        }
    }
}

TEST_F(NineSliceTest, ShrinksItsCapsWhenSmallerThanThem) {
    struct Case {
        Size size;
        size_t patches;
        float leftCapWide;
    };
    // Two columns by three rows make 6 patches. At width 6 the caps, 4 + 4 = 8 wide, are scaled by
    // 6/8 to 3 each. If either side is 0, no patch remains.
    const Case cases[] = {
        {{8, 12}, 6, 4},   // exactly the two caps: no centre column
        {{6, 12}, 6, 3},   // caps shrink in proportion
        {{0, 12}, 0, 0},   // nothing to draw
        {{6, 0}, 0, 0},
    };
    Scale9Sprite* window = Scale9Sprite::create("window.png", Rect(4, 4, 4, 4));
    for (const auto& c : cases) {
        window->setContentSize(c.size);
        const auto& patches = window->getPatches();
        ASSERT_EQ(patches.size(), c.patches) << c.size.width << "x" << c.size.height;
        if (!patches.empty()) {
            EXPECT_NEAR(patchOf(patches[0], 12, 12).local.size.width, c.leftCapWide, 1e-3);
            Patch last = patchOf(patches.back(), 12, 12);
            // The last patch is the bottom-right one, so it must end at the right edge and rest on
            // y 0: shrunken caps leave neither gap nor overhang.
            EXPECT_NEAR(last.local.getMaxX(), c.size.width, 1e-3);
            EXPECT_NEAR(last.local.getMinY(), 0, 1e-3);
        }
    }
}

TEST_F(NineSliceTest, InsetsWithoutTopAndBottomCapsMakeOneRow) {
    // A gauge: 4-point caps left and right, the full height stretchable.
    Scale9Sprite* bar = Scale9Sprite::create("bar.png", Rect(4, 0, 84, 10));
    bar->setPreferredSize({40, 8});
    const auto& patches = bar->getPatches();
    ASSERT_EQ(patches.size(), 3u);
    expectRectNear(patchOf(patches[0], 92, 10).local, Rect(0, 0, 4, 8), "left cap");
    expectRectNear(patchOf(patches[1], 92, 10).local, Rect(4, 0, 32, 8), "centre");
    expectRectNear(patchOf(patches[2], 92, 10).texels, Rect(88, 0, 4, 10), "right cap texels");
}

TEST_F(NineSliceTest, ZeroInsetsMeanTheMiddleThird) {
    Scale9Sprite* window = Scale9Sprite::create("window.png");
    window->setContentSize({30, 30});
    ASSERT_EQ(window->getPatches().size(), 9u);
    // A third of 12 is 4, so the top-left cap is 4 x 4 and starts at y 30 - 4 = 26.
    expectRectNear(patchOf(window->getPatches()[0], 12, 12).local, Rect(0, 26, 4, 4), "top-left");
}

TEST_F(NineSliceTest, RotatedFramesAreSlicedUpright) {
    // The 12 x 12 texture holds a 4 x 8 picture turned clockwise: 8 texels wide, 4 high, at (2, 3).
    auto* texture = engine::TextureCache::getInstance()->addImage("window.png");
    // The rect's size is upright, so the texels used run from x 2 to 10 and from y 3 to 7.
    auto* frame = engine::SpriteFrame::create(texture, Rect(2, 3, 4, 8), true, {0, 0}, {4, 8});
    engine::SpriteFrameCache::getInstance()->addSpriteFrame(frame, "turned.png");
    // The centre rect is upright as well: caps of 2 above and below and none at the sides, which
    // makes three rows of one patch.
    Scale9Sprite* sprite = Scale9Sprite::createWithSpriteFrameName("turned.png", Rect(0, 2, 4, 4));
    ASSERT_NE(sprite, nullptr);
    ASSERT_EQ(sprite->getPatches().size(), 3u);
    // The picture's top cap (upright rows 0 to 2) lies along the region's right edge.
    const auto& top = sprite->getPatches()[0];
    EXPECT_NEAR(top.corners[0].texCoord.x * 12, 10, 1e-3);  // upright top-left -> region's right
    EXPECT_NEAR(top.corners[0].texCoord.y * 12, 3, 1e-3);
    EXPECT_NEAR(top.corners[2].texCoord.x * 12, 8, 1e-3);   // two upright rows down -> two texels left
    EXPECT_EQ(Scale9Sprite::createWithSpriteFrameName("nothing.png"), nullptr);
}

TEST_F(NineSliceTest, DrawsAllPatchesInOneCall) {
    Scale9Sprite* window = Scale9Sprite::create("window.png", Rect(4, 4, 4, 4));
    window->setContentSize({50, 50});
    window->setColor({10, 20, 30});
    RecordingRenderer renderer;
    window->visit(renderer, engine::AffineTransform::identity());
    ASSERT_EQ(renderer.calls.size(), 1u);
    // Nine patches of 4 corners give 36 vertices, and two triangles each give 54 indices.
    EXPECT_EQ(renderer.calls[0].vertices.size(), 36u);
    EXPECT_EQ(renderer.calls[0].indices.size(), 54u);
    // Vertex 35 is the last corner of the last patch, so the tint has reached the end of the
    // batch.
    EXPECT_EQ(renderer.calls[0].vertices[35].color.g, 20);
}

} // namespace
