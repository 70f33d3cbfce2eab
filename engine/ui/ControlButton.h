// A push button: a title label over a nine-slice background, both chosen by the button's state.
//
// Titles, title colours and backgrounds are kept per state; a state without its own falls back to
// the normal state's. The button is as large as its background: the preferred size when one is set,
// else the title plus the margins. The title's anchor point (setLabelAnchorPoint) is placed at the
// button's centre, so (0.3, 0.5) moves the text right to leave room for an icon on the left. With
// zoom on touch down, the button grows by kZoomScale while it is highlighted.
#pragma once

#include "engine/core/SceneGraphGuard.h"

#include <map>
#include <string>

#include "engine/render/FontCache.h"
#include "engine/ui/Control.h"

namespace engine {

class LabelTTF;
class Scale9Sprite;

class ControlButton : public Control {
public:
    static const std::string& defaultFontName() { return FontCache::defaultFontName(); }
    static constexpr float kDefaultFontSize = 12;
    static constexpr float kZoomScale = 1.1f;
    static constexpr float kMarginH = 12;
    static constexpr float kMarginV = 6;

    static ControlButton* create();
    static ControlButton* create(const std::string& title, const std::string& fontName, float fontSize,
                                 Scale9Sprite* background = nullptr);
    static ControlButton* create(Scale9Sprite* background);
    // Gives every button among the node's direct children the priority: a window's own buttons
    // answer before what lies beneath it.
    static void setTouchPriorityOfButtonsIn(const Node* parent, int priority);
    bool init() override;

    void setTitleForState(const std::string& title, State state);
    // The state's own title, else the normal one.
    std::string getTitleForState(State state) const;
    void setTitleColorForState(const Color3B& color, State state);
    Color3B getTitleColorForState(State state) const;
    void setBackgroundSpriteForState(Scale9Sprite* sprite, State state);
    // A nine-slice of the named picture (see PictureLookup), with the cap insets of the background
    // it replaces. An unknown name changes nothing.
    void setBackgroundSpriteFrameForState(const std::string& frameName, State state);
    Scale9Sprite* getBackgroundSpriteForState(State state) const;
    // The background shown now.
    Scale9Sprite* getBackgroundSprite() const;

    LabelTTF* getTitleLabel() const { return mTitleLabel.get(); }
    void setTitleFontName(const std::string& fontName);
    void setTitleFontSize(float fontSize);

    void setZoomOnTouchDown(bool zoom) { mZoomOnTouchDown = zoom; }
    bool getZoomOnTouchDown() const { return mZoomOnTouchDown; }
    // Zero: sized by the title.
    void setPreferredSize(const Size& size);
    const Size& getPreferredSize() const { return mPreferredSize; }
    void setLabelAnchorPoint(const Vec2& anchor);
    const Vec2& getLabelAnchorPoint() const { return mLabelAnchor; }
    void setMargins(float horizontal, float vertical);

    void setHighlighted(bool highlighted) override;

protected:
    void needsLayout() override;

private:
    RefPtr<LabelTTF> mTitleLabel;
    std::map<State, std::string> mTitles;
    std::map<State, Color3B> mTitleColors;
    std::map<State, RefPtr<Scale9Sprite>> mBackgrounds;
    bool mZoomOnTouchDown = true;
    bool mZoomed = false;
    float mScaleBeforeZoom = 1;
    Size mPreferredSize;
    Vec2 mLabelAnchor{0.5f, 0.5f};
    float mMarginH = kMarginH;
    float mMarginV = kMarginV;
    bool mInitialised = false;
};

} // namespace engine
