/*
 * Runs one director pass between beginFrame() and endFrame() on a temporary software renderer,
 * then saves the finished frame, stopping early if that renderer is not valid.
 */
#include "engine/render/SceneCapture.h"

#include "engine/core/Director.h"
#include "engine/render/SoftwareRenderer.h"

namespace engine {

bool renderSceneToPNG(Director& director, const std::string& path, float scale, Color4B background) {
    SoftwareRenderer renderer(director.getWinSize(), scale);
    if (!renderer.isValid()) return false;
    renderer.beginFrame(background);
    director.drawScene(renderer);
    renderer.endFrame();
    return renderer.savePNG(path);
}

} // namespace engine
