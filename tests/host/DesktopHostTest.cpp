/*
 * Checks the desktop side of the game's platform calls: links, ids, notifications, sharing,
 * identity, shared values and the banner. Several tests work through process-wide state, such as
 * the engine clock, the stored settings, the message box and SDL's video subsystem. They set it up
 * before using the host and put it back afterwards, so that the order of the tests doesn't matter.
 */
#include <SDL.h>
#include <gtest/gtest.h>
#include <sys/utsname.h>

#include <algorithm>
#include <regex>
#include <set>

#include "../base/TempDirectory.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Clock.h"
#include "engine/base/FileUtils.h"
#include "engine/base/UserDefault.h"
#include "engine/core/Renderer.h"
#include "engine/render/FontCache.h"
#include "engine/services/MessageBox.h"
#include "host/CDesktopHost.h"
#include "host/CHouseBanner.h"
#include "platform/CPlatformUtility.h"
#include "platform/CRecordingHost.h"

namespace {

TEST(DesktopHost, PercentEncodingKeepsOnlyUnreservedBytes) {
    EXPECT_EQ(CDesktopHost::percentEncode("aZ09-._~"), "aZ09-._~");
    EXPECT_EQ(CDesktopHost::percentEncode("a b&c=d?e+f%"), "a%20b%26c%3Dd%3Fe%2Bf%25");
    // Encoding goes byte by byte over the UTF-8 text, so each of these characters becomes three
    // escapes.
    EXPECT_EQ(CDesktopHost::percentEncode("トロ"), "%E3%83%88%E3%83%AD");
}

TEST(DesktopHost, MailLinkCannotGainFieldsFromItsParts) {
    std::string url = CDesktopHost::mailtoUrl("help@example.com", "トロメリア", "id&cc=x@y.z");
    // With & and = escaped, the "&cc=" inside the id stays part of the body and can't start a
    // field of its own.
    EXPECT_EQ(url, "mailto:help%40example.com?subject=%E3%83%88%E3%83%AD%E3%83%A1%E3%83%AA%E3%82%A2"
                   "&body=id%26cc%3Dx%40y.z");
}

TEST(DesktopHost, OnlyWebAndMailLinksOpen) {
    EXPECT_TRUE(CDesktopHost::isOpenableUrl("https://example.com/app"));
    EXPECT_TRUE(CDesktopHost::isOpenableUrl("http://example.com"));
    EXPECT_TRUE(CDesktopHost::isOpenableUrl("mailto:a@b.c"));
    EXPECT_FALSE(CDesktopHost::isOpenableUrl("file:///etc/passwd"));
    EXPECT_FALSE(CDesktopHost::isOpenableUrl("--help"));
    EXPECT_FALSE(CDesktopHost::isOpenableUrl(""));
}

TEST(DesktopHost, UuidsAreRandomVersionFour) {
    CDesktopHost host;
    // The fixed 4 is the version; the digit from 8 to b holds the two variant bits, binary 10.
    const std::regex shape("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
    std::set<std::string> seen;
    for (int i = 0; i < 50; ++i) {
        std::string uuid = host.createUUID();
        EXPECT_TRUE(std::regex_match(uuid, shape)) << uuid;
        seen.insert(uuid);
    }
    EXPECT_EQ(seen.size(), 50u);
}

TEST(DesktopHost, NotificationsFallDueOnTheEngineClockAndOneIdHoldsOne) {
    // With the clock fixed, time moves only through advance, so the due moments are exact.
    engine::Clock::setFixed(1'000'000);
    CDesktopHost host;
    std::vector<int> shown;
    host.setNotifier([&](const CDesktopHost::PendingNotification& n) { shown.push_back(n.id); });
    host.setNotification("売り切れ", 60, "se_register.wav", 1);
    // The same id replaces the first entry, moving its due time from 60 to 120 s. Had both stayed,
    // id 1 would be shown twice below.
    host.setNotification("売り切れ!", 120, "se_register.wav", 1);
    host.setNotification("スタミナ", 30, "se_heal.wav", 2);
    ASSERT_EQ(host.pendingNotifications().size(), 2u);

    engine::Clock::advance(59);
    host.update();
    EXPECT_EQ(shown, std::vector<int>{2});
    // 59 + 61 = 120, so a notification is due at exactly its delay, not only after it.
    engine::Clock::advance(61);
    host.update();
    EXPECT_EQ(shown, (std::vector<int>{2, 1}));
    EXPECT_TRUE(host.pendingNotifications().empty());

    host.setNotification("x", 10, "", 1);
    host.removeAllNotifications();
    engine::Clock::advance(100);
    host.update();
    // Still the two from before: the removed one was due after 10 s and never appeared.
    EXPECT_EQ(shown.size(), 2u);
    engine::Clock::useSystemClock();
}

TEST(PlatformUtility, SettingANotificationFirstRemovesTheSameId) {
    auto recording = std::make_unique<CRecordingHost>();
    // Taken before the move, as the unique pointer is empty afterwards.
    CRecordingHost* host = recording.get();
    CPlatformUtility::setHost(std::move(recording));
    CPlatformUtility::setNotification("text", 5, "se_heal.wav", 2);
    EXPECT_EQ(host->calls, (std::vector<std::string>{"removeNotification 2", "setNotification 2"}));
    EXPECT_EQ(host->notifications.at(2).delaySeconds, 5);
    CPlatformUtility::setHost(nullptr);
}

} // namespace

namespace {

class DesktopShare : public ::testing::Test {
protected:
    void SetUp() override { engine::MessageBox::reset(); }
    void TearDown() override {
        engine::MessageBox::reset();
        // Ends the video subsystem that a test may have started; the headless case below relies on
        // it being off.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    CDesktopHost host;
};

TEST_F(DesktopShare, WithAWindowSystemTheTextGoesToTheClipboardAndTheGameSaysSoOnScreen) {
    // The hint has to be set before the subsystem starts, since SDL picks its driver then.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    std::vector<std::string> said;
    host.setScreenMessenger([&said](const std::string& text) { said.push_back(text); });
    const std::string poster = "本日のミッションを3つ達成しました! #トロメリア";
    host.shareMessageSimple(poster);

    char* copied = SDL_GetClipboardText();
    EXPECT_EQ(std::string(copied), poster);
    // SDL allocates the returned text, and the caller must free it with SDL_free.
    SDL_free(copied);
    EXPECT_EQ(said, std::vector<std::string>{"コピーしました"});
    EXPECT_EQ(engine::MessageBox::shownCount(), 0u) << "said in the game, not in a box of the system";
}

TEST_F(DesktopShare, HeadlessTheTextItselfIsShown) {
    // The precondition that separates this case from the one above: no video subsystem, so no
    // clipboard to use.
    ASSERT_FALSE(SDL_WasInit(SDL_INIT_VIDEO));
    ::testing::internal::CaptureStdout();
    host.shareMessageSimple("今日の売上 1200G");
    const std::string written = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(written, "[message] トロメリア: 今日の売上 1200G\n");
    EXPECT_EQ(engine::MessageBox::shownCount(), 1u);
}

} // namespace

namespace {

TEST(DesktopHost, IdentityComesFromTheBuildAndTheKernelButNotTheMachinesName) {
    CDesktopHost host;
    utsname kernel{};
    ASSERT_EQ(uname(&kernel), 0);
    EXPECT_EQ(host.getAppVersion(), TROMELIA_VERSION);
    EXPECT_FALSE(host.getAppVersion().empty());
    EXPECT_EQ(host.getSystemName(), std::string(kernel.sysname) + " " + kernel.release);
    EXPECT_EQ(host.getDeviceName(), std::string("desktop ") + kernel.machine);
    // The node name is the computer's name on the network; it must not slip into the text.
    EXPECT_EQ(host.getDeviceName().find(kernel.nodename), std::string::npos)
        << "a person's computer name stays theirs";
}

TEST(DesktopHost, SharedValuesLiveInTheStoredSettingsAndOutlastARestart) {
    testing_support::TempDirectory dir;
    ASSERT_FALSE(dir.path().empty());
    engine::FileUtils::getInstance()->setWritablePath(dir.path());
    // Drops any settings object left from before, so the next use starts with the new folder.
    engine::UserDefault::resetInstance();
    const std::string summary = R"({"money":1200,"level":3,"shop":"お嬢様の店"})";
    {
        CDesktopHost host;
        // Group and key both count: the three writes share names crosswise, and each must keep its
        // own value.
        host.setSharedValue("convert", "convert", summary);
        host.setSharedValue("convert", "other", "x");
        host.setSharedValue("other", "convert", "y");
    }
    // A new process: only what reached the settings file is there.
    engine::UserDefault::resetInstance();
    CDesktopHost host;
    EXPECT_EQ(host.getSharedValue("convert", "convert", ""), summary);
    EXPECT_EQ(host.getSharedValue("convert", "other", ""), "x");
    EXPECT_EQ(host.getSharedValue("other", "convert", ""), "y");
    EXPECT_EQ(host.getSharedValue("other", "missing", "default"), "default");
    EXPECT_EQ(engine::UserDefault::getInstance()->getStringForKey("convert"), "")
        << "shared values do not mix with the game's own settings";
    // Both objects still refer to the temporary folder, so later tests must not inherit them.
    engine::UserDefault::resetInstance();
    engine::FileUtils::resetInstance();
}

// Collects the corners of everything drawn.
class Bounds final : public engine::Renderer {
public:
    void drawTriangles(const engine::Texture*, const engine::Vertex* vertices, size_t count, const int*,
                       size_t) override {
        for (size_t i = 0; i < count; ++i) {
            minX = std::min(minX, vertices[i].position.x);
            maxX = std::max(maxX, vertices[i].position.x);
            minY = std::min(minY, vertices[i].position.y);
            maxY = std::max(maxY, vertices[i].position.y);
        }
        ++calls;
    }
    // Clips are ignored, so the bounds cover the full geometry handed over, even where a clip
    // would hide part of it.
    void pushClip(const engine::Rect&) override {}
    void popClip() override {}
    // Starts inside out, so the first vertex sets all four limits.
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    int calls = 0;
};

TEST(DesktopHost, TheBannerIsAStripAcrossTheBottomShownWhileAskedFor) {
    CDesktopHost host;
    EXPECT_FALSE(host.isAdShown());
    host.showAd();
    EXPECT_TRUE(host.isAdShown());
    host.dismissAd();
    EXPECT_FALSE(host.isAdShown());

    engine::AutoreleasePool pool;
    Bounds drawn;
    {
        // The inner scope destroys the banner before the font cache is reset below.
        CHouseBanner banner;
        banner.draw(drawn);
    }
    // A lower bound, so the text may take more than one call.
    EXPECT_GE(drawn.calls, 2) << "the strip and its text";
    EXPECT_FLOAT_EQ(drawn.minX, 0);
    EXPECT_FLOAT_EQ(drawn.maxX, 320);
    EXPECT_FLOAT_EQ(drawn.minY, 0);
    EXPECT_FLOAT_EQ(drawn.maxY, 50);
    engine::FontCache::resetInstance();
}

} // namespace
