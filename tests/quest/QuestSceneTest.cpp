// The quest tab as a player meets it: choosing a dungeon, forming and paying a party, the
// expedition to its end, setting out again, the stamina refill, and a game sent away mid-expedition.
#include <algorithm>
#include <map>

#include "data/CDatabase.h"
#include "engine/base/Format.h"
#include "engine/core/Layer.h"
#include "frame/CRandom.h"
#include "quest/CQuestHpGauge.h"
#include "quest/CQuestIcon.h"
#include "quest/CQuestListCell.h"
#include "quest/CQuestMarch.h"
#include "quest/CQuestStatusView.h"
#include "quest/CSoldierCapacityView.h"
#include "quest/QuestSceneFixture.h"
#include "quest/QuestTexts.h"
#include "rules/CQuestRules.h"
#include "sound/CShopSound.h"
#include "support/RecordWriter.h"
#include "widgets/CCharacter.h"
#include "widgets/CProgressBar.h"
#include "widgets/CSpriteFontLabel.h"

namespace {

// What the log says was found, by item id.
std::map<unsigned, unsigned> haulInLog(const CQuestEventList* log) {
    // Turns the log's find entries back into units per item id, so that they can be compared with
    // the saved stock. Several entries for one item add up, and an entry whose name matches no row
    // of the item table adds nothing.
    std::map<unsigned, unsigned> haul;
    for (const auto& entry : log->getEntries()) {
        if (entry->title != quest_texts::kItemTitle) continue;
        // A find reads like "薬草 x 2". Searching from the end splits at the last " x ", so a name
        // that held the same three characters would still stay whole, and cut + 3 lands on the
        // first digit of the count.
        const size_t cut = entry->detail.rfind(" x ");
        const std::string name = entry->detail.substr(0, cut);
        const unsigned count = static_cast<unsigned>(std::stoul(entry->detail.substr(cut + 3)));
        for (const auto& item : DatabaseItem()->allData()) {
            if (item->name == name) haul[item->id] += count;
        }
    }
    return haul;
}

// Items with no units are left out. haulInLog has keys just for items that were found, so a zero
// entry here would make the two maps differ although they say the same.
std::map<unsigned, unsigned> stock() {
    std::map<unsigned, unsigned> owned;
    for (const auto& item : DatabaseItem()->allData()) {
        if (const unsigned units = SaveItem()->getStock(item->id)) owned[item->id] = units;
    }
    return owned;
}

} // namespace

// Story progress 3 gives exactly three rows, with the forest at the top.
TEST_F(QuestSceneTest, TheTabOpensOnTheDungeonsTheStoryHasOpened) {
    WriteUser()->setStoryProgress(3);
    CQuestScene* quest = openQuestTab();
    ASSERT_NE(quest, nullptr);
    EXPECT_EQ(quest->getState(), CQuestScene::kStateQuestSelect);
    ASSERT_NE(quest->getQuestList(), nullptr);
    // The cast gives null both when there is no such row and when it is of another type, so the
    // assertion after it has to come before the title is read.
    auto* top = dynamic_cast<CShopTableViewCell*>(rowFromTop(quest->getQuestList(), 0));
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->getTitleLabel()->getString(), "タルトの森");
    EXPECT_EQ(quest->getQuestList()->getTableView()->getNumberOfCells(), 3u);
    EXPECT_TRUE(quest->getRefillButton()->isVisible());
    EXPECT_EQ(CShopSound::sharedInstance()->getCurrentBgm(), CShopSound::kBgmQuest);
}

TEST_F(QuestSceneTest, ASeededExpeditionToSuccessBringsTheLoggedHaulAndTheFirstClearGrant) {
    // With this bonus a single youth hits for 23 and the forest falls at one blow. Without it his
    // attack would be about 3 against 10 HP, and the count of one attack below would not hold.
    WriteUser()->setBonusSoldierOffense(20);
    CQuestScene* quest = openQuestTab();
    chooseDungeon(0);
    ASSERT_EQ(quest->getState(), CQuestScene::kStateSoldierSelect);
    // The bar is still moving just after the choice. Half a second lets the slide finish, so that
    // its position can be compared exactly.
    game.run(0.5f);
    EXPECT_EQ(quest->getTabBar()->getLayer()->getPosition(), engine::Vec2(0, -60)) << "the tab bar slid away";
    hire(0);
    ASSERT_EQ(quest->getParty().size(), 1u);
    depart();
    ASSERT_EQ(quest->getState(), CQuestScene::kStateEnterDungeon);
    // The cost is already gone on entering the dungeon, and the expedition is counted then too,
    // not when it ends.
    EXPECT_EQ(SaveUser()->getStamina(), 7u) << "タルトの森 costs 3 of the 10";
    EXPECT_EQ(SaveLog()->getQuestCount(), 1u);

    // The seed is set after the departure, right before the run. The second expedition below seeds
    // at the same point, which is what makes the two logs comparable entry by entry.
    CRandom::setSeed(4242);
    ASSERT_TRUE(runUntilFinished());
    const std::vector<std::string> titles = logTitles();
    ASSERT_FALSE(titles.empty());
    EXPECT_EQ(titles.back(), "クエスト大成功！");
    EXPECT_EQ(quest->getEventList()->getEntries().back()->detail, "多くのアイテムを発見し、帰還した！");
    // An attack of 23 fells the forest's 10 HP at its first blow: one attack, then the final haul of 11.
    EXPECT_EQ(std::count(titles.begin(), titles.end(), quest_texts::kAttackTitle) +
                  std::count(titles.begin(), titles.end(), quest_texts::kCriticalTitle),
              1);
    // Items may also turn up on the way in. Counting from the first blow onwards leaves those out,
    // so the 11 is the final haul alone.
    const auto attack = std::find_if(titles.begin(), titles.end(), [](const std::string& title) {
        return title == quest_texts::kAttackTitle || title == quest_texts::kCriticalTitle;
    });
    EXPECT_EQ(std::count(attack, titles.end(), quest_texts::kItemTitle), 11);
    EXPECT_EQ(quest->getDungeonHp(), 0u);
    // The log and the saved stock must agree in both directions: nothing logged that was not
    // stored, nothing stored that was not logged. This works because the test starts with no items
    // owned.
    EXPECT_EQ(haulInLog(quest->getEventList()), stock());
    EXPECT_TRUE(SaveUser()->getQuestCleared(1));
    // The capacity without bonuses is 1, so 2 is the grant for the first clear. The same check
    // after the second success shows that the grant is not given twice.
    EXPECT_EQ(Savedata()->quests().getSoldierCapacity(), 2u);
    EXPECT_EQ(talkText(), quest_texts::kFirstClearPage1);
    closeTalkWindow();
    EXPECT_EQ(quest->getEventList()->getTitleLabel()->getString(), "探索終了");
    EXPECT_TRUE(quest->getEventList()->getFinishButton()->isVisible());
    // Gives whatever still moves after the expedition time to come to rest.
    // ContinuingDuringThePicturesLastSwingPutsItBackInPlace covers a continue pressed without this
    // wait.
    game.run(2.0f);

    // Continuing after a success faces a dungeon at full strength again; the same seed then plays
    // the same expedition, without the first clear's message.
    const std::vector<std::string> firstLog = titles;
    tapNode(quest->getEventList()->getContinueButton());
    ASSERT_EQ(quest->getState(), CQuestScene::kStateSoldierSelect);
    // The success left the dungeon at 0 HP, so 10 means that continuing filled it up again. After
    // a retreat the worn value is kept instead, as the retreat test shows.
    EXPECT_EQ(quest->getDungeonHp(), 10u);
    EXPECT_TRUE(quest->getParty().empty()) << "the survivors are hired again";
    hire(0);
    depart();
    CRandom::setSeed(4242);
    ASSERT_TRUE(runUntilFinished());
    EXPECT_EQ(logTitles(), firstLog);
    EXPECT_EQ(talkWindow(), nullptr);
    EXPECT_EQ(Savedata()->quests().getSoldierCapacity(), 2u);
}

// The quest table names each dungeon's tune: the forest has the first.
// Inside the dungeon the party fights unseen; meanwhile the road shows the young lady and her
// mercenaries walking (CQuestMarch). A mercenary who runs away leaves the column and runs from where
// he walked; when the expedition ends the young lady comes home from where she walked.
TEST_F(QuestSceneTest, WhileTheExpeditionRunsThePartyWalksTheRoad) {
    // Progress 5 opens the fifth dungeon, which is row 4 counted from zero. It costs 15 stamina,
    // more than the usual maximum of 10, so both the maximum and the current value are raised
    // first.
    WriteUser()->setStoryProgress(5);
    WriteUser()->setStaminaMax(30);
    WriteUser()->setStamina(30);
    CQuestScene* quest = openQuestTab();
    chooseDungeon(4);
    hire(0);
    // Holds a reference of its own to the figure, because the test goes on reading his position
    // after he has run away and the party may have let go of him.
    const engine::RefPtr<CCharacter> youth(quest->getParty()[0]->getCharacter());
    depart();
    EXPECT_EQ(quest->getMarch(), nullptr) << "the party's own figures walk in";
    CRandom::setSeed(780);
    // The party first walks in, and the march appears once that is over. The limit of 600 frames
    // turns a scene that gets stuck into a failed assertion instead of an endless loop.
    for (int frame = 0; frame < 600 && quest->getState() != CQuestScene::kStateQuest; ++frame) game.step();
    ASSERT_EQ(quest->getState(), CQuestScene::kStateQuest);
    ASSERT_NE(quest->getMarch(), nullptr);
    EXPECT_EQ(quest->getMarch()->figures().size(), 2u) << "the mercenary and the young lady";

    // Both places are optional because a walker has none while inside the dungeon between two
    // loops. The lady's is overwritten on each pass, so after the loop it holds her place in the
    // last frame the march existed.
    std::optional<engine::Vec2> ladyOnTheRoad;
    std::optional<float> youthFledFrom;
    bool youthWalked = false;
    for (int frame = 0; frame < 3600 && quest->getMarch(); ++frame) {
        EXPECT_FALSE(quest->getLady()->isVisible()) << "her own figure stays inside";
        ladyOnTheRoad = quest->getMarch()->placeOf(quest->getLady());
        // Read before the step, since the step in which he flees takes him out of the column and
        // his place there would be lost.
        const auto youthOnTheRoad = quest->getMarch()->placeOf(youth.get());
        youthWalked = youthWalked || youthOnTheRoad.has_value();
        game.step();
        if (!youthFledFrom && youth->isVisible()) {
            // His own figure becoming visible marks the flight. If he had no place on the road at
            // that moment he was inside, so the dungeon picture is where he must come out.
            youthFledFrom = youthOnTheRoad ? youthOnTheRoad->x : quest->getQuestIcon()->getPosition().x;
            // The expedition may end with his flight, and the march with it.
            if (quest->getMarch()) {
                EXPECT_EQ(quest->getMarch()->figures().size(), 1u) << "he left the column";
            }
            // He has already moved a little within the step that made him visible, hence a
            // tolerance instead of an exact comparison.
            EXPECT_NEAR(youth->getPosition().x, *youthFledFrom, 5.0f) << "he runs from where he was";
        }
    }
    EXPECT_TRUE(youthWalked) << "the youth was seen on the road";
    EXPECT_TRUE(youthFledFrom.has_value()) << "the youth ran away";
    EXPECT_EQ(quest->getMarch(), nullptr) << "the march ends with the expedition";
    EXPECT_TRUE(quest->getLady()->isVisible());
    // The same rule as for the youth: from her last place on the road, or from the dungeon picture
    // if she was inside when the march ended.
    const float ladyFrom = ladyOnTheRoad ? ladyOnTheRoad->x : quest->getQuestIcon()->getPosition().x;
    EXPECT_NEAR(quest->getLady()->getPosition().x, ladyFrom, 5.0f) << "she comes home from where she was";
}

TEST_F(QuestSceneTest, InsideTheDungeonItsTunePlays) {
    // Checks the premise first. If the table gave the forest another tune, the last expectation
    // would fail for a reason that has nothing to do with the scene.
    ASSERT_EQ(DatabaseQuest()->rowWithID(1)->tune, 1u);
    CQuestScene* quest = openQuestTab();
    chooseDungeon(0);
    hire(0);
    depart();
    for (int frame = 0; frame < 600 && quest->getState() != CQuestScene::kStateQuest; ++frame) game.step();
    ASSERT_EQ(quest->getState(), CQuestScene::kStateQuest);
    EXPECT_EQ(CShopSound::sharedInstance()->getCurrentBgm(), CShopSound::kBgmDungeon1);
}

TEST_F(QuestSceneTest, ASeededRetreatLogsTheFleeingMercenaryAndKeepsTheDungeonWorn) {
    WriteUser()->setStoryProgress(5);
    WriteUser()->setStaminaMax(30);
    WriteUser()->setStamina(30);
    CQuestScene* quest = openQuestTab();
    chooseDungeon(4);
    ASSERT_EQ(quest->getQuestID(), 5u) << "エクレアの塔";
    EXPECT_EQ(quest->getDungeonGauge()->getBar()->getText()->getString(), quest_texts::kHiddenHp);
    hire(0);
    depart();
    // The same seed, dungeon and party as in the march test, so the youth's flight is certain to
    // happen here as well.
    CRandom::setSeed(780);
    ASSERT_TRUE(runUntilFinished());

    // A monster of attack 150 sends the 5-HP youth home with its first blow.
    const std::vector<std::string> titles = logTitles();
    EXPECT_EQ(titles.back(), "クエスト終了！");
    EXPECT_EQ(quest->getEventList()->getEntries().back()->detail, "いくつかのアイテムを発見し、帰還した！");
    // The flight is looked up by its title, because the number of entries before it depends on the
    // draws. The title starts with the mercenary's name.
    const auto fled = std::find(titles.begin(), titles.end(), "暇な若者は急用を思い出した！");
    ASSERT_NE(fled, titles.end());
    // The distance from the start of the titles serves as index into the entries. That holds as
    // long as logTitles gives one title per entry in the log's order.
    const CEventUnit* flight = quest->getEventList()->getEntries()[fled - titles.begin()].get();
    EXPECT_EQ(flight->detail, "ダンジョンから撤退した。");
    EXPECT_EQ(flight->icon, "icon_exit.png");
    // The entry directly before the flight has to be the blow that caused it, so the damage is
    // logged before the mercenary leaves.
    const CEventUnit* blow = quest->getEventList()->getEntries()[fled - titles.begin() - 1].get();
    EXPECT_EQ(blow->title, "魔物が襲いかかってきた！");
    // A search from the end that may start no later than position 0 can match just at the
    // beginning, so this tests that the detail starts with the youth's name and leaves the damage
    // figure open.
    EXPECT_EQ(blow->detail.rfind("暇な若者に", 0), 0u) << blow->detail;
    // At most three HP of 4000 lost: one final item.
    EXPECT_EQ(std::count(fled + 1, titles.end(), quest_texts::kItemTitle), 1);
    EXPECT_EQ(haulInLog(quest->getEventList()), stock());
    EXPECT_FALSE(SaveUser()->getQuestCleared(5));
    EXPECT_EQ(talkWindow(), nullptr);

    // The youth takes at most three of the 4000 HP, so this is 3997 or a little more. It is kept
    // to show that continuing neither refills the dungeon nor wears it further, in the scene's
    // value and in the gauge alike.
    const unsigned worn = quest->getDungeonHp();
    EXPECT_LT(worn, 4000u);
    game.run(1.0f);
    tapNode(quest->getEventList()->getContinueButton());
    ASSERT_EQ(quest->getState(), CQuestScene::kStateSoldierSelect);
    EXPECT_EQ(quest->getDungeonHp(), worn);
    EXPECT_EQ(quest->getDungeonGauge()->getHp(), worn);
}

// The picture swings while the party fights and ends its last swing after the expedition; a
// continue pressed before that swing is over must still find the picture in its place.
TEST_F(QuestSceneTest, ContinuingDuringThePicturesLastSwingPutsItBackInPlace) {
    // A dungeon cleared before brings no first-clear message, which would otherwise stand in front
    // of the continue button.
    WriteUser()->setQuestCleared(1, true);
    WriteUser()->setBonusSoldierOffense(20);
    CQuestScene* quest = openQuestTab();
    chooseDungeon(0);
    hire(0);
    depart();
    CRandom::setSeed(4242);
    ASSERT_TRUE(runUntilFinished());
    const engine::Node* picture = quest->getQuestIcon()->getPicture();
    // Guards the test's own premise: with the picture already back at the centre, the tap would
    // prove nothing. For the same reason no time is run between the end and the tap.
    ASSERT_NE(picture->getPosition().x, 0.0f) << "the swing is under way when the expedition ends";
    tapNode(quest->getEventList()->getContinueButton());
    ASSERT_EQ(quest->getState(), CQuestScene::kStateSoldierSelect);
    // A swing that had survived the tap would move the picture again during this second.
    game.run(1.0f);
    EXPECT_EQ(picture->getPosition(), engine::Vec2(0, 0));
    EXPECT_FALSE(quest->getQuestIcon()->isShaking());
}

// The expedition spent the last of the stamina; the game is put away with the log open and comes
// back two hours later, when the stamina has long recovered: continue takes that into account.
TEST_F(QuestSceneTest, ContinuingAfterTimeAwayCountsTheStaminaRecoveredMeanwhile) {
    WriteUser()->setQuestCleared(1, true);
    WriteUser()->setBonusSoldierOffense(20);
    CQuestScene* quest = openQuestTab();
    // Set after the tab is open, because entering it applies the time that has passed. Three is
    // exactly the forest's cost, so the departure leaves 0.
    WriteUser()->setStamina(3);
    chooseDungeon(0);
    hire(0);
    depart();
    ASSERT_EQ(SaveUser()->getStamina(), 0u);
    CRandom::setSeed(4242);
    ASSERT_TRUE(runUntilFinished());
    game.run(1.0f);

    game.toBackground();
    // The clock jumps while the game is in the background, so the recovery has to be worked out on
    // return and cannot come from frames that ran meanwhile.
    scene_test::SceneHarness::advanceClock(2 * 3600);
    game.toForeground();
    game.step(2);
    EXPECT_EQ(SaveUser()->getStamina(), SaveUser()->getStaminaMax()) << "recovered on return";
    EXPECT_EQ(quest->getStatusView()->getStaminaLabel()->getString(),
              engine::format(quest_texts::kRatioFormat, SaveUser()->getStaminaMax(), SaveUser()->getStaminaMax()));

    // Spent again, and the log left open in the foreground while two hours pass on the clock.
    WriteUser()->setStamina(0);
    scene_test::SceneHarness::advanceClock(2 * 3600);
    tapNode(quest->getEventList()->getContinueButton());
    EXPECT_EQ(talkWindow(), nullptr) << talkText();
    EXPECT_EQ(quest->getState(), CQuestScene::kStateSoldierSelect);
}

TEST_F(QuestSceneTest, HiringStopsAtTheCapacityAndDismissingTakesTheLatestOfTheKind) {
    // A bonus of 2 on the basic 1 makes room for three. Development level 1 unlocks the second
    // kind, which is still locked at level 0.
    WriteUser()->setBonusSoldierCapacity(2);
    WriteShop()->setGrowLevel(1);
    WriteUser()->setMoney(1000);
    CQuestScene* quest = openQuestTab();
    chooseDungeon(0);
    // The youth is hired between two of the second kind, so that dismissing the earlier or the
    // later one leaves a different order.
    hire(1);
    hire(0);
    hire(1);
    ASSERT_EQ(quest->getParty().size(), 3u);
    hire(0);
    EXPECT_EQ(quest->getParty().size(), 3u) << "the fourth hire is refused";
    EXPECT_EQ(quest->getCapacityView()->getCountLabel()->getString(), "3/3");
    EXPECT_EQ(quest->getPartyGauge()->getHp(), 10u + 5 + 10);

    // Remembered by its figure, not by its kind, so the check below shows that the same youth
    // stayed and was not hired afresh.
    const CCharacter* youth = quest->getParty()[1]->getCharacter();
    // The party goes from second kind, youth, second kind to second kind, youth. Had the earliest
    // been taken, the youth would stand at index 0. Row 1 is the kind with id 2, as rows count
    // from zero.
    dismiss(1);
    ASSERT_EQ(quest->getParty().size(), 2u);
    EXPECT_EQ(quest->getParty()[0]->getData()->id, 2u);
    EXPECT_EQ(quest->getParty()[1]->getCharacter(), youth) << "the youth keeps its place order";
    EXPECT_EQ(quest->getCapacityView()->getCountLabel()->getString(), "2/3");
    // The first of these removes the last of the kind; the second finds nobody and must leave the
    // youth alone.
    dismiss(1);
    dismiss(1);
    EXPECT_EQ(quest->getParty().size(), 1u) << "nobody of that kind is left to dismiss";
    EXPECT_EQ(quest->getCapacityView()->getCount(), 1u);
}

TEST_F(QuestSceneTest, WagesAreDiscountedPerMercenaryAndChargedTogetherWithTheStamina) {
    WriteUser()->setBonusSoldierCapacity(2);
    // Fifteen percent off 50G is 42.5G, rounded down to 42G for each mercenary. Discounting the
    // sum instead would give 127.5G for three, hence the 127 that the check below rules out.
    WriteUser()->setBonusSoldierCost(15);
    WriteShop()->setGrowLevel(1);
    WriteUser()->setMoney(1000);
    CQuestScene* quest = openQuestTab();
    chooseDungeon(0);
    ASSERT_NE(kindCell(1), nullptr);
    EXPECT_EQ(kindCell(1)->getWageLabel()->getString(), "42G");
    hire(1, 3);
    EXPECT_EQ(quest->getStatusView()->getWageTotal(), 126u) << "42 three times, not 127";
    EXPECT_EQ(quest->getStatusView()->getWageLabel()->getString(), "-126G");
    // The read-out already shows what will be left, 10 - 3, although the stamina itself is charged
    // on departure.
    EXPECT_EQ(quest->getStatusView()->getStaminaLabel()->getString(), "7/10");
    EXPECT_FALSE(quest->getStatusView()->getTimeLabel()->isVisible());
    // A double tap on the departure button.
    engine::Node* go = nullptr;
    for (const auto& child : quest->getSoldierList()->getChildren()) {
        auto* button = dynamic_cast<engine::ControlButton*>(child.get());
        if (button && button->getTitleForState(engine::Control::State::Normal) == "出発") go = button;
    }
    ASSERT_NE(go, nullptr);
    doubleTapAt(scene_test::SceneHarness::centreOf(go));
    ASSERT_EQ(quest->getState(), CQuestScene::kStateEnterDungeon);
    // A second tap that got through would show here as 252G charged, 4 stamina left and two
    // expeditions in the log.
    EXPECT_EQ(SaveUser()->getMoney(), 1000u - 126);
    EXPECT_EQ(SaveUser()->getStamina(), 7u);
    EXPECT_EQ(SaveLog()->getSoldierCost(), 126u);
    EXPECT_EQ(SaveLog()->getSoldierCount(), 3u);
    EXPECT_EQ(SaveLog()->getQuestCount(), 1u);
}

TEST_F(QuestSceneTest, WhatThePlayerCannotAffordIsRefusedWithTheButlersWords) {
    // One refusal: what the player has, how many of the second kind to hire, the message expected
    // and the state the scene must stay in.
    struct Case {
        const char* name;
        unsigned stamina;
        unsigned money;
        unsigned hires;
        const char* message;
        CQuestScene::nState state;
    };
    // Each case misses by a little: 2 stamina against a cost of 3, no hire at all, and two wages
    // of 50G against 99G.
    const Case cases[] = {
        {"too little stamina for the dungeon", 2, 1000, 0, quest_texts::kNoStaminaForDungeon,
         CQuestScene::kStateQuestSelect},
        {"nobody hired", 10, 1000, 0, quest_texts::kNoParty, CQuestScene::kStateSoldierSelect},
        {"wages above the purse", 10, 99, 2, quest_texts::kNoMoneyForWages, CQuestScene::kStateSoldierSelect},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteUser()->setBonusSoldierCapacity(1);
        WriteShop()->setGrowLevel(1);
        CQuestScene* quest = openQuestTab();
        // Set once on the tab, after its entry has applied the time that passed.
        WriteUser()->setStamina(c.stamina);
        WriteUser()->setMoney(c.money);
        chooseDungeon(0);
        // The first case is refused at the dungeon list, so there is no roster to hire from.
        if (quest->getState() == CQuestScene::kStateSoldierSelect) {
            hire(1, c.hires);
            depart();
        }
        EXPECT_EQ(talkText(), c.message);
        EXPECT_EQ(quest->getState(), c.state);
        // A refusal must take nothing: stamina, money and the expedition count are all as before,
        // even when only one of them was short.
        EXPECT_EQ(SaveUser()->getStamina(), c.stamina);
        EXPECT_EQ(SaveUser()->getMoney(), c.money);
        EXPECT_EQ(SaveLog()->getQuestCount(), 0u);
        // Closed before the next case, whose tab would otherwise open with this message still up.
        closeTalkWindow();
    }
}

TEST_F(QuestSceneTest, OneGemRefillsTheStaminaOnceHoweverOftenItIsConfirmed) {
    WriteUser()->setStamina(1);
    WriteUser()->setGem(2);
    CQuestScene* quest = openQuestTab();
    tapNode(quest->getRefillButton());
    EXPECT_EQ(talkText(), quest_texts::kRefillQuestion);
    CTalkWindow* window = talkWindow();
    ASSERT_NE(window, nullptr);
    // Both taps aim at the confirm button of the same window. A refill done twice would leave 0
    // gems instead of 1.
    doubleTapAt(scene_test::SceneHarness::centreOf(window->getAddedButton()));
    game.run(0.5f);
    EXPECT_EQ(SaveUser()->getGem(), 1u);
    EXPECT_EQ(SaveUser()->getStamina(), 10u);
    EXPECT_EQ(quest->getStatusView()->getStaminaLabel()->getString(), "10/10");
    EXPECT_EQ(quest->getStatusView()->getGemLabel()->getString(), "1");

    // With the stamina now full, the button answers with a message and the remaining gem is kept.
    tapNode(quest->getRefillButton());
    EXPECT_EQ(talkText(), quest_texts::kStaminaAlreadyFull);
    closeTalkWindow();
    EXPECT_EQ(SaveUser()->getGem(), 1u);
}

TEST_F(QuestSceneTest, WithoutAGemTheRefillDoesNothing) {
    WriteUser()->setStamina(1);
    CQuestScene* quest = openQuestTab();
    // Read after the tab has opened, as entering applies the time passed and the value need not
    // still be the 1 set above.
    const unsigned stamina = SaveUser()->getStamina();
    tapNode(quest->getRefillButton());
    EXPECT_EQ(talkText(), "");
    EXPECT_EQ(SaveUser()->getStamina(), stamina);
}

TEST_F(QuestSceneTest, ATapOnARowSurvivesTheOnceASecondReload) {
    WriteUser()->setStamina(3);
    CQuestScene* quest = openQuestTab();
    engine::TableViewCell* row = rowFromTop(quest->getQuestList(), 0);
    ASSERT_NE(row, nullptr);
    // The point is taken once and used for both touches. A reload may replace the cell under the
    // finger, so the row is not asked again.
    const engine::Vec2 at = scene_test::SceneHarness::centreOf(row);
    auto* director = engine::Director::getInstance();
    director->queueTouch(engine::TouchPhase::Began, 99, at);
    // Two and a half seconds with the finger down span at least two of the reloads. The release
    // then has the same touch id and place, so together they must still count as one tap.
    game.run(2.5f);
    director->queueTouch(engine::TouchPhase::Ended, 99, at);
    game.step(2);
    EXPECT_EQ(quest->getState(), CQuestScene::kStateSoldierSelect);
    EXPECT_EQ(quest->getQuestID(), 1u);
}

TEST_F(QuestSceneTest, TheRowsCountDownToEnoughStamina) {
    WriteUser()->setStoryProgress(2);
    WriteUser()->setStamina(0);
    CQuestScene* quest = openQuestTab();
    // Fetches the row afresh on each call, since a reload may have replaced it. A missing row and
    // a hidden time label both give an empty text.
    auto time = [&](unsigned fromTop) {
        auto* row = dynamic_cast<CQuestListCell*>(rowFromTop(quest->getQuestList(), fromTop));
        return row && row->getTimeLabel()->isVisible() ? row->getTimeLabel()->getString() : std::string();
    };
    const std::string before = time(1);
    EXPECT_FALSE(before.empty());
    scene_test::SceneHarness::advanceClock(5);
    // Slightly more than one second, so that one reload falls inside it and the rows take up the
    // new clock time.
    game.run(1.1f);
    EXPECT_NE(time(1), before);
    // Six covers both rows' costs, so both times must vanish at the next reload.
    WriteUser()->setStamina(6);
    game.run(1.1f);
    EXPECT_EQ(time(0), "") << "a covered cost shows no time";
    EXPECT_EQ(time(1), "");
}

TEST_F(QuestSceneTest, TheDungeonListKeepsItsScrollAcrossAPartyFormedAndCancelled) {
    WriteUser()->setStoryProgress(DatabaseQuest()->numData());
    WriteUser()->setStamina(10);
    CQuestScene* quest = openQuestTab();
    // The offset is chosen by hand so that it matches neither end by accident. The list has to
    // come back to it after the roster has taken its place.
    quest->getQuestList()->setOffset(-40);
    chooseDungeon(1);
    ASSERT_EQ(quest->getState(), CQuestScene::kStateSoldierSelect);
    pressListButton("キャンセル");
    ASSERT_EQ(quest->getState(), CQuestScene::kStateQuestSelect);
    EXPECT_FLOAT_EQ(quest->getQuestList()->getOffset(), -40);
    game.run(0.5f);
    EXPECT_EQ(quest->getTabBar()->getLayer()->getPosition(), engine::Vec2(0, 50)) << "the tab bar is back";
}

TEST_F(QuestSceneTest, ItemsFoundBeforeTheGameWentAwayAreStillOwnedAfterARestart) {
    WriteUser()->setStoryProgress(5);
    WriteUser()->setStaminaMax(30);
    WriteUser()->setStamina(30);
    WriteUser()->setBonusSoldierCapacity(2);
    // Level 40 unlocks all eight kinds, so row 7 can be hired. The capacity bonus of 2 allows
    // three of them, and the money covers their wages.
    WriteShop()->setGrowLevel(40);
    WriteUser()->setMoney(5000);
    CQuestScene* quest = openQuestTab();
    chooseDungeon(4);
    hire(7, 3);
    depart();
    // Steps until two different items are owned. The state check that follows makes sure the
    // expedition is still running, because after its end the test would say nothing about finds
    // made on the way.
    for (int frame = 0; frame < 1200 && stock().size() < 2; ++frame) game.step();
    ASSERT_EQ(quest->getState(), CQuestScene::kStateQuest);
    const std::map<unsigned, unsigned> found = stock();
    ASSERT_FALSE(found.empty());
    const unsigned money = SaveUser()->getMoney();

    // The restart follows straight on the move to the background, so whatever is to survive must
    // have been saved by then, without the expedition having ended.
    game.toBackground();
    ASSERT_TRUE(game.restart());
    EXPECT_EQ(stock(), found);
    // The 15 paid on departure stay paid: the restart neither gives them back nor charges them
    // again, and the wages are treated alike.
    EXPECT_EQ(SaveUser()->getStamina(), 15u);
    EXPECT_EQ(SaveUser()->getMoney(), money);
}

TEST_F(QuestSceneTest, TheExpeditionTutorialsComeOnceEachAtTheirState) {
    // These four are set back to unfinished so that each can come up; the other tests here run
    // without a tutorial window in the way.
    for (unsigned tutorial : {CDatabaseGameParameter::kTutorialFirstQuest, CDatabaseGameParameter::kTutorialMercenaries,
                              CDatabaseGameParameter::kTutorialQuestEnd, CDatabaseGameParameter::kTutorialFirstHaul}) {
        WriteUser()->setTutorialFinished(tutorial, false);
    }
    WriteUser()->setBonusSoldierOffense(20);
    // Cleared before, so no first-clear message stands in front of the end's tutorial.
    WriteUser()->setQuestCleared(1, true);
    // The window opens on a tutorial's first page, so comparing that page is enough to tell which
    // one is showing.
    const auto firstPage = [](CDatabaseGameParameter::nTutorial tutorial) {
        return DatabaseGameParameter()->getTutorial(tutorial).front();
    };
    CQuestScene* quest = openQuestTab();
    EXPECT_EQ(talkText(), firstPage(CDatabaseGameParameter::kTutorialFirstQuest));
    closeTalkWindow();
    chooseDungeon(0);
    EXPECT_EQ(talkText(), firstPage(CDatabaseGameParameter::kTutorialMercenaries));
    closeTalkWindow();
    hire(0);
    depart();
    // No seed is needed: at 23 attack the forest falls at the first blow, and the finds do not
    // matter here.
    ASSERT_TRUE(runUntilFinished());
    game.step(2);
    EXPECT_EQ(talkText(), firstPage(CDatabaseGameParameter::kTutorialQuestEnd));
    EXPECT_FALSE(quest->getQuestIcon()->isShaking());
    // The tutorial must wait until all shaking is over, the picture's and the screen's, or the
    // butler would speak over a displaced scene.
    EXPECT_EQ(quest->getPosition(), engine::Vec2(0, 0)) << "the screen at rest under the butler";
    closeTalkWindow();

    tapNode(quest->getEventList()->getFinishButton());
    ASSERT_EQ(quest->getState(), CQuestScene::kStateQuestSelect);
    EXPECT_EQ(talkText(), firstPage(CDatabaseGameParameter::kTutorialFirstHaul)) << "after the end's tutorial";
}

TEST_F(QuestSceneTest, TheRosterKeepsItsScrollWhileThePlayerStaysOnTheTab) {
    // Level 40 fills the roster with eight rows, which gives it enough length to scroll by 200.
    WriteShop()->setGrowLevel(40);
    CQuestScene* quest = openQuestTab();
    chooseDungeon(0);
    quest->getSoldierList()->setOffset(-200);
    pressListButton("キャンセル");
    chooseDungeon(0);
    ASSERT_NE(quest->getSoldierList(), nullptr);
    EXPECT_FLOAT_EQ(quest->getSoldierList()->getOffset(), -200);

    // A new visit to the tab starts from the top again.
    pressListButton("キャンセル");
    // Opening the tab again makes a new visit, so the remembered scroll must be gone although the
    // player left by the same cancel button.
    CQuestScene* again = openQuestTab();
    chooseDungeon(0);
    const engine::TableView* table = again->getSoldierList()->getTableView();
    // Offset 0 shows the end of a list, and the smallest offset puts its first row at the top, so
    // this is the starting position.
    EXPECT_FLOAT_EQ(again->getSoldierList()->getOffset(), table->minContainerOffset().y);
}

TEST_F(QuestSceneTest, TheTwoHundredFiftiethFindInADungeonIsItsRareItem) {
    WriteUser()->setBonusSoldierOffense(20);
    // With 249 finds on the counter, the very next one is the rare item, whatever the draws say.
    // That is why no seed is set.
    WriteUser()->setQuestRareCount(1, 249);
    CQuestScene* quest = openQuestTab();
    chooseDungeon(0);
    hire(0);
    depart();
    ASSERT_TRUE(runUntilFinished());
    const auto& entries = quest->getEventList()->getEntries();
    const auto first = std::find_if(entries.begin(), entries.end(),
                                    [](const auto& entry) { return entry->title == quest_texts::kItemTitle; });
    ASSERT_NE(first, entries.end());
    EXPECT_EQ((*first)->detail, "鮮やかな羽根 x 1") << "the forest's rare item comes singly";
    const auto finds = std::count_if(entries.begin(), entries.end(),
                                     [](const auto& entry) { return entry->title == quest_texts::kItemTitle; });
    // The rare find sets the counter to 0 and each later one adds 1. If twelve finds were logged,
    // 11 would remain.
    EXPECT_EQ(SaveUser()->getQuestRareCount(1), static_cast<unsigned>(finds - 1)) << "counting starts again";
}
