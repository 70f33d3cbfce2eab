// One page of the item book: a dungeon's picture with the share of its items found so far, and its
// eight item places. The places, far the dearest part of a page, are made only once the page is
// first in reach (see CBookScene); the share is counted from the records at once.
#pragma once

#include <array>
#include <string>

#include "engine/core/Node.h"

class CBookButton;
class CBookDelegate;
class CSpriteFontLabel;

class CBookPage : public engine::Node {
public:
    static constexpr unsigned kItemPlaces = 8;
    static const std::array<engine::Vec2, kItemPlaces> kItemPositions;
    static const engine::Vec2 kDungeonPosition;
    static constexpr float kDungeonScale = 2.0f;
    // Beneath the dungeon's picture and share, as when they were made first.
    static constexpr int kItemPlaceZ = -1;

    // Null for a dungeon outside the table.
    static CBookPage* createWithQuest(unsigned questID, CBookDelegate* delegate);
    bool initWithQuest(unsigned questID, CBookDelegate* delegate);

    // Makes the item places the first time; nothing after.
    void addItemPlaces();

    // The dungeon's name.
    std::string getTitle() const;
    void onButtonPushed(unsigned itemID);

    unsigned getQuestID() const { return mQuestID; }
    CSpriteFontLabel* getCompletionLabel() const { return mpCompletionLabel; }

    CBookPage() = default;

private:
    // Not retained: the scene owns its pages.
    CBookDelegate* mpDelegate = nullptr;
    CSpriteFontLabel* mpCompletionLabel = nullptr;
    unsigned mQuestID = 0;
    bool mHasItemPlaces = false;
};
