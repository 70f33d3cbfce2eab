/*
 * Checks when scheduled callbacks, per-frame updates and tasks posted from other threads run, by
 * stepping the director by hand and comparing what fired. Where exact times matter, steps and
 * intervals are multiples of a quarter second, which floats hold exactly, so a run falls on one
 * known frame. Callbacks write into locals of the test, so no frame may run a callback once its
 * locals are gone.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "CoreTestSupport.h"
#include "engine/core/Scheduler.h"

namespace {

using engine::Node;

class Scheduling : public coretest::StagedTest {
protected:
    // The scene's list keeps the node alive; the returned pointer is borrowed and may dangle once
    // the node is removed.
    Node* runningNode() {
        Node* node = Node::create();
        mScene->addChild(node);
        return node;
    }
};

// A repeat of -1 goes on without end, and a repeat of n gives n + 1 runs: 2 yields frames 2, 4 and
// 6. A non-zero delay takes the place of the first interval instead of adding to it: with a delay
// of 0.5 s and an interval of 1 s the first run comes at 0.5 s, frame 2, and the next at 1.5 s,
// frame 6.
TEST_F(Scheduling, IntervalRepeatAndDelayDecideWhichFramesFire) {
    struct Case {
        const char* what;
        float interval;
        int repeat;
        float delay;
        std::vector<int> firingFrames;   // 1-based frames of 0.25 s within the first 12
    };
    const Case cases[] = {
        {"every frame", 0, -1, 0, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
        {"every second", 1, -1, 0, {4, 8, 12}},
        {"every half second, twice more", 0.5f, 2, 0, {2, 4, 6}},
        {"once after a delay", 0, 0, 0.75f, {3}},
        {"delay then every second", 1, -1, 0.5f, {2, 6, 10}},
        {"delay then every frame, three times", 0, 2, 1, {4, 5, 6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Node* node = runningNode();
        std::vector<int> fired;
        int frame = 0;
        node->schedule("t", [&](float) { fired.push_back(frame); }, c.interval, c.repeat, c.delay);
        for (frame = 1; frame <= 12; ++frame) director().step(0.25f);
        EXPECT_EQ(fired, c.firingFrames);
        // Removal with cleanup drops the callback. It refers to fired and frame, which end with
        // this iteration while the director goes on stepping in the next.
        node->removeFromParent();
    }
}

TEST_F(Scheduling, CallbackReceivesTheTimeSinceItsPreviousRun) {
    Node* node = runningNode();
    std::vector<float> received;
    node->schedule("t", [&](float dt) { received.push_back(dt); }, 0.5f);
    for (int i = 0; i < 4; ++i) director().step(0.25f);
    EXPECT_EQ(received, (std::vector<float>{0.5f, 0.5f}));
}

TEST_F(Scheduling, LongFrameFiresOnceInsteadOfCatchingUp) {
    Node* node = runningNode();
    int runs = 0;
    node->schedule("t", [&](float) { ++runs; }, 1);
    director().step(10);
    EXPECT_EQ(runs, 1);
    // The run in the long frame starts the count again from zero, so this half second falls short
    // of the interval and the next one completes it.
    director().step(0.5f);
    EXPECT_EQ(runs, 1) << "the missed periods are dropped, not queued";
    director().step(0.5f);
    EXPECT_EQ(runs, 2);
}

TEST_F(Scheduling, SchedulingAKeyAgainReplacesIt) {
    Node* node = runningNode();
    std::vector<char> fired;
    node->schedule("t", [&](float) { fired.push_back('a'); });
    node->schedule("t", [&](float) { fired.push_back('b'); });
    frames(2);
    EXPECT_EQ(fired, (std::vector<char>{'b', 'b'}));
    EXPECT_TRUE(node->isScheduled("t"));
    node->unschedule("t");
    EXPECT_FALSE(node->isScheduled("t"));
}

TEST_F(Scheduling, PausedOrStoppedNodeDoesNotRunAndResumesWhereItLeftOff) {
    struct Counter final : Node {
        int updates = 0;
        void update(float) override { ++updates; }
    };
    auto* node = engine::createAutoreleased<Counter>();
    mScene->addChild(node);
    int callbacks = 0;
    node->scheduleUpdate();
    node->schedule("t", [&](float) { ++callbacks; }, 0.5f);
    // A quarter second is counted before the pause. The eight paused steps add 2 s that must not
    // count, so the single step after resuming brings the total to 0.5 s and fires the callback
    // once.
    director().step(0.25f);
    node->pauseSchedulerAndActions();
    for (int i = 0; i < 8; ++i) director().step(0.25f);
    EXPECT_EQ(node->updates, 1);
    EXPECT_EQ(callbacks, 0);
    node->resumeSchedulerAndActions();
    director().step(0.25f);
    EXPECT_EQ(node->updates, 2);
    EXPECT_EQ(callbacks, 1) << "paused time does not count towards the interval";
}

TEST_F(Scheduling, PausingAParentLeavesItsChildrenRunning) {
    Node* parent = runningNode();
    Node* child = Node::create();
    parent->addChild(child);
    int parentRuns = 0, childRuns = 0;
    parent->schedule("t", [&](float) { ++parentRuns; });
    child->schedule("t", [&](float) { ++childRuns; });
    parent->pauseSchedulerAndActions();
    frames(2);
    EXPECT_EQ(parentRuns, 0);
    EXPECT_EQ(childRuns, 2);
}

TEST_F(Scheduling, UpdatesRunInTheOrderTheyWereScheduled) {
    std::vector<int> order;
    struct Recorder final : Node {
        Recorder(std::vector<int>* order, int id) : mOrder(order), mId(id) {}
        void update(float) override { mOrder->push_back(mId); }
        std::vector<int>* mOrder;
        int mId;
    };
    // By ascending z the ids would come out as 3, 2, 1 and by descending z as 1, 2, 3, so the
    // expected 3, 1, 2 matches neither.
    for (int id : {3, 1, 2}) {
        auto* node = engine::createAutoreleased<Recorder>(&order, id);
        // z order must not matter for the update order
        mScene->addChild(node, -id);
        node->scheduleUpdate();
    }
    frames(2);
    EXPECT_EQ(order, (std::vector<int>{3, 1, 2, 3, 1, 2}));
}

TEST_F(Scheduling, ChangesMadeFromCallbacksApplyFromTheNextFrame) {
    Node* a = runningNode();
    Node* b = runningNode();
    std::vector<std::string> log;
    // a is scheduled first and so called first, which lets it drop b before b's turn. Removal acts
    // at once, while the callback added here waits for the next frame.
    a->schedule("a", [&](float) {
        log.push_back("a");
        b->unschedule("b");                       // b must not run later in this frame
        a->schedule("new", [&](float) { log.push_back("new"); });
        a->unschedule("a");                       // unscheduling itself is safe
    });
    b->schedule("b", [&](float) { log.push_back("b"); });
    frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a"}));
    frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "new"}));
}

TEST_F(Scheduling, NodeMayRemoveItselfFromItsOwnUpdate) {
    struct SelfRemover final : Node {
        int* destroyed;
        explicit SelfRemover(int* d) : destroyed(d) {}
        ~SelfRemover() override { ++*destroyed; }
        void update(float) override {
            removeFromParent();
            // Still alive here: the scheduler holds it for the length of the call.
            setTag(42);
        }
    };
    int destroyed = 0;
    auto* node = engine::createAutoreleased<SelfRemover>(&destroyed);
    mScene->addChild(node);
    node->scheduleUpdate();
    // Gives up the pool's reference, leaving the scene's as the one that removal releases. With
    // the pool's still in place the node would outlive update() without the scheduler's help.
    mPool.drain();
    frames(1);
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(mScene->getChildrenCount(), 0u);
}

TEST_F(Scheduling, MainThreadTasksFromAnotherThreadRunInTheNextFrame) {
    const auto mainThread = std::this_thread::get_id();
    std::vector<int> ran;
    std::vector<bool> onMainThread;
    engine::Scheduler* scheduler = director().getScheduler();
    std::thread worker([&] {
        for (int i = 0; i < 3; ++i) {
            scheduler->performInMainThread([&, i] {
                ran.push_back(i);
                onMainThread.push_back(std::this_thread::get_id() == mainThread);
                // A task posted while tasks are running goes into the next frame's batch, so a
                // task that posts another cannot prolong the current frame.
                if (i == 2) scheduler->performInMainThread([&] { ran.push_back(99); });
            });
        }
    });
    worker.join();
    EXPECT_TRUE(ran.empty()) << "nothing runs outside a frame";
    frames(1);
    EXPECT_EQ(ran, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(onMainThread, (std::vector<bool>{true, true, true}));
    frames(1);
    EXPECT_EQ(ran, (std::vector<int>{0, 1, 2, 99}));
}

TEST_F(Scheduling, ManyThreadsPostingWhileFramesRunLoseNothing) {
    engine::Scheduler* scheduler = director().getScheduler();
    constexpr int kThreads = 4;
    constexpr int kTasksEach = 250;
    int ran = 0;
    std::atomic<int> posted{0};
    std::vector<std::thread> workers;
    for (int t = 0; t < kThreads; ++t) {
        workers.emplace_back([&] {
            for (int i = 0; i < kTasksEach; ++i) {
                scheduler->performInMainThread([&ran] { ++ran; });
                // Counted after the post, so a total of 1000 means that each task is already
                // queued.
                ++posted;
            }
        });
    }
    // Frames run while the workers post, as they do in the game.
    while (posted.load() < kThreads * kTasksEach) frames(1);
    for (auto& worker : workers) worker.join();
    // The last tasks may have been queued after the loop's final frame took its batch; this frame
    // runs them.
    frames(1);
    EXPECT_EQ(ran, kThreads * kTasksEach);
}

} // namespace
