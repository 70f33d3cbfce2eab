/*
 * Draws small generated pictures through the SDL-backed software renderer and reads single pixels
 * back to check placement, sampling, tinting, clipping, batching and PNG export. A typical test
 * places sprites, visits them between beginFrame and endFrame, and compares chosen pixels with
 * what the geometry predicts. Design coordinates start at the lower left with y growing upwards,
 * while getPixel counts rows from the top, so at scale 1 a design height y is read at row 480 - y.
 */
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <array>

#include "RenderFixture.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/render/SceneCapture.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/render/Viewport.h"

namespace {

using engine::AffineTransform;
using engine::Color4B;
using engine::Rect;
using engine::Size;
using engine::SoftwareRenderer;
using engine::Sprite;
using engine::Viewport;
using namespace render_test;

// Opaque black, so a half-transparent sprite drawn over it leaves its colour simply scaled by its
// alpha.
constexpr Color4B kBackground{0, 0, 0, 255};
const Size kDesign{320, 480};

// These checks leave room for rounding in filtering and blending: 241 to 255 counts as full, 0 to
// 14 as absent. Alpha is not looked at.
bool isRed(Color4B c) { return c.r > 240 && c.g < 15 && c.b < 15; }
bool isBlue(Color4B c) { return c.b > 240 && c.r < 15 && c.g < 15; }
bool isBackground(Color4B c) { return c.r < 15 && c.g < 15 && c.b < 15; }

class PixelTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        writeSolidPng("red.png", 10, 10, kRed);
        // Left half red, right half blue.
        writePng("pair.png", 2, 1, [](int x, int) { return x == 0 ? kRed : kBlue; });
    }

    // Anchoring at the lower left corner makes x and y the sprite's lowest design coordinates, and
    // scaling grows it up and to the right. So red.png at (50, 60) with scale 1 covers x 50 to 60
    // and y 60 to 70.
    Sprite* placed(const std::string& file, float x, float y, float scale = 1) {
        Sprite* sprite = Sprite::create(file);
        EXPECT_NE(sprite, nullptr);
        sprite->setAnchorPoint({0, 0});
        sprite->setPosition(x, y);
        sprite->setScale(scale);
        return sprite;
    }

    void draw(SoftwareRenderer& renderer, engine::Node* node) {
        renderer.beginFrame(kBackground);
        node->visit(renderer, AffineTransform::identity());
        renderer.endFrame();
    }
};

// The scale is the smaller of wide / 320 and high / 480, and the space left over is split evenly
// between two bars. For 800 x 960 that is min(2.5, 2) = 2, so the picture is 640 wide and left is
// (800 - 640) / 2 = 80. Rounding 2.08 down to 2 for 700 x 1000 leaves bars on both axes.
TEST(Viewport, FitsTheDesignWithBarsAndOptionalWholePixels) {
    struct Case {
        int wide, high;
        bool integer;
        float scale, left, top;
    };
    const Case cases[] = {
        {640, 960, false, 2, 0, 0},
        {800, 960, false, 2, 80, 0},       // pillarbox
        {640, 1200, false, 2, 0, 120},     // letterbox
        {700, 1000, true, 2, 30, 20},      // 2.08 rounded down to whole pixels
        {200, 300, true, 0.625f, 0, 0},    // too small for whole pixels: keep the fit
    };
    for (const auto& c : cases) {
        Viewport viewport = Viewport::fit(kDesign, c.wide, c.high, c.integer);
        EXPECT_FLOAT_EQ(viewport.scale, c.scale) << c.wide << "x" << c.high;
        EXPECT_FLOAT_EQ(viewport.left, c.left) << c.wide << "x" << c.high;
        EXPECT_FLOAT_EQ(viewport.top, c.top) << c.wide << "x" << c.high;
    }
    Viewport viewport = Viewport::fit(kDesign, 800, 960, false);
    // toPixels turns y over: the design's lower left lands on the bottom edge, just past the left
    // bar, and its upper right at x = 80 + 320 x 2 = 720 on row 0.
    EXPECT_EQ(viewport.toPixels({0, 0}), engine::Vec2(80, 960));
    EXPECT_EQ(viewport.toPixels({320, 480}), engine::Vec2(720, 0));
}

TEST_F(PixelTest, ASpriteLandsWhereItIsPlacedAtEveryScale) {
    for (float scale : {1.0f, 2.0f, 3.0f}) {
        SoftwareRenderer renderer(kDesign, scale);
        ASSERT_TRUE(renderer.isValid());
        EXPECT_EQ(renderer.getPixelsWide(), static_cast<int>(320 * scale));
        draw(renderer, placed("red.png", 50, 60));
        // Design (55, 65) is the sprite's middle; rows count from the top of the image.
        auto at = [&](float x, float y) {
            // Scaling comes before truncation, so the result is the pixel that holds the point. At
            // scale 3, (50.2, 69.8) gives column 150 and row 630, the sprite's very first column
            // and row.
            return renderer.getPixel(static_cast<int>(x * scale), static_cast<int>((480 - y) * scale));
        };
        EXPECT_TRUE(isRed(at(55, 65))) << scale;
        EXPECT_TRUE(isRed(at(50.2f, 69.8f))) << scale;
        EXPECT_TRUE(isBackground(at(49, 65))) << scale;
        EXPECT_TRUE(isBackground(at(55, 71))) << scale;
        EXPECT_FLOAT_EQ(renderer.contentScale(), scale);
    }
}

TEST_F(PixelTest, RotatedAtlasFramesDrawUpright) {
    // Upright the picture is 4 wide and 8 high with its top quarter red. Turned clockwise into the
    // texture it is 8 wide and 4 high, and that top quarter became the two rightmost columns.
    // (SDL's software triangles may lose the last texel column, so the test keeps away from it.)
    writePng("turned.png", 8, 4, [](int x, int) { return x >= 6 ? kRed : kBlue; });
    auto* texture = engine::TextureCache::getInstance()->addImage("turned.png");
    // The rectangle gives the upright size, 4 x 8, although the texels lie 8 x 4 in the file; the
    // flag says they are turned. The zero offset and equal source size mean nothing was trimmed.
    Sprite* sprite = Sprite::createWithSpriteFrame(engine::SpriteFrame::create(texture, Rect(0, 0, 4, 8), true, {}, {4, 8}));
    sprite->setAnchorPoint({0, 0});
    sprite->setScale(10);
    SoftwareRenderer renderer(kDesign, 1);
    draw(renderer, sprite);
    // 40 x 80 pixels at the lower left: red at the top, blue below, whatever the column.
    for (int x : {5, 20, 35}) {
        EXPECT_TRUE(isRed(renderer.getPixel(x, 480 - 75))) << x;
        EXPECT_TRUE(isBlue(renderer.getPixel(x, 480 - 40))) << x;
        EXPECT_TRUE(isBlue(renderer.getPixel(x, 480 - 5))) << x;
    }
}

TEST_F(PixelTest, QuarterTurnedSpritesKeepTheirPictureTurned) {
    // 8 x 4 with the two rightmost columns red; turned a quarter clockwise they become the bottom.
    writePng("bar.png", 8, 4, [](int x, int) { return x >= 6 ? kRed : kBlue; });
    Sprite* sprite = Sprite::create("bar.png");
    sprite->setPosition(100, 100);
    sprite->setScale(10);
    sprite->setRotation(90);
    SoftwareRenderer renderer(kDesign, 1);
    draw(renderer, sprite);
    // Now 40 wide and 80 high around (100, 100): y 60 to 140, red from y 60 to 80.
    for (int x : {85, 100, 115}) {
        EXPECT_TRUE(isRed(renderer.getPixel(x, 480 - 65))) << x;
        EXPECT_TRUE(isBlue(renderer.getPixel(x, 480 - 100))) << x;
        EXPECT_TRUE(isBlue(renderer.getPixel(x, 480 - 135))) << x;
    }
}

TEST_F(PixelTest, NearestSamplingKeepsTexelsLinearBlendsThem) {
    SoftwareRenderer renderer(kDesign, 1);
    Sprite* sprite = placed("pair.png", 0, 0, 32);  // 64 x 32 pixels
    // The red texel spans columns 0 to 31. The centre of column 31 lies almost midway between the
    // texel centres at 16 and 48, so linear filtering mixes both colours nearly evenly, while
    // nearest must give plain red.
    int middle = 31;
    int row = 480 - 16;
    draw(renderer, sprite);
    Color4B linear = renderer.getPixel(middle, row);
    EXPECT_GT(linear.r, 60);
    EXPECT_GT(linear.b, 60);

    // Switched after the texture already went to the renderer: takes effect at once.
    sprite->getTexture()->setAliasTexParameters();
    draw(renderer, sprite);
    EXPECT_TRUE(isRed(renderer.getPixel(middle, row)));
    EXPECT_TRUE(isBlue(renderer.getPixel(middle + 2, row)));
    EXPECT_TRUE(isRed(renderer.getPixel(1, row)));
    EXPECT_TRUE(isBlue(renderer.getPixel(62, row)));
}

TEST_F(PixelTest, OpacityAndColourTintThePixels) {
    SoftwareRenderer renderer(kDesign, 1);
    writeSolidPng("white.png", 10, 10, {255, 255, 255, 255});
    Sprite* sprite = placed("white.png", 0, 0);
    // White texels take on the tint as it is, so red drops to zero. Opacity 128 over black then
    // leaves green at 255 x 128 / 255 = 128, give or take rounding.
    sprite->setColor({0, 255, 0});
    sprite->setOpacity(128);
    draw(renderer, sprite);
    Color4B c = renderer.getPixel(5, 475);
    EXPECT_LT(c.r, 10);
    EXPECT_NEAR(c.g, 128, 4);
}

TEST_F(PixelTest, LetterboxBarsStayClearEvenUnderOversizedSprites) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 400, 480, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(sdl, nullptr);
    {
        // The 400-wide surface shows the 320-wide design at scale 1, with bars in columns 0 to 39
        // and 360 to 399. The enclosing block ends this object before the SDL renderer it draws
        // through is destroyed.
        engine::SdlRenderer renderer(sdl, kDesign);
        // Ten pixels times 60 reach from x = -100 to 500, enough to cover both bars if drawing
        // were not confined to the viewport.
        Sprite* sprite = placed("red.png", -100, 0, 60);  // far wider than the screen
        renderer.beginFrame(kBackground);
        sprite->visit(renderer, AffineTransform::identity());
        renderer.endFrame();
        EXPECT_FLOAT_EQ(renderer.getViewport().left, 40);
        auto pixel = [surface](int x, int y) {
            Color4B c;
            SDL_GetRGBA(static_cast<uint32_t*>(surface->pixels)[y * 400 + x], surface->format, &c.r, &c.g, &c.b, &c.a);
            return c;
        };
        EXPECT_TRUE(isBackground(pixel(20, 240)));
        EXPECT_TRUE(isBackground(pixel(380, 240)));
        EXPECT_TRUE(isRed(pixel(41, 240)));
        EXPECT_TRUE(isRed(pixel(358, 240)));
    }
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(surface);
}

TEST_F(PixelTest, ClipsCutDrawingAndNestInside) {
    SoftwareRenderer renderer(kDesign, 1);
    Sprite* sprite = placed("red.png", 0, 0, 48);  // 480 x 480: the whole screen
    renderer.beginFrame(kBackground);
    renderer.pushClip(Rect(0, 0, 160, 480));
    renderer.pushClip(Rect(100, 0, 200, 100));  // nested: only x 100 to 160, y 0 to 100 is left
    sprite->visit(renderer, AffineTransform::identity());
    renderer.popClip();
    renderer.popClip();
    renderer.endFrame();
    // Row 430 is y 50, inside both clips. The next three points each break one limit: x 90 the
    // inner left edge, x 170 the outer right edge although the inner clip reaches to 300, and row
    // 370, which is y 110, the inner top edge.
    EXPECT_TRUE(isRed(renderer.getPixel(130, 430)));
    EXPECT_TRUE(isBackground(renderer.getPixel(90, 430)));
    EXPECT_TRUE(isBackground(renderer.getPixel(170, 430)));
    EXPECT_TRUE(isBackground(renderer.getPixel(130, 370)));

    // Disjoint clips leave nothing; after popping everything draws again.
    renderer.beginFrame(kBackground);
    renderer.pushClip(Rect(0, 0, 10, 10));
    renderer.pushClip(Rect(50, 50, 10, 10));
    sprite->visit(renderer, AffineTransform::identity());
    renderer.popClip();
    renderer.popClip();
    // Read before the next visit paints over this very pixel. It lies inside the outer clip, so
    // only the empty intersection keeps it black.
    EXPECT_TRUE(isBackground(renderer.getPixel(5, 475)));
    sprite->visit(renderer, AffineTransform::identity());
    renderer.endFrame();
    EXPECT_TRUE(isRed(renderer.getPixel(300, 10)));
}

TEST_F(PixelTest, RunsOfOneTextureGoToSdlInOneCall) {
    writeSolidPng("blue.png", 4, 4, kBlue);
    engine::Node* root = engine::Node::create();
    for (const char* file : {"red.png", "red.png", "red.png", "blue.png", "blue.png", "red.png"}) {
        root->addChild(placed(file, 0, 0));
    }
    SoftwareRenderer renderer(kDesign, 1);
    draw(renderer, root);
    // Three reds, two blues, one red make three runs. The last red is not joined to the first
    // three: the sprites overlap, so their drawing order has to hold.
    EXPECT_EQ(renderer.getSdlRenderer()->getSubmissionCount(), 3u);

    // A clip change ends the run.
    renderer.beginFrame(kBackground);
    root->getChildren()[0]->visit(renderer, AffineTransform::identity());
    renderer.pushClip(Rect(0, 0, 100, 100));
    root->getChildren()[1]->visit(renderer, AffineTransform::identity());
    renderer.popClip();
    renderer.endFrame();
    // Both sprites share red.png, so only the clip between them accounts for the second call. The
    // count starts again with each frame; otherwise it would be 5 here.
    EXPECT_EQ(renderer.getSdlRenderer()->getSubmissionCount(), 2u);
}

TEST_F(PixelTest, AFaultyCallIsDroppedWithoutSpoilingTheRun) {
    SoftwareRenderer renderer(kDesign, 1);
    Sprite* sprite = placed("red.png", 0, 0);
    renderer.beginFrame(kBackground);
    sprite->visit(renderer, AffineTransform::identity());
    engine::Vertex vertices[3];
    // Index 7 points past the three vertices. The call uses the sprite's own texture and so falls
    // within the run already begun, yet the sprite must still appear.
    const int badIndices[] = {0, 1, 7};
    renderer.drawTriangles(sprite->getTexture(), vertices, 3, badIndices, 3);
    renderer.endFrame();
    EXPECT_TRUE(isRed(renderer.getPixel(5, 475)));
}

TEST_F(PixelTest, UntexturedTrianglesFillWithTheirColour) {
    SoftwareRenderer renderer(kDesign, 1);
    const Color4B green{0, 255, 0, 255};
    const engine::Vertex triangle[] = {{{0, 0}, green, {}}, {{100, 0}, green, {}}, {{0, 100}, green, {}}};
    renderer.beginFrame(kBackground);
    // Without a texture the vertex colour alone fills the triangle, and without an index list the
    // vertices are taken in order.
    renderer.drawTriangles(nullptr, triangle, 3, nullptr, 0);
    renderer.endFrame();
    Color4B c = renderer.getPixel(10, 470);
    EXPECT_GT(c.g, 240);
    // This point, (90, 90), is inside the triangle's bounding square but beyond its slanted edge,
    // where x + y = 100.
    EXPECT_TRUE(isBackground(renderer.getPixel(90, 390)));
}

// A quad handed over in node space with its transform must come out as the same pixels as the
// same quad mapped to the world first: the renderer's shortcut for upright quads and its general
// path alike.
TEST_F(PixelTest, QuadsInNodeSpaceLandOnTheSamePixelsAsTheirWorldCorners) {
    writePng("grid.png", 4, 4, [](int x, int y) { return (x + y) % 2 ? kRed : kBlue; });
    Sprite* sprite = Sprite::create("grid.png");
    ASSERT_NE(sprite, nullptr);
    const std::array<engine::Vertex, 4>& corners = sprite->getQuad().corners;
    // Four different values, so a tint that one path drops or applies to the wrong channel shows
    // up as differing pixels.
    const Color4B tint{200, 255, 120, 230};
    struct Case {
        const char* what;
        AffineTransform toWorld;
    };
    const Case cases[] = {
        {"moved by a fraction of a pixel", {1, 0, 0, 1, 100.3f, 200.7f}},
        {"scaled unevenly", {12.5f, 0, 0, 7.25f, 40.5f, 60.25f}},
        {"mirrored both ways", {-9, 0, 0, -11, 300.6f, 400.4f}},
        {"half outside the picture", {30, 0, 0, 30, -50.5f, 460}},
        {"sheared, taking the general path", {10, 2, 3, 10, 150, 150}},
    };
    for (float scale : {1.0f, 2.0f}) {
        for (const Case& c : cases) {
            SoftwareRenderer direct(kDesign, scale);
            direct.beginFrame(kBackground);
            direct.drawPlacedQuad(sprite->getTexture(), corners, c.toWorld, tint);
            direct.endFrame();

            std::array<engine::Vertex, 4> world;
            for (size_t i = 0; i < corners.size(); ++i) {
                // The transform is applied by hand and the tint becomes the corner colour, so
                // drawQuad receives finished world vertices.
                world[i] = {c.toWorld.apply(corners[i].position), tint, corners[i].texCoord};
            }
            SoftwareRenderer mapped(kDesign, scale);
            mapped.beginFrame(kBackground);
            mapped.drawQuad(sprite->getTexture(), world);
            mapped.endFrame();

            int drawn = 0;
            int differing = 0;
            for (int y = 0; y < direct.getPixelsHigh(); ++y) {
                for (int x = 0; x < direct.getPixelsWide(); ++x) {
                    const Color4B a = direct.getPixel(x, y);
                    const Color4B b = mapped.getPixel(x, y);
                    if (!isBackground(a)) ++drawn;
                    if (a.r != b.r || a.g != b.g || a.b != b.b || a.a != b.a) ++differing;
                }
            }
            // Two blank pictures would agree as well, so something must have been drawn for the
            // comparison to count.
            EXPECT_GT(drawn, 0) << c.what << " at " << scale;
            EXPECT_EQ(differing, 0) << c.what << " at " << scale;
        }
    }
}

// The software renderer turns each SDL call into rectangles pair of triangles by pair, so however
// long a run of one texture, it reaches SDL in one call and its picture never depends on a cut.
TEST_F(PixelTest, ALongRunReachesTheSoftwareRendererInOneCall) {
    engine::Node* root = engine::Node::create();
    constexpr int kSprites = 400;
    // Rows of 32 sprites, 10 units apart, touch without overlapping. Sprite 399 lands in column
    // 399 % 32 = 15 of row 399 / 32 = 12, covering x 150 to 160 and y 120 to 130.
    for (int i = 0; i < kSprites; ++i) root->addChild(placed("red.png", static_cast<float>(i % 32) * 10, static_cast<float>(i / 32) * 10));
    SoftwareRenderer renderer(kDesign, 1);
    draw(renderer, root);
    EXPECT_EQ(renderer.getSdlRenderer()->getSubmissionCount(), 1u);
    // The first sprite, and the last at the end of the top row of the 32-wide grid.
    EXPECT_TRUE(isRed(renderer.getPixel(5, 475)));
    EXPECT_TRUE(isRed(renderer.getPixel(155, 480 - 125)));
    EXPECT_TRUE(isBackground(renderer.getPixel(165, 480 - 125)));
}

TEST_F(PixelTest, ScenesAreSavedAsPng) {
    // The director is shared by the whole process, so the test starts with a fresh one and resets
    // it at the end to keep its scene out of later tests.
    engine::Director::resetInstance();
    auto* director = engine::Director::getInstance();
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(placed("red.png", 0, 0));
    director->runWithScene(scene);
    director->step(1.0f / 60);
    std::string file = path("shot.png");
    // The factor 2 doubles the 320 x 480 design, so the sprite fills 20 x 20 pixels in the lower
    // left corner. On row 950, column 10 is inside it and column 30 outside.
    ASSERT_TRUE(engine::renderSceneToPNG(*director, file, 2));
    SDL_Surface* image = IMG_Load(file.c_str());
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->w, 640);
    EXPECT_EQ(image->h, 960);
    // The layout IMG_Load returns depends on the file, so the image is converted to four bytes a
    // pixel before being read as uint32_t.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(image, SDL_PIXELFORMAT_RGBA32, 0);
    auto pixel = [rgba](int x, int y) {
        Color4B c;
        SDL_GetRGBA(static_cast<uint32_t*>(rgba->pixels)[y * rgba->w + x], rgba->format, &c.r, &c.g, &c.b, &c.a);
        return c;
    };
    EXPECT_TRUE(isRed(pixel(10, 950)));
    EXPECT_TRUE(isBackground(pixel(30, 950)));
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(image);
    EXPECT_FALSE(engine::renderSceneToPNG(*director, path("no/such/dir/shot.png"), 1));
    engine::Director::resetInstance();
}

} // namespace
