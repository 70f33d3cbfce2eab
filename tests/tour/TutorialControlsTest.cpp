// Every control a tutorial names between 「 and 」 is on the screen when the butler shows that
// page, so that a player can find what the page asks to press. The tour plays the game through
// every screen; each tutorial it meets is checked against what the screen shows at that moment.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "autoplay/CScreenReader.h"
#include "data/CDatabase.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/render/LabelTTF.h"
#include "shop/CAdviserWindow.h"
#include "support/SceneHarness.h"
#include "tour/CGameTour.h"
#include "tour/CTourDriver.h"
#include "widgets/CTalkWindow.h"
#include "widgets/CTalkWindowTutorialPresenter.h"

namespace {

using nTutorial = CDatabaseGameParameter::nTutorial;

constexpr std::string_view kOpen = "「";
constexpr std::string_view kClose = "」";

std::vector<std::string> quotedIn(const std::string& page) {
    std::vector<std::string> quoted;
    for (size_t open = page.find(kOpen); open != std::string::npos; open = page.find(kOpen, open + 1)) {
        const size_t start = open + kOpen.size();
        const size_t close = page.find(kClose, start);
        if (close == std::string::npos) break;
        quoted.push_back(page.substr(start, close - start));
    }
    return quoted;
}

// Every text a player can see below `root` (labels, and so the buttons' titles), the talk windows'
// own left out.
void collectShownTexts(engine::Node* root, std::set<std::string>& texts) {
    for (const auto& child : root->getChildren()) {
        if (dynamic_cast<CTalkWindow*>(child.get())) continue;
        if (auto* label = dynamic_cast<engine::LabelTTF*>(child.get()); label && CScreenReader::isShownOnScreen(label)) {
            texts.insert(label->getString());
        }
        collectShownTexts(child.get(), texts);
    }
}

// Shows the tutorials as the game does, and notes what the screen showed when each came.
class WatchingPresenter final : public CTutorialPresenter {
public:
    bool presentTutorial(const std::vector<std::string>& pages, const std::string& buttonTitle) override {
        for (unsigned n = 1; n <= 13; ++n) {
            if (DatabaseGameParameter()->getTutorial(static_cast<nTutorial>(n)) != pages) continue;
            std::set<std::string>& texts = shownWith[n];
            collectShownTexts(engine::Director::getInstance()->getRunningScene(), texts);
        }
        return mShown.presentTutorial(pages, buttonTitle);
    }
    std::map<unsigned, std::set<std::string>> shownWith;

private:
    CTalkWindowTutorialPresenter mShown;
};

// Quoted words that are not a control of the screen the page shows on.
struct Elsewhere {
    unsigned tutorial;
    const char* quoted;
    const char* why;
};
const Elsewhere kElsewhere[] = {
    {8, "商品は自分の足で仕入れるものだ", "her father's saying"},
    {5, "返済する", "a button of the butler's window, which the page asks her to open by touching him"},
};

bool isElsewhere(unsigned tutorial, const std::string& quoted) {
    for (const Elsewhere& e : kElsewhere) {
        if (e.tutorial == tutorial && quoted == e.quoted) return true;
    }
    return false;
}

TEST(TutorialControlsTest, EveryControlAPageNamesIsOnTheScreenItShowsOn) {
    scene_test::SceneHarness game;
    ASSERT_TRUE(game.launch());
    auto watching = std::make_unique<WatchingPresenter>();
    WatchingPresenter* watcher = watching.get();
    CTutorialPresenter::install(std::move(watching));
    CTourDriver tour;
    for (const auto& stop : CGameTour::stops()) ASSERT_TRUE(stop.reach(tour)) << stop.name;

    std::set<unsigned> quoting;
    for (unsigned n = 1; n <= 13; ++n) {
        for (const std::string& page : DatabaseGameParameter()->getTutorial(static_cast<nTutorial>(n))) {
            for (const std::string& quoted : quotedIn(page)) {
                if (isElsewhere(n, quoted)) continue;
                quoting.insert(n);
                SCOPED_TRACE(testing::Message() << "tutorial " << n << " 「" << quoted << "」");
                ASSERT_TRUE(watcher->shownWith.count(n)) << "the tour never met this tutorial";
                EXPECT_TRUE(watcher->shownWith[n].count(quoted)) << "not on the screen the page shows on";
            }
        }
    }
    EXPECT_GE(quoting.size(), 6u) << "the tutorials that name something";
}

TEST(TutorialControlsTest, TheRepaymentPageNamesAButtonOfTheButlersWindow) {
    scene_test::SceneHarness game;
    ASSERT_TRUE(game.launch());
    CAdviserWindow* window = CAdviserWindow::createFromLayout();
    ASSERT_NE(window, nullptr);
    bool named = false;
    CScreenReader::findMatching(window, [&named](const engine::Node& node) {
        const auto* label = dynamic_cast<const engine::LabelTTF*>(&node);
        named = named || (label && label->getString() == "返済する");
        return false;
    });
    EXPECT_TRUE(named);
}

} // namespace
