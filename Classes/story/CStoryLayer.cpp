/*
 * Tells one story line by line: setup() picks the lines, the treasure's picture and the music,
 * then each call of showNextMessage() fills in and shows one line. The scene asks for the first
 * line and taps bring the rest. mLineIndex counts the lines already shown, which makes it the
 * index of the next one as well. When no line is left the delegate is asked to move on, and once
 * it has agreed mLeaving turns later taps away.
 */
#include "story/CStoryLayer.h"

#include "data/CDatabase.h"
#include "engine/base/Format.h"
#include "engine/core/ActionInterval.h"
#include "engine/render/LabelTTF.h"
#include "engine/render/Sprite.h"
#include "engine/ui/LayoutReader.h"
#include "rules/CSavedataUtility.h"
#include "rules/CStoryRules.h"
#include "sound/CShopSound.h"
#include "story/CStoryDelegate.h"
#include "story/StoryScript.h"
#include "widgets/CCharacter.h"
#include "widgets/CCharacterFactory.h"
#include "widgets/TalkArrow.h"

namespace {
constexpr const char* kTreasureFrame = "spitem_%02u.png";
} // namespace

void CStoryLayer::describeLayout(engine::LayoutBinder& binder) {
    binder.member("mpCharacterNode1", mpCharacterNode1);
    binder.member("mpCharacterNode2", mpCharacterNode2);
    binder.member("mpSpItem", mpSpItem);
    binder.member("mpArrow", mpArrow);
    binder.member("mpText", mpText);
}

void CStoryLayer::onLayoutLoaded() {
    setTouchEnabled(true);
    setTouchPriority(0);
    setSwallowsTouches(true);
    addCharacters();
    if (mpText) mTextFit = CTextBoxFit(mpText->getDimensions(), mpText->getFontSize());
    // The treasure stays invisible until raiseTreasure() fades it in.
    if (mpSpItem) mpSpItem->setOpacity(0);
    if (mpArrow) {
        startTalkArrowBlink(mpArrow);
        mpArrow->setVisible(false);
    }
}

void CStoryLayer::addCharacters() {
    CCharacterFactory* factory = CCharacterFactory::sharedInstance();
    if (mpCharacterNode1) {
        if (CCharacter* lady = factory->characterWithNo(kLadyNo)) {
            lady->turnRight();
            mpCharacterNode1->addChild(lady);
        }
    }
    if (mpCharacterNode2) {
        if (CCharacter* butler = factory->characterWithNo(kButlerNo)) {
            butler->turnLeft();
            mpCharacterNode2->addChild(butler);
        }
    }
}

void CStoryLayer::setup(unsigned storyNo) {
    mStoryNo = storyNo;
    mLineIndex = 0;
    const auto& stories = getStories();
    mLines = storyNo < stories.size() ? stories[storyNo] : std::vector<std::string>{};
    // Story 0 has no treasure; story 3, if within the last story's number, takes spitem_03.png.
    const bool hasTreasure = storyNo > 0 && storyNo <= CStoryRules::lastStoryNo();
    if (hasTreasure && mpSpItem) mpSpItem->setSpriteFrame(engine::format(kTreasureFrame, storyNo));
    // The last story, the debt repaid, has a tune of its own.
    PlayBgm(storyNo < CStoryRules::lastStoryNo() ? CShopSound::kBgmStory1 : CShopSound::kBgmStory2);
}

void CStoryLayer::showNextMessage() {
    if (mpArrow) mpArrow->setVisible(true);
    if (mLineIndex >= mLines.size()) {
        // A refusal leaves mLeaving false, so the next tap asks again.
        if (!mLeaving && mpDelegate) mLeaving = mpDelegate->onPartRead();
        return;
    }
    // The amount is looked up one step past this story: story 2 asks for the price at progress 3.
    const unsigned nextRepayment = DatabaseGameParameter()->payPriceWithStoryProgress(mStoryNo + 1);
    const std::string line = fillStoryLine(mLines[mLineIndex], SaveUser()->getName(), nextRepayment);
    if (mpText) mTextFit.apply(*mpText, line);
    ++mLineIndex;
}

void CStoryLayer::raiseTreasure() {
    if (!mpSpItem) return;
    const engine::Vec2 standing = mpSpItem->getPosition();
    // Lowered first, so that the relative move ends where the sprite stood: from y 300 it drops to
    // 280 and rises back to 300.
    mpSpItem->setPosition({standing.x, standing.y - kTreasureRise});
    mpSpItem->runAction(engine::Spawn::create({
        engine::MoveBy::create(kTreasureRiseSeconds, {0, kTreasureRise}),
        engine::FadeIn::create(kTreasureRiseSeconds),
    }));
}

bool CStoryLayer::onTouchBegan(engine::Touch*) {
    // The story is over and the shop on its way; a tap landing meanwhile has nothing to show.
    if (mLeaving) return true;
    showNextMessage();
    if (mStoryNo != 0 && mLineIndex == kTreasureLine) raiseTreasure();
    PlaySe(CShopSound::kSeClick);
    return true;
}
