#include "autoplay/CBrowsingMoves.h"

#include <string>

#include "autoplay/CFinger.h"
#include "autoplay/CLookout.h"
#include "autoplay/CPlayerEyes.h"
#include "autoplay/CPlayerHands.h"
#include "book/CBookScene.h"
#include "info/CInfoLayer.h"
#include "info/CInfoScene.h"

namespace {

// A page a second, for a book of all the dungeons.
constexpr float kTurningPatience = 30.0f;

// The info page shows one panel at a time, named after its layout.
bool infoShows(const std::string& panel) {
    CInfoScene* info = player_eyes::sceneOnStage<CInfoScene>();
    if (!info || !CLookout::expect(info->getLayer())) return false;
    const auto& shown = info->getLayer()->getContentsNode()->getChildren();
    engine::Node* shownPanel = shown.size() == 1 && shown.front()->getName() == panel ? shown.front().get() : nullptr;
    return CLookout::expect(shownPanel, panel) != nullptr;
}

// The info menu's buttons by tag, and the back button every panel has as tag 1.
constexpr int kShopDataButton = 201;
constexpr int kSettingsButton = 202;
constexpr int kBackButton = 1;

} // namespace

void CBrowsingMoves::appendBook(std::vector<CPlayMove>& moves, CFinger& finger) {
    moves.push_back(CPlayerHands::openTab(finger, CTabBar::kTabBook,
                                          [] { return player_eyes::sceneOnStage<CBookScene>() != nullptr; }));
    // An arrow shows only while there is a page that way; a book of one page has none.
    for (const char* arrow : {"toolBar/rightArrow", "toolBar/leftArrow"}) {
        const std::string path = arrow;
        moves.emplace_back(
            "turn the book's pages to the end, then back",
            [] { return player_eyes::sceneOnStage<CBookScene>() != nullptr; },
            [&finger, path] {
                finger.tapIfShown(CScreenReader::find(path));
                return true;
            },
            kTurningPatience, [path] { return !player_eyes::canSee(path); });
    }
}

void CBrowsingMoves::appendInfo(std::vector<CPlayMove>& moves, CFinger& finger) {
    moves.push_back(CPlayerHands::openTab(finger, CTabBar::kTabInfo, [] { return infoShows("InfoMenu"); }));
    struct Panel {
        const char* name;
        int button;
    };
    for (const Panel panel : {Panel{"InfoShopData", kShopDataButton}, Panel{"InfoConfig", kSettingsButton}}) {
        const std::string name = panel.name;
        moves.push_back(CPlayerHands::tapWhenShown("look at " + name, finger,
                                                   "InfoMenu/" + std::to_string(panel.button),
                                                   [name] { return infoShows(name); }));
        moves.push_back(CPlayerHands::tapWhenShown("back to the info menu", finger,
                                                   name + "/" + std::to_string(kBackButton),
                                                   [] { return infoShows("InfoMenu"); }));
    }
}
