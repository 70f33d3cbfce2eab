// One item's place on a book page: a question mark while the item was never found; once found,
// its picture, name and units sold towards its sales bonus, or the light once the bonus is earned.
// Only a found item can be pressed; pressing it takes its "new" badge away at once.
#pragma once

#include <string>

#include "engine/core/Node.h"
#include "engine/ui/ControlEvent.h"

namespace engine {
class ControlButton;
class LabelTTF;
class Sprite;
} // namespace engine

class CBookPage;
class CSpriteFontLabel;

class CBookButton : public engine::Node {
public:
    static constexpr float kButtonSide = 72.0f;
    static constexpr int kTouchPriority = -128;
    static constexpr float kPictureScale = 2.0f;
    static constexpr float kNameFontSize = 11.0f;

    // Null for an item outside the table.
    static CBookButton* createWithItem(unsigned itemID, CBookPage* page);
    bool initWithItem(unsigned itemID, CBookPage* page);

    void onButtonPushed(engine::Node* sender, engine::ControlEvent event);

    unsigned getItemID() const { return mItemID; }
    engine::ControlButton* getButton() const { return mpButton; }
    engine::Sprite* getPicture() const { return mpPicture; }
    // Null when the item has none.
    engine::Sprite* getNewBadge() const { return mpNewBadge; }
    engine::Sprite* getLight() const { return mpLight; }
    CSpriteFontLabel* getSalesLabel() const { return mpSalesLabel; }
    engine::LabelTTF* getNameLabel() const { return mpNameLabel; }

    CBookButton() = default;

private:
    // A picture of the atlas on the button, or null when the atlas lacks it.
    engine::Sprite* addPicture(const std::string& frame, const char* name, engine::Vec2 position);

    // Not retained: the page owns its buttons.
    CBookPage* mpPage = nullptr;
    // Children of the button's node.
    engine::ControlButton* mpButton = nullptr;
    engine::Sprite* mpPicture = nullptr;
    engine::Sprite* mpNewBadge = nullptr;
    engine::Sprite* mpLight = nullptr;
    CSpriteFontLabel* mpSalesLabel = nullptr;
    engine::LabelTTF* mpNameLabel = nullptr;
    unsigned mItemID = 0;
};
