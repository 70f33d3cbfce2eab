// PNG pictures: the game's codec reads and writes them as SDL_image did (the screenshots and every
// picture on screen stay the same), and a texture read from a file lets its decoded pixels go once
// a window holds its copy.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <memory>
#include <string>
#include <vector>

#include "RenderFixture.h"
#include "engine/base/Log.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace {

using engine::ImageCodec;
using engine::Texture;
using namespace render_test;

// Lets a unique_ptr own an SDL surface, so a test that stops early at a failed assertion still
// frees it.
struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// A picture of every colour and alpha step across its width, in the given format.
Surface gradient(Uint32 format) {
    // At 37 pixels wide, a row of 3-byte pixels takes 111 bytes and SDL pads it to 112, so a codec
    // that ignored the pitch would shift the rows after the first.
    Surface surface(SDL_CreateRGBSurfaceWithFormat(0, 37, 5, SDL_BITSPERPIXEL(format), format));
    if (!surface) return surface;
    // Of the formats used here only the indexed one has a palette; its colours must be set before
    // its pixels mean anything.
    if (SDL_Palette* palette = surface->format->palette) {
        std::vector<SDL_Color> colours(static_cast<size_t>(palette->ncolors));
        for (size_t i = 0; i < colours.size(); ++i) {
            const auto step = static_cast<Uint8>(i);
            // The first nine entries have alpha 0, 20 and so on up to 160, the others are opaque.
            // The blue value wraps at 256: entry 100 gives 300, stored as 44.
            colours[i] = {step, static_cast<Uint8>(255 - step), static_cast<Uint8>(step * 3), static_cast<Uint8>(i < 9 ? step * 20 : 255)};
        }
        SDL_SetPaletteColors(palette, colours.data(), 0, static_cast<int>(colours.size()));
    }
    for (int y = 0; y < surface->h; ++y) {
        for (int x = 0; x < surface->w; ++x) {
            const auto value = static_cast<Uint8>((x * 7 + y * 50) % 256);
            // A palette pixel is an index, so columns 0 to 36 use entries 0 to 36, the translucent
            // ones among them. Otherwise alpha rises by 7 a column, from 0 to 252.
            const Uint32 pixel = surface->format->palette
                                     ? static_cast<Uint32>(x % surface->format->palette->ncolors)
                                     : SDL_MapRGBA(surface->format, value, static_cast<Uint8>(255 - value),
                                                   static_cast<Uint8>(y * 60), static_cast<Uint8>(x * 7));
            SDL_Rect dot{x, y, 1, 1};
            // Filling a 1 by 1 rectangle stores the raw pixel without blending and works for one,
            // three or four bytes a pixel.
            SDL_FillRect(surface.get(), &dot, pixel);
        }
    }
    return surface;
}

// SDL's write callback: it must return the number of objects written, not bytes, as a smaller
// number than asked for counts as a failure.
size_t appendToString(SDL_RWops* stream, const void* data, size_t size, size_t count) {
    static_cast<std::string*>(stream->hidden.unknown.data1)->append(static_cast<const char*>(data), size * count);
    return count;
}

// Frees only the stream; the string it wrote to belongs to the caller.
int closeStream(SDL_RWops* stream) {
    SDL_FreeRW(stream);
    return 0;
}

// The file SDL_image writes for the surface.
std::string savedBySdlImage(SDL_Surface* surface) {
    std::string png;
    SDL_RWops* stream = SDL_AllocRW();
    stream->type = SDL_RWOPS_UNKNOWN;
    stream->write = appendToString;
    stream->close = closeStream;
    stream->hidden.unknown.data1 = &png;
    // The last argument makes SDL_image close the stream, which runs closeStream, so it must not
    // be freed again here.
    EXPECT_EQ(IMG_SavePNG_RW(surface, stream, 1), 0) << IMG_GetError();
    return png;
}

// The RGBA32 pixels SDL_image reads from the file.
std::vector<Uint32> readBySdlImage(const std::string& png) {
    // The stream reads the string's memory without copying it, so the string must outlive the
    // load. The 1 closes the stream afterwards.
    Surface loaded(IMG_Load_RW(SDL_RWFromConstMem(png.data(), static_cast<int>(png.size())), 1));
    if (!loaded) return {};
    // SDL_image picks a surface format to suit the file; converting to RGBA32 makes its pixels
    // comparable with the codec's.
    Surface rgba(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    return {static_cast<const Uint32*>(rgba->pixels), static_cast<const Uint32*>(rgba->pixels) + rgba->w * rgba->h};
}

std::vector<Uint32> pixelsOf(const SDL_Surface* rgba) {
    // Reading the picture as one run of pixels is right only when rows have no padding between
    // them; a null or padded surface gives an empty list.
    if (!rgba || rgba->pitch != rgba->w * 4) return {};
    return {static_cast<const Uint32*>(rgba->pixels), static_cast<const Uint32*>(rgba->pixels) + rgba->w * rgba->h};
}

struct Kind {
    const char* name;
    Uint32 format;
};
// The formats differ in channel order, in having alpha and in using a palette, so each takes its
// own way through reading and writing.
constexpr Kind kKinds[] = {
    {"RGBA", SDL_PIXELFORMAT_RGBA32},
    {"ARGB", SDL_PIXELFORMAT_ARGB8888},
    {"RGB without alpha", SDL_PIXELFORMAT_RGB24},
    {"palette with transparent entries", SDL_PIXELFORMAT_INDEX8},
};

// Both decoders read the same file, written by SDL_image, so a difference can only come from the
// reading.
TEST(ImageCodecTest, ReadsEveryKindOfPictureAsSdlImageDid) {
    for (const Kind& kind : kKinds) {
        Surface picture = gradient(kind.format);
        ASSERT_TRUE(picture) << kind.name;
        const std::string png = savedBySdlImage(picture.get());
        Surface decoded(ImageCodec::decode(png));
        ASSERT_TRUE(decoded) << kind.name;
        EXPECT_EQ(decoded->format->format, SDL_PIXELFORMAT_RGBA32) << kind.name;
        EXPECT_EQ(pixelsOf(decoded.get()), readBySdlImage(png)) << kind.name;
    }
}

TEST(ImageCodecTest, WritesTheFilesSdlImageWrote) {
    for (const Kind& kind : kKinds) {
        if (kind.format == SDL_PIXELFORMAT_INDEX8) continue;  // the game draws into 32-bit pictures only
        Surface picture = gradient(kind.format);
        std::string png;
        ASSERT_TRUE(ImageCodec::encodePng(picture.get(), png)) << kind.name;
        // Compares whole files byte for byte, which is stricter than equal pixels: the compression
        // and row filters must match too.
        EXPECT_EQ(png, savedBySdlImage(picture.get())) << kind.name;
    }
}

// Bytes that are no picture are refused at once, while damage after the header shows only when the
// pixels are asked for.
TEST(ImageCodecTest, AFileThatIsNoPictureIsRefusedAndADamagedOneYieldsNoPixels) {
    EXPECT_FALSE(ImageCodec::decodeSoon(std::make_shared<const std::string>("definitely not a png")));
    Surface picture = gradient(SDL_PIXELFORMAT_RGBA32);
    std::string png = savedBySdlImage(picture.get());
    // The header and the start of the pixels survive.
    png.resize(png.size() / 2);
    std::optional<ImageCodec::Pending> cut = ImageCodec::decodeSoon(std::make_shared<const std::string>(png));
    ASSERT_TRUE(cut);
    // The size comes from the header, which is at the start of the file and so survives the cut.
    EXPECT_EQ(cut->wide, 37);
    EXPECT_EQ(cut->high, 5);
    EXPECT_EQ(cut->pixels.get(), nullptr);
}

// Uses an SDL software renderer that draws into a plain surface as the window, so the tests can
// read back what was drawn without a display.
class TexturePixelsTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        writePng("pair.png", 2, 1, [](int x, int) { return x == 0 ? kRed : kBlue; });
        mWindowSurface.reset(SDL_CreateRGBSurfaceWithFormat(0, 320, 480, 32, SDL_PIXELFORMAT_RGBA32));
        mWindowSdl = SDL_CreateSoftwareRenderer(mWindowSurface.get());
        ASSERT_NE(mWindowSdl, nullptr);
        mWindow = std::make_unique<engine::SdlRenderer>(mWindowSdl, engine::Size(320, 480));
        // Turns on the behaviour under test: once the window has its own copy, a texture may drop
        // its decoded pixels.
        mWindow->letPixelsGoOnUpload();
    }
    void TearDown() override {
        // The wrapper goes before the SDL renderer it draws with, and the surface last, with the
        // fixture, since the SDL renderer draws into it.
        mWindow.reset();
        if (mWindowSdl) SDL_DestroyRenderer(mWindowSdl);
        RenderTest::TearDown();
    }

    // The texture's picture, stretched over the whole design picture.
    engine::Sprite* cover(Texture* texture) {
        engine::Sprite* sprite = engine::Sprite::createWithTexture(texture);
        sprite->setAnchorPoint({0, 0});
        // A 2 by 1 picture scaled by 160 and 480 fills the 320 by 480 window, with the left pixel
        // over x 0 to 159 and the right one over 160 to 319.
        sprite->setScaleX(160);
        sprite->setScaleY(480);
        return sprite;
    }

    // Draws a whole frame on opaque black, so a node that draws nothing leaves black behind.
    void drawInWindow(engine::Node* node) {
        mWindow->beginFrame({0, 0, 0, 255});
        node->visit(*mWindow, engine::AffineTransform::identity());
        mWindow->endFrame();
    }

    engine::Color4B windowPixel(int x, int y) const {
        // Steps down by the pitch in bytes, then across in 32-bit pixels, which fits the RGBA32
        // surface made in SetUp.
        const auto* row = static_cast<const Uint8*>(mWindowSurface->pixels) + y * mWindowSurface->pitch;
        engine::Color4B colour;
        SDL_GetRGBA(reinterpret_cast<const Uint32*>(row)[x], mWindowSurface->format, &colour.r, &colour.g, &colour.b,
                    &colour.a);
        return colour;
    }

    Surface mWindowSurface;
    SDL_Renderer* mWindowSdl = nullptr;
    std::unique_ptr<engine::SdlRenderer> mWindow;
};

// The margins allow for small changes in colour from scaling and blending.
bool isRed(engine::Color4B c) { return c.r > 240 && c.g < 15 && c.b < 15; }
bool isBlue(engine::Color4B c) { return c.b > 240 && c.r < 15 && c.g < 15; }

TEST_F(TexturePixelsTest, AWindowsCopyLetsAFilesPixelsGoAndAScreenshotDecodesThemAgain) {
    Texture* texture = engine::TextureCache::getInstance()->addImage("pair.png");
    ASSERT_NE(texture, nullptr);
    engine::Sprite* sprite = cover(texture);
    sprite->setTextureRect({0, 0, 2, 1});
    drawInWindow(sprite);
    EXPECT_TRUE(isRed(windowPixel(10, 240)));
    EXPECT_TRUE(isBlue(windowPixel(310, 240)));
    // The upload in the frame just drawn is what let the pixels go.
    EXPECT_FALSE(texture->holdsPixels());

    // This renderer can't use the window's copy, so the dropped pixels have to be decoded from the
    // file once more.
    engine::SoftwareRenderer screenshot(engine::Size(320, 480), 1);
    screenshot.beginFrame({0, 0, 0, 255});
    sprite->visit(screenshot, engine::AffineTransform::identity());
    screenshot.endFrame();
    EXPECT_TRUE(isRed(screenshot.getPixel(10, 240)));
    EXPECT_TRUE(isBlue(screenshot.getPixel(310, 240)));
    // The window keeps drawing from its own copy.
    drawInWindow(sprite);
    EXPECT_TRUE(isBlue(windowPixel(310, 240)));
}

// A texture made from a surface has no file behind it, so dropping its pixels would lose them, and
// they stay even though the window has its copy.
TEST_F(TexturePixelsTest, PixelsThatCannotBeReadAgainStayInMemory) {
    SDL_Surface* drawn = SDL_CreateRGBSurfaceWithFormat(0, 2, 1, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(drawn, nullptr);
    Texture* texture = Texture::createWithSurface(drawn);
    drawInWindow(cover(texture));
    EXPECT_TRUE(texture->holdsPixels());
}

TEST_F(TexturePixelsTest, ADamagedPictureKeepsItsSizeDrawsNothingAndIsReportedOnce) {
    std::string png = savedBySdlImage(gradient(SDL_PIXELFORMAT_RGBA32).get());
    png.resize(png.size() / 2);
    std::vector<std::string> errors;
    // The sink holds a reference to the local list, so it is reset below before the list goes out
    // of scope.
    engine::Log::setErrorSink([&errors](const std::string& line) { errors.push_back(line); });
    Texture* texture = Texture::createWithImageData(png);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getContentSize(), engine::Size(37, 5));
    engine::Sprite* sprite = cover(texture);
    drawInWindow(sprite);
    // The second frame shows that a failed decode is remembered: two draws, but one reported
    // error.
    drawInWindow(sprite);
    engine::Log::resetErrorSink();
    // The sprite covers this point, so black means that nothing of the damaged picture was drawn.
    EXPECT_EQ(windowPixel(10, 240), engine::Color4B(0, 0, 0, 255));
    EXPECT_EQ(errors.size(), 1u);
}

} // namespace
