/*
 * Checks which calls the sound object sends to the audio device for tunes, effects, pausing and
 * volumes. A null backend records the calls, and the tests read them back as the names of the
 * started sounds or as counts of one kind. The fixture supplies the frame number from its own
 * counter, so for the limit on copies time passes only when a test raises it. One test stands
 * outside the fixture and launches the game, to show that the game's own frames are counted as
 * well. Sound, settings and audio engine are shared objects, so they are reset after each fixture
 * test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/services/AudioEngine.h"
#include "engine/services/NullAudioBackend.h"
#include "sound/CShopSound.h"
#include "save/CSavedata.h"
#include "support/RecordWriter.h"
#include "support/SceneHarness.h"

namespace {

using Kind = engine::NullAudioBackend::Call::Kind;

class SoundTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::AudioEngine::resetInstance();
        // The counter function holds a pointer to this fixture, so the sound object must not
        // outlive it; TearDown resets it.
        sound()->countFramesWith([this] { return mFrame; });
    }
    void TearDown() override {
        CShopSound::resetSharedInstance();
        // Some tests switch music or effects off in the settings, which would silence the tests
        // that follow.
        CSavedata::resetSharedSavedata();
        engine::AudioEngine::resetInstance();
    }

    static engine::NullAudioBackend& device() {
        // Looked up afresh on each call, because a test may put in another backend. The cast to a
        // reference throws if the backend is of another kind.
        return dynamic_cast<engine::NullAudioBackend&>(*engine::AudioEngine::getInstance()->getBackend());
    }
    // The sounds started, in order, as "music:<file>" or "effect:<file>".
    static std::vector<std::string> played() {
        std::vector<std::string> names;
        for (const auto& call : device().calls()) {
            // Only the unusual loop setting is spelled out: " once" for music that does not loop
            // and " looped" for an effect that does. A plain name in an expected list therefore
            // checks the loop flag too.
            if (call.kind == Kind::PlayMusic) names.push_back("music:" + call.name + (call.loop ? "" : " once"));
            if (call.kind == Kind::PlayEffect) names.push_back("effect:" + call.name + (call.loop ? " looped" : ""));
        }
        return names;
    }
    static size_t count(Kind kind) {
        size_t n = 0;
        // The comparison adds 1 for a match and 0 otherwise.
        for (const auto& call : device().calls()) n += call.kind == kind;
        return n;
    }
    static CShopSound* sound() { return CShopSound::sharedInstance(); }

    unsigned long mFrame = 0;
};

TEST_F(SoundTest, EachTuneNumberPlaysItsFileLooped) {
    const std::vector<std::pair<CShopSound::nBgm, std::string>> tunes{
        {CShopSound::kBgmShop, "bgm_shop.ogg"},           {CShopSound::kBgmQuest, "bgm_quest.ogg"},
        {CShopSound::kBgmDungeon1, "bgm_dungeon_1.ogg"}, {CShopSound::kBgmDungeon2, "bgm_dungeon_2.ogg"},
        {CShopSound::kBgmFever, "bgm_fever.ogg"},         {CShopSound::kBgmStory1, "bgm_story_1.ogg"},
        {CShopSound::kBgmStory2, "bgm_story_2.ogg"},
    };
    std::vector<std::string> expected;
    for (const auto& [tune, file] : tunes) {
        // Each row asks for a different tune, so none is skipped as already playing.
        PlayBgm(tune);
        EXPECT_EQ(sound()->getCurrentBgm(), tune);
        expected.push_back("music:" + file);
    }
    EXPECT_EQ(played(), expected);
}

TEST_F(SoundTest, TheTunePlayingIsNotRestarted) {
    PlayBgm(CShopSound::kBgmShop);
    PlayBgm(CShopSound::kBgmShop);
    PlayBgm(CShopSound::kBgmQuest);
    PlayBgm(CShopSound::kBgmQuest);
    EXPECT_EQ(played(), (std::vector<std::string>{"music:bgm_shop.ogg", "music:bgm_quest.ogg"}));
}

TEST_F(SoundTest, NoTuneAndUnknownNumbersPlayNothing) {
    PlayBgm(CShopSound::kBgmShop);
    // Neither kBgmNone nor a number without a tune stops the music: the shop tune stays the
    // current one and nothing new starts.
    PlayBgm(CShopSound::kBgmNone);
    PlayBgm(static_cast<CShopSound::nBgm>(8));
    EXPECT_EQ(played(), (std::vector<std::string>{"music:bgm_shop.ogg"}));
    EXPECT_EQ(sound()->getCurrentBgm(), CShopSound::kBgmShop);
}

TEST_F(SoundTest, DisabledMusicStopsAndForgetsTheTune) {
    PlayBgm(CShopSound::kBgmShop);
    WriteConfig()->setBgmEnable(false);
    // Asking for the current tune with music off must leave it stopped and forgotten. The
    // forgetting matters: a tune still remembered would count as playing, and the request after
    // music is switched on again would be ignored.
    PlayBgm(CShopSound::kBgmShop);
    EXPECT_EQ(count(Kind::StopMusic), 1u);
    EXPECT_EQ(sound()->getCurrentBgm(), CShopSound::kBgmNone);
    EXPECT_FALSE(sound()->isPlayingBgm());

    // Switched on again, the same tune starts from the beginning.
    WriteConfig()->setBgmEnable(true);
    PlayBgm(CShopSound::kBgmShop);
    EXPECT_EQ(played(), (std::vector<std::string>{"music:bgm_shop.ogg", "music:bgm_shop.ogg"}));
}

TEST_F(SoundTest, EffectsPlayOnceAndOnlyWhenEnabled) {
    PlaySe(CShopSound::kSeClick);
    PlaySe(CShopSound::kSeHeal);
    WriteConfig()->setSeEnable(false);
    PlaySe(CShopSound::kSeCoin);
    // One past the last effect. It is tried with effects off and again with them on, since only
    // the second try shows that the number itself is refused.
    PlaySe(static_cast<CShopSound::nSe>(CShopSound::kSeFanfare + 1));
    WriteConfig()->setSeEnable(true);
    PlaySe(static_cast<CShopSound::nSe>(CShopSound::kSeFanfare + 1));
    EXPECT_EQ(played(), (std::vector<std::string>{"effect:se_click.ogg", "effect:se_heal.ogg"}));
}

// Five coins picked up in one frame would sum to full scale; two copies ring as loud as needed.
TEST_F(SoundTest, CopiesOfOneEffectStartingTogetherAreCappedAtTwo) {
    const auto coins = [] {
        const auto names = played();
        return std::count(names.begin(), names.end(), std::string("effect:se_coin.ogg"));
    };
    // The frame counter stands still during the loop, so all five requests fall in one frame and
    // only two may start.
    for (int i = 0; i < 5; ++i) PlaySe(CShopSound::kSeCoin);
    PlaySe(CShopSound::kSeClick);
    EXPECT_EQ(coins(), 2);
    EXPECT_EQ(played().back(), "effect:se_click.ogg") << "other effects are not held back by the coins";

    // Within the window the two copies still count; once it has passed a new copy starts.
    mFrame += CEffectCopyLimit::kWindowFrames - 1;
    // One frame short of the window both earlier copies still count, so this request is dropped.
    PlaySe(CShopSound::kSeCoin);
    EXPECT_EQ(coins(), 2);
    // Now exactly kWindowFrames have passed and the old copies no longer count. Of the three
    // requests that follow two start, which makes 2 + 2 = 4.
    ++mFrame;
    PlaySe(CShopSound::kSeCoin);
    PlaySe(CShopSound::kSeCoin);
    PlaySe(CShopSound::kSeCoin);
    EXPECT_EQ(coins(), 4);
}

// A coin a frame, as when a row of coins is swept up: a steady stream, never more than two starts
// in any window.
TEST_F(SoundTest, AStreamOfOneEffectKeepsToTwoStartsPerWindow) {
    std::vector<unsigned long> starts;
    for (; mFrame < 60; ++mFrame) {
        const size_t before = played().size();
        PlaySe(CShopSound::kSeCoin);
        // A start shows as a longer list of played sounds; a request held back leaves the length
        // unchanged.
        if (played().size() > before) starts.push_back(mFrame);
    }
    // Twenty starts in sixty frames are two in every six, as with starts at frames 0, 1, 6, 7, 12,
    // 13 and so on.
    EXPECT_EQ(starts.size(), 20u);
    // Comparing each start with the one two before it covers every window: if those are a full
    // window apart, no window can hold three.
    for (size_t i = 2; i < starts.size(); ++i) {
        EXPECT_GE(starts[i] - starts[i - 2], CEffectCopyLimit::kWindowFrames) << "start " << i;
    }
}

// The launched game counts the copies by the frames it steps.
TEST(SoundInTheGameTest, CopiesAreCountedByTheFramesOfTheGame) {
    scene_test::SceneHarness game;
    ASSERT_TRUE(game.launch());
    const auto coins = [&game] {
        size_t n = 0;
        for (const auto& call : game.audio().calls()) n += call.kind == Kind::PlayEffect && call.name == "se_coin.ogg";
        return n;
    };
    for (int i = 0; i < 3; ++i) PlaySe(CShopSound::kSeCoin);
    EXPECT_EQ(coins(), 2u);
    // Stepping the game by a whole window must free both places. Of the first three requests two
    // started, and the one after this makes three.
    game.step(static_cast<int>(CEffectCopyLimit::kWindowFrames));
    PlaySe(CShopSound::kSeCoin);
    EXPECT_EQ(coins(), 3u);
}

TEST_F(SoundTest, PreloadTakesEveryEffectInListOrder) {
    sound()->preLoadSe();
    std::vector<std::string> names;
    for (const auto& call : device().calls()) {
        if (call.kind == Kind::PreloadEffect) names.push_back(call.name);
    }
    // The order is compared too, so an effect added to the sound list or moved within it has to be
    // changed here as well.
    EXPECT_EQ(names, (std::vector<std::string>{"se_register.ogg", "se_coin.ogg", "se_attack.ogg", "se_damage.ogg",
                                               "se_finish.ogg", "se_item.ogg", "se_click.ogg", "se_step.ogg",
                                               "se_heal.ogg", "se_fanfare.ogg"}));
}

TEST_F(SoundTest, StopForgetsTheTune) {
    PlayBgm(CShopSound::kBgmFever);
    sound()->stopBgm();
    // Without the stop this second request would be ignored as the tune already playing; two
    // starts show that stopBgm cleared it.
    PlayBgm(CShopSound::kBgmFever);
    EXPECT_EQ(played(), (std::vector<std::string>{"music:bgm_fever.ogg", "music:bgm_fever.ogg"}));
}

TEST_F(SoundTest, ResumeContinuesPausedMusicWithoutRestarting) {
    PlayBgm(CShopSound::kBgmQuest);
    sound()->pauseBgm();
    sound()->resumeBgm();
    EXPECT_TRUE(sound()->isPlayingBgm());
    // The device got a resume and no second play, so the tune goes on from where it was paused.
    EXPECT_EQ(count(Kind::ResumeMusic), 1u);
    EXPECT_EQ(played(), (std::vector<std::string>{"music:bgm_quest.ogg"}));
}

TEST_F(SoundTest, ResumeStartsTheTuneAgainWhenTheDeviceLostIt) {
    PlayBgm(CShopSound::kBgmQuest);
    // A new device knows nothing of the music that played before.
    engine::AudioEngine::getInstance()->setBackend(nullptr);
    // The new device starts with an empty record, so the single start read below can only come
    // from this call. The tune number is kept by the sound object, which is how it knows what to
    // play.
    sound()->resumeBgm();
    EXPECT_EQ(played(), (std::vector<std::string>{"music:bgm_quest.ogg"}));
    EXPECT_EQ(sound()->getCurrentBgm(), CShopSound::kBgmQuest);
}

TEST_F(SoundTest, ResumeWithoutATuneStartsNothing) {
    sound()->resumeBgm();
    EXPECT_TRUE(played().empty());
}

TEST_F(SoundTest, VolumesAreClampedAndMultipliedByTheMaster) {
    // Values above 1 become 1 and those below 0 become 0, the same for all three volumes. The
    // getters give back the stored value, not the product with the master.
    const std::vector<std::pair<float, float>> clamps{{1.5f, 1.0f}, {-0.2f, 0.0f}, {0.25f, 0.25f}, {0.0f, 0.0f}};
    for (const auto& [given, stored] : clamps) {
        sound()->setBgmVolume(given);
        sound()->setSeVolume(given);
        sound()->setMasterVolume(given);
        EXPECT_FLOAT_EQ(sound()->getBgmVolume(), stored) << given;
        EXPECT_FLOAT_EQ(sound()->getSeVolume(), stored) << given;
        EXPECT_FLOAT_EQ(sound()->getMasterVolume(), stored) << given;
    }
    // The engine gets the products, 0.5 * 0.5 = 0.25 for music and 0.8 * 0.5 = 0.4 for effects.
    // The master is set first here, so each later setter must take it into account.
    sound()->setMasterVolume(0.5f);
    sound()->setBgmVolume(0.5f);
    sound()->setSeVolume(0.8f);
    EXPECT_FLOAT_EQ(engine::AudioEngine::getInstance()->getMusicVolume(), 0.25f);
    EXPECT_FLOAT_EQ(engine::AudioEngine::getInstance()->getEffectsVolume(), 0.4f);
}

} // namespace
