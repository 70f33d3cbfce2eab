// Shared set-up for the render tests: a private resource folder with images made on the spot, fresh
// caches for every test, and a renderer that records what it is asked to draw.
#pragma once

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "../base/TempDirectory.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/FileUtils.h"
#include "engine/core/Director.h"
#include "engine/core/Renderer.h"
#include "engine/render/FontCache.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"

namespace render_test {

// Every call, copied, so a test can look at the exact geometry a node hands over.
class RecordingRenderer final : public engine::Renderer {
public:
    // The geometry is copied and stays as it was at the call, but the texture is a bare pointer:
    // compare it, and do not use it once the texture may be gone.
    struct Call {
        const engine::Texture* texture;
        std::vector<engine::Vertex> vertices;
        std::vector<int> indices;
    };

    void drawTriangles(const engine::Texture* texture, const engine::Vertex* vertices, size_t vertexCount,
                       const int* indices, size_t indexCount) override {
        // A null index pointer is recorded as an empty list, whatever indexCount says.
        calls.push_back({texture, {vertices, vertices + vertexCount},
                         indices ? std::vector<int>(indices, indices + indexCount) : std::vector<int>()});
    }
    // Clipping leaves no trace in the calls: geometry under a clip is recorded whole.
    void pushClip(const engine::Rect&) override {}
    void popClip() override {}
    float contentScale() const override { return scale; }

    std::vector<Call> calls;
    // May be changed before a visit to stand for another screen density.
    float scale = 1;
};

using PixelFunction = std::function<SDL_Color(int x, int y)>;

// GoogleTest makes a new fixture object for each test, so the folder and the pool are new each
// time, while the engine's singletons live on and have to be reset by hand. A derived fixture
// calls this SetUp() first and this TearDown() last.
class RenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Without a folder nothing below could work; a fatal failure in SetUp() makes GoogleTest
        // skip the test body.
        ASSERT_FALSE(mDir.path().empty());
        engine::FileUtils::resetInstance();
        // The private folder is the only search path, so a bare name such as "atlas.png" resolves
        // to the file the test wrote.
        engine::FileUtils::getInstance()->setSearchPaths({mDir.path()});
        engine::FileUtils::getInstance()->setWritablePath(mDir.file("writable"));
        engine::TextureCache::resetInstance();
        engine::SpriteFrameCache::resetInstance();
    }

    void TearDown() override {
        // Users go before what they use: first the pool's autoreleased objects, then the frames,
        // then the textures those frames refer to. FileUtils, which the others look files up with,
        // goes last.
        mPool.drain();
        engine::SpriteFrameCache::resetInstance();
        engine::TextureCache::resetInstance();
        engine::FontCache::resetInstance();
        engine::FileUtils::resetInstance();
    }

    std::string path(const std::string& name) const { return mDir.file(name); }

    void writeText(const std::string& name, const std::string& text) const {
        // The temporary stream closes at the end of this statement, so the file is complete on
        // return. Binary mode keeps line ends as given.
        std::ofstream(path(name), std::ios::binary) << text;
    }

    // Calls `pixel` once per pixel, row by row, with (0, 0) at the top left.
    void writePng(const std::string& name, int wide, int high, const PixelFunction& pixel) const {
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, wide, high, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(surface, nullptr);
        for (int y = 0; y < high; ++y) {
            // The pitch is the length of a row in bytes and may exceed wide * 4, so the row is
            // found in bytes before the cast to whole pixels.
            auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) + y * surface->pitch);
            for (int x = 0; x < wide; ++x) {
                SDL_Color c = pixel(x, y);
                row[x] = SDL_MapRGBA(surface->format, c.r, c.g, c.b, c.a);
            }
        }
        ASSERT_EQ(IMG_SavePNG(surface, path(name).c_str()), 0);
        SDL_FreeSurface(surface);
    }

    void writeSolidPng(const std::string& name, int wide, int high, SDL_Color color) const {
        writePng(name, wide, high, [color](int, int) { return color; });
    }

    // Declared before the pool and so destroyed after it: the folder outlasts objects the pool
    // still holds.
    testing_support::TempDirectory mDir;
    engine::AutoreleasePool mPool;
};

// An atlas property list; each entry is the inner <dict> body of one frame.
inline std::string atlasPlist(const std::vector<std::pair<std::string, std::string>>& frames, int format,
                              const std::string& textureFileName) {
    std::string xml = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0"><dict><key>frames</key><dict>)";
    // Frames keep the order of the vector, and names and bodies are pasted in without escaping, so
    // they must already be valid XML text.
    for (const auto& [name, body] : frames) xml += "<key>" + name + "</key><dict>" + body + "</dict>";
    xml += "</dict><key>metadata</key><dict><key>format</key><integer>" + std::to_string(format) + "</integer>";
    // An empty name leaves the key out, which is how a test asks for an atlas that names no
    // texture.
    if (!textureFileName.empty()) xml += "<key>textureFileName</key><string>" + textureFileName + "</string>";
    xml += "</dict></dict></plist>";
    return xml;
}

// Takes the same arguments as format3Frame(), so a test can switch layouts through a function
// pointer. Values are pasted as given, which lets a test pass rects that do not fit the texture.
inline std::string format2Frame(const std::string& rect, const std::string& offset, bool rotated,
                                const std::string& sourceSize) {
    return "<key>frame</key><string>" + rect + "</string><key>offset</key><string>" + offset +
           "</string><key>rotated</key><" + (rotated ? "true" : "false") +
           "/><key>sourceColorRect</key><string>{{0,0},{1,1}}</string><key>sourceSize</key><string>" + sourceSize +
           "</string>";
}

inline std::string format3Frame(const std::string& rect, const std::string& offset, bool rotated,
                                const std::string& sourceSize) {
    // The values of format2Frame() under other keys. The fixed spriteSize of {1,1} differs from
    // the rect's size on purpose of the check: a reader that took the size from there would fail
    // the expected 16 x 8.
    return "<key>aliases</key><array/><key>spriteOffset</key><string>" + offset +
           "</string><key>spriteSize</key><string>{1,1}</string><key>spriteSourceSize</key><string>" + sourceSize +
           "</string><key>textureRect</key><string>" + rect + "</string><key>textureRotated</key><" +
           (rotated ? "true" : "false") + "/>";
}

constexpr SDL_Color kRed{255, 0, 0, 255};
constexpr SDL_Color kBlue{0, 0, 255, 255};
constexpr SDL_Color kGreen{0, 255, 0, 255};
// Alpha 0 makes this one fully transparent; the others are opaque.
constexpr SDL_Color kClear{0, 0, 0, 0};

} // namespace render_test
