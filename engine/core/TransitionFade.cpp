/*
 * Draws one scene at a time and swaps them at progress 0.5, the moment the curtain is fully opaque
 * and hides the change. The curtain is a child of the transition, so it is drawn over whichever
 * scene was chosen.
 */
#include "engine/core/TransitionFade.h"

#include <algorithm>

namespace engine {

TransitionFade* TransitionFade::create(float duration, Scene* scene, const Color3B& color) {
    return createAutoreleasedWith<TransitionFade>(&TransitionFade::initWithColor, duration, scene, color);
}

bool TransitionFade::initWithColor(float duration, Scene* scene, const Color3B& color) {
    if (!initWithDuration(duration, scene)) return false;
    mCurtain.reset(LayerColor::create(Color4B(color, 0)));
    if (!mCurtain) return false;
    addChild(mCurtain.get());
    return true;
}

void TransitionFade::applyProgress(float t) {
    // Opaque at the half-way point, clear at both ends.
    const float cover = t < 0.5f ? t * 2 : (1 - t) * 2;
    // Adding 0.5 rounds to the nearest step: at t = 0.25 cover is 0.5, and 127.5 + 0.5 gives 128.
    mCurtain->setOpacity(static_cast<uint8_t>(std::clamp(cover, 0.0f, 1.0f) * 255 + 0.5f));
}

void TransitionFade::drawScenes(Renderer& renderer, const AffineTransform& toWorld) {
    Scene* shown = getProgress() < 0.5f ? getOutScene() : getInScene();
    if (shown) shown->visit(renderer, toWorld);
}

} // namespace engine
