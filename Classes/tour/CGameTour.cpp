#include "tour/CGameTour.h"

#include <cstdio>

#include "autoplay/CLookout.h"
#include "autoplay/CScreenReader.h"
#include "book/CBookScene.h"
#include "book/CItemDetailWindow.h"
#include "data/CDatabase.h"
#include "engine/base/Format.h"
#include "engine/core/Director.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/TableView.h"
#include "flow/CSceneFlow.h"
#include "flow/CTabBar.h"
#include "info/CInfoConfig.h"
#include "quest/CQuestEventList.h"
#include "quest/CQuestList.h"
#include "quest/CQuestScene.h"
#include "quest/CSoldierList.h"
#include "quest/CSoldierListCell.h"
#include "rules/CFloorRules.h"
#include "rules/CQuestRules.h"
#include "rules/CSalesRules.h"
#include "rules/CSavedataUtility.h"
#include "rules/CStoryRules.h"
#include "save/CSavedata.h"
#include "shop/CAdviserWindow.h"
#include "shop/CItemSelectWindow.h"
#include "shop/CPosterWindow.h"
#include "shop/CShelf.h"
#include "shop/CShelfInfoWindow.h"
#include "shop/CShopAdviser.h"
#include "shop/CShopMoneyManager.h"
#include "shop/CShopScene.h"
#include "shop/CUpgradeWindow.h"
#include "shop/CVisitorManager.h"
#include "story/CNameEntryLayer.h"
#include "story/CStoryScene.h"
#include "story/StoryScreens.h"
#include "tour/CTourContactSheet.h"
#include "tour/CTourDriver.h"
#include "tour/TourTexts.h"
#include "widgets/CCelebration.h"

namespace {

// The window's animations and the lists' first reloads are over by then.
constexpr float kWindowSettleSeconds = 0.4f;
// More than any story has lines.
constexpr int kStoryTapLimit = 30;
// An expedition of the first dungeon is over well within this.
constexpr float kExpeditionSecondsLimit = 90;
// Long enough for visitors to come in, buy and drop their coins.
constexpr float kFloorSecondsLimit = 40;
// The burst of light at its fullest.
constexpr float kCelebrationPictureSeconds = 0.35f;
// Enough of an expedition's log to read, well before its end.
constexpr size_t kMidExpeditionLogEntries = 4;
// What the tour sells through the sales rules for the takings of the first days, which the floor
// earns in play: マジックポーション, two units a repayment and far from its sales bonus, so that no
// bonus notice comes onto the pictures.
constexpr unsigned kTakingsItem = 34;

// Sells units of the takings' item as the floor's visitors would; the G earned, in the floor pool.
unsigned sellTakings(unsigned units) {
    CSalesRules& sales = Savedata()->sales();
    sales.onGetItem(kTakingsItem, units);
    return sales.onItemSell(kTakingsItem, units);
}

template <class T>
T* running(const CTourDriver& tour) {
    return dynamic_cast<T*>(tour.runningScene());
}

// Through the tab bar where the scene has one; the shop's preview has none, so from there the way
// its tab bar would.
CShopScene* shopFloor(const CTourDriver& tour) { return running<CShopScene>(tour); }

// As the player does, through the tab bar.
bool openTab(CTourDriver& tour, CTabBar::nTabKind kind) {
    const bool tapped = tour.tap(engine::format("%d/%d", CTabBar::kMenuTag, CTabBar::kButtonTagBase + kind));
    tour.settle();
    tour.closeTalkWindows();
    return tapped;
}

// The top row of a list whose rows are numbered from the bottom.
engine::TableViewCell* topRow(CQuestListFrame* list) {
    engine::TableView* table = list ? list->getTableView() : nullptr;
    if (!table || table->getNumberOfCells() == 0) return nullptr;
    return table->cellAtIndex(table->getNumberOfCells() - 1);
}

bool pressButtonTitled(CTourDriver& tour, engine::Node* parent, const std::string& title) {
    if (!parent) return false;
    for (const auto& child : parent->getChildren()) {
        auto* button = dynamic_cast<engine::ControlButton*>(child.get());
        if (button && button->getTitleForState(engine::Control::State::Normal) == title) return tour.tapNode(button);
    }
    return false;
}

// A panel of the info menu: its menu button, the picture, then its back button (tag 1).
bool openInfoPanel(CTourDriver& tour, int menuTag) {
    const bool tapped = tour.tap(engine::format("InfoMenu/%d", menuTag));
    tour.run(kWindowSettleSeconds);
    return tapped;
}

bool closeInfoPanel(CTourDriver& tour, const char* panel) {
    const bool tapped = tour.tap(engine::format("%s/1", panel));
    tour.run(kWindowSettleSeconds);
    return tapped;
}

// --- the stops ------------------------------------------------------------------------------------

bool splash(CTourDriver& tour) {
    tour.run(1.0f);
    return tour.find("splashPicture") != nullptr;
}

bool opening(CTourDriver& tour) {
    // The splash's 2 s, its fade, then the opening's three texts, the last shown at 6.5 s.
    tour.run(1.1f);
    tour.settle();
    tour.run(6.6f);
    return CSceneFlow::lastStep() == &story_steps::kOpening;
}

bool emptyNameMessage(CTourDriver& tour) {
    tour.tapAt({160, 240});
    tour.run(0.6f);
    tour.settle();
    if (CSceneFlow::lastStep() != &story_steps::kNameEntry) return false;
    // OK on an empty box: the butler asks for a name.
    tour.tapNode(tour.findFirst<engine::ControlButton>());
    tour.run(kWindowSettleSeconds);
    return tour.openTalkWindow() != nullptr;
}

bool naming(CTourDriver& tour) {
    tour.closeTalkWindows();
    if (!tour.tap(CNameEntryLayer::kInputBoxName)) return false;
    auto* box = dynamic_cast<engine::EditBox*>(tour.find(CNameEntryLayer::kInputBoxName));
    if (!box || !box->isFocused()) return false;
    box->insertText(tour_texts::kShopName);
    tour.step();
    return box->getText() == tour_texts::kShopName;
}

// Taps through the story's lines until it hands back to the shop; a message over the story is read
// first.
bool finishStory(CTourDriver& tour) {
    for (int tap = 0; tap < kStoryTapLimit && running<CStoryScene>(tour); ++tap) {
        tour.closeTalkWindows();
        tour.tapAt({160, 300});
        tour.run(0.3f);
    }
    tour.settle();
    tour.run(0.5f);
    return shopFloor(tour) != nullptr;
}

// Frames until the story the shop asked for is on stage, its transition over.
bool waitForStory(CTourDriver& tour) {
    for (float at = 0; at < 3 && !running<CStoryScene>(tour); at += CTourDriver::kFrameSeconds) tour.step();
    tour.settle();
    return running<CStoryScene>(tour) != nullptr;
}

bool storyOpening(CTourDriver& tour) {
    // OK: the shop opens, and on its first entry it has the butler tell the opening story.
    tour.tapNode(tour.findFirst<engine::ControlButton>());
    const bool told = waitForStory(tour);
    tour.run(0.5f);
    return told;
}

bool shopNewFloor(CTourDriver& tour) {
    if (!finishStory(tour)) return false;
    tour.closeTalkWindows();
    tour.run(kWindowSettleSeconds);
    return shopFloor(tour) != nullptr;
}

bool questDungeons(CTourDriver& tour) {
    tour.closeTalkWindows();
    return openTab(tour, CTabBar::kTabQuest) && running<CQuestScene>(tour) != nullptr;
}

bool questParty(CTourDriver& tour) {
    auto* quest = running<CQuestScene>(tour);
    if (!quest) return false;
    CQuestList* dungeons = CLookout::expect(quest->getQuestList());
    if (!tour.tapNode(CLookout::expect(topRow(dungeons), "CQuestList's top row"))) return false;
    tour.step(2);
    tour.closeTalkWindows();
    tour.run(0.5f);
    for (unsigned hire = 0; hire < Savedata()->quests().getSoldierCapacity(); ++hire) {
        auto* kind = dynamic_cast<CSoldierListCell*>(
            CLookout::expect(topRow(CLookout::expect(quest->getSoldierList())), "CSoldierList's top row"));
        if (!kind || !tour.tapNode(kind->getHireButton())) return false;
        tour.step(2);
        tour.closeTalkWindows();
    }
    return quest->getState() == CQuestScene::kStateSoldierSelect && !quest->getParty().empty();
}

bool questWalkingIn(CTourDriver& tour) {
    auto* quest = running<CQuestScene>(tour);
    if (!quest || !pressButtonTitled(tour, quest->getSoldierList(), tour_texts::kDepartButtonTitle)) return false;
    tour.step(2);
    tour.run(0.8f);
    return quest->getState() == CQuestScene::kStateEnterDungeon;
}

bool questExpedition(CTourDriver& tour) {
    auto* quest = running<CQuestScene>(tour);
    if (!quest) return false;
    CQuestEventList* log = CLookout::expect(quest->getEventList());
    if (!log) return false;
    for (float at = 0; at < kExpeditionSecondsLimit; at += CTourDriver::kFrameSeconds) {
        if (quest->getState() == CQuestScene::kStateQuest && log->getEntries().size() >= kMidExpeditionLogEntries) {
            return true;
        }
        tour.step();
    }
    return false;
}

bool questResult(CTourDriver& tour) {
    auto* quest = running<CQuestScene>(tour);
    if (!quest) return false;
    for (float at = 0; at < kExpeditionSecondsLimit && quest->getState() != CQuestScene::kStateFinish;
         at += CTourDriver::kFrameSeconds) {
        tour.step();
    }
    tour.closeTalkWindows();
    tour.run(1.0f);
    return quest->getState() == CQuestScene::kStateFinish;
}

bool bookPage(CTourDriver& tour) { return openTab(tour, CTabBar::kTabBook) && running<CBookScene>(tour); }

bool bookItemCard(CTourDriver& tour) {
    auto* book = running<CBookScene>(tour);
    if (!book || !CLookout::expect(book->getDetailWindow())) return false;
    // The first found item on the page: only those can be touched.
    for (unsigned itemID = 1; itemID <= DatabaseItem()->numData(); ++itemID) {
        if (!tour.tapNode(tour.probe(engine::format("page1/item%u/button", itemID)))) continue;
        tour.run(kWindowSettleSeconds);
        if (book->getDetailWindow()->isShowing()) return true;
    }
    return false;
}

bool infoMenu(CTourDriver& tour) {
    tour.tap("mpWindowLayer/1");
    tour.run(kWindowSettleSeconds);
    return openTab(tour, CTabBar::kTabInfo);
}

bool infoStatistics(CTourDriver& tour) { return openInfoPanel(tour, 201); }

bool tapTagIn(CTourDriver& tour, engine::Node* window, int tag);

// Renaming from the statistics, with its way back.
bool infoRenaming(CTourDriver& tour) {
    const bool tapped = tour.tap("InfoShopData/2");
    tour.settle();
    tour.run(kWindowSettleSeconds);
    auto* entry = CLookout::expect(tour.findFirst<CNameEntryLayer>());
    return tapped && entry && CScreenReader::isShownOnScreen(entry->getCancelButton());
}

bool infoSettings(CTourDriver& tour) {
    // Back from renaming without a new name.
    auto* entry = CLookout::expect(tour.findFirst<CNameEntryLayer>());
    if (!entry || !tour.tapNode(entry->getCancelButton())) return false;
    tour.settle();
    tour.run(kWindowSettleSeconds);
    if (!closeInfoPanel(tour, "InfoShopData") || !openInfoPanel(tour, 202)) return false;
    // One switch off, so that the picture shows both looks; the sold-out notice is never sent on
    // the tour.
    return tapTagIn(tour, tour.find("InfoConfig"), CInfoConfig::kTagSellsPush) && !SaveConfig()->getSellsPushEnable();
}

bool infoCredits(CTourDriver& tour) { return closeInfoPanel(tour, "InfoConfig") && openInfoPanel(tour, 203); }

bool infoHowToPlay(CTourDriver& tour) {
    return closeInfoPanel(tour, "InfoRights") && openInfoPanel(tour, 200) && tour.find("mpScroll");
}

bool tapShelf(CTourDriver& tour, unsigned shelf) {
    CShopScene* floor = shopFloor(tour);
    if (!floor) return false;
    tour.tapAt({floor->getShelf()->getShelfCenterX(shelf), CShelf::kPosition.y});
    tour.run(kWindowSettleSeconds);
    return true;
}

// A button of a window by its tag, wherever it stands in the window.
bool tapTagIn(CTourDriver& tour, engine::Node* window, int tag) {
    const bool tapped = tour.tapNode(CLookout::findBelow(window, std::to_string(tag)));
    tour.run(kWindowSettleSeconds);
    return tapped;
}

// A figure or a picture on the floor, touched where it stands.
bool tapOnFloor(CTourDriver& tour, const engine::Node* node) {
    if (!node) return false;
    tour.tapAt(node->getParent() ? node->getParent()->convertToWorldSpace(node->getPosition()) : node->getPosition());
    tour.run(kWindowSettleSeconds);
    return true;
}

bool shopShelfWindow(CTourDriver& tour) {
    // The how-to-play pages stand on a pushed scene: back to the info menu, then the shop tab.
    if (engine::Node* scroll = tour.probe("mpScroll")) {
        tour.tapNode(CLookout::expect(scroll->getParent()->getChildByTag(1), "CHowToPlayWindow's back button (tag 1)"));
    }
    tour.run(kWindowSettleSeconds);
    if (!openTab(tour, CTabBar::kTabShop) || !tapShelf(tour, 1)) return false;
    tour.closeTalkWindows();
    CShopScene* floor = shopFloor(tour);
    CShelfInfoWindow* window = floor ? CLookout::expect(floor->getShelfWindow()) : nullptr;
    return window && window->isShowing();
}

bool shopItemSelection(CTourDriver& tour) {
    // A second tap on the chosen shelf opens the list of what can stand on it.
    if (!tapShelf(tour, 1)) return false;
    tour.settle();
    tour.run(kWindowSettleSeconds);
    tour.closeTalkWindows();
    auto* list = tour.findFirst<CItemSelectWindow>();
    return list && list->shownCount() > 0;
}

bool shopFloorWithVisitors(CTourDriver& tour) {
    // The top row of the list (rows are numbered from the bottom).
    auto* list = tour.findFirst<CItemSelectWindow>();
    if (!list || !tour.tapNode(list->getTable()->cellAtIndex(list->shownCount() - 1))) return false;
    tour.settle();
    tour.run(kWindowSettleSeconds);
    CShopScene* floor = shopFloor(tour);
    if (!floor) return false;
    for (float at = 0; at < kFloorSecondsLimit; at += CTourDriver::kFrameSeconds) {
        if (tour.openTalkWindow()) tour.closeTalkWindows();
        if (floor->getVisitorManager()->getVisitors().size() >= 2 && !floor->getMoneyManager()->getMoneys().empty()) {
            // The coins land.
            tour.run(1.0f);
            return true;
        }
        tour.step();
    }
    return false;
}

bool shopAdviserWindow(CTourDriver& tour) {
    CShopScene* floor = shopFloor(tour);
    if (!floor || !tapOnFloor(tour, floor->getAdviser())) return false;
    tour.closeTalkWindows();
    CAdviserWindow* window = CLookout::expect(floor->getAdviserWindow());
    return window && window->isShowing();
}

bool shopUpgradeWindow(CTourDriver& tour) {
    CShopScene* floor = shopFloor(tour);
    if (!floor || !tapTagIn(tour, CLookout::expect(floor->getAdviserWindow()), CAdviserWindow::kUpgradeButtonTag)) {
        return false;
    }
    tour.settle();
    tour.run(kWindowSettleSeconds);
    tour.closeTalkWindows();
    return tour.findFirst<CUpgradeWindow>() != nullptr;
}

bool shopDailyPoster(CTourDriver& tour) {
    if (!tapTagIn(tour, tour.findFirst<CUpgradeWindow>(), CShopListWindow::kCancelButtonTag)) {
        return false;
    }
    tour.settle();
    tour.run(kWindowSettleSeconds);
    CShopScene* floor = shopFloor(tour);
    CAdviserWindow* adviser = floor ? CLookout::expect(floor->getAdviserWindow()) : nullptr;
    if (!adviser) return false;
    if (adviser->isShowing()) tapTagIn(tour, adviser, CAdviserWindow::kCloseButtonTag);
    if (!tapOnFloor(tour, floor->getPoster())) return false;
    tour.closeTalkWindows();
    CPosterWindow* poster = CLookout::expect(floor->getPosterWindow());
    return poster && poster->isShowing();
}

// The repayment, celebrated before its story.
bool shopRepaymentCelebration(CTourDriver& tour) {
    CShopScene* floor = shopFloor(tour);
    if (!floor || !tapTagIn(tour, CLookout::expect(floor->getPosterWindow()), CPosterWindow::kCloseButtonTag)) {
        return false;
    }
    // The takings of the first days, their coins picked up.
    const unsigned price = Savedata()->story().repaymentPrice();
    const unsigned itemPrice = DatabaseItem()->rowWithID(kTakingsItem)->price;
    Savedata()->sales().transferPoolingMoney(sellTakings((price + itemPrice - 1) / itemPrice));
    if (!tapOnFloor(tour, floor->getAdviser()) ||
        !tapTagIn(tour, CLookout::expect(floor->getAdviserWindow()), CAdviserWindow::kPayButtonTag)) {
        return false;
    }
    // The butler asks whether to pay: yes.
    if (!tour.tap("mpAddedButton")) return false;
    tour.run(kCelebrationPictureSeconds);
    return tour.findFirst<CCelebration>() != nullptr;
}

bool storyWithTreasure(CTourDriver& tour) {
    if (!waitForStory(tour)) return false;
    // The second line brings the treasure up.
    tour.tapAt({160, 300});
    tour.run(0.8f);
    return true;
}

bool shopRush(CTourDriver& tour) {
    if (!finishStory(tour)) return false;
    tour.closeTalkWindows();
    // The points a morning of sales brings, every sale adding some; the floor starts the rush at its
    // next frame.
    while (SaveShop()->getFeverPoint() < CFloorRules::kFeverPointsToStart) sellTakings(1);
    tour.run(kWindowSettleSeconds);
    tour.closeTalkWindows();
    tour.run(3.0f);
    CShopScene* floor = shopFloor(tour);
    return floor && floor->getAdviser()->isDancing();
}

} // namespace

const std::vector<CGameTour::Stop>& CGameTour::stops() {
    static const std::vector<Stop> table = {
        {"splash", splash},
        {"opening", opening},
        {"talk_window_message", emptyNameMessage},
        {"naming", naming},
        {"story_opening", storyOpening},
        {"shop_new_floor", shopNewFloor},
        {"quest_dungeon_list", questDungeons},
        {"quest_party", questParty},
        {"quest_walking_in", questWalkingIn},
        {"quest_expedition", questExpedition},
        {"quest_result", questResult},
        {"book_page", bookPage},
        {"book_item_card", bookItemCard},
        {"info_menu", infoMenu},
        {"info_statistics", infoStatistics},
        {"info_renaming", infoRenaming},
        {"info_settings", infoSettings},
        {"info_credits", infoCredits},
        {"info_how_to_play", infoHowToPlay},
        {"shop_shelf_window", shopShelfWindow},
        {"shop_item_selection", shopItemSelection},
        {"shop_floor_visitors_coins", shopFloorWithVisitors},
        {"shop_adviser_window", shopAdviserWindow},
        {"shop_upgrade_window", shopUpgradeWindow},
        {"shop_daily_poster", shopDailyPoster},
        {"shop_repayment_celebration", shopRepaymentCelebration},
        {"story_treasure", storyWithTreasure},
        {"shop_rush", shopRush},
    };
    return table;
}

std::vector<std::string> CGameTour::pictureNames() {
    std::vector<std::string> names;
    for (size_t i = 0; i < stops().size(); ++i) names.push_back(engine::format("%02u_%s.png", static_cast<unsigned>(i + 1), stops()[i].name));
    return names;
}

CGameTour::Result CGameTour::run(const std::string& folder, int scale) {
    Result result;
    CTourDriver tour;
    const std::vector<std::string> names = pictureNames();
    for (size_t i = 0; i < stops().size(); ++i) {
        CLookout::forget();
        const bool reached = stops()[i].reach(tour);
        // A screen without a node the tour needs (a damaged layout) leaves nothing to go on with.
        const std::optional<std::string> missing = CLookout::missing();
        if (missing) {
            result.failures.push_back(names[i] + ": " + *missing);
        } else if (!reached) {
            result.failures.push_back(names[i] + ": the state was not reached");
        }
        // A stop that fell short still leaves its picture: it shows where the tour stood.
        if (tour.capture(folder + "/" + names[i], scale)) {
            result.pictures.push_back(names[i]);
        } else {
            result.failures.push_back(names[i] + ": the picture could not be written");
        }
        if (missing) break;
    }
    result.contactSheetWritten =
        CTourContactSheet::write(folder, result.pictures, folder + "/" + kContactSheetName);
    return result;
}
