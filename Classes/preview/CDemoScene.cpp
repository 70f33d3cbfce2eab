#include "preview/CDemoScene.h"

#include <iterator>
#include <string>

#include "data/CDatabase.h"
#include "preview/CDemoCoinLayer.h"
#include "preview/CDemoFloor.h"
#include "preview/CDemoItemPanel.h"
#include "preview/CDemoWalk.h"
#include "preview/DemoTexts.h"
#include "widgets/CStatusBar.h"
#include "sound/CShopSound.h"
#include "save/CSavedata.h"
#include "widgets/CCharacter.h"
#include "widgets/CCharacterFactory.h"
#include "widgets/CTalkWindow.h"

namespace {

// Landmarks of the floor: the street, the aisle behind the counters, the way in and the way out.
constexpr float kStreetY = 360.0f;
constexpr float kAisleY = 258.0f;
constexpr float kEntranceX = 140.0f;
constexpr float kExitX = 180.0f;
constexpr float kLeftEnd = -32.0f;
constexpr float kRightEnd = 352.0f;
constexpr float kBrowseSeconds = 1.0f;

constexpr unsigned kYoungLady = 38;
constexpr unsigned kButler = 45;
const engine::Vec2 kButlerSpot(260, 270);
const engine::Vec2 kLadySpot(160, 176);

// The wares on the counters, left to right: a cheap herb, a potion, a rainbow crystal, a berry.
constexpr unsigned kCounterItems[] = {1, 33, 16, 18};

// Figures further down the screen stand in front.
int depthOf(const engine::Vec2& point) { return -static_cast<int>(point.y); }

// A figure's steps run on its inner sprite and balloons, so pausing reaches down the whole tree.
void setTreePaused(engine::Node* node, bool paused) {
    if (!node) return;
    if (paused) {
        node->pauseSchedulerAndActions();
    } else {
        node->resumeSchedulerAndActions();
    }
    for (const auto& child : node->getChildren()) setTreePaused(child.get(), paused);
}

} // namespace

CDemoScene* CDemoScene::create() { return engine::createAutoreleased<CDemoScene>(); }

bool CDemoScene::init() {
    if (!Scene::init()) return false;
    mCounterItems.assign(std::begin(kCounterItems), std::end(kCounterItems));
    mpFloor = CDemoFloor::createWithItems(mCounterItems);
    if (!mpFloor) return false;
    addChild(mpFloor);

    mpPeople = engine::Node::create();
    addChild(mpPeople);
    addPeople();

    mpCoins = CDemoCoinLayer::create();
    mpCoins->setCollectedHandler([this](unsigned value) { onCoinCollected(value); });
    addChild(mpCoins);
    // The shop opens with the takings of yesterday still on the floor.
    for (size_t i = 0; i < mCounterItems.size(); ++i) {
        if (CItemData* item = DatabaseItem()->dataWithID(mCounterItems[i])) {
            mpCoins->popCoin(item->price, {mpFloor->getCounterCenterX(i), CDemoFloor::kCounterY});
        }
    }

    if (CDemoItemPanel* panel = CDemoItemPanel::create()) {
        panel->setTalkHandler([this] { showGreeting(); });
        addChild(panel);
    }

    // A name the player chose stays; the preview only fills a shop that has none.
    if (SaveUser()->getName().empty()) SaveUser()->setName(demo_texts::kShopName);
    mpStatusBar = CStatusBar::createFromLayout();
    if (mpStatusBar) {
        mpStatusBar->updateAll();
        addChild(mpStatusBar);
    }
    return true;
}

void CDemoScene::onEnterTransitionDidFinish() {
    Scene::onEnterTransitionDidFinish();
    PlayBgm(CShopSound::kBgmShop);
}

void CDemoScene::pauseSchedulerAndActions() {
    Scene::pauseSchedulerAndActions();
    setTreePaused(mpPeople, true);
    setTreePaused(mpCoins, true);
}

void CDemoScene::resumeSchedulerAndActions() {
    Scene::resumeSchedulerAndActions();
    setTreePaused(mpPeople, false);
    setTreePaused(mpCoins, false);
}

void CDemoScene::addPeople() {
    auto* factory = CCharacterFactory::sharedInstance();
    if (CCharacter* butler = factory->characterWithNo(kButler)) {
        butler->setPosition(kButlerSpot);
        butler->turnDown();
        mpPeople->addChild(butler, depthOf(kButlerSpot));
    }
    if (CCharacter* lady = factory->characterWithNo(kYoungLady)) {
        lady->setPosition(kLadySpot);
        mpPeople->addChild(lady, depthOf(kLadySpot));
        const auto hum = [](CCharacter* walker) { walker->showEmotion(CCharacter::kEmotionMusicNote, 1.0f); };
        std::vector<CDemoWalk::Leg> round{
            {{250, kLadySpot.y}, 0.8f, {}},
            {kLadySpot, 0.6f, hum},
            {{70, kLadySpot.y}, 0.8f, {}},
            {kLadySpot, 0.6f, {}},
        };
        if (CDemoWalk* walk = CDemoWalk::create(lady, std::move(round), 0.5f)) walk->start();
    }
    addVisitor(12, {kLeftEnd, kStreetY}, 0.0f, 0);
    addVisitor(27, {kRightEnd, kStreetY}, 1.0f, 3);
    addVisitor(5, {kLeftEnd, kStreetY}, 4.0f, 2);
}

void CDemoScene::addVisitor(unsigned figure, const engine::Vec2& start, float delay, size_t counter) {
    CCharacter* visitor = CCharacterFactory::sharedInstance()->characterWithNo(figure);
    if (!visitor || counter >= mCounterItems.size()) return;
    visitor->setPosition(start);
    mpPeople->addChild(visitor, depthOf(start));
    const float farEnd = start.x < kEntranceX ? kRightEnd : kLeftEnd;
    const float counterX = mpFloor->getCounterCenterX(counter);
    // In at the entrance, browse at the counter, out at the exit, down the street and back again.
    std::vector<CDemoWalk::Leg> round{
        {{kEntranceX, kStreetY}, 0, {}},
        {{kEntranceX, kAisleY}, 0, {}},
        {{counterX, kAisleY}, kBrowseSeconds, [this, counter](CCharacter* buyer) { sellAt(counter, buyer); }},
        {{kExitX, kAisleY}, 0, {}},
        {{kExitX, kStreetY}, 0, {}},
        {{farEnd, kStreetY}, 1.5f, {}},
        {start, 1.0f, {}},
    };
    if (CDemoWalk* walk = CDemoWalk::create(visitor, std::move(round), delay)) walk->start();
}

void CDemoScene::sellAt(size_t counter, CCharacter* buyer) {
    CItemData* item = DatabaseItem()->dataWithID(mCounterItems[counter]);
    if (!item) return;
    buyer->showEmotion(CCharacter::kEmotionMusicNote, kBrowseSeconds);
    mpCoins->popCoin(item->price, {mpFloor->getCounterCenterX(counter), CDemoFloor::kCounterY});
    PlaySe(CShopSound::kSeRegister);
}

void CDemoScene::onCoinCollected(unsigned value) {
    // Only this run's copy of the purse: the preview never loads or writes a save.
    SaveUser()->addMoney(value);
    if (mpStatusBar) mpStatusBar->updateMoney();
}

void CDemoScene::showGreeting() {
    CTalkWindow* window = TalkWindow();
    if (!window) return;
    window->setupWithMessages({std::begin(demo_texts::kGreeting), std::end(demo_texts::kGreeting)},
                              demo_texts::kGreetingClose);
    window->show();
}
