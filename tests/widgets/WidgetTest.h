// A running game scene for widget tests: fresh engine and game singletons, the build's resources
// (layouts) behind a private folder, and plain pictures made in memory for every frame the widgets
// name, so that the tests need none of the generated art.
#pragma once

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <string>

#include "../base/TempDirectory.h"
#include "../support/PlainFrame.h"
#include "../support/SceneHarness.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/Touch.h"
#include "engine/render/FontCache.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/services/AudioEngine.h"
#include "engine/services/NullAudioBackend.h"
#include "engine/ui/LayoutReader.h"
#include "flow/CBaseScene.h"
#include "sound/CShopSound.h"
#include "save/CSavedata.h"
#include "widgets/CCharacterFactory.h"

namespace widget_test {

// A new game: every engine cache and game singleton starts again.
inline void resetAll() { CDeterministicRun::resetEverything(); }

// Counts its own frame steps, so a test can tell whether it is paused.
class CountingScene : public CBaseScene {
public:
    static CountingScene* create() { return engine::createAutoreleased<CountingScene>(); }
    bool init() override {
        if (!CBaseScene::init()) return false;
        scheduleUpdate();
        return true;
    }
    void update(float) override { ++frames; }
    int frames = 0;
};

class WidgetTest : public ::testing::Test {
public:
    static constexpr float kFigureWidth = 24;
    static constexpr float kFigureHeight = 32;

protected:
    void SetUp() override {
        ASSERT_FALSE(mFolder.path().empty());
        resetAll();
        engine::FileUtils::getInstance()->setSearchPaths({mFolder.path(), TROMELIA_RESOURCE_DIR});
        engine::FileUtils::getInstance()->setWritablePath(mFolder.file("writable"));
        engine::Log::setErrorSink([this](const std::string& line) { errors.push_back(line); });
        addPictures();
        director = engine::Director::getInstance();
        scene = CountingScene::create();
        director->runWithScene(scene);
        step();
    }

    void TearDown() override {
        resetAll();
        engine::Log::resetErrorSink();
    }

    void step(int frames = 1, float dt = 1.0f / 60) {
        for (int i = 0; i < frames; ++i) director->step(dt);
    }
    // Whole seconds of frames at 60 per second, plus one more frame so that ends land surely.
    void run(float seconds) { step(static_cast<int>(seconds * 60 + 0.5f)); }

    void tap(engine::Vec2 at) {
        director->getTouchDispatcher()->touchBegan(1, at);
        director->getTouchDispatcher()->touchEnded(1, at);
        step();
    }
    // The middle of the node's own rectangle, in design coordinates.
    static engine::Vec2 centreOf(const engine::Node* node) {
        const engine::Size& size = node->getContentSize();
        return node->convertToWorldSpace({size.width / 2, size.height / 2});
    }

    static engine::NullAudioBackend& audio() {
        return dynamic_cast<engine::NullAudioBackend&>(*engine::AudioEngine::getInstance()->getBackend());
    }
    static size_t effectsPlayed(const std::string& name) {
        size_t n = 0;
        for (const auto& call : audio().calls()) {
            n += call.kind == engine::NullAudioBackend::Call::Kind::PlayEffect && call.name == name;
        }
        return n;
    }

    // A plain picture of its own under `name`, of the given size.
    static engine::SpriteFrame* addFrame(const std::string& name, int width, int height,
                                         SDL_Color color = {255, 255, 255, 255}) {
        return testing_support::addPlainFrame(name, width, height, color);
    }

    testing_support::TempDirectory mFolder;
    engine::AutoreleasePool mPool;
    engine::Director* director = nullptr;
    CountingScene* scene = nullptr;
    std::vector<std::string> errors;

private:
    void addPictures() {
        // The font atlas: the normal image above the red one, each 16 x 14 cells of 12 x 14, and
        // the small numbers' 16 x 14 cells of 9 x 11 below them.
        SDL_Surface* atlas = SDL_CreateRGBSurfaceWithFormat(0, 192, 546, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(atlas, nullptr, SDL_MapRGBA(atlas->format, 255, 255, 255, 255));
        ASSERT_EQ(IMG_SavePNG(atlas, mFolder.file("fontAtlas.png").c_str()), 0);
        SDL_FreeSurface(atlas);
        engine::Texture* fontTexture = engine::TextureCache::getInstance()->addImage("fontAtlas.png");
        ASSERT_NE(fontTexture, nullptr);
        auto* frames = engine::SpriteFrameCache::getInstance();
        frames->addSpriteFrame(engine::SpriteFrame::createWithTexture(fontTexture, {0, 0, 192, 196}), "font_dapple.png");
        frames->addSpriteFrame(engine::SpriteFrame::createWithTexture(fontTexture, {0, 196, 192, 196}),
                               "font_dapple_red.png");
        frames->addSpriteFrame(engine::SpriteFrame::createWithTexture(fontTexture, {0, 392, 144, 154}),
                               "font_dapple_small.png");

        addFrame("shop_dummy.png", int(kFigureWidth), int(kFigureHeight), {0, 0, 0, 0});
        for (const auto& unit : CCharacterFactory::sharedInstance()->getUnits()) {
            for (unsigned facing = 0; facing < CCharacterImageUnit::kFacingCount; ++facing) {
                for (unsigned k = 0; k < CCharacterImageUnit::kFramesPerFacing; ++k) {
                    addFrame(unit->getFrameName(static_cast<CCharacterImageUnit::nFacing>(facing), k), 20, 30);
                }
            }
        }
        addFrame("chara_emotion.png", 20, 18);
        for (const char* name : {"emotion_musicnote.png", "emotion_sweat.png", "emotion_flash.png", "emotion_question.png"}) {
            addFrame(name, 10, 10);
        }
        addFrame("talk_arrow_1.png", 10, 8);
        addFrame("talk_arrow_2.png", 10, 8);
        addFrame("button_01.png", 40, 28);
        addFrame("button_01_selected.png", 40, 28);
        addFrame("progress_base.png", 92, 10);
        addFrame("progress_bar.png", 92, 10);
        // The status bar's icons: a layout naming a picture that is nowhere is refused.
        addFrame("icon_coin.png", 12, 12);
        addFrame("icon_gem.png", 12, 12);
    }
};

} // namespace widget_test
