/*
 * Shows one dungeon's page, built in two stages: initWithQuest makes the picture and the
 * completion share, and addItemPlaces adds the item buttons when the scene asks for them. A press
 * travels from a button through the page to the delegate.
 */
#include "book/CBookPage.h"

#include "book/BookTexts.h"
#include "book/CBookButton.h"
#include "book/CBookDelegate.h"
#include "data/CDatabase.h"
#include "engine/base/Format.h"
#include "engine/render/Sprite.h"
#include "rules/CSavedataUtility.h"
#include "widgets/CDappleFontLabel.h"

// A grid with columns 100 points apart and rows 110 apart. Its top left place, (60, 282), is left
// out because the dungeon's picture stands there.
const std::array<engine::Vec2, CBookPage::kItemPlaces> CBookPage::kItemPositions{{
    {160, 282}, {260, 282}, {60, 172}, {160, 172}, {260, 172}, {60, 62}, {160, 62}, {260, 62},
}};
const engine::Vec2 CBookPage::kDungeonPosition(60, 282);

namespace {
const engine::Vec2 kCompletionOffset(0, -36);
} // namespace

CBookPage* CBookPage::createWithQuest(unsigned questID, CBookDelegate* delegate) {
    return engine::createAutoreleasedWith<CBookPage>(&CBookPage::initWithQuest, questID, delegate);
}

bool CBookPage::initWithQuest(unsigned questID, CBookDelegate* delegate) {
    if (!DatabaseQuest()->rowWithID(questID) || !Node::init()) return false;
    mQuestID = questID;
    mpDelegate = delegate;

    const auto items = DatabaseItem()->dataWithQuest(questID);
    unsigned found = 0;
    for (size_t place = 0; place < items.size() && place < kItemPlaces; ++place) {
        if (SaveItem()->getVisible(items[place]->id)) ++found;
    }

    if (engine::Sprite* dungeon = engine::Sprite::createWithSpriteFrameName(engine::format("quest_icon_%02u.png", questID))) {
        dungeon->setName("dungeon");
        dungeon->setScale(kDungeonScale);
        dungeon->setPosition(kDungeonPosition);
        addChild(dungeon);
    }
    // Whole percent, rounded down: 3 found of 8 gives 37. A dungeon without items shows 0 instead
    // of dividing by zero.
    const unsigned percent = items.empty() ? 0 : found * 100 / static_cast<unsigned>(items.size());
    mpCompletionLabel = CDappleFontLabel::create(engine::format(book_texts::kCompletionRate, percent),
                                                 CSpriteFontDapple::kDappleNormal);
    if (mpCompletionLabel) {
        mpCompletionLabel->setName("completion");
        mpCompletionLabel->setPosition(kDungeonPosition + kCompletionOffset);
        addChild(mpCompletionLabel);
    }
    return true;
}

void CBookPage::addItemPlaces() {
    if (mHasItemPlaces) return;
    // Set before the buttons are made, so one that fails is not tried again; its place stays empty
    // and the others keep theirs.
    mHasItemPlaces = true;
    const auto items = DatabaseItem()->dataWithQuest(mQuestID);
    for (size_t place = 0; place < items.size() && place < kItemPlaces; ++place) {
        const unsigned itemID = items[place]->id;
        if (CBookButton* button = CBookButton::createWithItem(itemID, this)) {
            button->setName(engine::format("item%u", itemID));
            button->setPosition(kItemPositions[place]);
            addChild(button, kItemPlaceZ);
        }
    }
}

std::string CBookPage::getTitle() const {
    const CQuestData* quest = DatabaseQuest()->rowWithID(mQuestID);
    return quest ? quest->name : std::string();
}

void CBookPage::onButtonPushed(unsigned itemID) {
    if (mpDelegate) mpDelegate->onItemButtonPushed(itemID);
}
