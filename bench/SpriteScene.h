// The usual sprite benchmark's scene, shared by the benchmarks that draw it: one 256 x 256 atlas
// cut into 16 x 16 pieces, N of them at 32 x 32 pixels (16 design points at two pixels a point, a
// 640 x 960 window), bouncing off the edges, nearest sampling; the engine's scene of it, the
// motion any other loop drawing it uses, and SDL's opengl window.
#pragma once

#include <SDL.h>

#include <time.h>

#include <string>
#include <vector>

#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteBatchNode.h"
#include "engine/render/Texture.h"

namespace sprite_scene {

// A clock's reading in seconds (CLOCK_THREAD_CPUTIME_ID, CLOCK_PROCESS_CPUTIME_ID).
inline double clockSeconds(clockid_t clock) {
    timespec now{};
    clock_gettime(clock, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

constexpr float kFrame = 1.0f / 60;
constexpr int kAtlasSide = 256;
constexpr int kPieceSide = 16;
constexpr int kPiecesPerRow = kAtlasSide / kPieceSide;
constexpr int kPixelsPerPoint = 2;
const engine::Size kDesign(320, 480);

// Every piece a different colour with a dark rim, so a wrong piece or a smeared edge shows.
inline SDL_Color atlasColour(int x, int y) {
    const int px = x % kPieceSide;
    const int py = y % kPieceSide;
    const bool rim = px == 0 || py == 0 || px == kPieceSide - 1 || py == kPieceSide - 1;
    const auto r = static_cast<Uint8>(x / kPieceSide * 16);
    const auto g = static_cast<Uint8>(y / kPieceSide * 16);
    return {static_cast<Uint8>(rim ? r / 2 : r), static_cast<Uint8>(rim ? g / 2 : g), static_cast<Uint8>(rim ? 40 : 200), 255};
}

inline engine::Texture* makeAtlas() {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kAtlasSide, kAtlasSide, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return nullptr;
    auto* pixels = static_cast<Uint32*>(surface->pixels);
    for (int y = 0; y < kAtlasSide; ++y) {
        for (int x = 0; x < kAtlasSide; ++x) {
            const SDL_Color c = atlasColour(x, y);
            pixels[y * (surface->pitch / 4) + x] = SDL_MapRGBA(surface->format, c.r, c.g, c.b, c.a);
        }
    }
    engine::Texture* atlas = engine::Texture::createWithSurface(surface);
    if (atlas) atlas->setAliasTexParameters();
    return atlas;
}

// The atlas texels of sprite i's piece (origin top-left).
inline SDL_Rect pieceOf(int i) {
    const int piece = i % (kPiecesPerRow * kPiecesPerRow);
    return {piece % kPiecesPerRow * kPieceSide, piece / kPiecesPerRow * kPieceSide, kPieceSide, kPieceSide};
}

// Sprite centres in design points and their velocities, bouncing off the edges of the picture. Both
// loops move their sprites with this, so they draw the same frames.
class Bouncers {
public:
    explicit Bouncers(int count) {
        for (int i = 0; i < count; ++i) {
            mPositions.emplace_back(kHalf + static_cast<float>((i * 37) % 288), kHalf + static_cast<float>((i * 53) % 448));
            mVelocities.emplace_back(static_cast<float>(i % 13) * 11 - 66, static_cast<float>(i % 17) * 9 - 72);
        }
    }

    void step(float dt) {
        for (size_t i = 0; i < mPositions.size(); ++i) {
            engine::Vec2& p = mPositions[i];
            engine::Vec2& v = mVelocities[i];
            p += v * dt;
            bounce(p.x, v.x, kDesign.width);
            bounce(p.y, v.y, kDesign.height);
        }
    }

    const std::vector<engine::Vec2>& positions() const { return mPositions; }

private:
    static constexpr float kHalf = kPieceSide / 2.0f;

    static void bounce(float& at, float& speed, float extent) {
        if (at < kHalf) {
            at = kHalf;
            speed = -speed;
        } else if (at > extent - kHalf) {
            at = extent - kHalf;
            speed = -speed;
        }
    }

    std::vector<engine::Vec2> mPositions;
    std::vector<engine::Vec2> mVelocities;
};

inline void pollEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {}
}

// A running scene of `count` sprites of the atlas in one batch, moved by the scene's update.
class SpriteStage {
public:
    explicit SpriteStage(int count) : mBouncers(count) {
        engine::Director::resetInstance();
        auto* director = engine::Director::getInstance();
        director->setDesignResolutionSize(kDesign);
        mAtlas.reset(makeAtlas());
        auto* scene = engine::Scene::create();
        auto* batch = engine::SpriteBatchNode::createWithTexture(mAtlas.get(), static_cast<size_t>(count));
        scene->addChild(batch);
        for (int i = 0; i < count; ++i) {
            const SDL_Rect piece = pieceOf(i);
            auto* sprite = engine::Sprite::createWithTexture(
                mAtlas.get(), engine::Rect(static_cast<float>(piece.x), static_cast<float>(piece.y),
                                           static_cast<float>(piece.w), static_cast<float>(piece.h)));
            sprite->setPosition(mBouncers.positions()[static_cast<size_t>(i)]);
            batch->addChild(sprite);
            mSprites.push_back(sprite);
        }
        scene->schedule("bounce", [this](float dt) {
            mBouncers.step(dt);
            for (size_t i = 0; i < mSprites.size(); ++i) mSprites[i]->setPosition(mBouncers.positions()[i]);
        });
        director->runWithScene(scene);
        director->step(0);
    }
    ~SpriteStage() { engine::Director::resetInstance(); }
    SpriteStage(const SpriteStage&) = delete;
    SpriteStage& operator=(const SpriteStage&) = delete;

    engine::Texture* atlas() const { return mAtlas.get(); }

private:
    engine::RefPtr<engine::Texture> mAtlas;
    Bouncers mBouncers;
    // Owned by the batch; the scene keeps them alive as long as the stage.
    std::vector<engine::Sprite*> mSprites;
};

// A window with SDL's opengl renderer, or null with the reason.
struct GlWindow {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::string failure;

    GlWindow() {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            failure = std::string("no display (run under xvfb-run -a): ") + SDL_GetError();
            return;
        }
        int driver = -1;
        for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
            SDL_RendererInfo info;
            if (SDL_GetRenderDriverInfo(i, &info) == 0 && std::string(info.name) == "opengl") driver = i;
        }
        if (driver < 0) {
            failure = "SDL has no opengl renderer here";
            return;
        }
        // As the game's window asks.
        engine::SdlRenderer::requestFlatFramebuffer();
        window = SDL_CreateWindow("bench", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                  static_cast<int>(kDesign.width) * kPixelsPerPoint,
                                  static_cast<int>(kDesign.height) * kPixelsPerPoint, SDL_WINDOW_OPENGL);
        // Batching as the game gets it by default; naming a driver would otherwise turn it off.
        SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
        if (window) renderer = SDL_CreateRenderer(window, driver, SDL_RENDERER_ACCELERATED);
        if (!renderer) failure = std::string("no opengl window: ") + SDL_GetError();
    }
    ~GlWindow() {
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
};

} // namespace sprite_scene
