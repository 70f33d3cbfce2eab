/*
 * Runs scene changes through transitions and checks the lifecycle log, the touches let through and
 * what is drawn. A transition wraps the incoming scene: it starts at the end of the first frame
 * after the request and its own time counts from the next, so a 0.5 s transition stepped by 0.25 s
 * ends in the third frame. The outgoing scene gets start and the incoming one enter at the
 * beginning; exit and finish wait for the end.
 */
#include <gtest/gtest.h>

#include "CoreTestSupport.h"
#include "engine/core/Transition.h"

namespace {

using coretest::Log;
using coretest::LoggingScene;
using coretest::RecordingRenderer;
using engine::Scene;

class Transitions : public coretest::SceneChangeTest {};

TEST_F(Transitions, ReplaceThroughATransitionCallsEachStepOnceInOrder) {
    struct Case {
        const char* what;
        std::function<Scene*(Scene*)> wrap;
    };
    const Case cases[] = {
        {"fade", [](Scene* s) { return engine::TransitionFade::create(0.5f, s); }},
        {"move in", [](Scene* s) { return engine::TransitionMoveInB::create(0.5f, s); }},
        {"plain", [](Scene* s) { return engine::TransitionScene::create(0.5f, s); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Director::resetInstance();
        start("a");
        auto* b = LoggingScene::create(&log, "b");
        director().replaceScene(c.wrap(b));
        // Entered at the end of the first frame; its time runs from the second.
        frames(2, 0.25f);
        EXPECT_EQ(log, (Log{"a.start", "b.enter"}));
        EXPECT_TRUE(director().isInTransition());
        frames(1, 0.25f);
        EXPECT_EQ(log, (Log{"a.start", "b.enter", "a.exit", "b.finish", "a.destroyed"}));
        EXPECT_FALSE(director().isInTransition());
        // The director names b itself and counts one scene, so the wrapper has left the stack. The
        // position matters for the move-in, which shifts the incoming scene and has to leave it at
        // the origin.
        EXPECT_EQ(director().getRunningScene(), b);
        EXPECT_EQ(director().getSceneCount(), 1u);
        EXPECT_EQ(b->getPosition(), (engine::Vec2{0, 0}));
        log.clear();
    }
}

// A push takes a off the stage but not off the stack: the log has a.exit and no a.destroyed, and
// the count is 2. The pop uses no transition, so one frame both leaves b and enters a again.
TEST_F(Transitions, PushThroughATransitionKeepsTheOldSceneForThePop) {
    Scene* a = start("a");
    director().pushScene(engine::TransitionMoveInB::create(0.25f, LoggingScene::create(&log, "b")));
    frames(2, 0.25f);
    EXPECT_EQ(log, (Log{"a.start", "b.enter", "a.exit", "b.finish"}));
    EXPECT_EQ(director().getSceneCount(), 2u);
    log.clear();
    director().popScene();
    frames(1);
    EXPECT_EQ(log, (Log{"b.start", "b.exit", "a.enter", "a.finish", "b.destroyed"}));
    EXPECT_EQ(director().getRunningScene(), a);
}

TEST_F(Transitions, TouchesAreHeldBackWhileATransitionRuns) {
    Log input;
    auto* a = start("a");
    a->addChild(coretest::TouchLayer::create(&input, "old", 0, true, true));
    auto* b = LoggingScene::create(&log, "b");
    b->addChild(coretest::TouchLayer::create(&input, "new", 0, true, true));
    // A touch in progress when the transition starts is cancelled, not left hanging.
    director().queueTouch(engine::TouchPhase::Began, 1, {5, 5});
    // The request waits for the end of the frame, while queued touches go out earlier in it; that
    // is why old still hears began before the transition cancels the touch.
    director().replaceScene(engine::TransitionFade::create(0.5f, b));
    frames(1, 0.25f);
    EXPECT_EQ(input, (Log{"old.began", "old.cancelled"}));
    director().queueTouch(engine::TouchPhase::Began, 2, {5, 5});
    director().queueTouch(engine::TouchPhase::Ended, 2, {5, 5});
    frames(1, 0.25f);
    EXPECT_EQ(input, (Log{"old.began", "old.cancelled"})) << "dropped during the transition";
    frames(1, 0.25f);
    EXPECT_FALSE(director().isInTransition());
    director().queueTouch(engine::TouchPhase::Began, 3, {5, 5});
    frames(1);
    EXPECT_EQ(input, (Log{"old.began", "old.cancelled", "new.began"}));
}

TEST_F(Transitions, ChangeAskedDuringATransitionCompletesItFirst) {
    start("a");
    auto* b = LoggingScene::create(&log, "b");
    director().replaceScene(engine::TransitionFade::create(1.0f, b));
    frames(1, 0.25f);
    // This request cuts the 1 s fade short after its first frame. b becomes the full running scene
    // before it is left, so its enter is matched by finish, start and exit, and touch dispatch is
    // on again afterwards.
    director().replaceScene(LoggingScene::create(&log, "c"));
    frames(1, 0.25f);
    EXPECT_EQ(log, (Log{"a.start", "b.enter", "a.exit", "b.finish", "a.destroyed", "b.start", "b.exit", "c.enter",
                        "c.finish", "b.destroyed"}));
    EXPECT_FALSE(director().isInTransition());
    EXPECT_TRUE(director().getTouchDispatcher()->isDispatchingEvents());
}

TEST_F(Transitions, FadeShowsTheOldSceneDarkeningThenTheNewOneBrightening) {
    // Its triangle lands in the first batch, whose colour then tells which of the two scenes is
    // being drawn.
    struct Painted final : Scene {
        engine::Color4B colour;
        explicit Painted(engine::Color4B c) : colour(c) {}
        void draw(engine::Renderer& r, const engine::AffineTransform& t) override {
            const engine::Vertex v[3] = {{t.apply({0, 0}), colour, {}}, {t.apply({1, 0}), colour, {}},
                                         {t.apply({0, 1}), colour, {}}};
            r.drawTriangles(nullptr, v, 3, nullptr, 0);
        }
    };
    const engine::Color4B red{255, 0, 0, 255}, blue{0, 0, 255, 255};
    director().runWithScene(engine::createAutoreleased<Painted>(red));
    frames(1);
    director().replaceScene(engine::TransitionFade::create(1.0f, engine::createAutoreleased<Painted>(blue)));
    struct Frame {
        float dt;
        engine::Color4B scene;
        uint8_t curtain;
    };
    // The transition starts at the end of the first frame, so its time runs from the second.
    const Frame expected[] = {{0, red, 0}, {0.25f, red, 128}, {0.25f, blue, 255}, {0.25f, blue, 128}};
    for (const Frame& f : expected) {
        director().step(f.dt);
        RecordingRenderer renderer;
        director().drawScene(renderer);
        ASSERT_FALSE(renderer.batches.empty());
        EXPECT_EQ(renderer.batches[0].color, f.scene);
        if (f.curtain == 0) {
            EXPECT_EQ(renderer.batches.size(), 1u) << "a clear curtain is not drawn";
        } else {
            ASSERT_EQ(renderer.batches.size(), 2u);
            EXPECT_EQ(renderer.batches[1].color, (engine::Color4B{0, 0, 0, f.curtain}));
        }
    }
}

TEST_F(Transitions, MoveInRisesFromBelowTheScreen) {
    start("a");
    director().setDesignResolutionSize({320, 480});
    auto* b = LoggingScene::create(&log, "b");
    director().replaceScene(engine::TransitionMoveInB::create(1.0f, b));
    // A step of zero lets the transition begin without moving on, so b is seen at its start, one
    // design height of 480 below the origin.
    frames(1, 0);
    EXPECT_FLOAT_EQ(b->getPosition().y, -480);
    float previous = b->getPosition().y;
    float previousStep = 1e9f;
    for (int i = 0; i < 3; ++i) {
        frames(1, 0.25f);
        const float y = b->getPosition().y;
        EXPECT_GT(y, previous);
        EXPECT_LT(y - previous, previousStep) << "slows down towards the end";
        previousStep = y - previous;
        previous = y;
        EXPECT_EQ(b->getPosition().x, 0);
    }
    // The fourth quarter completes the 1 s. The scene must land on the origin exactly, hence no
    // float tolerance.
    frames(1, 0.25f);
    EXPECT_EQ(b->getPosition(), (engine::Vec2{0, 0}));
}

TEST_F(Transitions, WindowOpenedWhileEnteringGoesToTheIncomingScene) {
    // A modal window shown from onEnter adds itself to the running scene and pauses it; that must be
    // the incoming scene, or the window would vanish with the transition and the pause stall it.
    struct Greeter final : Scene {
        Scene* seenRunning = nullptr;
        void onEnter() override {
            Scene::onEnter();
            auto* director = engine::Director::getInstance();
            // Asked while the transition is on the stage, the director answers with the scene
            // being brought in, not with the wrapper.
            seenRunning = director->getRunningScene();
            seenRunning->addChild(engine::Node::create(), 0, 77);
            seenRunning->pauseSchedulerAndActions();
        }
    };
    start("a");
    auto* greeter = engine::createAutoreleased<Greeter>();
    director().replaceScene(engine::TransitionMoveInB::create(0.25f, greeter));
    // The pause hits the greeter alone, so the transition's time runs on and the second frame ends
    // it.
    frames(2, 0.25f);
    EXPECT_EQ(greeter->seenRunning, greeter);
    EXPECT_FALSE(director().isInTransition());
    EXPECT_EQ(director().getRunningScene(), greeter);
    EXPECT_NE(greeter->getChildByTag(77), nullptr);
}

TEST_F(Transitions, ResetDuringATransitionExitsBothScenes) {
    start("a");
    director().replaceScene(engine::TransitionFade::create(1.0f, LoggingScene::create(&log, "b")));
    frames(1);
    log.clear();
    // The reset first completes the transition, then leaves b as the running scene, so b, which
    // had already entered, gets its finish, start and exit before it is destroyed.
    engine::Director::resetInstance();
    EXPECT_EQ(log, (Log{"a.exit", "b.finish", "a.destroyed", "b.start", "b.exit", "b.destroyed"}));
}

} // namespace
