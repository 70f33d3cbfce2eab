/*
 * Stores a button's look per state and applies the entries for the current state in needsLayout().
 * The setters for titles, colours, backgrounds, fonts and sizes store their value and call that
 * method, and state changes in Control reach it through the virtual call. The label is created in
 * init(), so the font setters may be used only after it has succeeded.
 */
#include "engine/ui/ControlButton.h"

#include <algorithm>

#include "engine/render/LabelTTF.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/ui/PictureLookup.h"

namespace engine {

ControlButton* ControlButton::create() { return createAutoreleased<ControlButton>(); }

void ControlButton::setTouchPriorityOfButtonsIn(const Node* parent, int priority) {
    for (const auto& child : parent->getChildren()) {
        if (auto* button = dynamic_cast<ControlButton*>(child.get())) button->setTouchPriority(priority);
    }
}

ControlButton* ControlButton::create(const std::string& title, const std::string& fontName, float fontSize,
                                     Scale9Sprite* background) {
    ControlButton* button = create();
    if (!button) return nullptr;
    button->setTitleFontName(fontName);
    button->setTitleFontSize(fontSize);
    button->setTitleForState(title, State::Normal);
    if (background) button->setBackgroundSpriteForState(background, State::Normal);
    return button;
}

ControlButton* ControlButton::create(Scale9Sprite* background) { return create("", defaultFontName(), kDefaultFontSize, background); }

bool ControlButton::init() {
    if (!Control::init()) return false;
    mTitleLabel.reset(LabelTTF::create("", defaultFontName(), kDefaultFontSize));
    if (!mTitleLabel) return false;
    // Above every background, whatever order they are set in.
    addChild(mTitleLabel.get(), 1);
    mTitleColors[State::Normal] = Color3B::white();
    // From here on layouts are carried out; the call below is the first, and it picks up anything
    // stored earlier.
    mInitialised = true;
    needsLayout();
    return true;
}

void ControlButton::setTitleForState(const std::string& title, State state) {
    mTitles[state] = title;
    needsLayout();
}

std::string ControlButton::getTitleForState(State state) const {
    auto it = mTitles.find(state);
    // Only a missing entry falls back. An empty title set for a state counts as its own and shows
    // no text.
    if (it == mTitles.end()) it = mTitles.find(State::Normal);
    return it == mTitles.end() ? std::string() : it->second;
}

void ControlButton::setTitleColorForState(const Color3B& color, State state) {
    mTitleColors[state] = color;
    needsLayout();
}

Color3B ControlButton::getTitleColorForState(State state) const {
    auto it = mTitleColors.find(state);
    if (it == mTitleColors.end()) it = mTitleColors.find(State::Normal);
    return it == mTitleColors.end() ? Color3B::white() : it->second;
}

void ControlButton::setBackgroundSpriteForState(Scale9Sprite* sprite, State state) {
    // A null sprite removes the state's entry, after which the state shows the normal background
    // again.
    auto it = mBackgrounds.find(state);
    if (it != mBackgrounds.end()) {
        if (it->second.get() == sprite) return;
        // The same picture may serve several states; it leaves only when no state uses it.
        Scale9Sprite* old = it->second.get();
        // The entry is erased before the search, otherwise it would count itself as a remaining
        // use of the old picture.
        mBackgrounds.erase(it);
        const bool stillUsed = std::any_of(mBackgrounds.begin(), mBackgrounds.end(),
                                           [old](const auto& entry) { return entry.second.get() == old; });
        if (!stillUsed) removeChild(old, true);
    }
    if (sprite) {
        // The map takes its reference before the sprite leaves its former parent, which could
        // otherwise drop the last one.
        mBackgrounds[state].reset(sprite);
        // A sprite already serving another state is already a child here and must not be added
        // twice.
        if (sprite->getParent() != this) {
            sprite->removeFromParent(false);
            sprite->setAnchorPoint({0.5f, 0.5f});
            addChild(sprite);
        }
    }
    needsLayout();
}

void ControlButton::setBackgroundSpriteFrameForState(const std::string& frameName, State state) {
    // This lookup falls back too: the first highlighted picture takes its cap insets from the
    // normal background. With no background at all the insets are an empty Rect.
    const Scale9Sprite* previous = getBackgroundSpriteForState(state);
    SpriteFrame* frame = PictureLookup::frameNamed(frameName);
    if (!frame) return;
    Scale9Sprite* sprite = Scale9Sprite::createWithSpriteFrame(frame, previous ? previous->getCapInsets() : Rect());
    if (sprite) setBackgroundSpriteForState(sprite, state);
}

Scale9Sprite* ControlButton::getBackgroundSpriteForState(State state) const {
    auto it = mBackgrounds.find(state);
    if (it == mBackgrounds.end()) it = mBackgrounds.find(State::Normal);
    return it == mBackgrounds.end() ? nullptr : it->second.get();
}

Scale9Sprite* ControlButton::getBackgroundSprite() const { return getBackgroundSpriteForState(getState()); }

void ControlButton::setTitleFontName(const std::string& fontName) {
    mTitleLabel->setFontName(fontName);
    needsLayout();
}

void ControlButton::setTitleFontSize(float fontSize) {
    mTitleLabel->setFontSize(fontSize);
    needsLayout();
}

void ControlButton::setPreferredSize(const Size& size) {
    mPreferredSize = size;
    needsLayout();
}

void ControlButton::setLabelAnchorPoint(const Vec2& anchor) {
    mLabelAnchor = anchor;
    needsLayout();
}

void ControlButton::setMargins(float horizontal, float vertical) {
    mMarginH = horizontal;
    mMarginV = vertical;
    needsLayout();
}

void ControlButton::setHighlighted(bool highlighted) {
    Control::setHighlighted(highlighted);
    const bool zoom = highlighted && mZoomOnTouchDown;
    // Repeated calls with the same value stop here, so the zoom does not build up: a button at
    // scale 0.8 goes to 0.88 and stays there, not 0.968. On release the remembered 0.8 returns,
    // even if zooming was switched off meanwhile.
    if (zoom == mZoomed) return;
    if (zoom) mScaleBeforeZoom = getScale();
    setScale(zoom ? mScaleBeforeZoom * kZoomScale : mScaleBeforeZoom);
    mZoomed = zoom;
}

void ControlButton::needsLayout() {
    // Setters can get here before init() has made the label, which the lines below use unchecked.
    if (!mInitialised) return;
    const State state = getState();
    mTitleLabel->setString(getTitleForState(state));
    mTitleLabel->setColor(getTitleColorForState(state));
    mTitleLabel->setAnchorPoint(mLabelAnchor);

    Scale9Sprite* background = getBackgroundSprite();
    // Sprites are compared by pointer, so one shared by several states stays visible in each of
    // them.
    for (const auto& entry : mBackgrounds) entry.second->setVisible(entry.second.get() == background);

    // Measured after the text is set, so the size belongs to the new title.
    const Size title = mTitleLabel->getContentSize();
    Size size = mPreferredSize;
    // One dimension of zero or less discards both: a preferred size of (100, 0) is sized by the
    // title. With the default margins a 40 by 14 title gives 64 by 26.
    if (size.width <= 0 || size.height <= 0) size = Size(title.width + 2 * mMarginH, title.height + 2 * mMarginV);
    if (background) background->setPreferredSize(size);
    setContentSize(size);
    // The position is the centre whatever the anchor, so the anchor alone shifts the text: a label
    // 40 wide with anchor x 0.3 starts 12 left of the centre instead of 20, which moves it 8 to
    // the right.
    mTitleLabel->setPosition({size.width / 2, size.height / 2});
    if (background) background->setPosition({size.width / 2, size.height / 2});
}

} // namespace engine
