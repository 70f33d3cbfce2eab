// The back key (Esc on the desktop) on every kind of screen the tour reaches: it closes the topmost
// window or talk page that has a close or cancel button, steps back from a panel or a party being
// formed, pops a pushed screen, and only where nothing is left to close goes to the host (which on
// the desktop asks whether to leave the game).
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>

#include "book/CBookScene.h"
#include "book/CItemDetailWindow.h"
#include "info/CInfoLayer.h"
#include "info/CInfoScene.h"
#include "platform/CRecordingHost.h"
#include "quest/CQuestScene.h"
#include "shop/CAdviserWindow.h"
#include "shop/CPosterWindow.h"
#include "shop/CShelfInfoWindow.h"
#include "shop/CShopScene.h"
#include "story/CNameEntryScene.h"
#include "support/SceneHarness.h"
#include "tour/CGameTour.h"
#include "tour/CTourDriver.h"

namespace {

template <class T>
T* running(const CTourDriver& tour) {
    return dynamic_cast<T*>(tour.runningScene());
}

using Check = std::function<bool(CTourDriver&)>;

struct Case {
    const char* stop;
    // After the key: null when it is the host's (nothing on the screen to close), else what the
    // screen must show.
    Check closed;
};

std::string nameOf(const testing::TestParamInfo<Case>& info) { return info.param.stop; }
void PrintTo(const Case& c, std::ostream* out) { *out << c.stop; }

bool infoMenuShown(CTourDriver& tour) {
    auto* info = running<CInfoScene>(tour);
    if (!info) return false;
    const auto& shown = info->getLayer()->getContentsNode()->getChildren();
    return shown.size() == 1 && shown.front()->getName() == "InfoMenu";
}

bool backAtTheDungeons(CTourDriver& tour) {
    auto* quest = running<CQuestScene>(tour);
    return quest && quest->getState() == CQuestScene::kStateQuestSelect;
}

// The shop floor is on stage and the window the getter gives no longer shows.
template <auto window>
bool shopWindowClosed(CTourDriver& tour) {
    auto* shop = running<CShopScene>(tour);
    return shop && !(shop->*window)()->isShowing();
}

const Case kCases[] = {
    {"splash", nullptr},
    {"opening", nullptr},
    {"talk_window_message", [](CTourDriver& tour) { return !tour.openTalkWindow() && running<CNameEntryScene>(tour); }},
    {"naming", nullptr},
    {"story_opening", nullptr},
    {"shop_new_floor", nullptr},
    {"quest_dungeon_list", nullptr},
    {"quest_party", backAtTheDungeons},
    {"quest_expedition", nullptr},
    {"quest_result", backAtTheDungeons},
    {"book_page", nullptr},
    {"book_item_card",
     [](CTourDriver& tour) {
         auto* book = running<CBookScene>(tour);
         return book && !book->getDetailWindow()->isShowing();
     }},
    {"info_menu", nullptr},
    {"info_statistics", infoMenuShown},
    {"info_renaming",
     [](CTourDriver& tour) {
         auto* info = running<CInfoScene>(tour);
         if (!info) return false;
         const auto& shown = info->getLayer()->getContentsNode()->getChildren();
         return shown.size() == 1 && shown.front()->getName() == "InfoShopData";
     }},
    {"info_settings", infoMenuShown},
    {"info_credits", infoMenuShown},
    {"info_how_to_play", infoMenuShown},
    {"shop_shelf_window", shopWindowClosed<&CShopScene::getShelfWindow>},
    {"shop_item_selection", [](CTourDriver& tour) { return running<CShopScene>(tour) != nullptr; }},
    {"shop_adviser_window", shopWindowClosed<&CShopScene::getAdviserWindow>},
    {"shop_upgrade_window", [](CTourDriver& tour) { return running<CShopScene>(tour) != nullptr; }},
    {"shop_daily_poster", shopWindowClosed<&CShopScene::getPosterWindow>},
    {"shop_repayment_celebration", nullptr},
    {"story_treasure", nullptr},
    {"shop_rush", nullptr},
};

class BackKeyTest : public testing::TestWithParam<Case> {
protected:
    size_t backKeysHeard() {
        const auto& calls = game.host().calls;
        return static_cast<size_t>(std::count(calls.begin(), calls.end(), "onBackKeyPushed"));
    }

    scene_test::SceneHarness game;
    CTourDriver tour;
};

TEST_P(BackKeyTest, ClosesWhatIsOnTopOrLeavesItToTheHost) {
    const Case& c = GetParam();
    ASSERT_TRUE(game.launch());
    const auto& stops = CGameTour::stops();
    const auto stop = std::find_if(stops.begin(), stops.end(), [&c](const auto& s) { return std::string(s.name) == c.stop; });
    ASSERT_NE(stop, stops.end()) << "the tour has no stop " << c.stop;
    for (auto played = stops.begin(); played <= stop; ++played) ASSERT_TRUE(played->reach(tour)) << played->name;
    engine::Scene* before = tour.runningScene();

    const size_t heard = backKeysHeard();
    game.pressBackKey();
    tour.step();
    tour.settle();
    tour.run(0.4f);
    if (!c.closed) {
        EXPECT_EQ(backKeysHeard(), heard + 1) << "nothing to close: the host decides";
        EXPECT_EQ(tour.runningScene(), before);
        return;
    }
    EXPECT_EQ(backKeysHeard(), heard) << "something was there to close";
    EXPECT_TRUE(c.closed(tour));
}

INSTANTIATE_TEST_SUITE_P(EveryKindOfScreen, BackKeyTest, testing::ValuesIn(kCases), nameOf);

} // namespace
