// The small window over the shelves for the selected shelf: its item, price, progress towards the
// item's sales bonus and the units on it, with buttons to take one off, put one on, refill the
// shelf, choose another item, and close. The buttons only ask the scene, which changes the stock
// through the rules and then refreshes this window.
#pragma once

#include <functional>

#include "engine/core/Layer.h"
#include "engine/ui/ControlEvent.h"
#include "flow/CBackKeyTarget.h"

namespace engine {
class ControlButton;
class LabelTTF;
class Sprite;
}

class CProgressBar;
class CShopWindowDelegate;
class CSpriteFontLabel;

class CShelfInfoWindow : public engine::Layer, public CBackKeyTarget {
public:
    static constexpr const char* kLayoutName = "ShelfInfoWindow";
    // Its buttons share their tags with other screens' nodes; the name sets them apart.
    static constexpr const char* kNodeName = "shelfInfoWindow";
    enum nTag {
        kTagItemImage = 101,
        kTagItemName = 102,
        kTagMinusButton = 201,
        kTagPlusButton = 202,
        kTagChangeButton = 203,
        kTagReloadButton = 204,
        kTagCloseButton = 205,
        kTagPriceHolder = 301,
        kTagProgressHolder = 302,
        kTagStockHolder = 303,
    };
    static constexpr float kShowSeconds = 0.05f;
    static constexpr float kStockScale = 1.25f;

    static const engine::Vec2 kContentPosition;

    static CShelfInfoWindow* create();
    bool init() override;

    void setDelegate(CShopWindowDelegate* delegate) { mpDelegate = delegate; }
    void setup(unsigned shelf);
    void updateParameter();
    void show(bool animated);
    void dismiss(bool animated);
    // True from show() until the closing has ended.
    bool isShowing() const { return mShowing; }
    unsigned getShelf() const { return mShelf; }

    void onButtonPushed(engine::Node* sender, engine::ControlEvent event);
    // While it shows: its close button.
    bool onBackKey() override;

    engine::Node* getContent() const { return mpContent; }
    engine::LabelTTF* getItemName() const { return mpItemName; }
    CSpriteFontLabel* getPriceLabel() const { return mpPriceLabel; }
    CSpriteFontLabel* getStockLabel() const { return mpStockLabel; }
    CProgressBar* getProgressBar() const { return mpProgressBar; }

    CShelfInfoWindow() = default;

private:
    // The content grows or shrinks to the scale, in a moment or at once, then `done` runs.
    void scaleContent(float scale, bool animated, std::function<void()> done);
    void onShown() {}
    void onDismissed();
    void showStockButtons(bool visible);

    // Not retained: the scene owns the window.
    CShopWindowDelegate* mpDelegate = nullptr;
    // Owned by the window's tree; null only when the layout lacks them.
    engine::Node* mpContent = nullptr;
    engine::ControlButton* mpReloadButton = nullptr;
    engine::ControlButton* mpPlusButton = nullptr;
    engine::ControlButton* mpMinusButton = nullptr;
    engine::Sprite* mpItemImage = nullptr;
    engine::LabelTTF* mpItemName = nullptr;
    CProgressBar* mpProgressBar = nullptr;
    CSpriteFontLabel* mpPriceLabel = nullptr;
    CSpriteFontLabel* mpStockLabel = nullptr;
    bool mShowing = false;
    unsigned mShelf = 0;
};
