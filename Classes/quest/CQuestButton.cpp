/*
 * Builds a text button over a stretchable background, with a fixed height and a width, font size
 * and title anchor chosen by the caller.
 */
#include "quest/CQuestButton.h"

#include "engine/render/Scale9Sprite.h"
#include "engine/ui/ControlButton.h"

namespace {
constexpr const char* kFont = "rounded-mplus-1m-bold.ttf";
constexpr float kHeight = 28.0f;
const engine::Color3B kTitleColor(64, 64, 127);
// The same caps as the talk window's buttons, so both kinds of button look alike.
const engine::Rect kInsets(8, 8, 24, 12);
} // namespace

engine::ControlButton* CQuestButton::create(const char* title, float fontSize, float width, float labelAnchorX) {
    engine::Scale9Sprite* background = engine::Scale9Sprite::createWithSpriteFrameName("button_01.png", kInsets);
    // Null goes back to the caller when either the background or the button itself cannot be made,
    // so check the result before use.
    if (!background) return nullptr;
    engine::ControlButton* button = engine::ControlButton::create(title, kFont, fontSize, background);
    if (!button) return nullptr;
    button->setBackgroundSpriteFrameForState("button_01_selected.png", engine::Control::State::Highlighted);
    button->setTitleColorForState(kTitleColor, engine::Control::State::Normal);
    button->setZoomOnTouchDown(false);
    button->setPreferredSize({width, kHeight});
    // The 0.5 keeps the title centred vertically; only its horizontal placement varies between
    // buttons.
    button->setLabelAnchorPoint({labelAnchorX, 0.5f});
    return button;
}
