/*
 * Steps the director frame by frame and checks what it does with scene changes, with frames that
 * outrun their work budget, and with the number that tells whether the picture changed. Scenes,
 * nodes and layers write their calls into a log, and comparing a whole log checks the order of the
 * calls as well as their presence. Requests such as replaceScene and queueTouch take effect only
 * when the director is stepped, so the tests ask, call frames() and then look. The CutFrame tests
 * sleep past a tiny budget, so one frame spreads over several steps.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>
#include <utility>
#include <vector>

#include "CoreTestSupport.h"
#include "engine/base/SlicedWork.h"
#include "engine/core/ActionInterval.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Transition.h"

namespace {

using coretest::Log;
using coretest::LoggingScene;
using engine::Scene;

class SceneFlow : public coretest::SceneChangeTest {};

TEST_F(SceneFlow, FirstSceneEntersInTheFirstFrame) {
    auto* scene = LoggingScene::create(&log, "a");
    director().runWithScene(scene);
    // runWithScene only notes the scene; nothing is running until the first step takes it up.
    EXPECT_EQ(director().getRunningScene(), nullptr);
    frames(1);
    EXPECT_EQ(director().getRunningScene(), scene);
    EXPECT_EQ(log, (Log{"a.enter", "a.finish"}));
}

TEST_F(SceneFlow, ReplaceExitsTheOldSceneBeforeTheNewOneEntersAndDropsIt) {
    start("a");
    director().replaceScene(LoggingScene::create(&log, "b"));
    EXPECT_TRUE(log.empty()) << "deferred to the frame";
    frames(1);
    // The old scene outlives the entry of the new one: its destructor writes last, after b.finish.
    // From this step on a pointer to the replaced scene is dead.
    EXPECT_EQ(log, (Log{"a.start", "a.exit", "b.enter", "b.finish", "a.destroyed"}));
    EXPECT_EQ(director().getSceneCount(), 1u);
}

TEST_F(SceneFlow, PushKeepsTheOldSceneAndPopEntersItAgain) {
    // This pointer stays usable after the push because the stack still holds the scene, as the
    // count of 2 below shows.
    Scene* a = start("a");
    director().pushScene(LoggingScene::create(&log, "b"));
    frames(1);
    EXPECT_EQ(log, (Log{"a.start", "a.exit", "b.enter", "b.finish"}));
    EXPECT_EQ(director().getSceneCount(), 2u);
    EXPECT_FALSE(a->isRunning());

    log.clear();
    director().popScene();
    frames(1);
    EXPECT_EQ(log, (Log{"b.start", "b.exit", "a.enter", "a.finish", "b.destroyed"}));
    EXPECT_EQ(director().getRunningScene(), a);
}

TEST_F(SceneFlow, PoppingTheOnlySceneKeepsIt) {
    Scene* a = start("a");
    director().popScene();
    frames(1);
    EXPECT_EQ(director().getRunningScene(), a);
    // An empty log means the scene was not even exited and entered again.
    EXPECT_TRUE(log.empty());
}

TEST_F(SceneFlow, SceneAlreadyOnTheStackIsNotEnteredTwice) {
    Scene* a = start("a");
    // Both requests name the scene that is already on the stack, so neither exits it, enters it or
    // adds a second entry.
    director().replaceScene(a);
    director().pushScene(a);
    frames(1);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(director().getSceneCount(), 1u);
}

TEST_F(SceneFlow, ReplaceAskedFromAnUpdateWaitsUntilTheUpdatesAreDone) {
    Scene* a = start("a");
    int laterUpdates = 0;
    a->schedule("switch", [&](float) {
        director().replaceScene(LoggingScene::create(&log, "b"));
        // Written after replaceScene has returned. Standing before a.start in the expected log, it
        // proves that the call itself exits nothing.
        log.push_back("asked");
    });
    // Scheduled after the switch: must still run in this frame, on a live scene.
    a->schedule("later", [&](float) { ++laterUpdates; });
    frames(1);
    EXPECT_EQ(laterUpdates, 1);
    EXPECT_EQ(log, (Log{"asked", "a.start", "a.exit", "b.enter", "b.finish", "a.destroyed"}));
}

TEST_F(SceneFlow, ChangesAskedFromOnEnterWaitForTheNextFrame) {
    start("a");
    // Asks for its own removal while the director is still in the middle of entering it. Acting on
    // that at once would exit a scene whose entry has not finished.
    struct Bouncer final : Scene {
        Log* log;
        explicit Bouncer(Log* l) : log(l) {}
        void onEnter() override {
            Scene::onEnter();
            log->push_back("bouncer.enter");
            engine::Director::getInstance()->popScene();
        }
    };
    director().pushScene(engine::createAutoreleased<Bouncer>(&log));
    frames(1);
    // There is no a.enter yet, so the pop did not happen in the frame that asked for it. The
    // second frame performs it, and the log then ends with a.finish.
    EXPECT_EQ(log, (Log{"a.start", "a.exit", "bouncer.enter"}));
    frames(1);
    EXPECT_EQ(log.back(), "a.finish");
}

TEST_F(SceneFlow, AutoreleasedObjectsDieAtTheEndOfEachFrame) {
    start("a");
    // Nobody retains this scene, so the autorelease pool has the only hold on it and the next
    // drain destroys it.
    auto* orphan = LoggingScene::create(&log, "orphan");
    (void)orphan;
    frames(1);
    EXPECT_EQ(log, (Log{"orphan.destroyed"}));
    log.clear();
    // One made during a frame dies in that frame's drain.
    director().getRunningScene()->scheduleOnce("make", [&](float) { LoggingScene::create(&log, "made"); }, 0);
    frames(1);
    EXPECT_EQ(log, (Log{"made.destroyed"}));
}

TEST_F(SceneFlow, StoppedLoopRunsNothingAndKeepsItsWorkForLater) {
    Scene* a = start("a");
    int ticks = 0, tasks = 0;
    a->schedule("tick", [&](float) { ++ticks; });
    director().stopAnimation();
    director().getScheduler()->performInMainThread([&] { ++tasks; });
    director().replaceScene(LoggingScene::create(&log, "b"));
    // While the loop is stopped a step does no work at all: the callback, the task and the scene
    // change all stay pending.
    frames(3);
    EXPECT_EQ(ticks, 0);
    EXPECT_EQ(tasks, 0);
    EXPECT_EQ(director().getRunningScene(), a);
    director().startAnimation();
    frames(1);
    // One tick, not four: the three steps taken while stopped are not made up for later.
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(tasks, 1);
    // Compares addresses only. The replaced scene has been destroyed by now, so the pointer must
    // not be followed.
    EXPECT_NE(director().getRunningScene(), a);
}

TEST_F(SceneFlow, BackKeyGoesToTheMostRecentRegisteredLayer) {
    Log keys;
    auto* scene = start("a");
    auto* first = coretest::TouchLayer::create(&keys, "first", 0, true, false);
    auto* second = coretest::TouchLayer::create(&keys, "second", 0, true, false);
    first->setKeypadEnabled(true);
    second->setKeypadEnabled(true);
    scene->addChild(first);
    scene->addChild(second);
    // dispatchBackKey delivers at once, while queueBackKey further down waits for a step. The
    // first press goes to the layer registered last. With that one removed, the queued press
    // reaches the other layer, and after its keypad is switched off the third press reaches
    // nobody, which leaves two entries.
    director().dispatchBackKey();
    second->removeFromParent();
    director().queueBackKey();
    frames(1);
    first->setKeypadEnabled(false);
    director().dispatchBackKey();
    EXPECT_EQ(keys, (Log{"second.back", "first.back"}));
}

TEST_F(SceneFlow, PushedUnderSceneLosesItsTouchesAndKeysUntilPopped) {
    Log input;
    auto* scene = start("a");
    auto* layer = coretest::TouchLayer::create(&input, "under", 0, true, true);
    layer->setKeypadEnabled(true);
    scene->addChild(layer);
    director().pushScene(Scene::create());
    frames(1);
    // The layer claims whatever touch it is offered, so an empty log means it was not asked. After
    // the pop the same two inputs arrive without the test registering the layer again.
    director().getTouchDispatcher()->touchBegan(1, {0, 0});
    director().dispatchBackKey();
    EXPECT_TRUE(input.empty());
    director().popScene();
    frames(1);
    director().getTouchDispatcher()->touchBegan(2, {0, 0});
    director().dispatchBackKey();
    EXPECT_EQ(input, (Log{"under.began", "under.back"}));
}

TEST_F(SceneFlow, ResetLeavesNoScenesHandlersOrTasks) {
    Log input;
    auto* scene = start("a");
    scene->addChild(coretest::TouchLayer::create(&input, "layer", 0, true, true));
    director().pushScene(LoggingScene::create(&log, "b"));
    frames(1);
    int tasks = 0;
    director().getScheduler()->performInMainThread([&] { ++tasks; });
    log.clear();
    engine::Director::resetInstance();
    // The top scene is running, so it exits before it is destroyed. The one beneath already exited
    // when it was covered, so it is only destroyed.
    EXPECT_EQ(log, (Log{"b.start", "b.exit", "b.destroyed", "a.destroyed"}));
    EXPECT_EQ(director().getRunningScene(), nullptr);
    EXPECT_EQ(director().getSceneCount(), 0u);
    director().getTouchDispatcher()->touchBegan(1, {0, 0});
    director().dispatchBackKey();
    frames(1);
    EXPECT_TRUE(input.empty());
    // The task was queued on the old director's scheduler. It is dropped with it, neither run
    // during the reset nor handed to the new director.
    EXPECT_EQ(tasks, 0);
}

// A frame whose game work runs past the budget goes on in the next step.
class CutFrame : public coretest::SceneChangeTest {
protected:
    // The base SetUp replaces the director, so the budget has to be set after it or it would be
    // lost with the old instance.
    void SetUp() override {
        SceneChangeTest::SetUp();
        // Far more than a frame of these tests takes, far less than the work that outlasts it.
        director().setFrameWorkBudget(std::chrono::microseconds(500));
    }
public:
    // Work that outlasts the budget and then reaches a point where it may wait.
    static void outlastTheBudget() {
        // sleep_for waits at least as long as asked, so 2 ms is four times the 500 µs budget or
        // more by the time pausePoint is reached. There the step may return to its caller, and
        // what follows pausePoint runs in the next step.
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        engine::SlicedWork::pausePoint();
    }
};

TEST_F(CutFrame, AFrameCutShortGoesOnWhereItStoppedAndIsDrawnAndCountedOnceWhole) {
    Scene* a = start("a");
    coretest::RecordingRenderer renderer;
    director().setRenderer(&renderer);
    a->addChild(coretest::LoggingNode::create(&log, "node"));
    int updates = 0;
    a->schedule("slow", [&](float) {
        // Counts starts of the callback. It stays at 1 because the second step resumes the
        // callback after its pause instead of calling it anew.
        ++updates;
        log.push_back("before");
        outlastTheBudget();
        log.push_back("after");
    });
    log.clear();
    const unsigned long framesBefore = director().getTotalFrames();
    frames(1);
    EXPECT_TRUE(director().isFrameUnfinished());
    EXPECT_EQ(log, (Log{"before"})) << "nothing drawn of an unfinished frame";
    frames(1);
    EXPECT_FALSE(director().isFrameUnfinished());
    EXPECT_EQ(log, (Log{"before", "after", "node.draw"}));
    EXPECT_EQ(updates, 1) << "the scheduler ran once for the one frame";
    // Two steps were taken but they made up one frame, and the total counts frames.
    EXPECT_EQ(director().getTotalFrames() - framesBefore, 1u);
    // The renderer is a local of this test while the director lives on until TearDown, so it must
    // be detached before it goes out of scope.
    director().setRenderer(nullptr);
}

// A node whose entry takes two budgets' worth of work.
class SlowToEnter final : public engine::Node {
public:
    // Pauses twice before Node::onEnter. As the first child of its scene it also holds back the
    // entry of the sibling added after it.
    void onEnter() override {
        CutFrame::outlastTheBudget();
        CutFrame::outlastTheBudget();
        Node::onEnter();
    }
};

TEST_F(CutFrame, ASceneThatTakesSeveralStepsToEnterIsDrawnOnlyOnceWholeAndNothingOfTheOldOneMeanwhile) {
    Scene* a = start("a");
    a->addChild(coretest::LoggingNode::create(&log, "old"));
    coretest::RecordingRenderer renderer;
    director().setRenderer(&renderer);
    frames(1);
    auto* b = LoggingScene::create(&log, "b");
    b->addChild(engine::createAutoreleased<SlowToEnter>());
    b->addChild(coretest::LoggingNode::create(&log, "new"));
    director().replaceScene(b);
    // Clears the old node's entry and its draw from the frame before, so a draw of it during the
    // change would show up in the list below.
    log.clear();
    int steps = 0;
    do {
        frames(1);
        ++steps;
    } while (director().isFrameUnfinished());
    // The first step runs to the first pause, the second to the next pause, and the third finishes
    // the entry and draws.
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(log, (Log{"a.start", "old.start", "a.exit", "old.exit", "old.cleanup", "b.enter", "new.enter", "b.finish",
                        "new.finish", "a.destroyed", "new.draw"}));
    director().setRenderer(nullptr);
}

TEST_F(CutFrame, InputThatComesWhileAFrameIsUnfinishedBeginsNothingAndTouchesBegunBeforeGoOn) {
    Log input;
    Scene* a = start("a");
    a->addChild(coretest::TouchLayer::create(&input, "layer", 0, true, true));
    bool slowFrame = false;
    a->schedule("slow", [&](float) {
        // The flag is cleared only after the pause, so exactly one frame is slow and later ones
        // run through in a single step.
        if (slowFrame) outlastTheBudget();
        slowFrame = false;
    });
    director().queueTouch(engine::TouchPhase::Began, 1, {0, 0});
    frames(1);
    slowFrame = true;
    frames(1);
    ASSERT_TRUE(director().isFrameUnfinished());
    director().queueTouch(engine::TouchPhase::Began, 2, {0, 0});
    director().queueTouch(engine::TouchPhase::Ended, 2, {0, 0});
    director().queueBackKey();
    director().queueTouch(engine::TouchPhase::Ended, 1, {0, 0});
    frames(2);
    // Touch 1 began before the slow frame, so its end is still delivered. Touch 2 began during it,
    // so neither its beginning nor its end reaches the layer.
    EXPECT_EQ(input, (Log{"layer.began", "layer.ended"}));
}

TEST_F(CutFrame, StoppingTheLoopDrawingOrSteppingWholeFinishesTheFrameAtOnce) {
    const std::vector<std::pair<const char*, std::function<void(engine::Director&)>>> ends = {
        {"stopAnimation", [](engine::Director& d) { d.stopAnimation(); }},
        {"drawScene", [](engine::Director& d) {
             coretest::RecordingRenderer renderer;
             d.drawScene(renderer);
         }},
        {"cancelTouchesNow", [](engine::Director& d) { d.cancelTouchesNow(); }},
        {"finishFrame", [](engine::Director& d) { d.finishFrame(); }},
    };
    // One step runs the callback only to its first pause. The call under test must then carry it
    // past the second pause too, or `done` would still be false.
    for (const auto& [name, end] : ends) {
        Scene* a = start("a");
        bool done = false;
        a->scheduleOnce("slow", [&](float) {
            outlastTheBudget();
            outlastTheBudget();
            done = true;
        }, 0);
        frames(1);
        ASSERT_TRUE(director().isFrameUnfinished()) << name;
        end(director());
        EXPECT_TRUE(done) << name;
        EXPECT_FALSE(director().isFrameUnfinished()) << name;
        // The stopAnimation case leaves the loop stopped, and the next round's start() would then
        // step without running its scene.
        director().startAnimation();
    }
    Scene* a = start("a");
    int parts = 0;
    a->scheduleOnce("slow", [&](float) {
        for (int i = 0; i < 3; ++i) {
            outlastTheBudget();
            ++parts;
        }
    }, 0);
    const unsigned long framesBefore = director().getTotalFrames();
    // Each part outlasts the budget, yet a single call has to run all three and count one frame.
    director().stepWhole(1.0f / 60);
    EXPECT_EQ(parts, 3);
    EXPECT_EQ(director().getTotalFrames() - framesBefore, 1u);
}

class PictureRevision : public coretest::StagedTest {};

TEST_F(PictureRevision, AStillSceneKeepsItAndEveryChangeOnScreenOrFrameWithWorkMovesIt) {
    engine::Node* node = engine::Node::create();
    engine::Node* child = engine::Node::create();
    // Held across the frame in which it is off the tree.
    const engine::RefPtr<engine::Node> heldChild(child);
    mScene->addChild(node);
    node->addChild(child);
    frames(1);
    const unsigned long still = director().pictureRevision();
    frames(3);
    EXPECT_EQ(director().pictureRevision(), still);

    // The changes build on each other, so their order matters. The node stays hidden after
    // "hidden", yet later changes to it must still move the revision. The child must be removed
    // before it can be added again. The push comes last because it takes the scene under test off
    // the screen.
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"moved", [&] { node->setPosition(5, 5); }},
        {"turned", [&] { node->setRotation(30); }},
        {"resized", [&] { node->setContentSize({10, 10}); }},
        {"recoloured", [&] { node->setColor({255, 0, 0}); }},
        {"faded", [&] { node->setOpacity(10); }},
        {"hidden", [&] { node->setVisible(false); }},
        {"reordered", [&] { child->setZOrder(3); }},
        {"child removed", [&] { child->removeFromParent(); }},
        {"child added", [&] { node->addChild(child); }},
        {"an action ran", [&] { node->runAction(engine::DelayTime::create(0.01f)); }},
        {"a callback ran", [&] { node->scheduleOnce("once", [](float) {}, 0); }},
        {"a task ran", [&] { director().getScheduler()->performInMainThread([] {}); }},
        {"a touch came", [&] { director().queueTouch(engine::TouchPhase::Began, 0, {1, 1}); }},
        {"the back key came", [&] { director().queueBackKey(); }},
        {"a scene was pushed", [&] { director().pushScene(engine::Scene::create()); }},
    };
    for (const auto& [what, change] : changes) {
        const unsigned long before = director().pictureRevision();
        change();
        frames(1);
        // Only a difference is required; the test does not ask the revision to grow.
        EXPECT_NE(director().pictureRevision(), before) << what;
    }
    // Everything started above has ended: the picture is still again.
    frames(2);
    const unsigned long settled = director().pictureRevision();
    frames(3);
    EXPECT_EQ(director().pictureRevision(), settled);
}

} // namespace
