// A running scene for widget tests, driven frame by frame, with touches sent the way the back end
// sends them, and small pictures made in memory so that no art is needed.
#pragma once

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/Layer.h"
#include "engine/core/Scene.h"
#include "engine/core/Touch.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/LayoutReader.h"

#include "../support/PlainFrame.h"

namespace ui_test {

// A layer that claims every touch reaching it and counts them: what lies behind a widget.
class TouchCountingLayer final : public engine::Layer {
public:
    bool onTouchBegan(engine::Touch*) override {
        ++began;
        return true;
    }
    int began = 0;
};

class UiTestScene : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Director::resetInstance();
        director = engine::Director::getInstance();
        scene = engine::Scene::create();
        director->runWithScene(scene);
        step();
    }

    void TearDown() override {
        engine::Director::resetInstance();
        engine::EditBox::resetTextInput();
        engine::LayoutReader::reset();
        engine::SpriteFrameCache::resetInstance();
        engine::TextureCache::resetInstance();
        engine::FileUtils::resetInstance();
        engine::Log::resetErrorSink();
    }

    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) director->step(1.0f / 60);
    }
    engine::TouchDispatcher& touches() { return *director->getTouchDispatcher(); }
    void tap(engine::Vec2 at) {
        touches().touchBegan(1, at);
        touches().touchEnded(1, at);
    }
    // A finger put down at `from`, moved to `to` in `moves` steps, then lifted.
    void drag(engine::Vec2 from, engine::Vec2 to, int moves = 4) {
        touches().touchBegan(1, from);
        for (int i = 1; i <= moves; ++i) touches().touchMoved(1, from + (to - from) * (float(i) / moves));
        touches().touchEnded(1, to);
    }

    // A white picture of the given size in the frame cache under `name`.
    static void addFrame(const std::string& name, int width, int height) {
        ASSERT_NE(testing_support::addPlainFrame(name, width, height), nullptr);
    }

    engine::Director* director = nullptr;
    engine::Scene* scene = nullptr;
};

} // namespace ui_test
