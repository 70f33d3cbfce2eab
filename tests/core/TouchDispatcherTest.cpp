/*
 * Pins down who hears a touch: which delegates are asked when it begins, who follows it to its
 * end, and what changes made in the middle of a dispatch do. The first group of tests drives a
 * TouchDispatcher of its own with Probe delegates, which append name.event to a shared Log, so one
 * comparison covers both who was called and in which order. The second group uses the director's
 * dispatcher and layers in a scene, where registration follows entering and leaving the stage.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "CoreTestSupport.h"
#include "engine/core/Touch.h"

namespace {

using coretest::Log;
using engine::Touch;
using engine::TouchDispatcher;

// A plain delegate (not a node) that logs its events and claims as told.
class Probe final : public engine::TouchDelegate {
public:
    // The claim is fixed at construction: what onTouchBegan returns decides whether the probe
    // hears the later events of that touch. The log is borrowed and must outlive the probe's use.
    Probe(Log* log, std::string name, bool claims = true) : mLog(log), mName(std::move(name)), mClaims(claims) {}
    bool onTouchBegan(Touch* touch) override {
        note("began", touch);
        // The hook runs after the probe's own entry is logged and before it answers, so a test can
        // change the dispatcher while the walk over the delegates is under way.
        if (onBegan) onBegan();
        return mClaims;
    }
    void onTouchMoved(Touch* touch) override { note("moved", touch); }
    void onTouchEnded(Touch* touch) override {
        note("ended", touch);
        if (onEnded) onEnded();
    }
    void onTouchCancelled(Touch* touch) override { note("cancelled", touch); }

    std::function<void()> onBegan;
    std::function<void()> onEnded;
    engine::Vec2 lastLocation;

private:
    void note(const char* what, Touch* touch) {
        mLog->push_back(mName + "." + what);
        lastLocation = touch->getLocation();
    }
    Log* mLog;
    std::string mName;
    bool mClaims;
};

// Among equals the delegate registered last is asked first: a and b share priority 0, so b, added
// after a, goes ahead of it. d comes first of all and declines, which lets the walk go on; once b
// claims and swallows, neither a nor c is asked.
TEST(TouchDispatch, LowerPriorityFirstAndEqualPrioritiesNewestFirst) {
    struct Case {
        const char* what;
        bool swallowB;
        bool claimA;
        Log expected;
    };
    // Registered: c (priority 5), a (0), b (0), d (-3). Order asked: d, b, a, c.
    const Case cases[] = {
        {"nobody swallows", false, true, {"d.began", "b.began", "a.began", "c.began"}},
        {"b swallows", true, true, {"d.began", "b.began"}},
        {"a declines, b swallows", true, false, {"d.began", "b.began"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Log log;
        Probe a(&log, "a", c.claimA), b(&log, "b"), pc(&log, "c"), d(&log, "d", false);
        TouchDispatcher dispatcher;
        dispatcher.addTargetedDelegate(&pc, 5, false);
        dispatcher.addTargetedDelegate(&a, 0, false);
        dispatcher.addTargetedDelegate(&b, 0, c.swallowB);
        dispatcher.addTargetedDelegate(&d, -3, false);
        dispatcher.touchBegan(1, {10, 10});
        EXPECT_EQ(log, c.expected);
    }
}

// Swallowing takes both the flag and a claim: first has the flag but declines, so the touch goes
// on to second.
TEST(TouchDispatch, SwallowingDeclinerDoesNotStopTheOthers) {
    Log log;
    Probe first(&log, "first", false), second(&log, "second");
    TouchDispatcher dispatcher;
    dispatcher.addTargetedDelegate(&first, 0, true);
    dispatcher.addTargetedDelegate(&second, 1, true);
    dispatcher.touchBegan(1, {0, 0});
    EXPECT_EQ(log, (Log{"first.began", "second.began"}));
}

TEST(TouchDispatch, OnlyClaimersHearTheRestOfTheirTouch) {
    Log log;
    Probe claimer(&log, "claimer"), decliner(&log, "decliner", false);
    TouchDispatcher dispatcher;
    dispatcher.addTargetedDelegate(&decliner, 0, false);
    dispatcher.addTargetedDelegate(&claimer, 1, false);
    dispatcher.touchBegan(1, {1, 1});
    dispatcher.touchMoved(1, {2, 3});
    EXPECT_EQ(claimer.lastLocation, (engine::Vec2{2, 3}));
    dispatcher.touchEnded(1, {4, 5});
    EXPECT_EQ(claimer.lastLocation, (engine::Vec2{4, 5}));
    dispatcher.touchMoved(1, {6, 6});   // the touch is over
    dispatcher.touchBegan(2, {1, 1});
    dispatcher.touchCancelled(2);
    EXPECT_EQ(log, (Log{"decliner.began", "claimer.began", "claimer.moved", "claimer.ended", "decliner.began",
                        "claimer.began", "claimer.cancelled"}));
}

TEST(TouchDispatch, SimultaneousTouchesAreKeptApartById) {
    Log log;
    Probe probe(&log, "p");
    TouchDispatcher dispatcher;
    dispatcher.addTargetedDelegate(&probe, 0, true);
    dispatcher.touchBegan(1, {1, 1});
    dispatcher.touchBegan(2, {50, 50});
    dispatcher.touchEnded(1, {2, 2});
    EXPECT_EQ(probe.lastLocation, (engine::Vec2{2, 2}));
    dispatcher.touchMoved(2, {60, 60});
    EXPECT_EQ(probe.lastLocation, (engine::Vec2{60, 60}));
    dispatcher.cancelAll();
    EXPECT_EQ(log, (Log{"p.began", "p.began", "p.ended", "p.moved", "p.cancelled"}));
}

TEST(TouchDispatch, HandlerRemovedDuringDispatchIsNotCalledAgain) {
    Log log;
    Probe remover(&log, "remover", false), removed(&log, "removed"), holder(&log, "holder");
    TouchDispatcher dispatcher;
    dispatcher.addTargetedDelegate(&remover, 0, false);
    dispatcher.addTargetedDelegate(&removed, 1, false);
    dispatcher.addTargetedDelegate(&holder, 2, false);
    // removed is next in line when this hook takes it out, so the walk has to notice the removal
    // before it gets there.
    remover.onBegan = [&] { dispatcher.removeDelegate(&removed); };
    dispatcher.touchBegan(1, {0, 0});
    EXPECT_EQ(log, (Log{"remover.began", "holder.began"}));

    // A claimer that leaves mid-touch hears nothing more of it; the other claimers still do.
    log.clear();
    remover.onBegan = nullptr;
    // The hook took this delegate out during the first touch, so it has to be registered again.
    // The next touch uses a new id because touch 1, claimed by holder, was never ended.
    dispatcher.addTargetedDelegate(&removed, 1, false);
    dispatcher.touchBegan(2, {0, 0});
    dispatcher.removeDelegate(&holder);
    dispatcher.touchEnded(2, {0, 0});
    EXPECT_EQ(log, (Log{"remover.began", "removed.began", "holder.began", "removed.ended"}));
}

TEST(TouchDispatch, HandlerAddedDuringDispatchWaitsForTheNextTouch) {
    Log log;
    Probe adder(&log, "adder", false), added(&log, "added");
    TouchDispatcher dispatcher;
    dispatcher.addTargetedDelegate(&adder, 0, false);
    // added sits at priority 1, behind the running adder at 0, so a walk over the live list would
    // still reach it. It hears nothing until touch 2, which adder declines and so passes on.
    adder.onBegan = [&] { dispatcher.addTargetedDelegate(&added, 1, true); };
    dispatcher.touchBegan(1, {0, 0});
    EXPECT_EQ(log, (Log{"adder.began"}));
    adder.onBegan = nullptr;
    dispatcher.touchBegan(2, {0, 0});
    EXPECT_EQ(log, (Log{"adder.began", "adder.began", "added.began"}));
}

TEST(TouchDispatch, PriorityAndSwallowingCanChangeAfterRegistration) {
    Log log;
    Probe a(&log, "a"), b(&log, "b");
    TouchDispatcher dispatcher;
    dispatcher.addTargetedDelegate(&a, 0, true);
    dispatcher.addTargetedDelegate(&b, 1, true);
    // Moving b from 1 to -1 puts it ahead of a at 0, and its swallowing claim keeps touch 1 from
    // a. With the flag off, touch 2 reaches both.
    dispatcher.setPriority(&b, -1);
    dispatcher.touchBegan(1, {0, 0});
    dispatcher.setSwallowsTouches(&b, false);
    dispatcher.touchBegan(2, {0, 0});
    EXPECT_EQ(log, (Log{"b.began", "b.began", "a.began"}));
}

TEST(TouchDispatch, DisabledDispatcherDropsNewTouches) {
    Log log;
    Probe probe(&log, "p");
    TouchDispatcher dispatcher;
    dispatcher.addTargetedDelegate(&probe, 0, true);
    dispatcher.setDispatchEvents(false);
    dispatcher.touchBegan(1, {0, 0});
    dispatcher.touchEnded(1, {0, 0});
    dispatcher.setDispatchEvents(true);
    dispatcher.touchEnded(1, {0, 0});   // the end of a dropped touch is no touch at all
    EXPECT_TRUE(log.empty());
}

// An id names one live touch at a time: the old touch is closed for its claimer before the new one
// begins, so each began is still followed by one ended or cancelled.
TEST(TouchDispatch, RepeatedBeganForALiveIdCancelsTheStaleTouch) {
    Log log;
    Probe probe(&log, "p");
    TouchDispatcher dispatcher;
    dispatcher.addTargetedDelegate(&probe, 0, true);
    dispatcher.touchBegan(1, {0, 0});
    dispatcher.touchBegan(1, {5, 5});
    dispatcher.touchEnded(1, {5, 5});
    EXPECT_EQ(log, (Log{"p.began", "p.cancelled", "p.began", "p.ended"}));
}

class LayerTouches : public coretest::CoreTest {};

TEST_F(LayerTouches, LayerHearsTouchesOnlyWhileRunning) {
    Log log;
    auto* scene = engine::Scene::create();
    auto* layer = coretest::TouchLayer::create(&log, "layer", 0, true, true);
    // Keeps the layer alive past removeFromParent, so that the pointer passed to hasDelegate
    // afterwards is still valid.
    engine::RefPtr<engine::Layer> keep(layer);
    scene->addChild(layer);
    TouchDispatcher& touches = *director().getTouchDispatcher();
    EXPECT_FALSE(touches.hasDelegate(layer)) << "not yet on stage";
    director().runWithScene(scene);
    frames(1);
    EXPECT_TRUE(touches.hasDelegate(layer));
    layer->setTouchEnabled(false);
    EXPECT_FALSE(touches.hasDelegate(layer));
    layer->setTouchEnabled(true);
    layer->removeFromParent();
    EXPECT_FALSE(touches.hasDelegate(layer));
    touches.touchBegan(1, {0, 0});
    EXPECT_TRUE(log.empty());
}

TEST_F(LayerTouches, LayerMayRemoveItselfFromItsOwnHandler) {
    Log log;
    auto* scene = engine::Scene::create();
    auto* layer = coretest::TouchLayer::create(&log, "layer", 0, true, true);
    bool destroyedBeforeReturn = false;
    // The test takes no RefPtr to the layer, as its own reference would keep the layer alive and
    // hide whether the dispatcher does. The hook being run is itself a member of the layer, so it
    // too depends on that hold.
    layer->onBegan = [&] {
        layer->removeFromParent();
        // Still alive here: the dispatcher holds it for the length of the call.
        destroyedBeforeReturn = layer->getReferenceCount() == 0;
    };
    scene->addChild(layer);
    director().runWithScene(scene);
    frames(1);
    director().getTouchDispatcher()->touchBegan(1, {0, 0});
    EXPECT_FALSE(destroyedBeforeReturn);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(LayerTouches, AtEqualPriorityTheInnerLayerActsBeforeTheSwallowingPanelAroundIt) {
    // A panel and the list inside it, and a card shown later over both, all at one priority: the
    // panel registers first on entry, the card last.
    Log log;
    auto* scene = engine::Scene::create();
    auto* panel = coretest::TouchLayer::create(&log, "panel", 0, true, true);
    panel->addChild(coretest::TouchLayer::create(&log, "list", 0, true, true));
    scene->addChild(panel);
    director().runWithScene(scene);
    frames(1);
    TouchDispatcher& touches = *director().getTouchDispatcher();
    touches.touchBegan(1, {0, 0});
    touches.touchEnded(1, {0, 0});
    // A child added to a running scene enters at once, so the card is registered without another
    // frame. As the newest at priority 0 it is asked before list and panel, and it swallows the
    // touch.
    scene->addChild(coretest::TouchLayer::create(&log, "card", 0, true, true));
    touches.touchBegan(2, {0, 0});
    touches.touchEnded(2, {0, 0});
    EXPECT_EQ(log, (Log{"list.began", "list.ended", "card.began", "card.ended"}));
}

TEST_F(LayerTouches, QueuedTouchesReachLayersInTheNextFrame) {
    Log log;
    auto* scene = engine::Scene::create();
    scene->addChild(coretest::TouchLayer::create(&log, "layer", 0, true, true));
    director().runWithScene(scene);
    frames(1);
    director().queueTouch(engine::TouchPhase::Began, 1, {5, 5});
    director().queueTouch(engine::TouchPhase::Ended, 1, {5, 5});
    // Queueing only stores the events; the next frame delivers both, in the order they were
    // queued.
    EXPECT_TRUE(log.empty());
    frames(1);
    EXPECT_EQ(log, (Log{"layer.began", "layer.ended"}));
}

} // namespace
