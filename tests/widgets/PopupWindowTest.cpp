// The pop-up window's pop: what grows, when it counts as steady, and that showing a shown window or
// dismissing a hidden one does nothing (each would otherwise restart the pop or tell of a second
// closing).
#include <gtest/gtest.h>

#include "WidgetTest.h"
#include "engine/core/Layer.h"
#include "widgets/CPopupWindow.h"

namespace {

// Both the pop's length and the time the tests run for, so one run covers a whole growth or
// shrinking.
constexpr float kPopSeconds = 0.1f;

// A window whose face is an inner layer (or none), counting what it hears.
class CountingPopup : public CPopupWindow {
public:
    CountingPopup() : CPopupWindow(kPopSeconds) {}
    // The face is optional, so the same class serves the cases with and without one. It is also
    // added as a child, which puts it in the window's tree.
    static CountingPopup* create(bool withFace) {
        CountingPopup* popup = engine::createAutoreleased<CountingPopup>();
        if (popup && withFace) {
            popup->mpFace = engine::Layer::create();
            popup->addChild(popup->mpFace);
        }
        return popup;
    }
    engine::Node* getFace() const { return mpFace; }

    int shows = 0;
    int hides = 0;
    int closes = 0;

private:
    // Only counts and does not dismiss, so a test can see that close was called while the window
    // stays as it was.
    void close() override { ++closes; }
    engine::Node* face() override { return mpFace; }
    void willShow() override { ++shows; }
    void didHide() override { ++hides; }

    engine::Node* mpFace = nullptr;
};

class PopupWindowTest : public widget_test::WidgetTest {
protected:
    // Brings the window to a hidden start. This dismissal is itself heard as one hide, so every
    // test begins with hides at 1 and expects 2 after its own dismissal.
    CountingPopup* addPopup(bool withFace) {
        CountingPopup* popup = CountingPopup::create(withFace);
        scene->addChild(popup);
        popup->dismiss(false);
        return popup;
    }
};

TEST_F(PopupWindowTest, ItsFaceGrowsWhenShownAndShrinksWhenDismissedAndOnlyAtFullSizeItIsSteady) {
    CountingPopup* popup = addPopup(true);
    ASSERT_EQ(popup->hides, 1);

    popup->show(true);
    EXPECT_EQ(popup->shows, 1);
    EXPECT_TRUE(popup->isShowing());
    EXPECT_FALSE(popup->isSteady()) << "growing";
    // Three steps stop partway through the growth, which is why the scale must lie strictly
    // between 0 and 1.
    step(3);
    EXPECT_GT(popup->getFace()->getScale(), 0.0f);
    EXPECT_LT(popup->getFace()->getScale(), 1.0f);
    EXPECT_FLOAT_EQ(popup->getScale(), 1.0f) << "the window around its face stays as it is";
    // A full pop length on top of the three steps already taken, more than enough to finish the
    // growth.
    run(kPopSeconds);
    EXPECT_FLOAT_EQ(popup->getFace()->getScale(), 1.0f);
    EXPECT_TRUE(popup->isSteady());

    popup->dismiss(true);
    EXPECT_TRUE(popup->isShowing()) << "still on screen while it shrinks";
    EXPECT_FALSE(popup->isSteady());
    run(kPopSeconds);
    EXPECT_FALSE(popup->isShowing());
    EXPECT_FLOAT_EQ(popup->getFace()->getScale(), 0.0f);
    EXPECT_EQ(popup->hides, 2);
}

TEST_F(PopupWindowTest, AShownWindowIsNotShownAgainNorAHiddenOneDismissedAgain) {
    CountingPopup* popup = addPopup(true);
    popup->show(true);
    step(3);
    const float grown = popup->getFace()->getScale();
    // No step is taken between the two readings, so an unchanged scale passes, while a pop that
    // started over would have dropped below it.
    popup->show(true);
    EXPECT_EQ(popup->shows, 1);
    EXPECT_GE(popup->getFace()->getScale(), grown) << "the pop goes on rather than starting over";

    popup->dismiss(false);
    // The window is already hidden by the line above, so this call must not add a hide, even after
    // a full pop length has run.
    popup->dismiss(true);
    run(kPopSeconds);
    EXPECT_EQ(popup->hides, 2) << "the one at the start and the one dismissal";
}

TEST_F(PopupWindowTest, ADismissalWhileGrowingShrinksFromWhereTheFaceIsAndEndsHidden) {
    CountingPopup* popup = addPopup(true);
    popup->show(true);
    step(3);
    popup->dismiss(true);
    // Long enough for the stopped growth to have reached full size had it still been running.
    run(kPopSeconds);
    EXPECT_FALSE(popup->isShowing());
    EXPECT_FLOAT_EQ(popup->getFace()->getScale(), 0.0f) << "the stopped growth does not finish after";
    EXPECT_FALSE(popup->isSteady());
}

TEST_F(PopupWindowTest, WithoutAnimationOrWithoutAFaceItShowsAndHidesAtOnce) {
    struct Case {
        bool withFace;
        bool animated;
    };
    // Three of the four combinations; the remaining one, a face with animation, is the growing and
    // shrinking tested above.
    for (const Case& c : {Case{true, false}, Case{false, true}, Case{false, false}}) {
        SCOPED_TRACE(testing::Message() << "face " << c.withFace << ", animated " << c.animated);
        CountingPopup* popup = addPopup(c.withFace);
        popup->show(c.animated);
        EXPECT_TRUE(popup->isSteady());
        if (c.withFace) {
            EXPECT_FLOAT_EQ(popup->getFace()->getScale(), 1.0f);
        }
        popup->dismiss(c.animated);
        EXPECT_FALSE(popup->isShowing());
        EXPECT_EQ(popup->hides, 2);
        if (c.withFace) {
            EXPECT_FLOAT_EQ(popup->getFace()->getScale(), 0.0f);
        }
    }
}

TEST_F(PopupWindowTest, TheBackKeyPressesCloseWhileTheWindowShowsAndPassesOnOtherwise) {
    CountingPopup* popup = addPopup(true);
    // False passes the key on, and close must not have been called on the way.
    EXPECT_FALSE(popup->onBackKey()) << "hidden: for what lies beneath";
    EXPECT_EQ(popup->closes, 0);
    popup->show(true);
    EXPECT_TRUE(popup->onBackKey()) << "even while it grows, the key is the window's";
    EXPECT_EQ(popup->closes, 1);
}

} // namespace
