// The opening's three texts. They fade in at 0.5 s, 2.5 s and 5.5 s after the scene is on stage,
// 1 s each; until the third is fully shown a tap does nothing, afterwards it fades all three out
// and the scene moves on once. Once the third is in, a cue below them blinks to say that a tap goes on.
#pragma once

#include "engine/core/Layer.h"
#include "engine/ui/LayoutOwner.h"
#include "flow/TLayoutBacked.h"

namespace engine {
class LabelTTF;
}

class CStoryDelegate;

class COpeningLayer final : public TLayoutBacked<COpeningLayer, engine::Layer>, public engine::LayoutOwner {
public:
    static constexpr const char* kClassName = "COpeningLayer";
    static constexpr const char* kLayoutName = "OpeningLayer";
    static constexpr float kText1Delay = 0.5f;
    static constexpr float kText2Delay = 2.5f;
    static constexpr float kText3Delay = 5.5f;
    static constexpr float kFadeInSeconds = 1.0f;
    static constexpr float kFadeOutSeconds = 0.5f;
    // One fade of the tap cue, in or out.
    static constexpr float kCueBlinkSeconds = 0.8f;

    void setDelegate(CStoryDelegate* delegate) { mpDelegate = delegate; }

    void showTexts();
    void dismissTexts();
    // The first text to finish fading out stops the others, so the scene hears of it once.
    void onTextsDismissed(engine::Node* node);
    void describeLayout(engine::LayoutBinder& binder) override;
    void onLayoutLoaded() override;
    bool onTouchBegan(engine::Touch* touch) override;

    engine::LabelTTF* getText1() const { return mpText1; }
    engine::LabelTTF* getText2() const { return mpText2; }
    engine::LabelTTF* getText3() const { return mpText3; }
    engine::LabelTTF* getTapCue() const { return mpTapCue; }

    COpeningLayer() = default;

private:
    bool allTextsShown() const;
    void startTapCue();

    // Not retained: the scene owns this layer.
    CStoryDelegate* mpDelegate = nullptr;
    engine::LabelTTF* mpText1 = nullptr;
    engine::LabelTTF* mpText2 = nullptr;
    engine::LabelTTF* mpText3 = nullptr;
    engine::LabelTTF* mpTapCue = nullptr;
};
