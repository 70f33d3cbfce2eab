// The quest tab's views on their own: the gauges, the swinging dungeon picture, the read-out at the
// top, the mercenary rows at different development levels, and the log's rows and scrolling.
#include <initializer_list>

#include "data/CDatabase.h"
#include "engine/base/Format.h"
#include "engine/core/Scene.h"
#include "engine/render/Sprite.h"
#include "frame/CUtility.h"
#include "engine/render/SpriteFrameCache.h"
#include "quest/CQuestHpGauge.h"
#include "quest/CQuestIcon.h"
#include "quest/CQuestMarch.h"
#include "quest/CQuestStatusView.h"
#include "quest/QuestSceneFixture.h"
#include "quest/QuestTexts.h"
#include "rules/CClockRules.h"
#include "support/RecordWriter.h"
#include "support/ScreenRects.h"
#include "widgets/CCharacter.h"
#include "widgets/CCharacterFactory.h"
#include "widgets/CProgressBar.h"
#include "widgets/CSpriteFontLabel.h"

namespace {

// Each number of the party's read-out says what it is: a heart left of the life bar, a sword
// left of the attack.
TEST_F(QuestSceneTest, AGaugesLifeAndAttackEachHaveTheirIconBeside) {
    CQuestHpGauge* gauge = CQuestHpGauge::create();
    ASSERT_NE(gauge, nullptr);
    // Looks through the gauge's direct children for a sprite that shows the named frame. Frames
    // are compared by address, which works because the cache hands out the same frame object for
    // the same name.
    auto iconAt = [&](const char* frame) -> const engine::Node* {
        const engine::SpriteFrame* wanted = engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(frame);
        for (const auto& child : gauge->getChildren()) {
            const auto* sprite = dynamic_cast<const engine::Sprite*>(child.get());
            if (sprite && sprite->getSpriteFrame() == wanted) return sprite;
        }
        return nullptr;
    };
    const engine::Node* heart = iconAt("icon_heart.png");
    ASSERT_NE(heart, nullptr);
    // The bar is centred on the gauge's origin, so minus half its width is its left edge.
    EXPECT_LT(heart->getPosition().x, -gauge->getBar()->getWidth() / 2) << "left of the bar";
    EXPECT_FLOAT_EQ(heart->getPosition().y, gauge->getBar()->getPosition().y) << "on its line";
    const engine::Node* sword = iconAt("icon_sword.png");
    ASSERT_NE(sword, nullptr);
    EXPECT_LT(sword->getPosition().x, gauge->getAttackLabel()->getPosition().x);
    EXPECT_FLOAT_EQ(sword->getPosition().y, gauge->getAttackLabel()->getPosition().y);
}

// The march on the road: a column that steps out at the left end in walking order, each figure in
// its lane walking on to the dungeon and going in, and out again for the next loop; a member who
// leaves is gone from the column at once.
TEST_F(QuestSceneTest, TheMarchWalksItsColumnToTheDungeonAgainAndAgain) {
    // The members serve as keys: placeOf and leave are asked with them, while positions are read
    // from the march's own figures. The references in stand keep them alive for the whole test.
    const CCharacter* members[] = {nullptr, nullptr, nullptr};
    engine::RefPtr<CCharacter> stand[3];
    for (int i = 0; i < 3; ++i) {
        stand[i].reset(CCharacterFactory::sharedInstance()->characterWithNo(38));
        members[i] = stand[i].get();
    }
    // The lanes are neither rising nor falling in walking order, so figures put into each other's
    // lanes would be noticed.
    const float lanes[] = {331, 371, 351};
    constexpr float kFrom = -12;
    constexpr float kTo = 244;
    CQuestMarch* march = CQuestMarch::create(
        {{members[0], 29, lanes[0]}, {members[1], 2, lanes[1]}, {members[2], 38, lanes[2]}}, kFrom, kTo);
    ASSERT_NE(march, nullptr);
    // The march has to be in the running scene, or the steps below would not move it.
    game.runningScene()->addChild(march);
    // A copy of the list, in the order of the members, so that index k means the same walker in
    // figures, members and lanes.
    const std::vector<CCharacter*> figures = march->figures();
    ASSERT_EQ(figures.size(), 3u);

    // State per walker: completed or started walks, the last place seen, whether it was on the
    // road in the frame before, and the frame of its first appearance, with -1 for not yet.
    std::vector<int> stints(3, 0);
    std::vector<float> lastX(3, kFrom);
    std::vector<bool> walking(3, false);
    std::vector<int> firstSeen(3, -1);
    // Time for about three loops at 60 frames a second, with one gap per figure and four seconds
    // for the walk. If the gap were one second, that would be 3 * 60 * 7 = 1260 frames.
    const int frames = static_cast<int>(3 * 60 * (march->figures().size() * CQuestMarch::kGapSeconds + 4));
    for (int frame = 0; frame < frames; ++frame) {
        for (size_t k = 0; k < 3; ++k) {
            const CCharacter* figure = figures[k];
            EXPECT_EQ(march->placeOf(members[k]).has_value(), figure->isVisible());
            if (!figure->isVisible()) {
                // Being hidden ends a walk, so the next appearance may begin at the left end again
                // without counting as a step backwards.
                walking[k] = false;
                continue;
            }
            const engine::Vec2 at = figure->getPosition();
            EXPECT_FLOAT_EQ(at.y, lanes[k]) << "figure " << k << " keeps its lane";
            // Within a walk the last place is the lower limit, and equal is allowed; at the start
            // of a new walk the limit is kFrom.
            EXPECT_GE(at.x, walking[k] ? lastX[k] : kFrom) << "figure " << k << " walks on to the dungeon";
            EXPECT_LE(at.x, kTo);
            EXPECT_EQ(figure->getDirection(), CCharacter::kDirectionRight);
            // Counts the change from hidden to visible, so it has to come before the flag is set
            // below.
            if (!walking[k]) ++stints[k];
            if (firstSeen[k] < 0) firstSeen[k] = frame;
            walking[k] = true;
            lastX[k] = at.x;
        }
        game.step();
    }
    for (size_t k = 0; k < 3; ++k) EXPECT_GE(stints[k], 3) << "figure " << k << " walked again and again";
    EXPECT_LT(firstSeen[0], firstSeen[1]) << "in walking order";
    EXPECT_LT(firstSeen[1], firstSeen[2]);

    march->leave(members[1]);
    // Checked without a step in between: the column must shrink within the call to leave, not on
    // the next frame.
    EXPECT_EQ(march->figures().size(), 2u);
    EXPECT_FALSE(march->placeOf(members[1]).has_value());
    game.run(3.0f);
    EXPECT_EQ(march->figures().size(), 2u) << "he does not come back";
}

TEST_F(QuestSceneTest, AGaugeShowsItsRatioHidesASecretAndNeverDividesByZero) {
    CQuestHpGauge* gauge = CQuestHpGauge::create();
    ASSERT_NE(gauge, nullptr);
    EXPECT_EQ(gauge->getBar()->getText()->getString(), "0/0");
    // With a maximum of 0 there is no ratio to form, and the bar shows as full.
    EXPECT_FLOAT_EQ(gauge->getBar()->getProgressRate(), 1.0f);
    gauge->setHpMax(80);
    gauge->setHp(20);
    gauge->setAttack(12);
    EXPECT_EQ(gauge->getBar()->getText()->getString(), "20/80");
    EXPECT_FLOAT_EQ(gauge->getBar()->getProgressRate(), 0.25f);
    EXPECT_EQ(gauge->getAttackLabel()->getString(), "12");
    // Hiding replaces just the numbers. The bar keeps its 20 / 80 = 0.25, so the player still sees
    // that blows have an effect.
    gauge->setHpHidden(true);
    EXPECT_EQ(gauge->getBar()->getText()->getString(), quest_texts::kHiddenHp);
    EXPECT_FLOAT_EQ(gauge->getBar()->getProgressRate(), 0.25f) << "the bar still shrinks";
}

TEST_F(QuestSceneTest, ACrushedGaugeFliesOffTowardsItsOwnSide) {
    CQuestScene* quest = openQuestTab();
    // A gauge with the sign of its flight: -1 to the left for the party, 1 to the right for the
    // dungeon.
    struct Case {
        CQuestHpGauge* gauge;
        float direction;
    };
    for (const Case& c : {Case{quest->getPartyGauge(), -1.0f}, Case{quest->getDungeonGauge(), 1.0f}}) {
        // The places are set by hand, so the distance is measured from a known start whatever the
        // scene was doing with the gauges.
        c.gauge->setPosition({c.direction < 0 ? 71.0f : 244.0f, 420});
        const engine::Vec2 start = c.gauge->getPosition();
        c.gauge->crush();
        game.run(0.5f);
        EXPECT_FLOAT_EQ(c.gauge->getPosition().x - start.x, 60 * c.direction);
        EXPECT_EQ(c.gauge->getOpacity(), 0);
        // After the flight the gauge is invisible and may be turned. reset has to undo both before
        // it can be used for the next expedition.
        c.gauge->reset();
        EXPECT_EQ(c.gauge->getOpacity(), 255);
        EXPECT_FLOAT_EQ(c.gauge->getRotation(), 0);
    }
}

TEST_F(QuestSceneTest, TheDungeonPictureFinishesItsSwingAtTheCentre) {
    CQuestIcon* icon = CQuestIcon::create();
    ASSERT_NE(icon, nullptr);
    icon->stopShake(false);
    EXPECT_FALSE(icon->isShaking()) << "stopping what does not shake changes nothing";
    icon->startShake();
    // A sixteenth of a second is a quarter of a swing, so a whole swing takes 0.25 seconds and
    // this is its widest point on the left.
    icon->advance(0.0625f);
    EXPECT_NEAR(icon->getPicture()->getPosition().x, -8, 0.01f) << "a quarter swing out";
    // Without the immediate flag the swing runs to its end. The next step brings it to 0.1625
    // seconds, past the middle but still going, and the one after to 0.2625, beyond the 0.25 at
    // which it stops.
    icon->stopShake(false);
    EXPECT_TRUE(icon->isShaking());
    icon->advance(0.1f);
    EXPECT_TRUE(icon->isShaking());
    icon->advance(0.1f);
    EXPECT_FALSE(icon->isShaking());
    EXPECT_NEAR(icon->getPicture()->getPosition().x, 0, 0.01f);

    icon->startShake();
    icon->advance(0.0625f);
    // With the flag set the picture is put back at once, without any further advance, so exactly
    // zero is expected.
    icon->stopShake(true);
    EXPECT_FALSE(icon->isShaking());
    EXPECT_EQ(icon->getPicture()->getPosition(), engine::Vec2(0, 0));
}

TEST_F(QuestSceneTest, TheReadOutShowsTheStaminaLeftAfterTheCostAndTheTimeToFull) {
    WriteUser()->setStaminaMax(30);
    WriteUser()->setStamina(20);
    WriteUser()->setMoney(1234);
    WriteUser()->setGem(5);
    // Created after the records are written, since the labels are checked straight away without an
    // update call.
    CQuestStatusView* status = CQuestStatusView::create();
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->getMoneyLabel()->getString(), "1234G");
    EXPECT_FALSE(status->getWageLabel()->isVisible());
    EXPECT_EQ(status->getGemLabel()->getString(), "5");
    EXPECT_EQ(status->getTimeLabel()->getString(), timeStringWithSecond(Savedata()->clock().getHealTimeToStamina(30)));

    // 20 - 6 leaves 14 of 30, shown while nothing has been charged yet.
    status->setStaminaCost(6);
    status->setStaminaTimeVisible(false);
    EXPECT_EQ(status->getStaminaLabel()->getString(), "14/30");
    // A cost of 25 against 20 has no valid remainder. The label keeps its earlier text, and does
    // not show -5 or a wrapped unsigned number.
    status->setStaminaCost(25);
    status->updateStamina();
    EXPECT_EQ(status->getStaminaLabel()->getString(), "14/30") << "never a negative remainder";

    // The total takes effect on the label through updateMoney, which also makes it visible.
    status->setWageTotal(126);
    status->updateMoney();
    EXPECT_TRUE(status->getWageLabel()->isVisible());
    EXPECT_EQ(status->getWageLabel()->getString(), "-126G");
    EXPECT_GT(status->getWageLabel()->getPosition().x, status->getMoneyLabel()->getPosition().x + 32);
}

TEST_F(QuestSceneTest, TheRosterOffersTheUnlockedKindsAndTheNextLockedOne) {
    struct Case {
        unsigned growLevel;
        size_t rows;
        bool lastLocked;
    };
    // At level 0 there is one open kind plus the next locked one, at level 5 three plus one. At
    // level 40 all eight are open and no locked row follows.
    for (const Case& c : {Case{0, 2, true}, Case{5, 4, true}, Case{40, 8, false}}) {
        SCOPED_TRACE(c.growLevel);
        WriteShop()->setGrowLevel(c.growLevel);
        CQuestScene* quest = openQuestTab();
        chooseDungeon(0);
        ASSERT_NE(quest->getSoldierList(), nullptr);
        EXPECT_EQ(quest->getSoldierList()->getKinds().size(), c.rows);
        CSoldierListCell* top = kindCell(0);
        ASSERT_NE(top, nullptr);
        EXPECT_EQ(top->getNameLabel()->getString(), "暇な若者");
        EXPECT_EQ(top->getWageLabel()->getString(), "0G");
        CSoldierListCell* last = kindCell(static_cast<unsigned>(c.rows - 1));
        ASSERT_NE(last, nullptr);
        EXPECT_EQ(last->getUnlockLabel()->isVisible(), c.lastLocked);
        // A row shows either its unlock condition or its hire button, so a locked kind cannot be
        // hired.
        EXPECT_EQ(last->getHireButton()->isVisible(), !c.lastLocked);
        if (c.lastLocked) {
            // The required level is read from the soldier table, so the check still holds when the
            // table's numbers change.
            const CSoldierData* row = DatabaseSoldier()->rowWithID(last->getKind());
            EXPECT_EQ(last->getUnlockLabel()->getString(), engine::format("開放条件: 王国発展度%u", row->level));
            EXPECT_EQ(last->getWageLabel()->getString(), "-");
        }
    }
}

TEST_F(QuestSceneTest, TheRosterShowsTheBonusesOnEveryKind) {
    // High enough to open the fifth kind, row 4.
    WriteShop()->setGrowLevel(16);
    WriteUser()->setBonusSoldierCost(15);
    WriteUser()->setBonusSoldierOffense(10);
    openQuestTab();
    chooseDungeon(0);
    CSoldierListCell* veteran = kindCell(4);
    ASSERT_NE(veteran, nullptr);
    EXPECT_EQ(veteran->getNameLabel()->getString(), "一流冒険者");
    // 15 percent off 300G leaves 255G.
    EXPECT_EQ(veteran->getWageLabel()->getString(), "255G");
    EXPECT_EQ(veteran->getAttackLabel()->getString(), "50");
    EXPECT_EQ(veteran->getHpLabel()->getString(), "120");
}

TEST_F(QuestSceneTest, TheLogReadsFromTheTopAndSlidesEachNewEntryUpFromTheBottom) {
    CQuestEventList* log = CQuestEventList::createFromLayout();
    ASSERT_NE(log, nullptr);
    game.runningScene()->addChild(log);
    EXPECT_EQ(log->getTitleLabel()->getString(), "探索中…");
    EXPECT_FALSE(log->getFinishButton()->isVisible());

    // Six entries of all sorts. For damage the first number is the amount and the second the kind
    // hit, so (7, 2) reads as seven points to the novice adventurer.
    log->onGetItem(1, 2);
    log->onAttack(12, true);
    log->onDamage(7, 2);
    log->onRunAway(2);
    log->onGetItem(3, 1);
    log->onGetItem(4, 3);
    log->scrollToLastEvent();
    game.run(0.5f);
    EXPECT_FLOAT_EQ(log->getOffset(), 0) << "the newest at the bottom";
    // Held as a reference, so entries[6] further down is one of those added after this line.
    const auto& entries = log->getEntries();
    EXPECT_EQ(entries[0]->title, "アイテム発見！");
    EXPECT_EQ(entries[0]->detail, "薬草 x 2");
    EXPECT_EQ(entries[0]->icon, "icon_box.png");
    EXPECT_EQ(entries[1]->title, "魔物の群れに大打撃！");
    EXPECT_EQ(entries[1]->detail, "12匹の魔物を倒した！");
    EXPECT_EQ(entries[2]->detail, "駆け出し冒険者に7ダメージ！");
    EXPECT_EQ(entries[3]->title, "駆け出し冒険者は逃げ出した！");

    log->onAttack(3, false);
    log->onFail();
    log->scrollToLastEvent();
    // Read before any frame has run. Two rows of 44 make 88, so the view still shows the old rows,
    // and the slide to 0 brings the new ones in.
    EXPECT_FLOAT_EQ(log->getOffset(), -88) << "the two new rows start just below the view";
    game.run(0.5f);
    EXPECT_FLOAT_EQ(log->getOffset(), 0) << "and end with the newest at the bottom";
    const auto* bottom = dynamic_cast<CShopTableViewCell*>(rowFromTop(log, 7));
    ASSERT_NE(bottom, nullptr);
    EXPECT_EQ(bottom->getTitleLabel()->getString(), "クエスト終了！");
    EXPECT_EQ(entries[6]->title, "魔物を蹴散らしながら前進！");

    log->setControlEnable(true);
    // setup empties the log again, so onFinish leaves a single entry in it.
    log->setup();
    log->onFinish();
    log->scrollToLastEvent();
    game.run(0.5f);
    EXPECT_FLOAT_EQ(log->getOffset(), log->getTableView()->minContainerOffset().y) << "a short log stays at the top";
    // When the content is shorter than the view, the offset that puts it at the top is above 0.
    // Scrolling to the newest entry must not pull it down to 0.
    EXPECT_GT(log->getOffset(), 0);
    EXPECT_EQ(log->getTitleLabel()->getString(), "探索終了");
    EXPECT_TRUE(log->getContinueButton()->isVisible());
}

// Scrolled to its newest entry, a log longer than its view must not leave a row cut in half at its
// top, and its buttons sit between the rows and the banner strip at the foot of the screen.
TEST_F(QuestSceneTest, ALongLogShowsOnlyWholeRowsAndItsButtonsBelowThem) {
    CQuestScene* quest = openQuestTab();
    ASSERT_NE(quest, nullptr);
    // The strip's upper edge is the resting height of the tab bar, so it is read before anything
    // can make the bar slide away.
    const float bannerTop = quest->getTabBar()->getLayer()->getPosition().y;
    CQuestEventList* log = CQuestEventList::createFromLayout();
    ASSERT_NE(log, nullptr);
    quest->addChild(log);
    // Nine finds are more rows than the view holds, and their different counts tell them apart.
    for (unsigned found = 1; found <= 9; ++found) log->onGetItem(1, found);
    log->scrollToLastEvent();
    log->setControlEnable(true);
    game.run(0.5f);

    engine::TableView* table = log->getTableView();
    const engine::Rect view = testing_support::screenRect(table);
    unsigned rowsInView = 0;
    for (unsigned idx = 0; idx < table->getNumberOfCells(); ++idx) {
        const engine::TableViewCell* cell = table->cellAtIndex(idx);
        // The table has no cell for some rows outside the view, so a null is skipped.
        if (!cell) continue;
        const engine::Rect row = testing_support::screenRect(cell);
        // The two edge comparisons drop rows that merely touch the view's border, which could
        // otherwise count as intersecting.
        if (!row.intersects(view) || row.getMaxY() <= view.getMinY() || row.getMinY() >= view.getMaxY()) continue;
        ++rowsInView;
        EXPECT_TRUE(testing_support::liesInside(row, view)) << "row " << idx;
    }
    // Needed besides the check in the loop, which would also pass if no row were in view at all.
    EXPECT_EQ(rowsInView, CQuestEventList::kRowsInView);

    // The space between the strip and the lower edge of the rows, across the whole screen width.
    const engine::Rect foot(0, bannerTop, ScreenWidth(), view.getMinY() - bannerTop);
    // The list's type is spelled out because the pieces have different pointer types, from which
    // no common element type could be deduced.
    for (const engine::Node* piece : std::initializer_list<const engine::Node*>{
             log->getFinishButton(), log->getContinueButton(), log->getTitleLabel()}) {
        EXPECT_TRUE(testing_support::liesInside(testing_support::screenRect(piece), foot));
    }
}

} // namespace
