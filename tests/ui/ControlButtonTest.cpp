/*
 * Checks a push button from the outside: touches are fed in at design points, and the events, look
 * and size that result are compared. The fixture puts one button into a scene and records each
 * event it reports in a list, in order. Tests that need a finger held down send the began, moved
 * and ended steps themselves; the others use a whole tap. Since the list is shared within a test,
 * it is cleared wherever a new sequence is to be compared from its start.
 */
#include <vector>

#include "UiTestScene.h"
#include "engine/core/Layer.h"
#include "engine/render/LabelTTF.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/ui/ControlButton.h"

using namespace engine;

namespace ui_test {
namespace {

class ControlButtonTest : public UiTestScene {
protected:
    void SetUp() override {
        UiTestScene::SetUp();
        addFrame("button.png", 20, 20);
        button = ControlButton::create("OK", ControlButton::defaultFontName(), 16,
                                       Scale9Sprite::createWithSpriteFrameName("button.png"));
        // The art is 20 x 20, so the size of 100 x 40 can only come from this call.
        button->setPreferredSize({100, 40});
        button->setPosition({160, 240});  // covers x 110-210, y 220-260
        // One registration covers all eight events, so the list shows their order as well as their
        // number. It also counts as a single handler when handlers are removed.
        button->addHandler(ControlEvent::TouchDown | ControlEvent::DragInside | ControlEvent::DragOutside |
                               ControlEvent::DragEnter | ControlEvent::DragExit | ControlEvent::TouchUpInside |
                               ControlEvent::TouchUpOutside | ControlEvent::TouchCancel,
                           [this](Node* sender, ControlEvent event) {
                               EXPECT_EQ(sender, button);
                               events.push_back(event);
                           });
        scene->addChild(button);
        step();
    }

    // A plain pointer that does not keep the button alive; the scene does. A test that takes the
    // button out and goes on using it must hold it in a RefPtr.
    ControlButton* button = nullptr;
    std::vector<ControlEvent> events;
};

TEST_F(ControlButtonTest, ReportsWhatTheFingerDoes) {
    using E = ControlEvent;
    // One touch that begins on the button, makes the moves and then ends. With cancel set, the
    // touch is cancelled and the end point is not used.
    struct Case {
        const char* name;
        std::vector<Vec2> moves;
        Vec2 end;
        bool cancel;
        std::vector<E> expected;
    };
    const Vec2 in{160, 240};
    // Beyond the button both ways: 300 is past its right edge at 210, and 400 past its top at 260.
    const Vec2 out{300, 400};
    // The event depends on where the finger was before as well as where it is. In "out and back"
    // the first move out gives DragExit, the second, already outside, DragOutside, and the move
    // back in DragEnter. The point 165, 245 is still on the button, so it gives DragInside.
    const std::vector<Case> cases = {
        {"tap", {}, in, false, {E::TouchDown, E::TouchUpInside}},
        {"slide out", {out}, out, false, {E::TouchDown, E::DragExit, E::TouchUpOutside}},
        {"out and back", {out, out, in}, in, false,
         {E::TouchDown, E::DragExit, E::DragOutside, E::DragEnter, E::TouchUpInside}},
        {"wobble inside", {{165, 245}}, in, false, {E::TouchDown, E::DragInside, E::TouchUpInside}},
        {"cancelled", {}, in, true, {E::TouchDown, E::TouchCancel}},
    };
    for (const Case& c : cases) {
        events.clear();
        touches().touchBegan(1, in);
        EXPECT_TRUE(button->isHighlighted()) << c.name;
        for (Vec2 move : c.moves) touches().touchMoved(1, move);
        if (c.cancel) {
            touches().touchCancelled(1);
        } else {
            touches().touchEnded(1, c.end);
        }
        EXPECT_EQ(events, c.expected) << c.name;
        // Lifting and cancelling must both clear the highlight, or the next case would start with
        // the button already lit.
        EXPECT_FALSE(button->isHighlighted()) << c.name;
    }
}

TEST_F(ControlButtonTest, ATouchOutsideOrOnADisabledButtonIsNotClaimed) {
    tap({20, 20});
    EXPECT_TRUE(events.empty());
    button->setEnabled(false);
    tap({160, 240});
    EXPECT_TRUE(events.empty());
    // Enabled again before it is hidden, so the last tap is refused for being hidden and for
    // nothing else.
    button->setEnabled(true);
    button->setVisible(false);
    tap({160, 240});
    EXPECT_TRUE(events.empty());
}

TEST_F(ControlButtonTest, AButtonInAWindowScaledToNothingCannotBePressed) {
    // A window opening from scale 0: in its first frame nothing of it is on screen to press.
    auto* window = Layer::create();
    scene->addChild(window);
    // Leaving the scene drops the scene's hold on the button; this reference keeps it alive until
    // the window takes it.
    RefPtr<ControlButton> keep(button);
    button->removeFromParent(false);
    window->addChild(button);
    // A transform scaled to 0 has no inverse, so a touch cannot be turned into a true point of the
    // button's own. The taps below try points that a careless conversion could take for a hit.
    window->setScale(0);
    step();
    // Points inside the button's own rectangle, and where it will stand once the window has grown.
    for (const Vec2 point : {Vec2(50, 20), Vec2(1, 1), Vec2(160, 240)}) tap(point);
    EXPECT_TRUE(events.empty());
    window->setScale(1);
    // The tap that was ignored a moment ago now works, so it was the scale alone that stopped it.
    tap({160, 240});
    // The extra parentheses are needed: the macro would otherwise split its arguments at the comma
    // inside the braces.
    EXPECT_EQ(events, (std::vector<ControlEvent>{ControlEvent::TouchDown, ControlEvent::TouchUpInside}));
}

// A lower priority number is asked first, and a touch that is claimed goes no further. The
// window's count of begun touches shows which of the two got each tap.
TEST_F(ControlButtonTest, AButtonAheadOfASwallowingWindowStillWorks) {
    // The talk window's arrangement: the window swallows everything at -257, its buttons act at -258.
    auto* window = createAutoreleased<TouchCountingLayer>();
    window->setTouchPriority(-257);
    window->setTouchEnabled(true);
    scene->addChild(window);
    button->setTouchPriority(-258);
    step();

    tap({160, 240});
    EXPECT_EQ(events, (std::vector<ControlEvent>{ControlEvent::TouchDown, ControlEvent::TouchUpInside}));
    // The button at -258 claimed the tap, so the window never saw it; the tap beside the button is
    // the first to reach it.
    EXPECT_EQ(window->began, 0);
    tap({20, 20});
    EXPECT_EQ(window->began, 1);

    // Behind the window the same button is dead.
    events.clear();
    // Now -257 comes before -130, so the window takes the tap on the button and its count rises
    // from 1 to 2.
    button->setTouchPriority(-130);
    tap({160, 240});
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(window->began, 2);
}

// The normal state gets a colour, the highlighted one a title and a background but no colour, so
// the pressed look is part its own and part borrowed.
TEST_F(ControlButtonTest, TitleColourAndBackgroundFollowTheState) {
    addFrame("button_down.png", 20, 20);
    button->setTitleColorForState({64, 64, 127}, Control::State::Normal);
    button->setTitleForState("Pressed", Control::State::Highlighted);
    button->setBackgroundSpriteFrameForState("button_down.png", Control::State::Highlighted);
    Scale9Sprite* normal = button->getBackgroundSpriteForState(Control::State::Normal);
    Scale9Sprite* pressed = button->getBackgroundSpriteForState(Control::State::Highlighted);
    // Each state has a sprite of its own, and changing state switches which one is visible. With
    // one shared sprite the checks below would contradict each other, so the test stops here.
    ASSERT_NE(normal, pressed);

    EXPECT_EQ(button->getTitleLabel()->getString(), "OK");
    EXPECT_TRUE(normal->isVisible());
    EXPECT_FALSE(pressed->isVisible());

    touches().touchBegan(1, {160, 240});
    // No frame is run after the touch begins: the new look must be there at once.
    EXPECT_EQ(button->getTitleLabel()->getString(), "Pressed");
    EXPECT_EQ(button->getTitleLabel()->getColor(), Color3B(64, 64, 127)) << "falls back to the normal colour";
    EXPECT_TRUE(pressed->isVisible());
    EXPECT_FALSE(normal->isVisible());
    touches().touchEnded(1, {160, 240});

    // States without their own look fall back to the normal one.
    button->setEnabled(false);
    EXPECT_EQ(button->getTitleLabel()->getString(), "OK");
    EXPECT_TRUE(normal->isVisible());
    EXPECT_EQ(button->getTitleForState(Control::State::Selected), "OK");
}

TEST_F(ControlButtonTest, SizeComesFromThePreferredSizeElseFromTheTitle) {
    EXPECT_EQ(button->getContentSize(), Size(100, 40));
    EXPECT_EQ(button->getBackgroundSprite()->getContentSize(), Size(100, 40));

    // With no background and no preferred size, only the title is left to give the size: its own
    // size plus a margin on each side.
    auto* sized = ControlButton::create("一人雇う", ControlButton::defaultFontName(), 16, nullptr);
    const Size title = sized->getTitleLabel()->getContentSize();
    // A title without width would let the sum below hold on the margins alone.
    ASSERT_GT(title.width, 0);
    EXPECT_FLOAT_EQ(sized->getContentSize().width, title.width + 2 * ControlButton::kMarginH);
    EXPECT_FLOAT_EQ(sized->getContentSize().height, title.height + 2 * ControlButton::kMarginV);
}

TEST_F(ControlButtonTest, TheTitleAnchorIsPlacedAtTheCentre) {
    button->setLabelAnchorPoint({0.3f, 0.5f});
    LabelTTF* label = button->getTitleLabel();
    EXPECT_EQ(label->getAnchorPoint(), Vec2(0.3f, 0.5f));
    // Half of 100 x 40. The label's anchor, not its middle, sits there: at 0.3, three tenths of
    // the text lie left of the centre and seven tenths right.
    EXPECT_EQ(label->getPosition(), Vec2(50, 20));
}

// The fixture never sets the zoom, so the first half shows that it is on by default and the second
// that it can be turned off. The scale is read straight after each touch, without a frame between.
TEST_F(ControlButtonTest, ZoomsWhilePressedOnlyWhenAskedTo) {
    touches().touchBegan(1, {160, 240});
    EXPECT_FLOAT_EQ(button->getScale(), ControlButton::kZoomScale);
    touches().touchEnded(1, {160, 240});
    EXPECT_FLOAT_EQ(button->getScale(), 1.0f);

    button->setZoomOnTouchDown(false);
    touches().touchBegan(1, {160, 240});
    EXPECT_FLOAT_EQ(button->getScale(), 1.0f);
    touches().touchEnded(1, {160, 240});
}

// The button leaves the scene while it is still reporting its own event, and that must not break
// the call in progress. Afterwards only the scene is examined, as the button may no longer exist;
// it was the scene's only child, so none are left.
TEST_F(ControlButtonTest, AHandlerMayRemoveTheButton) {
    button->addHandler(ControlEvent::TouchUpInside, [this](Node*, ControlEvent) { button->removeFromParent(); });
    tap({160, 240});
    step();
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(ControlButtonTest, RemovedHandlersAreNotCalled) {
    int pressed = 0;
    button->addHandler(ControlEvent::TouchUpInside, [&](Node*, ControlEvent) { ++pressed; });
    // The handler registered for every event goes as a whole; the other stays.
    button->removeHandlers(ControlEvent::TouchDown);
    tap({160, 240});
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(pressed, 1);
}

} // namespace
} // namespace ui_test
