/*
 * Renders the director's current scene once more, without stepping it, through a temporary
 * software renderer and saves the picture as a PNG.
 */
#include "engine/app/Application.h"

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/render/SoftwareRenderer.h"

namespace engine {

bool Application::saveScreenshot(const std::string& path, int scale, const RunOptions& options) {
    Director* director = Director::getInstance();
    // A scale below 1, such as the options' default 0, becomes 2, so a 320 x 480 design gives 640
    // x 960 pixels.
    SoftwareRenderer renderer(director->getWinSize(), static_cast<float>(scale < 1 ? 2 : scale));
    if (!renderer.isValid()) {
        ENGINE_LOG_NOTICE("no software renderer for the screenshot");
        return false;
    }
    renderer.beginFrame(Color4B(0, 0, 0, 255));
    director->drawScene(renderer);
    // Drawn after the scene to land on top; calling an empty std::function would throw.
    if (options.drawOverlay) options.drawOverlay(renderer);
    renderer.endFrame();
    if (!renderer.savePNG(path)) {
        ENGINE_LOG_NOTICE("could not write the screenshot %s", path.c_str());
        return false;
    }
    return true;
}

} // namespace engine
