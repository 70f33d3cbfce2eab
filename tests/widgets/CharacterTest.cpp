/*
 * Drives character widgets from the shared factory through turns, timed walks, finishing callbacks
 * and emotion balloons. A test typically places a character in the fixture's scene, asks it for
 * something, advances the clock with run() or step(), and then reads the result. Walks run as
 * actions on the character node, while the stepping cycle runs on its inner sprite, so a count of
 * running actions means something different on each. Expected pictures are looked up by name in
 * the sprite frame cache and compared by pointer.
 */
#include <string>
#include <vector>

#include "WidgetTest.h"
#include "engine/render/Animate.h"
#include "engine/render/Animation.h"
#include "engine/core/ActionInterval.h"
#include "widgets/CCharacter.h"

namespace {

using widget_test::WidgetTest;

class CharacterTest : public WidgetTest {
protected:
    // The number must be from 1 to 48. An ASSERT cannot be used in a function that returns a
    // value, so the check here records a failure without stopping, and the next lines use the
    // pointer.
    CCharacter* placed(unsigned n, engine::Vec2 at) {
        CCharacter* character = CCharacterFactory::sharedInstance()->characterWithNo(n);
        EXPECT_NE(character, nullptr);
        character->setPosition(at);
        scene->addChild(character);
        return character;
    }
    // Turns an animation back into picture names. Each frame is compared by pointer with the
    // cached frame of every unit, facing and step, which for 48 units is 48 x 4 x 3 = 576 lookups
    // per frame. The result keeps the animation's order, repeats included; a frame matching no
    // unit adds nothing, so a foreign picture shows up as a list that is too short.
    static std::vector<std::string> names(const engine::Animation* animation) {
        std::vector<std::string> result;
        for (const auto& frame : animation->getFrames()) {
            for (const auto& unit : CCharacterFactory::sharedInstance()->getUnits()) {
                for (unsigned f = 0; f < 4; ++f) {
                    for (unsigned k = 0; k < 3; ++k) {
                        const std::string& name = unit->getFrameName(static_cast<CCharacterImageUnit::nFacing>(f), k);
                        if (engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(name) == frame.get()) {
                            result.push_back(name);
                        }
                    }
                }
            }
        }
        return result;
    }

public:
    // The callbacks are public because each TEST_F body belongs to a derived class, and C++ does
    // not let that class form &CharacterTest::calledBack from a protected member.
    void calledBack() { ++calls; }
    void calledBackWith(engine::Node* node) { moved.push_back(node); }
    void calledBackWithValue(engine::Node* node, void* value) {
        moved.push_back(node);
        values.push_back(value);
    }
    int calls = 0;
    // Filled by both the one-argument and the two-argument callback, in order of arrival, so it
    // also tells which walk ended first.
    std::vector<engine::Node*> moved;
    std::vector<void*> values;
};

// The expected names fit eight figures to a sheet, four across and two down, each three columns
// wide and four rows high. Number 48 has index 47: 47 / 8 = 5 gives sheet 06, and 47 % 8 = 7 is
// the last figure of the lower half, so its columns are 9 to 11 and its rows 0 to 3. Within a
// figure the rows from the bottom are up, right, left, down, which puts its downward pictures in
// row 3.
TEST_F(CharacterTest, FrameNamesFollowTheSheetGrid) {
    struct Case {
        unsigned n;
        CCharacterImageUnit::nFacing facing;
        std::vector<std::string> frames;
    };
    const std::vector<Case> cases{
        {1, CCharacterImageUnit::kFacingDown, {"chara_01_7_0.png", "chara_01_7_1.png", "chara_01_7_2.png"}},
        {1, CCharacterImageUnit::kFacingLeft, {"chara_01_6_0.png", "chara_01_6_1.png", "chara_01_6_2.png"}},
        {1, CCharacterImageUnit::kFacingRight, {"chara_01_5_0.png", "chara_01_5_1.png", "chara_01_5_2.png"}},
        {1, CCharacterImageUnit::kFacingUp, {"chara_01_4_0.png", "chara_01_4_1.png", "chara_01_4_2.png"}},
        {48, CCharacterImageUnit::kFacingDown, {"chara_06_3_9.png", "chara_06_3_10.png", "chara_06_3_11.png"}},
        {48, CCharacterImageUnit::kFacingUp, {"chara_06_0_9.png", "chara_06_0_10.png", "chara_06_0_11.png"}},
        // The first figure of the second sheet, and the lower-left figure of the first.
        {9, CCharacterImageUnit::kFacingDown, {"chara_02_7_0.png", "chara_02_7_1.png", "chara_02_7_2.png"}},
        {5, CCharacterImageUnit::kFacingRight, {"chara_01_1_0.png", "chara_01_1_1.png", "chara_01_1_2.png"}},
    };
    const auto& units = CCharacterFactory::sharedInstance()->getUnits();
    // Stops the test on a wrong count, so that index 47 below is within the list.
    ASSERT_EQ(units.size(), 48u);
    for (const Case& c : cases) {
        // Characters are numbered from 1 and units from 0, hence n - 1.
        for (unsigned k = 0; k < 3; ++k) EXPECT_EQ(units[c.n - 1]->getFrameName(c.facing, k), c.frames[k]) << c.n;
    }
}

// 0 and 49 are the nearest numbers on either side of the 48 units.
TEST_F(CharacterTest, NumbersOutsideTheCastGiveNoCharacter) {
    EXPECT_EQ(CCharacterFactory::sharedInstance()->characterWithNo(0), nullptr);
    EXPECT_EQ(CCharacterFactory::sharedInstance()->characterWithNo(49), nullptr);
}

TEST_F(CharacterTest, ANewCharacterStandsFacingDownInsideThePlaceholderBox) {
    // Number 45 has index 44: sheet 44 / 8 + 1 = 6, and 44 % 8 = 4 is the first figure of the
    // lower half, so standing downwards shows row 3, column 0.
    CCharacter* character = placed(45, {100, 100});
    EXPECT_EQ(character->getContentSize(), engine::Size(kFigureWidth, kFigureHeight));
    EXPECT_EQ(character->getDirection(), CCharacter::kDirectionNone);
    EXPECT_FLOAT_EQ(character->getSpeedFactor(), 1.0f);
    engine::Sprite* figure = character->getInnerSprite();
    EXPECT_EQ(figure->getParent(), character);
    EXPECT_EQ(figure->getPosition(), engine::Vec2(kFigureWidth / 2, kFigureHeight / 2));
    EXPECT_EQ(figure->getSpriteFrame(), engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("chara_06_3_0.png"));
    // A new character stands still: no cycle runs on the figure until it is turned or sent
    // walking.
    EXPECT_EQ(figure->getNumberOfRunningActions(), 0u);
}

// Three pictures make a cycle of four, 0, 1, 2, 1, so a repeating walk passes the middle picture
// on the way back too. A character without a direction has the same cycle as one facing down.
TEST_F(CharacterTest, WalkCyclesStepThroughTheMiddleFrameTwice) {
    CCharacter* character = placed(1, {100, 100});
    const std::vector<std::pair<CCharacter::nDirection, std::vector<std::string>>> cycles{
        {CCharacter::kDirectionUp, {"chara_01_4_0.png", "chara_01_4_1.png", "chara_01_4_2.png", "chara_01_4_1.png"}},
        {CCharacter::kDirectionDown, {"chara_01_7_0.png", "chara_01_7_1.png", "chara_01_7_2.png", "chara_01_7_1.png"}},
        {CCharacter::kDirectionNone, {"chara_01_7_0.png", "chara_01_7_1.png", "chara_01_7_2.png", "chara_01_7_1.png"}},
        {CCharacter::kDirectionLeft, {"chara_01_6_0.png", "chara_01_6_1.png", "chara_01_6_2.png", "chara_01_6_1.png"}},
        {CCharacter::kDirectionRight, {"chara_01_5_0.png", "chara_01_5_1.png", "chara_01_5_2.png", "chara_01_5_1.png"}},
    };
    for (const auto& [direction, frames] : cycles) EXPECT_EQ(names(character->getAnimation(direction)), frames) << direction;
}

TEST_F(CharacterTest, TurningStartsTheCycleAndTurningAgainKeepsIt) {
    CCharacter* character = placed(1, {100, 100});
    engine::Sprite* figure = character->getInnerSprite();
    character->turnLeft();
    engine::Action* walking = figure->getActionByTag(CCharacter::kWalkAnimationTag);
    ASSERT_NE(walking, nullptr);
    run(0.25f);  // into the second step
    const engine::SpriteFrame* shown = figure->getSpriteFrame();
    EXPECT_EQ(shown, engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("chara_01_6_1.png"));

    // Turning the way it already faces must not restart the cycle. The same action pointer shows
    // that nothing was replaced, and the unchanged picture after one more frame shows that it was
    // not rewound to chara_01_6_0.png.
    character->turnLeft();
    EXPECT_EQ(figure->getActionByTag(CCharacter::kWalkAnimationTag), walking);
    step();
    EXPECT_EQ(figure->getSpriteFrame(), shown);

    // A new direction replaces the old cycle, so the count stays at one, and the new cycle begins
    // at its first picture.
    character->turnUp();
    EXPECT_EQ(figure->getNumberOfRunningActions(), 1u);
    EXPECT_EQ(character->getDirection(), CCharacter::kDirectionUp);
    step();
    EXPECT_EQ(figure->getSpriteFrame(), engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("chara_01_4_0.png"));
}

// Only the larger of the two distances decides the facing: from (100, 100) to (90, 70) is 10
// across and 30 down, so the character faces down. The facing is already set when setupMove
// returns, before the walk has run.
TEST_F(CharacterTest, AWalkFacesTheLongerAxis) {
    struct Case {
        engine::Vec2 to;
        CCharacter::nDirection facing;
    };
    const std::vector<Case> cases{
        {{150, 100}, CCharacter::kDirectionRight}, {{50, 100}, CCharacter::kDirectionLeft},
        {{100, 150}, CCharacter::kDirectionUp},    {{100, 50}, CCharacter::kDirectionDown},
        {{130, 110}, CCharacter::kDirectionRight}, {{90, 70}, CCharacter::kDirectionDown},
        // Equal steps across and up or down count as up or down.
        {{130, 130}, CCharacter::kDirectionUp},    {{70, 130}, CCharacter::kDirectionUp},
        {{130, 70}, CCharacter::kDirectionDown},   {{70, 70}, CCharacter::kDirectionDown},
    };
    for (const Case& c : cases) {
        // A new character for each case, so that no facing is carried over from the case before.
        CCharacter* character = placed(3, {100, 100});
        character->setupMove(c.to);
        EXPECT_EQ(character->getDirection(), c.facing) << c.to.x << "," << c.to.y;
    }
    // A walk to where it already stands has no longer axis and keeps the earlier facing. Turning
    // left first makes any default facing show up as a failure.
    CCharacter* standing = placed(3, {100, 100});
    standing->turnLeft();
    standing->setupMove({100, 100});
    EXPECT_EQ(standing->getDirection(), CCharacter::kDirectionLeft);
}

TEST_F(CharacterTest, WalksLastTheDistanceOverEightyPointsASecondTimesTheFactor) {
    struct Case {
        engine::Vec2 to;
        float factor;
        float seconds;
    };
    const std::vector<Case> cases{
        {{260, 100}, 1.0f, 2.0f}, {{260, 100}, 2.0f, 1.0f}, {{100, 260}, 4.0f, 0.5f},
        {{160, 180}, 1.0f, 1.25f}, {{100, 100}, 1.0f, 0.0f},
    };
    for (const Case& c : cases) {
        CCharacter* character = placed(3, {100, 100});
        character->setSpeedFactor(c.factor);
        auto* move = character->setupMove(c.to);
        // A walk of no length still gives an action, with a duration of zero, so callers get
        // something to run.
        ASSERT_NE(move, nullptr);
        EXPECT_FLOAT_EQ(move->getDuration(), c.seconds) << c.to.x << "," << c.to.y << " x" << c.factor;
    }
}

TEST_F(CharacterTest, AWalkArrivesOnTimeAndTheFigureKeepsStepping) {
    CCharacter* character = placed(7, {100, 100});
    character->moveTo({260, 100});
    // The 160 points take two seconds, so one second brings it halfway, to x = 180.
    run(1.0f);
    EXPECT_FLOAT_EQ(character->getPosition().x, 180.0f);
    run(1.0f);
    EXPECT_EQ(character->getPosition(), engine::Vec2(260, 100));
    EXPECT_EQ(character->getNumberOfRunningActions(), 0u);
    // Arriving ends the walk on the character but leaves the stepping cycle running on the figure.
    EXPECT_NE(character->getInnerSprite()->getActionByTag(CCharacter::kWalkAnimationTag), nullptr);
}

// The delay comes on top of the walking time: half a second of waiting, then 80 points in one
// second.
TEST_F(CharacterTest, ADelayedWalkWaitsBeforeItMoves) {
    CCharacter* character = placed(7, {100, 100});
    character->moveTo({180, 100}, 0.5f);
    run(0.5f);
    EXPECT_EQ(character->getPosition(), engine::Vec2(100, 100));
    run(1.0f);
    EXPECT_EQ(character->getPosition(), engine::Vec2(180, 100));
}

// Each walk is 80 points long, one second. The first and third end together, while the second
// waits half a second and ends at 1.5.
TEST_F(CharacterTest, EachCallbackFormIsCalledOnceWhenTheWalkEnds) {
    CCharacter* first = placed(2, {100, 100});
    CCharacter* second = placed(2, {100, 100});
    CCharacter* third = placed(2, {100, 100});
    int value = 7;
    first->moveTo({180, 100}, this, &CharacterTest::calledBack);
    second->moveTo({100, 180}, this, &CharacterTest::calledBackWith, 0.5f);
    third->moveTo({100, 20}, this, &CharacterTest::calledBackWithValue, &value);
    // Stops just short of one second, so the single step after it is the frame in which the two
    // undelayed walks end.
    run(0.99f);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(moved, (std::vector<engine::Node*>{}));
    step();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(moved, (std::vector<engine::Node*>{third}));
    EXPECT_EQ(values, (std::vector<void*>{&value}));
    // Carries the clock past 1.5 seconds for the delayed walk, and shows that the finished ones do
    // not call again.
    run(1.0f);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(moved, (std::vector<engine::Node*>{third, second}));
}

// An engine object waiting for a walk, dropped by everyone else before the walk ends.
class Listener : public engine::Ref {
public:
    // The count belongs to the test, so it can still be read once the listener is gone.
    explicit Listener(int& arrivals) : mArrivals(arrivals) {}
    void arrived() { ++mArrivals; }

private:
    int& mArrivals;
};

TEST_F(CharacterTest, AnEngineObjectTargetLivesUntilItsWalkEnds) {
    CCharacter* character = placed(2, {100, 100});
    int arrivals = 0;
    auto* listener = new Listener(arrivals);
    character->moveTo({180, 100}, listener, &Listener::arrived);
    // Gives up the test's own hold on the listener, leaving the walk to keep it alive until the
    // callback. The test must not use the pointer after this.
    listener->release();
    run(1.0f);
    EXPECT_EQ(arrivals, 1);
}

// Unlike a turn, which replaces the running cycle, a second walk is added beside the first.
TEST_F(CharacterTest, TwoWalksStartedTogetherRunAlongside) {
    CCharacter* character = placed(2, {100, 100});
    character->moveTo({180, 100});
    character->moveTo({100, 180});
    EXPECT_EQ(character->getNumberOfRunningActions(), 2u);
}

TEST_F(CharacterTest, AnEmotionPopsOverTheHeadAndGoesAway) {
    CCharacter* character = placed(2, {100, 100});
    // The balloons hang on the figure, not on the character, and a second emotion does not replace
    // the first. The longer one is shown first, so it is child 0 and outlives the other.
    character->showEmotion(CCharacter::kEmotionQuestion, 1.0f);
    character->showEmotion(CCharacter::kEmotionMusicNote, 0.5f);
    engine::Sprite* figure = character->getInnerSprite();
    ASSERT_EQ(figure->getChildrenCount(), 2u);
    auto* balloon = dynamic_cast<engine::Sprite*>(figure->getChildren()[0].get());
    ASSERT_NE(balloon, nullptr);
    EXPECT_EQ(balloon->getSpriteFrame(), engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("chara_emotion.png"));
    EXPECT_EQ(balloon->getPosition(), engine::Vec2(10, 40));  // half the figure's 20 x 30, and 10 above it
    EXPECT_FLOAT_EQ(balloon->getScale(), 0.0f);
    ASSERT_EQ(balloon->getChildrenCount(), 1u);
    auto* icon = dynamic_cast<engine::Sprite*>(balloon->getChildren()[0].get());
    EXPECT_EQ(icon->getSpriteFrame(), engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("emotion_question.png"));
    EXPECT_EQ(icon->getPosition(), engine::Vec2(10, 13));

    // The balloon starts at scale zero and has its full size a tenth of a second later.
    run(0.1f);
    EXPECT_FLOAT_EQ(balloon->getScale(), 1.0f);
    run(0.6f);  // the shorter one has shrunk away
    EXPECT_EQ(figure->getChildrenCount(), 1u);
    // The clock is now at 0.1 + 0.6 + 0.5 = 1.2 seconds, past the one second asked for, so the
    // first balloon is gone too and its pointer must not be used.
    run(0.5f);
    EXPECT_EQ(figure->getChildrenCount(), 0u);
}

} // namespace
