// The strip above the tab bar that names the dungeon of the page shown and turns the pages with
// its two arrows. After a page turn the arrows rest until the slide is over, so two quick taps
// turn one page.
#pragma once

#include <string>

#include "engine/render/Sprite.h"

namespace engine {
class LabelTTF;
class MenuItemSprite;
} // namespace engine

class CBookDelegate;

class CBookToolBar : public engine::Sprite {
public:
    static constexpr float kArrowInset = 36.0f;
    static constexpr float kTitleFontSize = 20.0f;

    // Null when the strip's picture is missing.
    static CBookToolBar* create();
    bool init() override;

    void setDelegate(CBookDelegate* delegate) { mpDelegate = delegate; }
    void setTitle(const std::string& title);
    void setLeftVisible(bool visible);
    void setRightVisible(bool visible);
    void disableButtonsInDuration(float seconds);
    // The scene's per-frame step: runs the arrows' rest.
    void update(float dt) override;

    void onLeftPushed(engine::Node* sender);
    void onRightPushed(engine::Node* sender);

    engine::LabelTTF* getTitleLabel() const { return mpTitle; }
    engine::MenuItemSprite* getLeftButton() const { return mpLeft; }
    engine::MenuItemSprite* getRightButton() const { return mpRight; }

    CBookToolBar() = default;

private:
    void setButtonsEnabled(bool enabled);

    // Not retained: the scene owns the tool bar.
    CBookDelegate* mpDelegate = nullptr;
    // Children of the strip.
    engine::LabelTTF* mpTitle = nullptr;
    engine::MenuItemSprite* mpLeft = nullptr;
    engine::MenuItemSprite* mpRight = nullptr;
    float mRestDuration = 0.0f;
    float mRestElapsed = 0.0f;
    bool mResting = false;
};
