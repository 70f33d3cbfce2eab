/*
 * Drives Animate actions through the real Director, frame by frame, and checks which sprite frame
 * is on display after each step. The fixture builds a scene with one sprite and five numbered
 * squares; animation() builds the strip to play, play() steps the clock and shown() turns the
 * sprite's current frame back into its number. Expected results are therefore plain lists of
 * numbers. The Director is a singleton shared by the fixture and the actions, so it is reset
 * before and after each test.
 */
#include <gtest/gtest.h>

#include <vector>

#include "RenderFixture.h"
#include "engine/core/ActionInterval.h"
#include "engine/core/Scene.h"
#include "engine/render/Animate.h"
#include "engine/render/Animation.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/TextureCache.h"

namespace {

using engine::Animate;
using engine::Animation;
using engine::Rect;
using engine::Sprite;
using engine::SpriteFrame;
using namespace render_test;

constexpr int kNone = -1;

// A sprite on stage and four frames cut from one strip; frame i is the i-th 8 x 8 square.
class AnimateTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        engine::Director::resetInstance();
        writeSolidPng("strip.png", 40, 8, kRed);
        engine::Texture* texture = engine::TextureCache::getInstance()->addImage("strip.png");
        ASSERT_NE(texture, nullptr);
        // Five squares of 8 fill the 40-wide strip: 0 to 3 are for animations, 4 is the resting
        // picture.
        for (int i = 0; i < 5; ++i) {
            mFrames.emplace_back(SpriteFrame::createWithTexture(texture, Rect(8.0f * i, 0, 8, 8)));
        }
        mScene = engine::Scene::create();
        director().runWithScene(mScene);
        // Runs a frame of zero seconds before the sprite exists, so no time has passed when a case
        // starts.
        director().step(0);
        // The last square is the picture the sprite shows before any animation.
        mSprite = Sprite::createWithSpriteFrame(mFrames[4].get());
        mScene->addChild(mSprite);
    }
    void TearDown() override {
        // The director goes first, while the caches and the pool that the base class clears still
        // stand.
        engine::Director::resetInstance();
        RenderTest::TearDown();
    }

    engine::Director& director() { return *engine::Director::getInstance(); }

    Animation* animation(size_t frames, float delay, unsigned loops) {
        std::vector<SpriteFrame*> picked;
        // `frames` must not exceed the size of mFrames, since the index is not checked.
        for (size_t i = 0; i < frames; ++i) picked.push_back(mFrames[i].get());
        return Animation::createWithSpriteFrames(picked, delay, loops);
    }

    // Which of the squares the sprite shows; 4 is its own picture.
    int shown() const {
        // Compares pointers, not pixels: the squares are all the same red, so only identity tells
        // them apart. A frame that is not in mFrames gives kNone.
        for (size_t i = 0; i < mFrames.size(); ++i) {
            if (mSprite->getSpriteFrame() == mFrames[i].get()) return static_cast<int>(i);
        }
        return kNone;
    }

    // The square shown after each of `count` frames of `dt` seconds.
    std::vector<int> play(int count, float dt) {
        std::vector<int> seen;
        for (int i = 0; i < count; ++i) {
            director().step(dt);
            seen.push_back(shown());
        }
        return seen;
    }

    // Holds references, so the frames outlive the pool's drain and can be compared by address
    // throughout a test.
    std::vector<engine::RefPtr<SpriteFrame>> mFrames;
    engine::Scene* mScene = nullptr;
    Sprite* mSprite = nullptr;
};

TEST_F(AnimateTest, EachFrameShowsFromItsTurnOnAndTheLastStaysAtTheEnd) {
    struct Case {
        const char* what;
        size_t frames;
        float delay;
        unsigned loops;
        float dt;
        std::vector<int> seen;
    };
    // The delays and steps are exact binary fractions, so turns fall exactly on a step. With 0.25
    // s per frame and steps of 0.125 s, the times 0.125, 0.25 and 0.5 show frames 0, 1 and 2. In
    // the two-pass case the sixth step lands on 0.75 s and already shows frame 0 again.
    const Case cases[] = {
        {"one pass, two frames of it each", 3, 0.25f, 1, 0.125f, {0, 1, 1, 2, 2, 2, 2}},
        {"two passes start over at the first frame", 3, 0.25f, 2, 0.125f, {0, 1, 1, 2, 2, 0, 0, 1, 1, 2, 2, 2}},
        {"a long frame skips the frames it jumped over", 4, 0.25f, 1, 0.5f, {2, 3, 3}},
        {"no time per frame goes straight to the last", 3, 0, 1, 0.125f, {2, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Puts the resting picture back, so that a frame left by the previous case cannot pass for
        // a result.
        mSprite->setSpriteFrame(mFrames[4].get());
        mSprite->runAction(Animate::create(animation(c.frames, c.delay, c.loops)));
        EXPECT_EQ(play(static_cast<int>(c.seen.size()), c.dt), c.seen);
        EXPECT_EQ(mSprite->getNumberOfRunningActions(), 0u);
    }
}

TEST_F(AnimateTest, TheOriginalPictureComesBackOnlyWhenAskedFor) {
    struct Case {
        const char* what;
        bool restore;
        bool stopEarly;
        int shownAfter;
    };
    const Case cases[] = {
        {"ran out, kept", false, false, 2},
        {"ran out, restored", true, false, 4},
        {"stopped midway, kept", false, true, 1},
        {"stopped midway, restored", true, true, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mSprite->setSpriteFrame(mFrames[4].get());
        Animation* frames = animation(3, 0.25f, 1);
        frames->setRestoreOriginalFrame(c.restore);
        mSprite->runAction(Animate::create(frames))->setTag(7);
        // Reaches 0.4 s, inside the turn of frame 1 (0.25 to 0.5 s). The other branch adds 0.5 s
        // and so passes the 0.75 s end.
        play(2, 0.2f);
        if (c.stopEarly) {
            mSprite->stopActionByTag(7);
        } else {
            play(2, 0.25f);
        }
        EXPECT_EQ(shown(), c.shownAfter);
    }
}

TEST_F(AnimateTest, RepeatedForeverEveryPassStartsAtTheFirstFrame) {
    // How the walking figures play their cycles.
    mSprite->runAction(engine::RepeatForever::create(Animate::create(animation(2, 0.5f, 1))));
    // A pass lasts 1 s. The fourth step lands on that second and shows frame 0, where a single
    // pass would stay on its last frame.
    EXPECT_EQ(play(9, 0.25f), (std::vector<int>{0, 1, 1, 0, 0, 1, 1, 0, 0}));
}

TEST_F(AnimateTest, OnANodeThatIsNoSpriteItOnlyTakesItsTime) {
    engine::Node* node = engine::Node::create();
    mScene->addChild(node);
    node->runAction(Animate::create(animation(3, 0.25f, 1)));
    director().step(0.5f);
    // Three frames of 0.25 s last 0.75 s, so the action still runs at 0.5 s and is gone after the
    // next 0.25 s.
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    director().step(0.25f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(Animate::create(nullptr), nullptr);
}

} // namespace
