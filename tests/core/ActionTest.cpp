/*
 * Runs engine actions on nodes of a staged scene and checks the nodes, or the callbacks that
 * fired, after frames of chosen lengths. Typically a test makes an action with a create() factory,
 * hands it to runAction() and then lets time pass through run() or director().step(). Frame
 * lengths are part of the checks, because they decide where the parts of a sequence or a repeat
 * end inside a frame. Tests that walk a table take a fresh node for each case and see it off the
 * stage before the next, so no action of one case steps in another's frames.
 */
#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <string>
#include <vector>

#include "CoreTestSupport.h"
#include "engine/core/ActionEase.h"
#include "engine/core/ActionInstant.h"
#include "engine/core/ActionInterval.h"

namespace {

using engine::Color3B;
using engine::FiniteTimeAction;
using engine::Node;
using engine::Vec2;

// The state an action may change, in one comparable value.
struct Look {
    Vec2 position;
    float scaleX = 1;
    float scaleY = 1;
    float rotation = 0;
    uint8_t opacity = 255;
    Color3B color;
    bool visible = true;
    // Compares member by member with exact float equality, so a position off by one rounding step
    // already differs.
    bool operator==(const Look&) const = default;
};

Look lookOf(const Node* node) {
    // The values fill the fields of Look by position. Swapping the two scales, say, would still
    // compile and make the comparisons wrong without a word.
    return {node->getPosition(), node->getScaleX(), node->getScaleY(), node->getRotation(),
            node->getOpacity(),  node->getColor(),  node->isVisible()};
}

// gtest finds this operator when it prints a failed comparison. The opacity goes through int()
// because a uint8_t would come out as a character.
std::ostream& operator<<(std::ostream& out, const Look& l) {
    return out << "pos(" << l.position.x << ", " << l.position.y << ") scale(" << l.scaleX << ", " << l.scaleY
               << ") rot " << l.rotation << " alpha " << int(l.opacity) << " rgb(" << int(l.color.r) << ", "
               << int(l.color.g) << ", " << int(l.color.b) << ")" << (l.visible ? "" : " hidden");
}

// A node that notes its own destruction.
class MortalNode final : public Node {
public:
    explicit MortalNode(bool* destroyed) : mDestroyed(destroyed) {}
    ~MortalNode() override { *mDestroyed = true; }

private:
    bool* mDestroyed;
};

class Actions : public coretest::StagedTest {
protected:
    // A node on stage whose every property is off its default, so that "to" and "by" differ.
    Node* runningNode() {
        Node* node = Node::create();
        // 10.1 and 20.3 have no exact binary form, so an end value built up from small steps would
        // be likely to miss the exact comparison.
        node->setPosition(10.1f, 20.3f);
        node->setScale(1.5f);
        node->setRotation(30);
        node->setOpacity(200);
        node->setColor(Color3B(10, 20, 30));
        mScene->addChild(node);
        return node;
    }
    void run(int count, float dt) { frames(count, dt); }
};

TEST_F(Actions, EveryKindEndsExactlyOnItsValueOnTheFrameItsTimeIsUpAndSoDoesItsClone) {
    struct Case {
        const char* what;
        // Called when the case's turn comes. An action made along with the table and run by nobody
        // would be gone after the first case's frames.
        std::function<FiniteTimeAction*()> make;
        std::function<void(Look&)> expectedEnd;   // applied to the starting look
    };
    // The ends are worked out from runningNode(): scale by 0.1 gives 1.5 * 0.1, and a turn by 400
    // from 30 gives 430, which is not wrapped round to 70. The repeat adds 2 three times instead
    // of 6 once, because each float addition rounds and the comparison is exact.
    const Case cases[] = {
        {"move to", [] { return engine::MoveTo::create(0.3f, Vec2(0.7f, -3.3f)); },
         [](Look& l) { l.position = Vec2(0.7f, -3.3f); }},
        {"move by", [] { return engine::MoveBy::create(0.3f, Vec2(5, -5)); },
         [](Look& l) { l.position = Vec2(10.1f + 5, 20.3f - 5); }},
        {"jump to", [] { return engine::JumpTo::create(0.3f, Vec2(0.7f, -3.3f), 40, 3); },
         [](Look& l) { l.position = Vec2(0.7f, -3.3f); }},
        {"jump by", [] { return engine::JumpBy::create(0.3f, Vec2(0, 0), 40, 2); }, [](Look&) {}},
        {"scale to", [] { return engine::ScaleTo::create(0.3f, 0.3f); },
         [](Look& l) { l.scaleX = l.scaleY = 0.3f; }},
        {"scale to x and y", [] { return engine::ScaleTo::create(0.3f, 2, 0.1f); },
         [](Look& l) {
             l.scaleX = 2;
             l.scaleY = 0.1f;
         }},
        {"scale by", [] { return engine::ScaleBy::create(0.3f, 0.1f); },
         [](Look& l) { l.scaleX = l.scaleY = 1.5f * 0.1f; }},
        {"rotate to, the short way", [] { return engine::RotateTo::create(0.3f, 350); },
         [](Look& l) { l.rotation = 350; }},
        {"rotate by a whole turn and more", [] { return engine::RotateBy::create(0.3f, 400); },
         [](Look& l) { l.rotation = 430; }},
        {"fade to", [] { return engine::FadeTo::create(0.3f, 7); }, [](Look& l) { l.opacity = 7; }},
        {"fade in", [] { return engine::FadeIn::create(0.3f); }, [](Look& l) { l.opacity = 255; }},
        {"fade out", [] { return engine::FadeOut::create(0.3f); }, [](Look& l) { l.opacity = 0; }},
        {"tint to", [] { return engine::TintTo::create(0.3f, 255, 0, 127); },
         [](Look& l) { l.color = Color3B(255, 0, 127); }},
        {"delay", [] { return engine::DelayTime::create(0.3f); }, [](Look&) {}},
        {"sequence", [] { return engine::Sequence::create({engine::MoveBy::create(0.1f, Vec2(1, 0)),
                                                          engine::Hide::create(),
                                                          engine::FadeTo::create(0.2f, 9)}); },
         [](Look& l) {
             // Only x changes its place, from 10.1 to 11.1. The parts last 0.1, 0 and 0.2 s, which
             // makes the 0.3 s the loop below counts on.
             l.position.x += 1;
             l.visible = false;
             l.opacity = 9;
         }},
        {"spawn", [] { return engine::Spawn::create({engine::ScaleTo::create(0.3f, 4),
                                                    engine::RotateBy::create(0.1f, 15)}); },
         [](Look& l) {
             l.scaleX = l.scaleY = 4;
             // 30 + 15. The turn is over after 0.1 s and must hold its value for the 0.2 s the
             // scaling still needs.
             l.rotation = 45;
         }},
        {"repeat", [] { return engine::Repeat::create(engine::MoveBy::create(0.1f, Vec2(2, 1)), 3); },
         [](Look& l) { l.position = Vec2(10.1f + 2 + 2 + 2, 20.3f + 1 + 1 + 1); }},
        {"ease out", [] { return engine::EaseOut::create(engine::MoveTo::create(0.3f, Vec2(3, 4)), 3); },
         [](Look& l) { l.position = Vec2(3, 4); }},
        {"sine ease out", [] { return engine::EaseSineOut::create(engine::TintTo::create(0.3f, 1, 2, 3)); },
         [](Look& l) { l.color = Color3B(1, 2, 3); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Node* original = runningNode();
        Node* copy = runningNode();
        Look expected = lookOf(original);
        c.expectedEnd(expected);
        FiniteTimeAction* action = c.make();
        ASSERT_NE(action, nullptr);
        original->runAction(action);
        copy->runAction(action->clone());
        // 0.3 s in frames of 1/60 s: the 18th frame ends it.
        run(17, 1.0f / 60);
        // 17 frames come to about 0.283 s. Without this check an action that ended early would
        // pass as well.
        EXPECT_EQ(original->getNumberOfRunningActions(), 1u);
        run(1, 1.0f / 60);
        EXPECT_EQ(original->getNumberOfRunningActions(), 0u);
        EXPECT_EQ(copy->getNumberOfRunningActions(), 0u);
        EXPECT_EQ(lookOf(original), expected);
        EXPECT_EQ(lookOf(copy), expected);
        original->removeFromParent();
        copy->removeFromParent();
    }
}

TEST_F(Actions, FramesThatAddUpToTheDurationEndItOnThatFrame) {
    // Ten float frames of 0.7 s sum to a hair under 7 s.
    Node* node = runningNode();
    node->runAction(engine::MoveTo::create(7, Vec2(0, 0)));
    run(10, 0.7f);
    // Waiting for the float sum to reach 7 would take an eleventh frame, so the end has to allow
    // for rounding.
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(node->getPosition(), Vec2(0, 0));
}

TEST_F(Actions, WayPointsFollowTheirCurves) {
    // Each case names a moment on the way and where the node should be then. With two jumps over 1
    // s, the half-way moment lies between them, so the height adds nothing and y is half of 20,
    // that is 10. Ease out at rate 2 turns 0.25 into its square root 0.5, hence x 50.
    struct Case {
        const char* what;
        std::function<FiniteTimeAction*()> make;
        float seconds;
        Vec2 position;
    };
    // All from (0, 0) over 1 s.
    const Case cases[] = {
        {"move at a quarter", [] { return engine::MoveTo::create(1, Vec2(100, -40)); }, 0.25f, Vec2(25, -10)},
        {"one jump at its top", [] { return engine::JumpBy::create(1, Vec2(100, 0), 30, 1); }, 0.5f, Vec2(50, 30)},
        {"two jumps, between them", [] { return engine::JumpBy::create(1, Vec2(100, 20), 30, 2); }, 0.5f,
         Vec2(50, 10)},
        {"two jumps, top of the first", [] { return engine::JumpTo::create(1, Vec2(0, 0), 30, 2); }, 0.25f,
         Vec2(0, 30)},
        {"ease out rate 2 is a square root",
         [] { return engine::EaseOut::create(engine::MoveTo::create(1, Vec2(100, 0)), 2); }, 0.25f, Vec2(50, 0)},
        {"ease out rate 1 is linear",
         [] { return engine::EaseOut::create(engine::MoveTo::create(1, Vec2(100, 0)), 1); }, 0.25f, Vec2(25, 0)},
        {"sine ease out halfway",
         [] { return engine::EaseSineOut::create(engine::MoveTo::create(1, Vec2(100, 0))); }, 0.5f,
         Vec2(70.7107f, 0)},
        {"sine ease out of a sequence reaches its second part early",
         [] {
             // Half of the time eased by sine is sin(45 degrees), about 0.7071. The first move
             // uses up 0.5 of that; the 0.2071 left is 0.4142 of the second move, hence y 41.4214.
             return engine::EaseSineOut::create(engine::Sequence::create(
                 {engine::MoveTo::create(0.5f, Vec2(100, 0)), engine::MoveTo::create(0.5f, Vec2(100, 100))}));
         },
         0.5f, Vec2(100, 41.4214f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Node* node = Node::create();
        mScene->addChild(node);
        node->runAction(c.make());
        run(4, c.seconds / 4);
        EXPECT_NEAR(node->getPosition().x, c.position.x, 1e-3f);
        EXPECT_NEAR(node->getPosition().y, c.position.y, 1e-3f);
        node->removeFromParent();
    }
}

TEST_F(Actions, RotateToTakesTheShortWayRound) {
    Node* node = runningNode();  // at 30 degrees
    node->runAction(engine::RotateTo::create(1, 350));
    // From 30 to 350 is +320 one way and -40 the other. Half of -40 leaves 10; the long way would
    // read 190.
    run(1, 0.5f);
    EXPECT_FLOAT_EQ(node->getRotation(), 10) << "30 to 350 goes back through 0, not forward through 180";
}

TEST_F(Actions, SequenceHandsLeftoverTimeOnAndEndsOnTheLastTarget) {
    // Each move takes 0.05 s, 0.2 s in all. The last corner, 0.3 and 0.1, has no exact binary
    // form, which gives the exact check at the end something to catch.
    const Vec2 corners[] = {{10, 0}, {10, 10}, {0, 10}, {0.3f, 0.1f}};
    auto square = [&] {
        std::vector<FiniteTimeAction*> moves;
        for (Vec2 corner : corners) moves.push_back(engine::MoveTo::create(0.05f, corner));
        return engine::Sequence::create(moves);
    };
    struct Case {
        const char* what;
        std::vector<float> frames;
        Vec2 after;
        bool done;
    };
    // 0.12 s covers two moves and leaves 0.02 s for the third, which is 0.4 of its way from (10,
    // 10) to (0, 10): x 6. A sequence that dropped leftover time would stop at the first corner
    // instead.
    const Case cases[] = {
        {"frames of 1/60 s", std::vector<float>(12, 1.0f / 60), corners[3], true},
        {"one frame across two moves and into the third", {0.12f}, Vec2(6, 10), false},
        {"then the rest", {0.12f, 0.08f}, corners[3], true},
        {"one frame longer than all of it", {1.0f}, corners[3], true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Node* node = Node::create();
        mScene->addChild(node);
        node->runAction(square());
        for (float dt : c.frames) director().step(dt);
        EXPECT_NEAR(node->getPosition().x, c.after.x, 1e-4f);
        EXPECT_NEAR(node->getPosition().y, c.after.y, 1e-4f);
        if (c.done) {
            EXPECT_EQ(node->getPosition(), c.after) << "the end is exact";
        }
        EXPECT_EQ(node->getNumberOfRunningActions(), c.done ? 0u : 1u);
        node->removeFromParent();
    }
}

TEST_F(Actions, PartsInsideOneLongFrameRunInOrderEachFromWhereThePreviousEnded) {
    Node* node = runningNode();
    std::vector<std::string> seen;
    auto note = [&](const char* what) {
        return engine::CallFuncN::create([&seen, what](Node* n) {
            seen.push_back(std::string(what) + " at " + std::to_string(int(n->getPosition().x)));
        });
    };
    node->setPosition(0, 0);
    node->runAction(engine::Sequence::create({note("start"), engine::MoveBy::create(0.1f, Vec2(5, 0)),
                                              note("moved"), engine::DelayTime::create(0.1f),
                                              engine::MoveBy::create(0.1f, Vec2(5, 0)), note("end")}));
    run(1, 1);
    // A callback that ran only after the whole frame had been worked through would report 10 each
    // time; here each one sees the position at its own turn.
    EXPECT_EQ(seen, (std::vector<std::string>{"start at 0", "moved at 5", "end at 10"}));
}

TEST_F(Actions, SpawnRunsItsPartsTogetherAndLastsAsLongAsTheLongest) {
    Node* node = runningNode();
    node->setPosition(0, 0);
    int calls = 0;
    node->runAction(engine::Spawn::create({engine::MoveTo::create(1, Vec2(100, 0)),
                                           engine::FadeTo::create(0.5f, 0),
                                           engine::CallFunc::create([&] { ++calls; })}));
    run(1, 0.25f);
    EXPECT_EQ(calls, 1) << "an instant part happens on the first frame";
    EXPECT_FLOAT_EQ(node->getPosition().x, 25);
    run(1, 0.25f);
    EXPECT_EQ(node->getOpacity(), 0);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    run(2, 0.25f);
    EXPECT_EQ(node->getPosition(), Vec2(100, 0));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(calls, 1);
}

TEST_F(Actions, RepeatForeverKeepsItsRhythmWithFramesLongerThanAPass) {
    Node* node = Node::create();
    mScene->addChild(node);
    int passes = 0;
    // Binary fractions, so the expected sums are exact.
    node->runAction(engine::RepeatForever::create(engine::Sequence::create(
        {engine::MoveBy::create(0.125f, Vec2(1, 0)), engine::CallFunc::create([&] { ++passes; })})));
    // 0.3125 s is 2.5 passes of 0.125 s: two callbacks, and half a move of the third pass.
    run(1, 0.3125f);
    EXPECT_EQ(passes, 2);
    EXPECT_EQ(node->getPosition().x, 2.5f);
    // Four frames make 1.25 s, exactly 10 passes. Losing the leftover half pass at each frame
    // would give 8.
    run(3, 0.3125f);
    EXPECT_EQ(passes, 10);
    EXPECT_EQ(node->getPosition().x, 10);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
}

// A pass without length uses up none of the frame's time, so repeating it until the time is gone
// would never end. One run a frame is the rule, however long the frame.
TEST_F(Actions, RepeatForeverOfAPassWithoutLengthRunsItOnceAFrame) {
    Node* node = Node::create();
    mScene->addChild(node);
    int calls = 0;
    node->runAction(engine::RepeatForever::create(engine::Sequence::create({engine::CallFunc::create([&] {
        ++calls;
    })})));
    run(3, 1);
    EXPECT_EQ(calls, 3);
}

TEST_F(Actions, RepeatForeverShowsTheStartOfEachPassOnTheFrameThePassBeforeEnded) {
    // Each pass snaps back to x 0 and counts itself before moving 8 points in a quarter second.
    struct Case {
        const char* what;
        float dt;
        std::vector<float> xAfterEachFrame;
        int passesBegun;
    };
    // With 0.375 s frames the first ends half-way through pass 2, at x 4. The second ends at 0.75
    // s, just as pass 3 is over, so pass 4 has begun and x is 0. The third ends at 1.125 s,
    // half-way through pass 5. An x of 8 is not seen at the end of a frame.
    const Case cases[] = {
        {"every other frame ends on a pass boundary", 0.125f, {4, 0, 4, 0}, 3},
        {"every frame ends on a pass boundary", 0.25f, {0, 0, 0}, 4},
        {"a long frame ends a chained pass on a boundary", 0.375f, {4, 0, 4}, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Node* node = runningNode();
        int passes = 0;
        node->runAction(engine::RepeatForever::create(engine::Sequence::create(
            {engine::Place::create(Vec2(0, 0)), engine::CallFunc::create([&] { ++passes; }),
             engine::MoveBy::create(0.25f, Vec2(8, 0))})));
        std::vector<float> xs;
        for (size_t i = 0; i < c.xAfterEachFrame.size(); ++i) {
            run(1, c.dt);
            xs.push_back(node->getPosition().x);
        }
        EXPECT_EQ(xs, c.xAfterEachFrame);
        EXPECT_EQ(passes, c.passesBegun);
        node->removeFromParent();
    }
}

TEST_F(Actions, CallbacksGetTheirNodeAndValue) {
    Node* node = runningNode();
    Node* seenByN = nullptr;
    Node* seenByND = nullptr;
    std::string value;
    bool plain = false;
    node->runAction(engine::Sequence::create({
        engine::CallFunc::create([&] { plain = true; }),
        engine::CallFuncN::create([&](Node* n) { seenByN = n; }),
        engine::CallFuncND::create(
            [&](Node* n, const std::any& data) {
                seenByND = n;
                // The cast needs the exact type that was stored: the value is passed as a
                // std::string below, since a bare literal would be stored as a const char pointer
                // and make the cast throw.
                value = std::any_cast<std::string>(data);
            },
            std::string("棚3")),
    }));
    run(1, 1.0f / 60);
    EXPECT_TRUE(plain);
    EXPECT_EQ(seenByN, node);
    EXPECT_EQ(seenByND, node);
    EXPECT_EQ(value, "棚3");
}

TEST_F(Actions, FactoriesGiveNullForMissingParts) {
    // One null part makes the whole composite null, even next to a good one; the sequence is not
    // shortened to the parts that exist.
    EXPECT_EQ(engine::Sequence::create({engine::DelayTime::create(1), nullptr}), nullptr);
    EXPECT_EQ(engine::Spawn::create({nullptr}), nullptr);
    EXPECT_EQ(engine::Repeat::create(nullptr, 2), nullptr);
    EXPECT_EQ(engine::RepeatForever::create(nullptr), nullptr);
    EXPECT_EQ(engine::EaseOut::create(nullptr, 2), nullptr);
    EXPECT_EQ(engine::EaseSineOut::create(nullptr), nullptr);
    EXPECT_EQ(engine::CallFunc::create(nullptr), nullptr);
    EXPECT_EQ(engine::CallFuncN::create(nullptr), nullptr);
}

TEST_F(Actions, NodeRemovedByItsOwnCallbackStopsTheRestAndDiesAfterTheFrame) {
    struct Case {
        const char* what;
        std::function<FiniteTimeAction*()> remover;
    };
    // The first two take the node off the stage; the third leaves it there and just stops its
    // actions. In all three the rest of the sequence must not run.
    const Case cases[] = {
        {"remove self", [] { return engine::RemoveSelf::create(); }},
        {"callback removing its node",
         [] { return engine::CallFuncN::create([](Node* n) { n->removeFromParent(); }); }},
        {"callback stopping its node's actions",
         [] { return engine::CallFuncN::create([](Node* n) { n->stopAllActions(); }); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        bool destroyed = false;
        auto* node = engine::createAutoreleased<MortalNode>(&destroyed);
        mScene->addChild(node);
        int later = 0;
        node->runAction(engine::Sequence::create({engine::DelayTime::create(0.1f), c.remover(),
                                                  engine::MoveTo::create(0.1f, Vec2(50, 50)),
                                                  engine::CallFunc::create([&] { ++later; })}));
        // A frame long enough for every part: none after the remover may run.
        run(1, 1);
        EXPECT_EQ(later, 0);
        // node may be read only while the flag is false. That is the case that stops the actions;
        // its node is then removed by hand, so that the last check holds for all three.
        if (!destroyed) {
            EXPECT_EQ(node->getPosition(), Vec2(0, 0));
            EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
            node->removeFromParent();
        }
        run(1, 1);
        EXPECT_TRUE(destroyed);
    }
}

TEST_F(Actions, CallbackRemovingAnotherNodeStopsThatNodesActionsAtOnce) {
    Node* first = Node::create();
    Node* second = Node::create();
    mScene->addChild(first);
    mScene->addChild(second);
    int secondRuns = 0;
    // This action starts first and so steps first. The second node is gone before its own action
    // has its turn in the same frame; started the other way round, that action would run once.
    first->runAction(engine::CallFunc::create([&] { second->removeFromParent(); }));
    second->runAction(engine::RepeatForever::create(
        engine::Sequence::create({engine::CallFunc::create([&] { ++secondRuns; })})));
    run(2, 0.1f);
    EXPECT_EQ(secondRuns, 0);
}

TEST_F(Actions, ActionStartedByACallbackBeginsOnTheNextFrame) {
    Node* node = runningNode();
    node->setPosition(0, 0);
    node->runAction(engine::CallFuncN::create(
        [](Node* n) { n->runAction(engine::MoveBy::create(0.5f, Vec2(10, 0))); }));
    // Had the new action stepped in this same frame, the node would stand at 5 now and arrive one
    // frame sooner.
    run(1, 0.25f);
    EXPECT_EQ(node->getPosition(), Vec2(0, 0));
    run(2, 0.25f);
    EXPECT_EQ(node->getPosition(), Vec2(10, 0));
}

TEST_F(Actions, ActionsOfManyNodesStepInTheOrderTheyStartedWhateverWasStoppedBetween) {
    Node* first = runningNode();
    Node* second = runningNode();
    std::string steps;
    auto noting = [&steps](char mark) {
        return engine::RepeatForever::create(
            engine::Sequence::create({engine::CallFunc::create([&steps, mark] { steps += mark; })}));
    };
    first->runAction(noting('a'));
    engine::Action* gone = second->runAction(noting('x'));
    second->runAction(noting('b'));
    first->runAction(noting('c'));
    second->runAction(noting('d'));
    // x was started between a and b and is stopped before the first frame, so it leaves no mark
    // and must not disturb the order of the rest.
    second->stopAction(gone);
    run(1, 0.1f);
    EXPECT_EQ(steps, "abcd");
    EXPECT_EQ(second->getNumberOfRunningActions(), 2u);
    first->stopAllActions();
    // e joins at the end although its node was the first on the stage: order goes by the start of
    // the action, not by node.
    first->runAction(noting('e'));
    steps.clear();
    run(1, 0.1f);
    EXPECT_EQ(steps, "bde");
    EXPECT_EQ(first->getNumberOfRunningActions(), 1u);
}

TEST_F(Actions, StopByTagStopsOnlyThatActionWhereItIs) {
    Node* node = runningNode();
    node->setPosition(0, 0);
    engine::Action* move = node->runAction(engine::MoveBy::create(1, Vec2(100, 0)));
    move->setTag(101);
    engine::Action* fade = node->runAction(engine::FadeTo::create(1, 0));
    fade->setTag(102);
    EXPECT_EQ(node->getActionByTag(101), move);
    run(1, 0.5f);
    node->stopActionByTag(101);
    EXPECT_EQ(node->getActionByTag(101), nullptr);
    EXPECT_EQ(node->getActionByTag(102), fade);
    run(2, 0.5f);
    EXPECT_EQ(node->getPosition(), Vec2(50, 0)) << "a stopped move stays where it was";
    EXPECT_EQ(node->getOpacity(), 0);
}

TEST_F(Actions, StoppingASequenceStopsThePartThatIsRunning) {
    // The part's stop() is where frame animations put back their first frame; it must be called once.
    struct CountingDelay final : engine::ActionInterval {
        explicit CountingDelay(int* stops) : mStops(stops) { initWithDuration(1); }
        CountingDelay* clone() const override { return autoreleased(new CountingDelay(mStops)); }
        void stop() override {
            ++*mStops;
            ActionInterval::stop();
        }
        int* mStops;
    };
    Node* node = runningNode();
    int stops = 0;
    auto* part = new CountingDelay(&stops);
    part->autorelease();
    engine::Action* sequence = node->runAction(engine::Sequence::create({engine::DelayTime::create(0.5f), part}));
    // The delay takes 0.5 s and the part has run for 0.5 of its 1 s, so it is the running part
    // when the sequence is stopped.
    run(1, 1);
    node->stopAction(sequence);
    EXPECT_EQ(stops, 1);
    // Long enough for the part to have ended by itself, which would have called stop() again.
    run(2, 1);
    EXPECT_EQ(stops, 1);
}

TEST_F(Actions, PausedNodeHoldsItsActionsAndResumesWhereItLeftOff) {
    Node* node = runningNode();
    node->setPosition(0, 0);
    node->runAction(engine::MoveBy::create(1, Vec2(100, 0)));
    run(1, 0.25f);
    node->pauseSchedulerAndActions();
    // 2 s on hold, twice the length of the move. Only the 0.25 s before the pause has counted when
    // the node resumes.
    run(8, 0.25f);
    EXPECT_FLOAT_EQ(node->getPosition().x, 25);
    node->resumeSchedulerAndActions();
    run(1, 0.25f);
    EXPECT_FLOAT_EQ(node->getPosition().x, 50) << "paused time does not count";
    run(2, 0.25f);
    EXPECT_EQ(node->getPosition(), Vec2(100, 0));
}

TEST_F(Actions, InnerActionRunsOnItsOwnAfterItsCompositeIsGone) {
    Node* node = runningNode();
    int calls = 0;
    // The RefPtr keeps the sequence alive when the repeat that also held it dies. The repeat makes
    // two calls and the later run on its own makes the third.
    engine::RefPtr<engine::Sequence> inner(engine::Sequence::create({engine::CallFunc::create([&] { ++calls; })}));
    node->runAction(engine::Repeat::create(inner.get(), 2));
    run(2, 0.1f);  // the repeat ends and dies at the frame's drain
    node->runAction(inner.get());
    run(1, 0.1f);
    EXPECT_EQ(calls, 3);
}

TEST_F(Actions, PlaceShowAndHideHappenAtTheirTurn) {
    Node* node = runningNode();
    node->runAction(engine::Sequence::create({engine::Hide::create(), engine::DelayTime::create(0.5f),
                                              engine::Place::create(Vec2(7, 8)), engine::Show::create()}));
    run(1, 0.25f);
    EXPECT_FALSE(node->isVisible());
    EXPECT_EQ(node->getPosition(), Vec2(10.1f, 20.3f));
    // The delay ends at 0.5 s, and the parts without length after it happen in the same frame.
    run(1, 0.25f);
    EXPECT_TRUE(node->isVisible());
    EXPECT_EQ(node->getPosition(), Vec2(7, 8));
}

} // namespace
