// What the floor opens and what it does when its windows report back: the butler's window and the
// upgrades behind it, the item selection from a shelf, and the daily poster.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "ShopFixture.h"
#include "engine/ui/TableView.h"
#include "engine/ui/TableViewCell.h"
#include "rules/CSalesRules.h"
#include "shop/CAdviserWindow.h"
#include "shop/CItemSelectWindow.h"
#include "shop/CPosterWindow.h"
#include "shop/CShelf.h"
#include "shop/CShelfInfoWindow.h"
#include "shop/CShopAdviser.h"
#include "shop/CShopMoney.h"
#include "shop/CShopMoneyManager.h"
#include "shop/CShopLayer.h"
#include "shop/CUpgradeWindow.h"
#include "shop/ShopTexts.h"
#include "support/FlowSteps.h"
#include "support/RecordWriter.h"
#include "widgets/CProgressBar.h"
#include "widgets/CSpriteFontLabel.h"
#include "widgets/CStatusBar.h"
#include "engine/base/Format.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "data/CDatabase.h"
#include "rules/CStoryRules.h"
#include "story/CStoryLayer.h"
#include "story/CStoryScene.h"
#include "story/StoryScreens.h"
#include "support/ScreenRects.h"
#include "widgets/CCelebration.h"
#include "flow/CBaseScene.h"
#include "flow/CTabBar.h"

namespace {

using shop_test::kHerb;
using shop_test::ShopFixture;

// Searches depth first and returns the first match, looking through a child's whole subtree before
// its next sibling. The starting node itself is not compared and must not be null; the result is
// null when no descendant has the tag.
engine::Node* childWithTag(engine::Node* node, int tag) {
    for (const auto& child : node->getChildren()) {
        if (child->getTag() == tag) return child.get();
        if (engine::Node* found = childWithTag(child.get(), tag)) return found;
    }
    return nullptr;
}

// Looks only at the scene's direct children, where a window pushed over the floor is found, and
// returns the first of the wanted type. A null scene gives null, so the running scene can be
// passed without a check.
template <class T>
T* windowOnTop(engine::Scene* scene) {
    if (!scene) return nullptr;
    for (const auto& child : scene->getChildren()) {
        if (auto* window = dynamic_cast<T*>(child.get())) return window;
    }
    return nullptr;
}

class ShopWindowCallsTest : public ShopFixture {
protected:
    // Taps the middle of a shelf, whose x depends on how many shelves the row has. The first tap
    // opens the shelf window, a second on the same shelf the item selection; the short run lets
    // the first take effect before the next.
    void tapShelf(unsigned shelf) {
        game.tapAt({shop()->getShelf()->getShelfCenterX(shelf), CShelf::kPosition.y});
        game.run(0.2f);
    }
    // A failed assertion here leaves only this helper, not the test that called it, so callers
    // check for what the button should have opened.
    void tapTagIn(engine::Node* window, int tag) {
        engine::Node* button = childWithTag(window, tag);
        ASSERT_NE(button, nullptr) << tag;
        game.tapAt(scene_test::SceneHarness::centreOf(button));
        game.run(0.4f);
    }
};

// The shelf holds herbs while six units of item 2 are free. Choosing item 2 must replace the herbs
// with all six units, and the return must be to the same scene object and not to a shop built
// anew.
TEST_F(ShopWindowCallsTest, ASecondTapOnAShelfChoosesItsItemFromTheListAndComesBackQuietly) {
    stock({{kHerb, 3}});
    Savedata()->sales().onGetItem(2, 6);
    ASSERT_TRUE(openShop());
    CShopScene* floor = shop();
    // Counted before the list opens, so the check at the end sees whether the tune was started
    // again on the way back.
    const size_t tunes = played("bgm_shop");
    tapShelf(1);
    tapShelf(1);
    game.run(0.4f);
    auto* list = windowOnTop<CItemSelectWindow>(game.runningScene());
    ASSERT_NE(list, nullptr) << "the item selection moved in over the shop";
    EXPECT_EQ(list->getKind(), CItemSelectWindow::kKindAll);
    EXPECT_EQ(list->getSort(), CItemSelectWindow::kSortNew);
    ASSERT_EQ(list->shownCount(), 1u) << "only the item with free units";
    game.tapAt(scene_test::SceneHarness::centreOf(list->getTable()->cellAtIndex(0)));
    game.run(0.6f);
    ASSERT_EQ(shop(), floor) << "back on the same floor";
    EXPECT_EQ(SaveShop()->getItem(1), 2u);
    EXPECT_EQ(SaveShop()->getStock(1), 6u);
    // Still one icon: the new item's has taken the place of the old one.
    EXPECT_EQ(floor->getShelf()->getIconBatch()->getChildrenCount(), 1u);
    EXPECT_EQ(played("bgm_shop"), tunes) << "the music goes on rather than starting again";
    EXPECT_EQ(SaveShop()->getAutoSellsStartTime(), 0u) << "time in the list earns no away sales";
    game.run(1);
    EXPECT_EQ(talkWindow(), nullptr) << "and nothing to report";
}

// The game goes away while the item list or the upgrades stand over the floor: the time it spends
// in the background is sold as it is from the floor itself, and the report waits for the floor to
// be back. The time the player spends in the window before and after does not sell. One orb takes
// 32 picks of 24 s, so two hours away sell nine of the ten, and all ten if the window's three
// hours counted too.
TEST_F(ShopWindowCallsTest, TimeInTheBackgroundBehindAPushedWindowIsSoldAndReportedOnTheFloor) {
    constexpr unsigned kOrb = 48;
    // One orb takes 32 x 24 = 768 s, and two hours are 7200 s, which is 9.375 orbs and so nine
    // whole ones. With the two hours in the window as well it would be 18.75, and the shelf would
    // be emptied of its ten.
    constexpr unsigned kOrbsSoldInTwoHours = 9;
    // The openers return whether they succeeded instead of asserting, so that the loop over the
    // cases can stop the test on a failure.
    const auto openItemList = [&] {
        tapShelf(1);
        tapShelf(1);
        game.run(0.4f);
        return windowOnTop<CItemSelectWindow>(game.runningScene()) != nullptr;
    };
    // The game goes away while the list still moves in over the floor.
    const auto openItemListMovingIn = [&] {
        tapShelf(1);
        // Taps without the run that the helper adds, then goes only four frames on, so the
        // transition is still under way. The returned check makes sure that the case really
        // catches it in the middle.
        game.tapAt({shop()->getShelf()->getShelfCenterX(1), CShelf::kPosition.y});
        game.step(4);
        return engine::Director::getInstance()->isInTransition();
    };
    const auto openUpgrades = [&] {
        game.tapAt(shop()->getAdviser()->getPosition());
        game.run(0.2f);
        if (!shop()->getAdviserWindow()->isShowing()) return false;
        tapTagIn(shop()->getAdviserWindow(), CAdviserWindow::kUpgradeButtonTag);
        game.run(0.4f);
        return windowOnTop<CUpgradeWindow>(game.runningScene()) != nullptr;
    };
    struct Case {
        const char* name;
        std::function<bool()> openWindow;
        // The trips to the background, in hours each; an hour in the window before and after each.
        std::vector<int> hoursAway;
    };
    // The case with two trips also guards the rounding. An hour is 4.69 orbs, so settling each
    // trip by itself would sell 4 + 4 = 8; only the two hours added together give nine.
    const Case cases[] = {
        {"the item list, two hours away", openItemList, {2}},
        {"the upgrades, two hours away", openUpgrades, {2}},
        {"the item list, away twice for an hour", openItemList, {1, 1}},
        {"the item list, away while it moves in", openItemListMovingIn, {2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        stock({{kOrb, 10}});
        // The ten orbs are all on the shelf, so this herb gives the item list a free unit to show.
        Savedata()->sales().onGetItem(kHerb, 1);
        // The log adds up over the cases, so each one is judged by the difference from here.
        const unsigned soldBefore = SaveLog()->getAdviserSells();
        ASSERT_TRUE(openShop());
        CShopScene* floor = shop();
        ASSERT_TRUE(c.openWindow());
        for (int hours : c.hoursAway) {
            // An hour with the window open before each trip; together with the one after the loop
            // it is the time that must not sell.
            scene_test::SceneHarness::advanceClock(3600);
            game.toBackground();
            scene_test::SceneHarness::advanceClock(hours * 3600);
            game.toForeground();
            game.run(0.5f);
            // While a pushed window is the running scene, the floor is not what the fixture finds
            // as the shop.
            EXPECT_NE(shop(), floor) << "the window still stands over the floor";
        }
        scene_test::SceneHarness::advanceClock(3600);
        // Coming to the foreground must not settle the sales yet, since the report could not be
        // shown on the floor.
        EXPECT_EQ(SaveShop()->getStock(1), 10u) << "nothing is sold before the floor is back";
        game.pressBackKey();
        game.run(0.6f);
        ASSERT_EQ(shop(), floor) << "back on the floor";
        const unsigned takings = kOrbsSoldInTwoHours * DatabaseItem()->rowWithID(kOrb)->price;
        ASSERT_TRUE(waitForTalk());
        EXPECT_EQ(talkText(), engine::format(shop_texts::kAwaySales, takings));
        EXPECT_EQ(SaveShop()->getStock(1), 10u - kOrbsSoldInTwoHours);
        EXPECT_EQ(SaveLog()->getAdviserSells() - soldBefore, takings);
        EXPECT_EQ(SaveShop()->getAutoSellsStartTime(), 0u) << "the time away is settled";
        // What the sales earned besides (the orbs' bonus) is said next.
        while (waitForTalk()) ASSERT_TRUE(closeTalk());
    }
}

// Buys through the real path of windows and then looks at the floor while the upgrades still stand
// over it. The new shelf and the lower money must be there without waiting for the return.
TEST_F(ShopWindowCallsTest, TheButlersWindowLeadsToTheUpgradesAndABoughtShelfStandsOnTheFloor) {
    WriteUser()->setMoney(5000);
    ASSERT_TRUE(openShop());
    CShopScene* floor = shop();
    game.tapAt(floor->getAdviser()->getPosition());
    game.run(0.2f);
    ASSERT_TRUE(floor->getAdviserWindow()->isShowing());
    tapTagIn(floor->getAdviserWindow(), CAdviserWindow::kUpgradeButtonTag);
    game.run(0.4f);
    auto* upgrades = windowOnTop<CUpgradeWindow>(game.runningScene());
    ASSERT_NE(upgrades, nullptr);
    // The shelf is the last of the upgrades, and cells count from 0.
    const unsigned top = upgrades->unitCount() - 1;
    game.tapAt(scene_test::SceneHarness::centreOf(upgrades->getTable()->cellAtIndex(top)));
    ASSERT_TRUE(waitForTalk());
    game.tap("mpAddedButton");
    game.run(0.4f);
    EXPECT_EQ(SaveShop()->getShelfLevel(), 2u);
    // Two shelves of three tiles each.
    EXPECT_EQ(floor->getShelf()->getTableBatch()->getChildrenCount(), 6u) << "the floor's row has grown already";
    EXPECT_EQ(floor->getStatusBar()->getMoneyLabel()->getString(), engine::format("%uG", SaveUser()->getMoney()));
}

// Each of the six repayments, paid through the butler's window on the floor, opens the story of
// its own step: its number, its treasure and its own first line.
TEST_F(ShopWindowCallsTest, EachRepaymentThroughTheButlersWindowOpensItsOwnStory) {
    WriteUser()->setName("まんぷく堂");
    // Collects the first lines over all rounds; an insertion that finds its line already there
    // means that two steps share a story.
    std::set<std::string> firstLines;
    for (unsigned progress = 1; progress <= CStoryRules::lastStoryNo(); ++progress) {
        SCOPED_TRACE(progress);
        WriteUser()->setStoryProgress(progress);
        // Exactly the price of this step, so that the payment leaves 0 and a wrong price would
        // show in the money.
        WriteUser()->setMoney(DatabaseGameParameter()->payPriceWithStoryProgress(progress));
        // The round before ended in the story scene, so the shop is opened anew for each step,
        // after the records are written.
        ASSERT_TRUE(openShop());
        game.run(0.5f);
        CShopScene* floor = shop();
        ASSERT_NE(floor, nullptr);
        game.tapAt(floor->getAdviser()->getPosition());
        game.run(0.2f);
        ASSERT_TRUE(floor->getAdviserWindow()->isShowing());
        tapTagIn(floor->getAdviserWindow(), CAdviserWindow::kPayButtonTag);
        ASSERT_TRUE(waitForTalk());
        ASSERT_TRUE(game.tap("mpAddedButton"));
        // The story opens only when the celebration is over, so the run covers its full length and
        // a little for the change of scene.
        game.run(CCelebration::kSeconds + 0.6f);

        auto* story = dynamic_cast<CStoryScene*>(game.runningScene());
        ASSERT_NE(story, nullptr) << "the repayment's story plays";
        // The story bears the number of the step just paid, while the record has already moved on:
        // paying at progress 1 plays story 1 and leaves the record at 2.
        EXPECT_EQ(story->getLayer()->getStoryNo(), progress);
        EXPECT_EQ(story->getLayer()->getSpItem()->getSpriteFrame(),
                  engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(engine::format("spitem_%02u.png", progress)));
        EXPECT_EQ(SaveUser()->getStoryProgress(), progress + 1);
        EXPECT_EQ(SaveUser()->getMoney(), 0u);
        EXPECT_TRUE(firstLines.insert(story->getLayer()->getText()->getString()).second) << "a story told before";
    }
}

// A repayment and the kingdom's next level are celebrated on the floor: the jingle and the burst of
// light come first, and what the milestone brings (its story, the butler's word) opens only once
// they are over; meanwhile no touch reaches the floor or its tab bar.
TEST_F(ShopWindowCallsTest, AMilestoneIsCelebratedBeforeItsStoryOrWordOpens) {
    const CItemData* herb = DatabaseItem()->rowWithID(kHerb);
    const std::string bonusWord = engine::format(shop_texts::kBonusEarned, herb->name.c_str(), herb->bonusText().c_str());
    // Both milestones go through the same loop: one function brings the milestone about, the other
    // tells in each frame whether what follows it has opened.
    struct Case {
        const char* name;
        std::function<void()> reach;
        std::function<bool()> opened;
    };
    const Case cases[] = {
        {"a repayment, then its story",
         [&] {
             // Assertions inside this function leave only the function. A payment that did not go
             // through is caught after the loop, when no story has opened.
             WriteUser()->setMoney(DatabaseGameParameter()->payPriceWithStoryProgress(1));
             game.tapAt(shop()->getAdviser()->getPosition());
             game.run(0.2f);
             tapTagIn(shop()->getAdviserWindow(), CAdviserWindow::kPayButtonTag);
             ASSERT_TRUE(waitForTalk());
             ASSERT_TRUE(game.tap("mpAddedButton"));
         },
         [] { return CSceneFlow::lastStep() == &story_steps::kStory; }},
        {"the kingdom's next level, then the butler's word",
         [&] {
             // As many units as the bonus asks for are received and then sold in one go, which
             // reaches the next level without waiting for visitors.
             Savedata()->sales().onGetItem(kHerb, herb->bonusNorm);
             Savedata()->sales().onItemSell(kHerb, herb->bonusNorm);
         },
         [&] { return talkText() == bonusWord; }},
    };
    // Looked up anew in each frame, because the burst comes and goes and the running scene may
    // change.
    const auto celebration = [this]() -> CCelebration* { return windowOnTop<CCelebration>(game.runningScene()); };
    // Gives null when the running scene has no tab bar or the bar no menu, so it can be asked for
    // in whatever scene is running.
    const auto questTab = [this]() -> engine::Node* {
        auto* scene = dynamic_cast<CBaseScene*>(game.runningScene());
        engine::Node* menu = scene && scene->getTabBar() ? scene->getTabBar()->getLayer()->getChildByTag(CTabBar::kMenuTag) : nullptr;
        return menu ? menu->getChildByTag(CTabBar::kButtonTagBase + CTabBar::kTabQuest) : nullptr;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(openShop());
        game.run(0.5f);
        // Clears the step left by the opening or by the case before; otherwise an earlier story
        // step could be taken for this one.
        CSceneFlow::resetLastStep();
        const size_t jinglesBefore = played("se_fanfare");
        c.reach();

        // Moments are counted in the director's frames, which the taps step too.
        const auto now = [] { return static_cast<long>(engine::Director::getInstance()->getTotalFrames()); };
        const long start = now();
        long jingleFrame = -1;
        long lastBurstFrame = -1;
        long openedFrame = -1;
        // Stops after 180 frames, 3 s at 60 a second, so that a milestone that never opens fails
        // the checks below instead of hanging the test.
        while (openedFrame < 0 && now() - start < 180) {
            // The three moments are noted before the frame moves on: the first frame in which the
            // jingle has been heard, the last with the burst and the first with the story or word.
            if (jingleFrame < 0 && played("se_fanfare") > jinglesBefore) jingleFrame = now();
            if (celebration()) lastBurstFrame = now();
            if (c.opened()) openedFrame = now();
            // Taps on about every tenth frame, so touches fall throughout the burst. A tap moves
            // the frames on by itself, which is why the other branch alone steps.
            if (celebration() && (now() - start) % 10 == 0) {
                // The quest tab's button, tapped under the burst.
                ASSERT_NE(questTab(), nullptr);
                game.tapAt(scene_test::SceneHarness::centreOf(questTab()));
            } else {
                game.step();
            }
        }
        ASSERT_GE(openedFrame, 0) << "the milestone's story or word came";
        ASSERT_GE(jingleFrame, 0) << "the jingle played";
        EXPECT_EQ(played("se_fanfare"), jinglesBefore + 1) << "once";
        ASSERT_GE(lastBurstFrame, 0) << "the burst was on screen";
        EXPECT_LT(lastBurstFrame, openedFrame) << "the burst is over before it opens";
        // The length in seconds is turned into frames at 60 a second, with one frame of slack for
        // when the jingle was noticed.
        EXPECT_GE(openedFrame - jingleFrame, static_cast<long>(CCelebration::kSeconds * 60) - 1)
            << "the jingle and the burst play out first";
        // Steps are told apart by their address, so this compares with the very step that the
        // quest tab would have taken.
        EXPECT_NE(CSceneFlow::lastStep(), &CTabBar::step(CTabBar::kTabQuest)) << "no tab was taken meanwhile";
        game.run(1.0f);
        if (talkWindow()) {
            ASSERT_TRUE(closeTalk());
        }
    }
}

// Opening the poster clears the mark in the record as well as the badge on the floor, so the badge
// does not come back with the next visit to the shop.
TEST_F(ShopWindowCallsTest, ThePosterOpensTodaysTargetsAndPutsOutItsBadge) {
    WriteToday()->setMissionNew(true);
    ASSERT_TRUE(openShop());
    CShopScene* floor = shop();
    EXPECT_TRUE(floor->getPosterBadge()->isVisible());
    game.tapAt(floor->getPoster()->getPosition());
    game.run(0.2f);
    EXPECT_TRUE(floor->getPosterWindow()->isShowing());
    EXPECT_FALSE(floor->getPosterBadge()->isVisible());
    EXPECT_FALSE(SaveToday()->getMissionNew());
}

// The poster is left open when the game goes away and comes back the next day: it shows the new
// day's targets, and a reward that was there to take and was not taken is said to be gone, rather
// than refused later as if it had never been earned.
TEST_F(ShopWindowCallsTest, AnOpenPosterTurnsToTheNewDaysTargetsWhenTheGameComesBackNextDay) {
    struct Case {
        const char* name;
        bool taken;
        const char* message;
    };
    const Case cases[] = {
        {"yesterday's reward not taken", false, shop_texts::kBonusLapsed},
        {"yesterday's reward taken", true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Puts all three targets at 2 of 2, so the reward is there to take. Whether it was taken
        // is the only difference between the cases.
        for (unsigned mission = 1; mission <= 3; ++mission) {
            WriteToday()->setMissionItem(mission, mission);
            WriteToday()->setMissionNorm(mission, 2);
            WriteToday()->setMissionCurrent(mission, 2);
        }
        WriteToday()->setMissionFinished(c.taken);
        WriteUser()->setGem(0);
        ASSERT_TRUE(openShop());
        CShopScene* floor = shop();
        game.tapAt(floor->getPoster()->getPosition());
        game.run(0.2f);
        CPosterWindow* poster = floor->getPosterWindow();
        ASSERT_TRUE(poster->isShowing());
        ASSERT_EQ(poster->getCountLabel(1)->getString(), "CLEAR");

        game.toBackground();
        scene_test::SceneHarness::advanceClock(24 * 3600);
        game.toForeground();
        // A single frame: the poster must already show the new day when the player first sees it
        // again.
        game.step();
        EXPECT_TRUE(poster->isShowing());
        EXPECT_FALSE(SaveToday()->getMissionCleared()) << "the records hold the new day's targets";
        for (unsigned mission = 1; mission <= 3; ++mission) {
            // The new targets' numbers are read from the record and not written here; what must
            // hold is that the open window agrees with it and that progress is back at 0.
            EXPECT_EQ(poster->getCountLabel(mission)->getString(),
                      engine::format("0/%u", SaveToday()->getMissionNorm(mission)));
        }
        // Only the reward that was missed is announced. For the one already taken, a short run
        // makes sure that no message turns up late.
        if (*c.message) {
            ASSERT_TRUE(waitForTalk());
            EXPECT_EQ(talkText(), c.message);
            ASSERT_TRUE(closeTalk());
        } else {
            game.run(0.3f);
            EXPECT_EQ(talkWindow(), nullptr) << talkText();
        }

        // Asks for the reward on the new day in both cases. The answer must be about unmet targets
        // even where yesterday's was taken, so that mark must not carry over, and the gems stay at
        // 0 because the lapsed reward is not paid.
        tapTagIn(poster, CPosterWindow::kGetBonusButtonTag);
        ASSERT_TRUE(waitForTalk());
        EXPECT_EQ(talkText(), shop_texts::kBonusTargetsNotMet) << "the new day's targets are still to meet";
        ASSERT_TRUE(closeTalk());
        EXPECT_EQ(SaveUser()->getGem(), 0u);
    }
}

// One tap falls on both the coin and the poster while the shelf window is open. The coin must take
// it, and the poster must neither open nor lose its badge.
TEST_F(ShopWindowCallsTest, UnderAnOpenShelfWindowThePosterSleepsButACoinOnItIsPickedUp) {
    WriteToday()->setMissionNew(true);
    stock({{kHerb, 3}});
    ASSERT_TRUE(openShop());
    CShopScene* floor = shop();
    tapShelf(1);
    ASSERT_TRUE(floor->getShelfWindow()->isShowing());
    // Sets up a coin by hand as the floor would hold it: drawn in the character batch, reporting
    // to the floor as its delegate and known to the money manager. It is popped right at the
    // poster.
    CShopMoney* coin = CShopMoney::createWithKind(CShopMoney::kKindBronze);
    floor->getLayer()->getCharacterBatch()->addChild(coin);
    coin->pop(floor->getPoster()->getPosition());
    coin->setDelegate(floor);
    floor->getMoneyManager()->add(coin);
    // Tapped with no frame run since the pop, so the coin has not landed yet.
    game.tapAt(floor->getPoster()->getPosition());
    game.run(0.2f);
    EXPECT_FALSE(floor->getPosterWindow()->isShowing());
    EXPECT_TRUE(floor->getPosterBadge()->isVisible());
    // A bronze coin is worth 10, and it goes straight to the player's money.
    EXPECT_EQ(SaveUser()->getMoney(), 10u) << "the coin in the air was caught";
}

// Every button of the shelf window stands inside its inner frame with room to spare, none on
// another or on the bonus gauge.
TEST_F(ShopWindowCallsTest, TheShelfWindowsButtonsStandClearOfItsFrameAndOfEachOther) {
    stock({{kHerb, 3}});
    ASSERT_TRUE(openShop());
    tapShelf(1);
    CShelfInfoWindow* window = shop()->getShelfWindow();
    ASSERT_TRUE(window->isShowing());
    // The frame is found by looking outwards from the item's name, so the test follows the
    // window's art and needs no fixed coordinates.
    const engine::Rect frame = testing_support::innermostFrameAround(
        window->getContent(), testing_support::screenRect(window->getItemName()));
    constexpr float kClearance = 3;
    // Gathers the five buttons and then the gauge as screen rectangles, so that pieces with
    // different parents can be compared.
    std::vector<engine::Rect> pieces;
    for (int tag : {CShelfInfoWindow::kTagMinusButton, CShelfInfoWindow::kTagPlusButton,
                    CShelfInfoWindow::kTagReloadButton, CShelfInfoWindow::kTagChangeButton,
                    CShelfInfoWindow::kTagCloseButton}) {
        engine::Node* button = childWithTag(window, tag);
        ASSERT_NE(button, nullptr) << tag;
        pieces.push_back(testing_support::screenRect(button));
        // The frame is drawn in by 3 points on each side first, so a button that just touches it
        // fails.
        EXPECT_TRUE(testing_support::liesInside(pieces.back(), testing_support::inset(frame, kClearance))) << tag;
    }
    ASSERT_NE(window->getProgressBar(), nullptr);
    pieces.push_back(testing_support::screenRect(window->getProgressBar()->getBase()));
    // Compares each pair once: six pieces make 15 pairs. In a failure message the numbers follow
    // the order of gathering, with 5 for the gauge.
    for (size_t a = 0; a < pieces.size(); ++a) {
        for (size_t b = a + 1; b < pieces.size(); ++b) EXPECT_TRUE(testing_support::apart(pieces[a], pieces[b])) << a << " " << b;
    }
}

} // namespace
