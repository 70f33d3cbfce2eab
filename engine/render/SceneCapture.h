// Screenshots of what the director shows, made without a display.
#pragma once

#include "engine/core/SceneGraphGuard.h"

#include <string>

#include "engine/base/Types.h"

namespace engine {

class Director;

// Draws the running scene at `scale` pixels per design point on a black background and writes it
// as PNG. False when there is nothing to draw into or the file cannot be written.
bool renderSceneToPNG(Director& director, const std::string& path, float scale,
                      Color4B background = Color4B(0, 0, 0, 255));

} // namespace engine
