// A plain picture of one colour put into the frame cache, for tests that need a frame by name but
// not the game's art.
#pragma once

#include <SDL.h>

#include <string>

#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture.h"

namespace testing_support {

// The frame now cached under `name`; null when no texture could be made.
inline engine::SpriteFrame* addPlainFrame(const std::string& name, int width, int height,
                                          SDL_Color color = {255, 255, 255, 255}) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, color.r, color.g, color.b, color.a));
    engine::Texture* texture = engine::Texture::createWithSurface(surface);
    if (!texture) return nullptr;
    engine::SpriteFrame* frame =
        engine::SpriteFrame::createWithTexture(texture, engine::Rect(0, 0, float(width), float(height)));
    engine::SpriteFrameCache::getInstance()->addSpriteFrame(frame, name);
    return frame;
}

} // namespace testing_support
