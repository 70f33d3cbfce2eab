/*
 * Runs the quest tab as a state machine: choosing a dungeon, hiring, walking in, fighting, reading
 * the result. changeState builds what each state shows, while the button handlers check mState
 * first, so a press that comes in the wrong state does nothing. The party lives in mParty; on
 * entering the dungeon its numbers are handed to a CExpedition, which update drives and which
 * reports back through the listener methods at the end. These change the gauges, the log and
 * mParty together, so both sides must keep the members in the same order. mQuestID and mDungeonHp
 * outlast an expedition, so a dungeon can be tried again with the hit points it has left.
 */
#include "quest/CQuestScene.h"

#include "data/CDatabase.h"
#include "engine/base/Format.h"
#include "engine/core/ActionEase.h"
#include "engine/core/ActionInstant.h"
#include "engine/core/ActionInterval.h"
#include "engine/core/LayerColor.h"
#include "engine/render/Sprite.h"
#include "engine/ui/ControlButton.h"
#include "frame/CUtility.h"
#include "quest/CQuestButton.h"
#include "quest/CQuestEventList.h"
#include "quest/CQuestHpGauge.h"
#include "quest/CQuestIcon.h"
#include "quest/CQuestLayer.h"
#include "quest/CQuestList.h"
#include "quest/CQuestMarch.h"
#include "quest/CQuestStatusView.h"
#include "quest/CSoldierCapacityView.h"
#include "quest/CSoldierList.h"
#include "quest/QuestTexts.h"
#include "rules/CClockRules.h"
#include "rules/CQuestRules.h"
#include "rules/CSavedataUtility.h"
#include "rules/CStoryRules.h"
#include "sound/CShopSound.h"
#include "widgets/CCharacter.h"
#include "widgets/CCharacterFactory.h"
#include "widgets/CDappleFontLabel.h"
#include "widgets/CTalkWindow.h"

namespace {
// The young lady's own place. The formation's offsets are added to it, and it shares its height
// with the dungeon, so her walk there is level.
const engine::Vec2 kAnchor(80, 351);
// Where each hired mercenary stands behind the young lady, first hired first. A party larger than
// the table (which the shipped tables never allow) queues up behind the last place.
const std::array<engine::Vec2, 9> kFormation{{
    {30, -20}, {30, 20}, {40, 0}, {60, -20}, {60, 20}, {70, 0}, {90, -20}, {90, 20}, {100, 0},
}};
const engine::Vec2 kDungeonPlace(244, 351);
// Where the march steps onto the road: just past the screen's left edge.
constexpr float kRoadStartX = -12;
const engine::Vec2 kPartyGaugePlace(71, 420);
const engine::Vec2 kDungeonGaugePlace(244, 420);
// Both are relative moves, made once when the fight starts: the party's gauge goes from (71, 420)
// to (101, 440), the dungeon's from (244, 420) to (214, 440).
const engine::Vec2 kPartyGaugeCloseIn(30, 20);
const engine::Vec2 kDungeonGaugeCloseIn(-30, 20);
constexpr float kGaugeMoveSeconds = 0.5f;
// Added to kAnchor this gives x = -20, so she starts beyond the left edge.
const engine::Vec2 kLadyWalkIn(-100, 0);
constexpr float kLadyWalkInSpeed = 4.0f;
constexpr float kSoldierEnterSpeed = 2.0f;
constexpr float kLadyEnterSpeed = 2.5f;
constexpr float kRunAwaySpeed = 3.0f;
// Long enough to leave the screen from the far end of the road: a start at the dungeon's x of 244
// ends at -36.
const engine::Vec2 kRunAwayWalk(-280, 0);
constexpr float kRunAwayEmotionSeconds = 1.0f;
const engine::Vec2 kFloatOffset(0, 20);
const engine::Vec2 kFloatRise(0, 5);
constexpr float kFloatScale = 1.5f;
constexpr float kFloatSeconds = 0.4f;
// Multiplies the scale the number already has: a critical hit grows from 1.5 to 2.25, while a
// growth of 1 keeps the size.
constexpr float kCriticalGrowth = 1.5f;
constexpr float kPopSeconds = 0.5f;
constexpr float kPopScale = 1.5f;
constexpr float kPopTurn = 180.0f;
// The arc's height as a multiple of the item's own jumpY: a jumpY of 40 gives a height of 50.
constexpr float kPopHeightFactor = 1.25f;
constexpr float kCriticalShake = 4.0f;
constexpr float kNormalShake = 2.0f;
const engine::Color3B kRefillTitleColor(64, 64, 127);
constexpr float kRefillTop = 17;
constexpr int kRefillTouchPriority = -129;

// Figures lower on the screen are drawn later and so stand in front: the formation's rows at y =
// 371, 351 and 331 get the orders -371, -351 and -331.
int zOrderFor(engine::Vec2 place) { return -static_cast<int>(place.y); }
} // namespace

CQuestScene::CQuestScene() = default;

CQuestScene::~CQuestScene() = default;

CQuestScene* CQuestScene::scene() { return create(); }

CQuestScene* CQuestScene::create() { return engine::createAutoreleased<CQuestScene>(); }

// Builds the parts that stay for the scene's whole life; the three lists are made later, state by
// state. The member pointers don't own these nodes, their parents do. A missing essential part
// makes init fail, while the white strip and the gem picture may be absent.
bool CQuestScene::init() {
    if (!CBaseScene::init()) return false;
    setTabBarEnable(true);
    setAdEnable(true);
    mpLayer = CQuestLayer::create();
    if (!mpLayer) return false;
    addChild(mpLayer);

    mpLady = CCharacterFactory::sharedInstance()->characterWithNo(kLadyNo);
    if (!mpLady) return false;
    mpLady->setName("lady");
    mpLady->turnRight();
    mpLady->setPosition(kAnchor);
    // Lower than any order zOrderFor gives a mercenary in the formation, so she is drawn behind
    // the whole party.
    mpLayer->getCharacterNode()->addChild(mpLady, -1000);

    engine::Sprite* background = engine::Sprite::createWithSpriteFrameName("quest_bg.png");
    if (!background) return false;
    background->setAnchorPoint({0, 1});
    background->setPosition({0, ScreenHeight()});
    // The picture hangs from the top edge, and white fills what it leaves free below. A picture
    // 480 high on a screen 568 high leaves a strip of 88.
    const float below = ScreenHeight() - background->getContentSize().height;
    if (engine::LayerColor* white = engine::LayerColor::create({255, 255, 255, 255}, ScreenWidth(), below)) {
        white->setPosition({0, 0});
        mpLayer->getBackgroundNode()->addChild(white);
    }
    mpLayer->getBackgroundNode()->addChild(background);

    mpStatusView = CQuestStatusView::create();
    mpCapacityView = CSoldierCapacityView::create();
    mpQuestIcon = CQuestIcon::create();
    mpPartyGauge = CQuestHpGauge::create();
    mpDungeonGauge = CQuestHpGauge::create();
    mpRefillButton = CQuestButton::create(quest_texts::kRefillButton, 11, 107, 0.35f);
    if (!mpStatusView || !mpCapacityView || !mpQuestIcon || !mpPartyGauge || !mpDungeonGauge || !mpRefillButton) {
        return false;
    }
    mpStatusView->setName("status");
    mpCapacityView->setName("capacity");
    mpLayer->getInterfaceNode()->addChild(mpStatusView);
    mpLayer->getInterfaceNode()->addChild(mpCapacityView);
    mpQuestIcon->setName("dungeon");
    mpQuestIcon->setPosition(kDungeonPlace);
    mpQuestIcon->setVisible(false);
    mpLayer->getBackgroundNode()->addChild(mpQuestIcon);
    mpPartyGauge->setName("partyGauge");
    mpDungeonGauge->setName("dungeonGauge");
    mpPartyGauge->setVisible(false);
    mpDungeonGauge->setVisible(false);
    mpLayer->addChild(mpPartyGauge);
    mpLayer->addChild(mpDungeonGauge);

    mpRefillButton->setName("refill");
    mpRefillButton->setTitleColorForState(kRefillTitleColor, engine::Control::State::Normal);
    mpRefillButton->setPosition({262, ScreenHeight() - kRefillTop});
    mpRefillButton->setTouchPriority(kRefillTouchPriority);
    mpRefillButton->addHandler(engine::ControlEvent::TouchUpInside, this, &CQuestScene::onHealStaminaButtonPushed);
    if (engine::Sprite* gem = engine::Sprite::createWithSpriteFrameName("icon_gem.png")) {
        gem->setPosition({16, 16});
        mpRefillButton->addChild(gem);
    }
    mpLayer->getInterfaceNode()->addChild(mpRefillButton);

    scheduleUpdate();
    return true;
}

// Entering again while the dungeon list is up keeps that list as it is, since changeState ignores
// a change to the present state.
void CQuestScene::onEnter() {
    CBaseScene::onEnter();
    setSelectedTab(CTabBar::kTabQuest);
    changeState(kStateQuestSelect);
    PlayBgm(CShopSound::kBgmQuest);
}

// The walk waits for the transition's end, so that it is seen in full; until then she stands at
// kAnchor, where init put her.
void CQuestScene::onEnterTransitionDidFinish() {
    CBaseScene::onEnterTransitionDidFinish();
    mpLady->setPosition(kAnchor + kLadyWalkIn);
    mpLady->setSpeedFactor(kLadyWalkInSpeed);
    mpLady->moveTo(kAnchor);
}

void CQuestScene::resumeScene() {
    CBaseScene::resumeScene();
    mpStatusView->updateAll();
}

// Only the dungeon list follows the clock by itself; after time away every read-out of the stamina
// shows what it has recovered to.
void CQuestScene::onResumeFromBackground() {
    // The clock goes first, so that the read-outs below show the stamina already brought up to
    // date.
    Savedata()->clock().onTimeElapsed();
    mpStatusView->updateAll();
}

void CQuestScene::update(float dt) {
    // Checked once after each change of state, not every frame. When a tutorial does open, the
    // rest of this frame's work is skipped.
    if (mCheckTutorial && checkTutorial()) return;
    switch (mState) {
    case kStateQuest:
        if (mpExpedition) mpExpedition->updateQuest(dt);
        mpQuestIcon->advance(dt);
        break;
    case kStateFinish: mpQuestIcon->advance(dt); break;
    case kStateQuestSelect: updateQuestSelect(dt); break;
    default: break;
    }
}

// Prepares the new state first and writes mState last, so whatever is asked during the set-up,
// such as isHiringParty, still gets the old state's answer. Callers must therefore set mQuestID
// and mDungeonHp before they ask for kStateSoldierSelect, whose set-up reads both.
void CQuestScene::changeState(nState state) {
    if (state == mState) return;
    switch (state) {
    case kStateQuestSelect:
        setupQuestList();
        mTimer = CTimer(kQuestSelectTickSeconds, false);
        // Fills the timer at once, so the first update in this state refreshes the list instead of
        // waiting a full second.
        mTimer.update(kQuestSelectTickSeconds);
        mpQuestIcon->setVisible(false);
        mpPartyGauge->setVisible(false);
        mpDungeonGauge->setVisible(false);
        // With both costs at zero the read-outs show the full stamina and no wages, not what a
        // departure would leave. They must be cleared before updateAll, which reads them.
        mpStatusView->setStaminaCost(0);
        mpStatusView->setWageTotal(0);
        mpStatusView->setVisible(true);
        mpStatusView->setStaminaTimeVisible(true);
        mpStatusView->updateAll();
        mpCapacityView->setVisible(false);
        mpRefillButton->setVisible(true);
        break;
    case kStateSoldierSelect:
        setupSoldierList();
        // Needed when the player sets out again from the log: the gauges may still be moving or
        // stand where the last fight left them.
        placeGauges();
        mpCapacityView->setVisible(true);
        mpQuestIcon->setVisible(true);
        mpPartyGauge->setVisible(true);
        mpDungeonGauge->setVisible(true);
        mpRefillButton->setVisible(false);
        break;
    case kStateEnterDungeon:
        setupEventList();
        // The log appears with the departure, but its controls stay shut until kStateFinish opens
        // them.
        if (mpEventList) mpEventList->setControlEnable(false);
        mpStatusView->setVisible(false);
        mpCapacityView->setVisible(false);
        break;
    case kStateQuest: {
        // Members are copied in the order of mParty, because the expedition later names a
        // mercenary by his index and onHit uses that index on both lists.
        std::vector<CExpedition::Member> members;
        for (const auto& unit : mParty) {
            members.push_back({unit->getData()->id, unit->getData()->attack, unit->getCurrentHp()});
        }
        mpExpedition = std::make_unique<CExpedition>(mQuestID, mDungeonHp, std::move(members), this);
        break;
    }
    case kStateFinish:
        // The departure has already been paid for, so its cost must no longer be subtracted from
        // the stamina shown.
        mpStatusView->setStaminaCost(0);
        mpStatusView->setWageTotal(0);
        mpStatusView->setVisible(true);
        mpStatusView->updateAll();
        if (mpEventList) mpEventList->setControlEnable(true);
        mpRefillButton->setVisible(true);
        break;
    case kStateNone: break;
    }
    mCheckTutorial = true;
    mState = state;
}

void CQuestScene::placeGauges() {
    // A move still running would carry the gauge away again after it has been put in place.
    mpPartyGauge->stopAllActions();
    mpDungeonGauge->stopAllActions();
    mpPartyGauge->setPosition(kPartyGaugePlace);
    mpDungeonGauge->setPosition(kDungeonGaugePlace);
}

// Called before a new list is built, so at most one of the three exists at a time. The pointers
// are cleared because removal may destroy the lists; the rest of the scene tests them for null
// before use.
void CQuestScene::releaseLists() {
    if (mpQuestList) {
        // Remembered so the rebuilt list opens where the player left it. The log has no such
        // memory and starts afresh.
        mQuestListOffset = mpQuestList->getOffset();
        mpQuestList->removeFromParent();
        mpQuestList = nullptr;
    }
    if (mpSoldierList) {
        mSoldierListOffset = mpSoldierList->getOffset();
        mpSoldierList->removeFromParent();
        mpSoldierList = nullptr;
    }
    if (mpEventList) {
        mpEventList->removeFromParent();
        mpEventList = nullptr;
    }
}

// A finished expedition is kept until this point, so getExpedition still answers while the log is
// being read.
void CQuestScene::emptyParty() {
    mParty.clear();
    mpExpedition.reset();
}

void CQuestScene::setupQuestList() {
    releaseLists();
    emptyParty();
    mpQuestList = CQuestList::createFromLayout();
    if (!mpQuestList) return;
    mpQuestList->setName("questList");
    mpQuestList->setDelegate(this);
    // Empty on the first visit, when the list keeps its own starting position.
    if (mQuestListOffset) mpQuestList->setOffset(*mQuestListOffset);
    mpLayer->getInterfaceNode()->addChild(mpQuestList);
}

// Starts hiring from nothing: an earlier party is dismissed, also when the player continues from
// the log. The dungeon's gauge takes its hit points from mDungeonHp and its maximum from the
// table, so a dungeon of 500 left at 120 by a beaten party shows 120 of 500.
void CQuestScene::setupSoldierList() {
    releaseLists();
    emptyParty();
    mpQuestIcon->setup(mQuestID);
    const CQuestData* quest = DatabaseQuest()->rowWithID(mQuestID);
    mpStatusView->setStaminaCost(quest ? quest->cost : 0);
    mpStatusView->setWageTotal(0);
    mpStatusView->updateMoney();
    mpStatusView->setStaminaTimeVisible(false);
    mpCapacityView->reset();
    mpPartyGauge->reset();
    mpDungeonGauge->reset();
    // The hit points of a dungeon stay hidden until it has been cleared once.
    mpDungeonGauge->setHpHidden(!SaveUser()->getQuestCleared(mQuestID));
    mpDungeonGauge->setHp(mDungeonHp);
    mpDungeonGauge->setHpMax(quest ? quest->hp : 0);
    mpDungeonGauge->setAttack(quest ? quest->attack : 0);
    mpSoldierList = CSoldierList::createFromLayout();
    if (!mpSoldierList) return;
    mpSoldierList->setName("soldierList");
    mpSoldierList->setDelegate(this);
    if (mSoldierListOffset) mpSoldierList->setOffset(*mSoldierListOffset);
    mpLayer->getInterfaceNode()->addChild(mpSoldierList);
}

void CQuestScene::setupEventList() {
    // Unlike the other two set-ups this one keeps the party, which is on its way into the dungeon.
    releaseLists();
    mpEventList = CQuestEventList::createFromLayout();
    if (!mpEventList) return;
    mpEventList->setName("eventList");
    mpEventList->setDelegate(this);
    mpLayer->getInterfaceNode()->addChild(mpEventList);
}

void CQuestScene::updateQuestSelect(float dt) {
    mTimer.update(dt);
    if (mTimer.progress() < 1.0f) return;
    // Starts again from zero and drops any excess: a tick that came after 1.02 seconds does not
    // shorten the next one.
    mTimer.elapsed = 0;
    Savedata()->clock().onTimeElapsed();
    mpStatusView->updateStamina();
    if (mpQuestList) mpQuestList->reloadData();
}

void CQuestScene::onQuestSelected(unsigned questID) {
    const CQuestData* quest = DatabaseQuest()->rowWithID(questID);
    if (mState != kStateQuestSelect || !quest) return;
    // Both values must be in place before the change of state, whose set-up fills the icon and the
    // gauge from them. A newly chosen dungeon begins at full hit points, whatever an earlier
    // attempt left.
    mQuestID = questID;
    mDungeonHp = quest->hp;
    changeState(kStateSoldierSelect);
    dismissTabBar();
}

void CQuestScene::onSoldierSelectCancelled() {
    if (mState != kStateSoldierSelect) return;
    // Nothing has to be paid back: wages and stamina are taken only on departure, and
    // setupQuestList dismisses the hired party.
    changeState(kStateQuestSelect);
    showTabBar();
}

void CQuestScene::onFinishButtonPushed() {
    if (mState != kStateFinish) return;
    changeState(kStateQuestSelect);
    showTabBar();
}

void CQuestScene::onSoldierHired(unsigned soldierID) {
    if (mState != kStateSoldierSelect) return;
    const CSoldierData* row = DatabaseSoldier()->rowWithID(soldierID);
    // The order matters: an unknown id returns before add() is called, so it takes up no place.
    if (!row || !mpCapacityView->add()) return;
    CSoldierUnit* unit = CSoldierUnit::create(row);
    if (!unit) {
        // Gives back the place taken above, so that the count stays equal to the size of mParty.
        mpCapacityView->sub();
        return;
    }
    // Wage and attack are fixed at the moment of hiring, with the discount and the bonus worked
    // in. The sums, the departure and the expedition all use these values: a table attack of 20
    // with a bonus of 5 fights as 25.
    unit->getData()->cost = Savedata()->quests().discountedWage(row->cost);
    unit->getData()->attack = row->attack + Savedata()->quests().getSoldierAttackBonus();
    unit->getCharacter()->turnRight();
    mpLayer->getCharacterNode()->addChild(unit->getCharacter());
    mParty.emplace_back(unit);
    updateSoldierParameterAtSelect();
    layoutSoldiers();
}

void CQuestScene::onSoldierFired(unsigned soldierID) {
    if (mState != kStateSoldierSelect) return;
    // Searches from the back, so the latest hired of that kind goes. With the ids 3, 5, 3, firing
    // a 3 leaves 3, 5, and those hired earlier keep their places.
    for (auto it = mParty.rbegin(); it != mParty.rend(); ++it) {
        if ((*it)->getData()->id != soldierID) continue;
        // The base of a reverse iterator lies one element further on, so it is advanced once
        // first: for the element at index 2, base() gives index 3 and next(it).base() gives index
        // 2. The erase spoils the loop's iterator, hence the return below.
        mParty.erase(std::next(it).base());
        mpCapacityView->sub();
        updateSoldierParameterAtSelect();
        layoutSoldiers();
        return;
    }
}

// While hiring, everyone is unhurt: the party's hit points and their maximum are the same sum of
// full values. The wage total must be set before updateMoney, which prints it, and onStartQuest
// later reads it back as the price of departure.
void CQuestScene::updateSoldierParameterAtSelect() {
    unsigned wages = 0;
    unsigned attack = 0;
    unsigned hp = 0;
    for (const auto& unit : mParty) {
        wages += unit->getData()->cost;
        attack += unit->getData()->attack;
        hp += unit->getData()->hp;
    }
    mpStatusView->setWageTotal(wages);
    mpStatusView->updateMoney();
    mpPartyGauge->setHp(hp);
    mpPartyGauge->setHpMax(hp);
    mpPartyGauge->setAttack(attack);
}

// Sums current hit points and leaves the maximum alone, so the gauge drains against the party's
// strength at departure. After two mercenaries with 30 and 50 set out, the loss of the first
// leaves 50 of 80.
void CQuestScene::updateSoldierParameterAtQuest() {
    unsigned hp = 0;
    unsigned attack = 0;
    for (const auto& unit : mParty) {
        hp += unit->getCurrentHp();
        attack += unit->getData()->attack;
    }
    mpPartyGauge->setHp(hp);
    mpPartyGauge->setAttack(attack);
}

engine::Vec2 CQuestScene::formationPlace(size_t index) const {
    const size_t place = index < kFormation.size() ? index : kFormation.size() - 1;
    // Zero for every index inside the table. Index 10 takes the last place, 8, and moves 20
    // further right, which gives (200, 351).
    const float queued = static_cast<float>(index - place) * 10.0f;
    return kAnchor + kFormation[place] + engine::Vec2(queued, 0);
}

// Places everyone anew by index, so after a dismissal those hired later close the gap.
void CQuestScene::layoutSoldiers() {
    for (size_t i = 0; i < mParty.size(); ++i) {
        CCharacter* character = mParty[i]->getCharacter();
        const engine::Vec2 place = formationPlace(i);
        character->setPosition(place);
        mpLayer->getCharacterNode()->reorderChild(character, zOrderFor(place));
    }
}

void CQuestScene::onGoButtonPushed() {
    // Only while the party is formed: a second press after departure must not set out twice.
    if (mState != kStateSoldierSelect) return;
    onStartQuest();
}

void CQuestScene::onStartQuest() {
    // The rules refuse an empty party, short wages and (never the case here, since stamina only
    // rises after the dungeon was chosen) short stamina, and then take nothing.
    const CQuestRules::nDepartResult result = Savedata()->quests().depart(
        mpStatusView->getStaminaCost(), mpStatusView->getWageTotal(), static_cast<unsigned>(mParty.size()));
    switch (result) {
    case CQuestRules::kDepartOk: break;
    case CQuestRules::kDepartNoParty: ShowMessage(quest_texts::kNoParty); return;
    case CQuestRules::kDepartNoMoney: ShowMessage(quest_texts::kNoMoneyForWages); return;
    case CQuestRules::kDepartNoStamina: ShowMessage(quest_texts::kNoStaminaForDungeon); return;
    }
    const size_t n = mParty.size();
    // Spreads the departures over less than a second, whatever the party's size. With three
    // mercenaries the gap is 0.25: the latest hired leaves at 0, the others at 0.25 and 0.5, the
    // young lady at 0.75.
    const float gap = 1.0f / static_cast<float>(n + 1);
    for (size_t k = 0; k < n; ++k) {
        CCharacter* character = mParty[n - 1 - k]->getCharacter();
        character->setSpeedFactor(kSoldierEnterSpeed);
        character->moveTo(kDungeonPlace, this, &CQuestScene::onDidEnterDungeon, static_cast<float>(k) * gap);
    }
    mpLady->setSpeedFactor(kLadyEnterSpeed);
    mpLady->moveTo(kDungeonPlace, this, &CQuestScene::onDidEnterDungeon, static_cast<float>(n) * gap);
    changeState(kStateEnterDungeon);
    PlaySe(CShopSound::kSeRegister);
}

// Runs once for each figure that arrives. The young lady's arrival, not the last mercenary's,
// starts the expedition.
void CQuestScene::onDidEnterDungeon(engine::Node* node) {
    node->setVisible(false);
    if (node == mpLady) {
        changeState(kStateQuest);
        startMarch();
        mpQuestIcon->startShake();
        const CQuestData* quest = DatabaseQuest()->rowWithID(mQuestID);
        PlayBgm(CShopSound::dungeonBgm(quest ? quest->tune : 0));
        mpPartyGauge->runAction(
            engine::EaseSineOut::create(engine::MoveBy::create(kGaugeMoveSeconds, kPartyGaugeCloseIn)));
        mpDungeonGauge->runAction(
            engine::EaseSineOut::create(engine::MoveBy::create(kGaugeMoveSeconds, kDungeonGaugeCloseIn)));
    } else if (!mParty.empty() && node == mParty.back()->getCharacter()) {
        PlaySe(CShopSound::kSeStep);
    }
}

void CQuestScene::onFinishQuest() {
    returnFromDungeon();
    // The hit points left decide who won: zero means that the dungeon fell. Only the winner's
    // gauge goes home; the loser's has been crushed by onSuccess or onRetreat.
    CQuestHpGauge* winner = mDungeonHp == 0 ? mpPartyGauge : mpDungeonGauge;
    const engine::Vec2 home = mDungeonHp == 0 ? kPartyGaugePlace : kDungeonGaugePlace;
    winner->runAction(engine::EaseSineOut::create(engine::MoveTo::create(kGaugeMoveSeconds, home)));
    PlayBgm(CShopSound::kBgmQuest);
}

void CQuestScene::startMarch() {
    // The order of the departure: the latest hired ahead, the young lady last.
    std::vector<CQuestMarch::Member> column;
    // Counts down without going below zero in an unsigned index: three mercenaries give 2, 1, 0,
    // and an empty party skips the loop.
    for (size_t i = mParty.size(); i-- > 0;) {
        const CSoldierData* row = mParty[i]->getData();
        column.push_back({mParty[i]->getCharacter(), row ? row->charaNo : 0, formationPlace(i).y});
    }
    column.push_back({mpLady, kLadyNo, kAnchor.y});
    mpMarch = CQuestMarch::create(column, kRoadStartX, kDungeonPlace.x);
    if (mpMarch) mpLayer->getCharacterNode()->addChild(mpMarch);
}

void CQuestScene::endMarch() {
    if (!mpMarch) return;
    // A figure the march has no place for stays at the dungeon, where it was hidden on entering.
    if (auto at = mpMarch->placeOf(mpLady)) mpLady->setPosition(*at);
    for (const auto& unit : mParty) {
        if (auto at = mpMarch->placeOf(unit->getCharacter())) unit->getCharacter()->setPosition(*at);
    }
    mpMarch->removeFromParent();
    mpMarch = nullptr;
}

void CQuestScene::returnFromDungeon() {
    // Must come before the walks below, so that each figure starts home from where it was last
    // seen on the road.
    endMarch();
    mpLady->setVisible(true);
    mpLady->moveTo(kAnchor, this, &CQuestScene::onDidReturnFromDungeon);
    const size_t n = mParty.size();
    for (size_t i = 0; i < n; ++i) {
        CCharacter* character = mParty[i]->getCharacter();
        const engine::Vec2 place = formationPlace(i);
        character->setVisible(true);
        mpLayer->getCharacterNode()->reorderChild(character, zOrderFor(place));
        // The first hired leaves together with the young lady, the rest in turn: with two left the
        // delays are 0 and a third of a second. If all have run away, she goes home alone.
        character->moveTo(place, this, &CQuestScene::onDidReturnFromDungeon,
                          static_cast<float>(i) / static_cast<float>(n + 1));
    }
}

void CQuestScene::onDidReturnFromDungeon(engine::Node* node) {
    if (auto* character = dynamic_cast<CCharacter*>(node)) character->turnRight();
}

// Sets out for the same dungeon with a new party. The stamina is only checked here and is taken at
// departure; the tab bar, dismissed when the dungeon was chosen, stays away.
void CQuestScene::onContinueButtonPushed() {
    if (mState != kStateFinish) return;
    // The log may have stood open a long while: the stamina recovered meanwhile counts.
    Savedata()->clock().onTimeElapsed();
    mpStatusView->updateAll();
    if (!Savedata()->quests().hasStaminaFor(mQuestID)) {
        ShowMessage(quest_texts::kNoStaminaToContinue);
        return;
    }
    // Only a fallen dungeon is filled up again. After a defeat the damage done so far still counts
    // for the next party.
    if (mDungeonHp == 0) {
        const CQuestData* quest = DatabaseQuest()->rowWithID(mQuestID);
        mDungeonHp = quest ? quest->hp : 0;
    }
    changeState(kStateSoldierSelect);
}

// Returns true when a tutorial was shown. The flag is cleared first, so the question is not asked
// again until the next change of state.
bool CQuestScene::checkTutorial() {
    mCheckTutorial = false;
    CSavedataUtility* rules = Savedata();
    using Tutorial = CDatabaseGameParameter::nTutorial;
    switch (mState) {
    case kStateQuestSelect:
        if (rules->story().showTutorialIfNeeded(Tutorial::kTutorialFirstQuest)) return true;
        // The tutorials are tried in order and the first one shown ends the check, so two never
        // open at once. This one also waits until the tutorial at the end of a quest is finished.
        if (SaveUser()->getTutorialFinished(Tutorial::kTutorialQuestEnd) &&
            rules->story().showTutorialIfNeeded(Tutorial::kTutorialFirstHaul)) {
            return true;
        }
        return SaveUser()->getStoryProgress() > 1 && rules->story().showTutorialIfNeeded(Tutorial::kTutorialNewDungeon);
    case kStateSoldierSelect: return rules->story().showTutorialIfNeeded(Tutorial::kTutorialMercenaries);
    case kStateFinish:
        if (!rules->story().showTutorialIfNeeded(Tutorial::kTutorialQuestEnd)) return false;
        stopAllShaking();
        return true;
    default: return false;
    }
}

void CQuestScene::onHealStaminaButtonPushed(engine::Node*, engine::ControlEvent) {
    if (mState != kStateQuestSelect && mState != kStateFinish) return;
    switch (Savedata()->quests().checkRefill()) {
    case CQuestRules::kRefillNotNeeded: ShowMessage(quest_texts::kStaminaAlreadyFull); break;
    case CQuestRules::kRefillOk:
        if (CTalkWindow* window = TalkWindow()) {
            window->setupWithMessage(quest_texts::kRefillQuestion, quest_texts::kCancel);
            // The gem is not spent by the press itself, only by onHealStamina once the player
            // agrees.
            window->addButtonWithTitle(quest_texts::kRefill, this, &CQuestScene::onHealStamina);
            window->show();
        }
        break;
    case CQuestRules::kRefillNoGem: break;
    }
    PlaySe(CShopSound::kSeClick);
}

void CQuestScene::onHealStamina() {
    // The rules decide anew, since the answer from before the question may no longer hold. Any
    // result but kRefillOk leaves the read-outs alone.
    if (Savedata()->quests().refill() != CQuestRules::kRefillOk) return;
    mpStatusView->updateAll();
    // There is no dungeon list when the stamina is refilled from the finished log.
    if (mpQuestList) mpQuestList->reloadData();
    PlaySe(CShopSound::kSeHeal);
}

void CQuestScene::popItem(const CExpedition::FoundItem& found) {
    const CItemData* item = DatabaseItem()->rowWithID(found.itemID);
    engine::Sprite* picture = item ? engine::Sprite::createWithSpriteFrameName(item->imageName()) : nullptr;
    if (!picture) return;
    picture->setPosition(mpQuestIcon->getPosition());
    // Invisible from the start, or the picture would lie on the dungeon throughout the delay. The
    // sound sits in the same sequence so that it comes with the pop and not with the find.
    picture->setOpacity(0);
    mpLayer->getCharacterNode()->addChild(picture);
    picture->runAction(engine::Sequence::create({
        engine::DelayTime::create(found.delay),
        engine::CallFunc::create([] { PlaySe(CShopSound::kSeItem); }),
        engine::Spawn::create({
            engine::Sequence::create(
                {engine::FadeTo::create(kPopSeconds / 2, 255), engine::FadeTo::create(kPopSeconds / 2, 0)}),
            engine::ScaleTo::create(kPopSeconds, kPopScale),
            engine::RotateBy::create(kPopSeconds, kPopTurn),
            engine::JumpBy::create(kPopSeconds, {found.jumpX, found.jumpY}, kPopHeightFactor * found.jumpY, 1),
        }),
        engine::RemoveSelf::create(),
    }));
}

void CQuestScene::showFloatingNumber(unsigned value, bool red, engine::Vec2 at, float growth) {
    CSpriteFontLabel* label =
        CDappleFontLabel::create(engine::format(quest_texts::kNumberFormat, value),
                                 red ? CSpriteFontDapple::kDappleRed : CSpriteFontDapple::kDappleNormal);
    if (!label) return;
    // Lets the fade below reach the label's children as well as the label itself.
    label->setCascadeOpacityEnabled(true);
    label->setPosition(at + kFloatOffset);
    label->setScale(kFloatScale);
    mpLayer->getInterfaceNode()->addChild(label);
    label->runAction(engine::Sequence::create({
        engine::Spawn::create({
            engine::MoveBy::create(kFloatSeconds, kFloatRise),
            engine::FadeTo::create(kFloatSeconds, 0),
            engine::ScaleBy::create(kFloatSeconds, growth),
        }),
        engine::RemoveSelf::create(),
    }));
}

void CQuestScene::onItemFound(const CExpedition::FoundItem& found) {
    // An item without a row or a picture pops nothing but still gets its line in the log.
    popItem(found);
    if (mpEventList) mpEventList->onGetItem(found.itemID, found.count);
}

void CQuestScene::onAttack(const CExpedition::Attack& attack) {
    // The scene keeps its own copy, because the value is needed after the expedition is gone, when
    // the next party is hired.
    mDungeonHp = mpExpedition->getDungeonHp();
    showFloatingNumber(attack.damage, false, mpDungeonGauge->getPosition(), attack.critical ? kCriticalGrowth : 1.0f);
    if (mpEventList) mpEventList->onAttack(attack.damage, attack.critical);
    mpDungeonGauge->setHp(mDungeonHp);
    shake(attack.critical ? kCriticalShake : kNormalShake);
    PlaySe(CShopSound::kSeAttack);
}

void CQuestScene::onHit(const CExpedition::Hit& hit) {
    if (hit.memberIndex >= mParty.size()) return;
    if (mpEventList) mpEventList->onDamage(hit.damage, hit.soldierID);
    // Holds a reference of its own: the erase below drops the party's, and the unit must not go
    // while it is still in use.
    const engine::RefPtr<CSoldierUnit> unit = mParty[hit.memberIndex];
    if (hit.ranAway) {
        unit->setCurrentHp(0);
        // His figure has to outlive the unit to finish its run; the last step of the walk takes it
        // off the screen instead.
        unit->setRemoveWithUnit(false);
        CCharacter* character = unit->getCharacter();
        // A mercenary seen walking the road turns and runs from where he walked.
        if (mpMarch) {
            // His place is asked for before he leaves the march, so the run begins where he was
            // seen.
            if (auto at = mpMarch->placeOf(character)) character->setPosition(*at);
            mpMarch->leave(character);
        }
        character->setSpeedFactor(kRunAwaySpeed);
        character->setVisible(true);
        character->showEmotion(CCharacter::kEmotionSweat, kRunAwayEmotionSeconds);
        character->moveTo(character->getPosition() + kRunAwayWalk, [character] { character->removeFromParent(); });
        if (mpEventList) mpEventList->onRunAway(hit.soldierID);
        // Later members move down by one: after index 1 of three has run, the former index 2 is
        // hit as index 1.
        mParty.erase(mParty.begin() + static_cast<std::ptrdiff_t>(hit.memberIndex));
    } else {
        unit->setCurrentHp(mpExpedition->getParty()[hit.memberIndex].hp);
    }
    showFloatingNumber(hit.damage, true, mpPartyGauge->getPosition(), 1.0f);
    // Comes after the erase, so that a mercenary who ran no longer counts in the party's hit
    // points or attack.
    updateSoldierParameterAtQuest();
    PlaySe(CShopSound::kSeDamage);
}

void CQuestScene::onEventDone() {
    if (mpEventList) mpEventList->scrollToLastEvent();
}

void CQuestScene::onSuccess(bool firstClear) {
    // Only the first victory over a dungeon brings the window and halts the shaking; later ones
    // just crush the gauge.
    if (firstClear) {
        if (CTalkWindow* window = TalkWindow()) {
            window->setupWithMessages({quest_texts::kFirstClearPage1, quest_texts::kFirstClearPage2}, quest_texts::kOk);
            window->show();
        }
        stopAllShaking();
    }
    mpDungeonGauge->crush();
}

void CQuestScene::stopAllShaking() {
    mpQuestIcon->stopShake(true);
    stopShake();
    // A shake stopped halfway would leave the whole screen askew under the butler's window.
    setPosition({0, 0});
}

void CQuestScene::onRetreat() { mpPartyGauge->crush(); }

// Writes the outcome into the log, sends everyone home and only then enters kStateFinish, from
// which the log's buttons are answered. The scroll comes last, so that the line just written is in
// view.
void CQuestScene::onFinished(bool success) {
    if (mpEventList) {
        if (success) {
            mpEventList->onFinish();
        } else {
            mpEventList->onFail();
        }
    }
    if (success) PlaySe(CShopSound::kSeFinish);
    onFinishQuest();
    changeState(kStateFinish);
    mpQuestIcon->stopShake(false);
    if (mpEventList) mpEventList->scrollToLastEvent();
}
