#pragma once

#include "engine/core/SceneGraphGuard.h"

#include "engine/core/LayerColor.h"
#include "engine/core/Transition.h"

namespace engine {

// Fades the outgoing scene into a colour during the first half, then out of it onto the incoming
// scene during the second half.
class TransitionFade final : public TransitionScene {
public:
    static TransitionFade* create(float duration, Scene* scene, const Color3B& color = Color3B::black());
    bool initWithColor(float duration, Scene* scene, const Color3B& color);

protected:
    void applyProgress(float t) override;
    void drawScenes(Renderer& renderer, const AffineTransform& toWorld) override;

private:
    RefPtr<LayerColor> mCurtain;
};

} // namespace engine
