#include "autoplay/CBrowsingMoves.h"

#include <string>

#include "autoplay/CPlayerEyes.h"
#include "autoplay/CPlayerHands.h"
#include "book/CBookScene.h"
#include "info/CInfoLayer.h"
#include "info/CInfoScene.h"

namespace {

CBookScene* bookOnPage(unsigned page) {
    CBookScene* book = player_eyes::sceneOnStage<CBookScene>();
    return book && book->getCurrentPage() == page ? book : nullptr;
}

// The info page shows one panel at a time, named after its layout.
bool infoShows(const std::string& panel) {
    CInfoScene* info = player_eyes::sceneOnStage<CInfoScene>();
    if (!info || !info->getLayer()) return false;
    const auto& shown = info->getLayer()->getContentsNode()->getChildren();
    return shown.size() == 1 && shown.front()->getName() == panel;
}

// The info menu's buttons by tag, and the back button every panel has as tag 1.
constexpr int kShopDataButton = 201;
constexpr int kSettingsButton = 202;
constexpr int kBackButton = 1;

} // namespace

void CBrowsingMoves::appendBook(std::vector<CPlayMove>& moves, CFinger& finger) {
    moves.push_back(CPlayerHands::openTab(finger, CTabBar::kTabBook,
                                          [] { return player_eyes::sceneOnStage<CBookScene>() != nullptr; }));
    moves.push_back(CPlayerHands::tapWhenShown("turn to the book's next page", finger, "toolBar/rightArrow",
                                               [] { return bookOnPage(1) != nullptr; }));
    moves.push_back(CPlayerHands::tapWhenShown("turn back to the first page", finger, "toolBar/leftArrow",
                                               [] { return bookOnPage(0) != nullptr; }));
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
