// The info menu: the panel buttons, the how-to-play pages, support mail and the other apps' pages;
// and the credits' sites.
#include <string>

#include "InfoTestFixture.h"
#include "engine/render/LabelTTF.h"
#include "engine/services/NullAudioBackend.h"
#include "engine/ui/ScrollView.h"
#include "info/CHowToPlayWindow.h"
#include "info/CInfoLayer.h"
#include "info/CInfoLinks.h"
#include "info/CInfoMenu.h"
#include "info/CInfoRights.h"
#include "platform/CRecordingHost.h"
#include "sound/CShopSound.h"
#include "support/RecordWriter.h"

namespace {

// Taps nodes of the info tab by their path and reads the outcome from the panel under the layer's
// contents node, from the calls the recording host kept and from those the audio backend kept. The
// fixture puts its store pages in place, then opens the tab; the test of a build without such
// pages uses the plain InfoTest instead and opens the tab itself. Both recorders keep adding
// calls, so a check of the last one has to follow its tap directly.
class InfoMenuTest : public InfoTest {
protected:
    void SetUp() override {
        InfoTest::SetUp();
        // Comes before openInfo, because which app buttons the menu shows depends on the list in
        // use.
        CInfoLinks::useStorePages(&kStorePages);
        info = openInfo();
        ASSERT_NE(info, nullptr);
    }
    void TearDown() override {
        CInfoLinks::useStorePages(nullptr);
        InfoTest::TearDown();
    }

    // A build that names the five other apps' pages.
    inline static const std::vector<std::string> kStorePages = {
        "https://example.org/apps/1", "https://example.org/apps/2", "https://example.org/apps/3",
        "https://example.org/apps/4", "https://example.org/apps/5"};

    // The one panel on the page.
    std::string shownPanel() const {
        // With no panel or several, the result is a count such as "2 panels", which matches no
        // panel's name and shows in the failure what was there.
        const auto& shown = info->getLayer()->getContentsNode()->getChildren();
        if (shown.size() == 1) return shown.front()->getName();
        return std::to_string(shown.size()) + " panels";
    }
    std::string lastHostCall() { return game.host().calls.empty() ? "" : game.host().calls.back(); }
    // The latest call of whatever kind, not just effects: music started after a click would hide
    // the click.
    std::string lastSound() const {
        const auto& calls = game.audio().calls();
        return calls.empty() ? "" : calls.back().name;
    }

    CInfoScene* info = nullptr;
};

TEST_F(InfoMenuTest, TheTabOpensOnTheMenuWithTheVersionAndTheShopTune) {
    EXPECT_EQ(shownPanel(), "InfoMenu");
    EXPECT_EQ(info->getMenu()->getAppInfo()->getString(), "トロメリア v1.0.0");
    EXPECT_EQ(CShopSound::sharedInstance()->getCurrentBgm(), CShopSound::kBgmShop);
}

TEST_F(InfoMenuTest, EachMenuButtonShowsItsPanelAndEachBackButtonReturnsToTheMenu) {
    struct Case {
        int tag;
        const char* panel;
    };
    for (const Case c : {Case{201, "InfoShopData"}, Case{202, "InfoConfig"}, Case{203, "InfoRights"}}) {
        SCOPED_TRACE(c.panel);
        ASSERT_TRUE(game.tap("InfoMenu/" + std::to_string(c.tag)));
        EXPECT_EQ(shownPanel(), c.panel);
        EXPECT_EQ(lastSound(), "se_click.ogg");
        // Both taps are expected to make the same sound, so without this the first click could
        // pass for the back button's.
        game.audio().clearCalls();
        // At a player's pace: two clicks within a tenth of a second would be one sound.
        game.run(0.15f);
        ASSERT_TRUE(game.tap(std::string(c.panel) + "/1")) << "the back button";
        EXPECT_EQ(shownPanel(), "InfoMenu");
        EXPECT_EQ(lastSound(), "se_click.ogg");
        game.run(0.15f);
    }
}

TEST_F(InfoMenuTest, SupportMailCarriesTheTitleAndTheSupportID) {
    // The tab is already open here, so the mail must take the ID from the record later than that,
    // not from a copy made on opening.
    WriteUser()->setSupportID("AB12CD");
    ASSERT_TRUE(game.tap("InfoMenu/204"));
    EXPECT_EQ(lastHostCall(), "sendMail " + CInfoLinks::supportMail() + " トロメリア AB12CD");
    EXPECT_EQ(CInfoLinks::supportMail(), "support@example.org") << "the build's default";
}

TEST_F(InfoMenuTest, TheAppButtonsAndTheCreditSitesOpenTheirLinks) {
    // The button's tag is 100 plus the index, so app 2 is InfoMenu/102 and opens kStorePages[2].
    // The fixture's list needs an entry for each index below kStorePageCount.
    for (unsigned app = 0; app < CInfoLinks::kStorePageCount; ++app) {
        ASSERT_TRUE(game.tap("InfoMenu/" + std::to_string(100 + app)));
        EXPECT_EQ(lastHostCall(), "openUrl " + kStorePages[app]);
        EXPECT_EQ(lastSound(), "se_click.ogg");
    }
    ASSERT_TRUE(game.tap("InfoMenu/203"));
    // The site buttons count from 100 as well; the panel's name in the path tells them from the
    // app buttons, so the credits have to be open first.
    for (unsigned site = 0; site < CInfoLinks::kCreditSiteCount; ++site) {
        ASSERT_TRUE(game.tap("InfoRights/" + std::to_string(100 + site)));
        EXPECT_EQ(lastHostCall(), "openUrl " + CInfoLinks::creditSite(site));
    }
    // Every link is one the desktop host opens, and no two buttons share one.
    for (unsigned i = 0; i < CInfoLinks::kCreditSiteCount; ++i) {
        EXPECT_EQ(CInfoLinks::creditSite(i).rfind("https://", 0), 0u);
        if (i < CInfoLinks::kStorePageCount) {
            EXPECT_EQ(CInfoLinks::storePage(i).rfind("https://", 0), 0u);
        }
        if (i > 0) {
            EXPECT_NE(CInfoLinks::creditSite(i), CInfoLinks::creditSite(i - 1));
        }
    }
    // Valid indexes end at the count minus one; the count itself is the first one outside and must
    // give an empty string.
    EXPECT_EQ(CInfoLinks::storePage(CInfoLinks::kStorePageCount), "");
    EXPECT_EQ(CInfoLinks::creditSite(CInfoLinks::kCreditSiteCount), "");
}

// InfoMenuTest would have opened the tab with five pages before the body ran, hence the plain
// fixture. The list passed is empty, not null, since null is what takes an override away.
TEST_F(InfoTest, ABuildThatNamesNoStorePagesShowsNoOtherApps) {
    const std::vector<std::string> none;
    CInfoLinks::useStorePages(&none);
    CInfoScene* info = openInfo();
    ASSERT_NE(info, nullptr);
    ASSERT_NE(info->getMenu()->getOtherApps(), nullptr);
    for (int tag = 100; tag <= 104; ++tag) {
        EXPECT_FALSE(game.tap("InfoMenu/" + std::to_string(tag))) << "app button " << tag << " is not shown";
    }
    EXPECT_TRUE(game.host().calls.empty() || game.host().calls.back().rfind("openUrl", 0) != 0);
    CInfoLinks::useStorePages(nullptr);
}

TEST_F(InfoMenuTest, HowToPlayOpensAtTheFirstPageScrollsAndClosesBackToTheMenu) {
    ASSERT_TRUE(game.tap("InfoMenu/200"));
    game.run(0.5f);
    // The window is reached as the parent of its scroll view; the condition keeps getParent from
    // being called on null when the pages did not open.
    auto* window = dynamic_cast<CHowToPlayWindow*>(game.find("mpScroll") ? game.find("mpScroll")->getParent() : nullptr);
    ASSERT_NE(window, nullptr) << "the pages stand on a scene of their own";
    EXPECT_NE(game.runningScene(), info);
    EXPECT_FALSE(info->isRunning());
    ASSERT_NE(window->getCharacterNode()->getChildren().size(), 0u) << "the butler";

    engine::ScrollView* scroll = window->getScroll();
    const engine::Vec2 start = scroll->getContentOffset();
    EXPECT_EQ(start, scroll->minContainerOffset()) << "the top of the column";
    // The finger travels 300 upwards, from y 60 to y 360, and the check asks for more than 200,
    // which leaves room for a drag that does not follow the finger exactly.
    game.drag({160, 60}, {160, 360}, 10);
    game.run(0.5f);
    EXPECT_GT(scroll->getContentOffset().y, start.y + 200) << "the finger moves the pages up";

    engine::Node* back = window->getChildByTag(1);
    ASSERT_NE(back, nullptr) << "the back button";
    game.tapAt(scene_test::SceneHarness::centreOf(back));
    game.run(0.5f);
    // The same scene object as before, not a new one: it was kept, though not running, while the
    // pages were shown.
    EXPECT_EQ(game.runningScene(), info);
    EXPECT_EQ(shownPanel(), "InfoMenu");
    EXPECT_EQ(lastSound(), "se_click.ogg");
}

} // namespace
