// What the game hands the host when it goes to the background: the two local notices and the
// progress summary.
#include "RulesTestFixture.h"
#include "rules/CClockRules.h"
#include "support/RecordWriter.h"

#include <algorithm>
#include <string>

namespace {

constexpr unsigned kNow = static_cast<unsigned>(RulesTest::kNoon);

// The whole recorded string has to match, so a call logged with further text after the number
// would not be found.
bool called(const CRecordingHost& host, const std::string& call) {
    return std::find(host.calls.begin(), host.calls.end(), call) != host.calls.end();
}

} // namespace

// Starts each test with both notices due. The 380 s are 20 for the next point and 60 for each of
// the six after it.
class HostHandoverTest : public RulesTest {
protected:
    // Offline sales ending 300 s from now, stamina 3 of 10 with 20 s to the next point (380 s in all).
    void SetUp() override {
        RulesTest::SetUp();
        // A start before now makes the sale one already running. The notice delay counts from now
        // to the finish, so it is 300 and not 400.
        WriteShop()->setAutoSellsStartTime(kNow - 100);
        WriteShop()->setAutoSellsFinishTime(kNow + 300);
        // The cap of 10 is not written here but is the starting value of the savedata. Another
        // default would change the 380 s expected below.
        WriteUser()->setStamina(3);
        WriteTime()->setHealTime(20);
    }
};

TEST_F(HostHandoverTest, NoticesFollowTheSettings) {
    struct Case {
        bool sells;
        bool stamina;
    };
    for (const Case& c : {Case{true, true}, Case{true, false}, Case{false, true}, Case{false, false}}) {
        SCOPED_TRACE(testing::Message() << "sells " << c.sells << ", stamina " << c.stamina);
        // Both records are emptied for each combination. A notice left from the one before would
        // otherwise still be there when its setting is off.
        mpHost->notifications.clear();
        mpHost->calls.clear();
        WriteConfig()->setSellsPushEnable(c.sells);
        WriteConfig()->setStaminaPushEnable(c.stamina);
        mpRules->clock().setNotifications();

        EXPECT_EQ(mpHost->notifications.count(1), c.sells ? 1u : 0u);
        EXPECT_EQ(mpHost->notifications.count(2), c.stamina ? 1u : 0u);
        if (c.sells) {
            // EXPECT does not stop the test, so if the notice is missing, at() throws here and the
            // case still fails.
            const auto& notice = mpHost->notifications.at(1);
            EXPECT_EQ(notice.text, "商品がすべて売り切れましたぞ！");
            EXPECT_EQ(notice.delaySeconds, 300);
            EXPECT_EQ(notice.sound, "se_register.wav");
        }
        if (c.stamina) {
            const auto& notice = mpHost->notifications.at(2);
            EXPECT_EQ(notice.text, "スタミナが全回復しましたぞ！");
            EXPECT_EQ(notice.delaySeconds, 380);
            EXPECT_EQ(notice.sound, "se_heal.wav");
        }
        // The map shows what is scheduled, the call log what the host was asked to do. With a
        // setting off, the host must not be called for that notice at all.
        EXPECT_EQ(called(*mpHost, "setNotification 1"), c.sells);
        EXPECT_EQ(called(*mpHost, "setNotification 2"), c.stamina);
    }
}

TEST_F(HostHandoverTest, NothingToAnnounceSchedulesNothing) {
    struct Case {
        const char* name;
        unsigned start;
        unsigned finish;
    };
    // Both settings on, full stamina; the sell-out notice needs a pending sale ending later.
    for (const Case& c : {Case{"idle", 0, 0}, Case{"finished already", kNow - 100, kNow}}) {
        SCOPED_TRACE(c.name);
        mpHost->calls.clear();
        // Stamina at the cap leaves no point to wait for, so only the sale times could still cause
        // a notice.
        WriteUser()->setStamina(10);
        WriteShop()->setAutoSellsStartTime(c.start);
        // In the second case the finish equals the current time. Zero seconds left counts as
        // finished, so no notice with a delay of 0 goes out.
        WriteShop()->setAutoSellsFinishTime(c.finish);
        mpRules->clock().setNotifications();
        EXPECT_TRUE(mpHost->notifications.empty());
        EXPECT_FALSE(called(*mpHost, "setNotification 1"));
        EXPECT_FALSE(called(*mpHost, "setNotification 2"));
    }
}

TEST_F(HostHandoverTest, ReturningRemovesBothNoticesEvenWhenNoneWasScheduled) {
    WriteConfig()->setSellsPushEnable(false);
    WriteConfig()->setStaminaPushEnable(false);
    mpRules->clock().setNotifications();
    // Only the calls made by the removal itself should remain for the comparison.
    mpHost->calls.clear();
    mpRules->clock().removeNotifications();
    // Comparing the whole list fixes the order and rules out any further host call.
    EXPECT_EQ(mpHost->calls, (std::vector<std::string>{"removeNotification 1", "removeNotification 2"}));
}

TEST_F(RulesTest, ProgressSummaryIsTheCompactJsonOfFiveValues) {
    WriteUser()->setName("ABC");
    WriteUser()->setStoryProgress(2);
    WriteUser()->setMoney(1500);
    for (unsigned item = 1; item <= 12; ++item) WriteItem()->setVisible(item, true);
    // Item 30 was not made visible above, so the bonus count does not depend on the visible flag.
    // The summary holds the number of such items, 3, not the sum of what their bonuses are worth.
    for (unsigned item : {2u, 7u, 30u}) WriteItem()->setGotBonus(item, true);

    mpRules->clock().setupConvertData();
    // The text is compared character by character: keys in alphabetical order, no spaces, and six
    // decimals even for whole numbers.
    EXPECT_EQ(mpHost->sharedValues.at("convert/convert"),
              R"({"bonus":3.000000,"item":12.000000,"money":1500.000000,"name":"ABC","progress":2.000000})");
}

TEST_F(RulesTest, ProgressSummaryEscapesTheShopName) {
    WriteUser()->setName("お店 \"1\"");
    mpRules->clock().setupConvertData();
    // An unescaped quote in the name would end the string early, and parse() would throw and fail
    // the test.
    const nlohmann::json parsed = nlohmann::json::parse(mpHost->sharedValues.at("convert/convert"));
    EXPECT_EQ(parsed.at("name"), "お店 \"1\"");
    EXPECT_EQ(parsed.size(), 5u);
}
