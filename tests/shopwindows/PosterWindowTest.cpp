// The daily poster: the three targets with their progress, today's takings, the day's gem once
// all three are met and never twice a day, and the message handed to the host to share.
#include "ShopWindowsFixture.h"

#include <algorithm>

#include "platform/CRecordingHost.h"
#include "rules/CSalesRules.h"
#include "shop/ShopTexts.h"
#include "support/RecordWriter.h"
#include "support/ScreenRects.h"
#include "widgets/CSpriteFontLabel.h"

// The fixture gives each test a known day, with three unmet targets of five units and the reward
// unclaimed, and the tests then change single records, open the poster and tap its buttons. The
// poster's labels follow the records through setup(), so a test that changes a record while the
// poster is open calls it before reading them. Claiming the reward needs all three targets met on
// real items; it then adds one gem, counts the day in the log and reports to the floor, and a
// second claim is refused. Sharing goes out through the recording host, where the tests read the
// message back.
class PosterWindowTest : public ShopWindowsTest {
protected:
    void SetUp() override {
        // The base set-up comes first because the lines below write to the save records.
        ShopWindowsTest::SetUp();
        // Today's targets: 薬草 5, 魔物のキバ 5, イガの実 5.
        for (unsigned mission = 1; mission <= 3; ++mission) {
            // The same number serves as slot and item id: slot 1 asks for item 1, slot 2 for item
            // 2, slot 3 for item 3.
            WriteToday()->setMissionItem(mission, mission);
            WriteToday()->setMissionNorm(mission, 5);
            WriteToday()->setMissionCurrent(mission, 0);
        }
        WriteToday()->setMissionFinished(false);
    }
    void openPoster() {
        floor->poster->show(true);
        game.run(0.1f);
    }
    void tapPoster(int tag) { tapAndSettle("poster/" + std::to_string(tag)); }
    // Missions count from 1 but the result counts from 0, so counts()[1] is the second target.
    std::vector<std::string> counts() const {
        std::vector<std::string> texts;
        for (unsigned mission = 1; mission <= 3; ++mission) {
            texts.push_back(floor->poster->getCountLabel(mission)->getString());
        }
        return texts;
    }
};

TEST_F(PosterWindowTest, TheTargetsShowTheirProgressAndTodaysTakings) {
    WriteToday()->setMissionCurrent(1, 2);
    WriteToday()->setMissionCurrent(2, 5);
    WriteToday()->setMissionCurrent(3, 9);  // past its norm
    openPoster();
    // A target is met from its norm upwards: 5 of 5 and 9 of 5 both read CLEAR, and the surplus is
    // not shown.
    EXPECT_EQ(counts(), (std::vector<std::string>{"2/5", "CLEAR", "CLEAR"}));
    EXPECT_EQ(floor->poster->getNameLabel(1)->getString(), "薬草");
    EXPECT_EQ(floor->poster->getSellsLabel()->getString(), "0G");
}

TEST_F(PosterWindowTest, ATargetWithoutAnItemShowsAnError) {
    WriteToday()->setMissionItem(2, 0);
    openPoster();
    EXPECT_EQ(floor->poster->getNameLabel(2)->getString(), "エラー");
    // The record still holds the norm of 5 from SetUp, yet the label reads 0/0: without an item
    // the stored numbers are not shown, and 0 of 0 does not count as CLEAR.
    EXPECT_EQ(counts()[1], "0/0");
}

// Targets that name no item of the table (none at all, or one the table does not have) can never
// be sold: however their counts stand, the reward is refused while any of them is on the poster.
TEST_F(PosterWindowTest, NoGemWhileATargetHasNoItem) {
    struct Case {
        const char* name;
        std::vector<unsigned> items;
    };
    const Case cases[] = {
        {"three without an item", {0, 0, 0}},
        {"one the table does not have", {1, 2, 999}},
        {"one without an item", {1, 0, 3}},
    };
    WriteUser()->setGem(4);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (unsigned mission = 1; mission <= 3; ++mission) {
            WriteToday()->setMissionItem(mission, c.items[mission - 1]);
            // With norm and count both 0, every target is met by its numbers alone, so only the
            // missing item can cause the refusal.
            WriteToday()->setMissionNorm(mission, 0);
        }
        openPoster();
        // The poster stays open from one case to the next, so the new targets are read in
        // explicitly before the tap.
        floor->poster->setup();
        tapPoster(CPosterWindow::kGetBonusButtonTag);
        EXPECT_EQ(talk(), shop_texts::kBonusTargetsNotMet);
        closeMessage();
        // Starting from 4 gems would reveal a gem wrongly taken as well as one wrongly paid.
        EXPECT_EQ(SaveUser()->getGem(), 4u);
        EXPECT_FALSE(SaveToday()->getMissionFinished());
        EXPECT_TRUE(floor->reports.empty());
    }
}

TEST_F(PosterWindowTest, ASaleWhileTheWindowIsOpenShowsAtOnceAfterSetup) {
    Savedata()->sales().onGetItem(1, 10);
    // The item has to stand on a shelf before a visitor can buy it.
    Savedata()->sales().setItemToShelf(1, 1);
    openPoster();
    Savedata()->sales().onVisitorPurchased(1, true);
    // The shop floor refreshes the open poster after every sale.
    floor->poster->setup();
    // One sale feeds two figures: the target for item 1 goes from 0 to 1, and its price of 30G
    // joins the day's takings.
    EXPECT_EQ(counts()[0], "1/5");
    EXPECT_EQ(floor->poster->getSellsLabel()->getString(), "30G");
}

TEST_F(PosterWindowTest, TheGemIsPaidOnlyWhenAllThreeTargetsAreMetAndOncePerDay) {
    WriteUser()->setGem(4);
    // Only two targets are raised; the third keeps the 0 from SetUp, which makes the first claim
    // fail.
    WriteToday()->setMissionCurrent(1, 5);
    WriteToday()->setMissionCurrent(2, 5);
    openPoster();
    tapPoster(CPosterWindow::kGetBonusButtonTag);
    EXPECT_EQ(talk(), shop_texts::kBonusTargetsNotMet) << "two of three";
    closeMessage();
    EXPECT_EQ(SaveUser()->getGem(), 4u);

    WriteToday()->setMissionCurrent(3, 5);
    // The record changed behind the open poster, so the labels need this refresh before they can
    // read CLEAR.
    floor->poster->setup();
    EXPECT_EQ(counts(), (std::vector<std::string>{"CLEAR", "CLEAR", "CLEAR"}));
    tapPoster(CPosterWindow::kGetBonusButtonTag);
    EXPECT_EQ(talk(), shop_texts::kBonusClaimed);
    closeMessage();
    EXPECT_EQ(SaveUser()->getGem(), 5u);
    EXPECT_EQ(floor->reports, std::vector<std::string>{"gotMissionBonus"});
    EXPECT_EQ(SaveLog()->getMissionCount(), 1u) << "the log counts the day's targets met";

    // The counts still meet all three norms, so this refusal can come only from the day's reward
    // having been claimed.
    tapPoster(CPosterWindow::kGetBonusButtonTag);
    EXPECT_EQ(talk(), shop_texts::kBonusAlreadyClaimed);
    closeMessage();
    EXPECT_EQ(SaveUser()->getGem(), 5u);
    EXPECT_EQ(floor->reports.size(), 1u);
    EXPECT_EQ(SaveLog()->getMissionCount(), 1u);
}

TEST_F(PosterWindowTest, SharingHandsTheShopsMessageToTheHost) {
    WriteUser()->setName("ひだまり堂");
    WriteToday()->setTodaySells(1234);
    openPoster();
    tapPoster(CPosterWindow::kTweetButtonTag);
    const auto& calls = game.host().calls;
    // rfind with position 0 can match only at the very start, so this picks the first recorded
    // call that begins with "share ".
    const auto share = std::find_if(calls.begin(), calls.end(), [](const std::string& c) { return c.rfind("share ", 0) == 0; });
    // Must hold before share is dereferenced below; with no such call it would be the end
    // iterator.
    ASSERT_NE(share, calls.end());
    // Only the first line is compared word for word, with the shop's name and takings filled in;
    // of the text after the line break just the two platform markers are checked.
    EXPECT_EQ(share->substr(0, share->find('\n')), "share トロメリア「ひだまり堂」を経営中！ 今日の売上は1234Gだよ。");
    EXPECT_NE(share->find("\n[iOS] "), std::string::npos);
    EXPECT_NE(share->find(" [Android] "), std::string::npos);
    EXPECT_EQ(SaveToday()->getTodaySells(), 1234u) << "nothing else changes";
}

TEST_F(PosterWindowTest, TheCloseButtonHidesThePoster) {
    openPoster();
    EXPECT_TRUE(floor->poster->isShowing());
    tapPoster(CPosterWindow::kCloseButtonTag);
    EXPECT_FALSE(floor->poster->isShowing());
}

// The three buttons share one row inside the window's inner frame, none touching its border or
// another button.
TEST_F(PosterWindowTest, ItsButtonsStandInARowClearOfTheFrame) {
    openPoster();
    const engine::Node* title = testing_support::labelReading(floor->poster, "本日の販売目標");
    ASSERT_NE(title, nullptr);
    // The title serves as an anchor: the innermost frame around it is the border the buttons must
    // respect. Frame and buttons are both measured in screen coordinates, so their rectangles can
    // be compared directly.
    const engine::Rect frame = testing_support::innermostFrameAround(floor->poster, testing_support::screenRect(title));
    constexpr float kClearance = 4;
    std::vector<engine::Rect> buttons;
    for (int tag : {CPosterWindow::kGetBonusButtonTag, CPosterWindow::kTweetButtonTag, CPosterWindow::kCloseButtonTag}) {
        const engine::Node* button = floor->poster->getChildByTag(tag);
        ASSERT_NE(button, nullptr) << tag;
        buttons.push_back(testing_support::screenRect(button));
        EXPECT_TRUE(testing_support::liesInside(buttons.back(), testing_support::inset(frame, kClearance))) << tag;
        // The first button is compared with itself and sets the height the other two must share.
        EXPECT_EQ(buttons.back().getMidY(), buttons.front().getMidY()) << tag;
    }
    // Starts at 1 so that each button is checked against the one before it.
    for (size_t i = 1; i < buttons.size(); ++i) {
        EXPECT_TRUE(testing_support::apart(buttons[i - 1], buttons[i])) << i;
    }
}
