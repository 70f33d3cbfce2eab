/*
 * Drives the talk window as a player does, by taps, the back key and passing time, and checks what
 * it shows, which action runs and whether the scene beneath stands still. A window goes through a
 * fixed course: TalkWindow() hands one out, a setup call gives it pages and a cancel action, show
 * puts it on the scene, and a button or dismiss takes it off again. Later tests check that a
 * window which is done with comes back as new, and that the game's texts fit inside the box. Time
 * moves only through run and step, so each check sees a known moment of the animation.
 */
#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "WidgetTest.h"
#include "data/CDatabase.h"
#include "engine/base/Format.h"
#include "engine/core/Layer.h"
#include "engine/render/LabelTTF.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/LayoutReader.h"
#include "root/CLayoutRegistry.h"
#include "support/ScreenRects.h"
#include "support/TextTables.h"
#include "support/WrappedText.h"
#include "widgets/CCharacter.h"
#include "widgets/CQuitQuestion.h"
#include "widgets/CTalkWindow.h"

namespace {

using widget_test::CountingScene;
using widget_test::WidgetTest;

// An ordinary layer of the game under the window, counting the touches it gets.
class TouchCounter : public engine::Layer {
public:
    static TouchCounter* create(int priority) {
        auto* layer = engine::createAutoreleased<TouchCounter>();
        layer->setTouchPriority(priority);
        layer->setTouchEnabled(true);
        return layer;
    }
    // Returning true claims the touch, so a counter that is reached also keeps the touch from
    // layers behind it if it swallows.
    bool onTouchBegan(engine::Touch*) override {
        ++touches;
        return true;
    }
    int touches = 0;
};

class TalkWindowTest : public WidgetTest {
public:
    // Both actions are public because the tests, which are classes derived from this one, name
    // them as &TalkWindowTest::onAdded; C++ does not allow that for a protected member of the
    // base.
    void onCancel() { ++cancels; }
    void onAdded() { ++added; }

protected:
    // Hands back a window that is filled but not yet shown, with its cancel action counted in
    // cancels. A null window is reported here and still returned, so a test that goes on to use it
    // must not expect this check to stop it.
    CTalkWindow* filled(const std::vector<std::string>& pages, const char* cancelTitle = "OK") {
        CTalkWindow* window = TalkWindow();
        EXPECT_NE(window, nullptr);
        if (window) window->setupWithMessages(pages, cancelTitle, this, &TalkWindowTest::onCancel);
        return window;
    }
    // What the player can see of the window's controls and text.
    struct Look {
        std::string text;
        bool next;
        bool arrow;
        bool cancel;
        bool addedButton;
        // Compares all five members, so an expected Look states what must be hidden as well as
        // what must show.
        bool operator==(const Look&) const = default;
        // GoogleTest prints a Look through this operator when a comparison fails; the flags come
        // out as 0 or 1.
        friend std::ostream& operator<<(std::ostream& out, const Look& look) {
            return out << '"' << look.text << "\" next " << look.next << " arrow " << look.arrow << " cancel "
                       << look.cancel << " added " << look.addedButton;
        }
    };
    // The values are listed in the order of Look's members. Three of the four flags are
    // neighbouring bools of the same type, so a swap would compile without a word.
    static Look lookOf(const CTalkWindow* window) {
        return {window->getTextLabel()->getString(), window->getNextButton()->isVisible(),
                window->getArrow()->isVisible(), window->getCancelButton()->isVisible(),
                window->getAddedButton()->isVisible()};
    }
    // Goes through a tap at the button's centre instead of calling its action, so touch order and
    // the window's state decide whether the press counts.
    void press(engine::ControlButton* button) { tap(centreOf(button)); }

    int cancels = 0;
    int added = 0;
};

TEST_F(TalkWindowTest, TheLayoutBindsEveryMemberAndTheTouchOrder) {
    CTalkWindow* window = TalkWindow();
    ASSERT_NE(window, nullptr);
    // Compared with an empty list instead of asking empty(), so a failure prints the messages
    // themselves.
    EXPECT_EQ(errors, std::vector<std::string>{});
    ASSERT_NE(window->getWindowLayer(), nullptr);
    ASSERT_NE(window->getCharacterNode(), nullptr);
    ASSERT_NE(window->getTextLabel(), nullptr);
    ASSERT_NE(window->getCancelButton(), nullptr);
    ASSERT_NE(window->getAddedButton(), nullptr);
    ASSERT_NE(window->getNextButton(), nullptr);
    ASSERT_NE(window->getArrow(), nullptr);
    EXPECT_TRUE(window->isTouchEnabled());
    EXPECT_TRUE(window->isSwallowsTouches());
    // The window swallows touches at -257, so its buttons have to be asked before it, at -258; at
    // an equal or later place they could lose their taps to the window they belong to.
    EXPECT_EQ(window->getTouchPriority(), -257);
    for (auto* button : {window->getCancelButton(), window->getAddedButton(), window->getNextButton()}) {
        EXPECT_EQ(button->getTouchPriority(), -258);
    }
    // The butler, facing down, and the window in its empty state.
    ASSERT_EQ(window->getCharacterNode()->getChildrenCount(), 1u);
    auto* butler = dynamic_cast<CCharacter*>(window->getCharacterNode()->getChildren()[0].get());
    ASSERT_NE(butler, nullptr);
    EXPECT_EQ(butler->getDirection(), CCharacter::kDirectionDown);
    // The butler is the unit at index 44, counted from zero, and it is compared by address: the
    // figure must use the factory's own unit.
    EXPECT_EQ(butler->getImageUnit(), CCharacterFactory::sharedInstance()->getUnits()[44].get());
    EXPECT_FLOAT_EQ(window->getWindowLayer()->getScale(), 0.0f);
    EXPECT_EQ(lookOf(window), (Look{"", false, false, false, false}));
    // Getting a window does not put it on the scene; that is left to show.
    EXPECT_EQ(window->getParent(), nullptr);
}

TEST_F(TalkWindowTest, AOnePageMessageOffersOnlyItsCloseButton) {
    ShowMessage("お嬢様、ようこそ。");
    ASSERT_EQ(scene->getChildrenCount(), 1u);
    auto* window = dynamic_cast<CTalkWindow*>(scene->getChildren()[0].get());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->getCancelButton()->getTitleForState(engine::Control::State::Normal), "OK");
    // The box grows first and shows the page when it is fully open.
    EXPECT_EQ(lookOf(window), (Look{"", false, false, false, false}));
    // The box takes 0.1 s to open. The first 0.05 s must end somewhere inside the growth, the
    // second at full size with the text in place.
    run(0.05f);
    EXPECT_GT(window->getWindowLayer()->getScale(), 0.0f);
    EXPECT_LT(window->getWindowLayer()->getScale(), 1.0f);
    run(0.05f);
    EXPECT_FLOAT_EQ(window->getWindowLayer()->getScale(), 1.0f);
    EXPECT_EQ(lookOf(window), (Look{"お嬢様、ようこそ。", false, false, true, false}));
}

TEST_F(TalkWindowTest, PagesAreTurnedWithTheNextButtonUntilTheLast) {
    CTalkWindow* window = filled({"一", "二", "三"});
    // The first argument false leaves out the opening animation, so the first page can be checked
    // without letting time pass.
    window->show(false);
    const std::vector<Look> pages{
        {"一", true, true, false, false},
        {"二", true, true, false, false},
        {"三", false, false, true, false},
    };
    for (size_t i = 0; i < pages.size(); ++i) {
        EXPECT_EQ(lookOf(window), pages[i]) << "page " << i + 1;
        // There is no press on the last page, where the next button is hidden. Three pages
        // therefore take two presses, which is the number of clicks counted below.
        if (i + 1 < pages.size()) press(window->getNextButton());
    }
    EXPECT_EQ(effectsPlayed("se_click.ogg"), 2u);
    EXPECT_EQ(cancels, 0);
}

TEST_F(TalkWindowTest, TheCancelButtonMovesAsideForTheAddedButton) {
    CTalkWindow* plain = filled({"a"});
    const float middle = plain->getWindowLayer()->getContentSize().width / 2;
    EXPECT_EQ(plain->getCancelButton()->getPosition(), engine::Vec2(middle, 36));

    CTalkWindow* window = filled({"魔法石を1つ消費して、スタミナを全回復いたしますか？"}, "キャンセル");
    window->addButtonWithTitle("回復する", this, &TalkWindowTest::onAdded);
    // The added button needs room beside cancel, which moves 60 to the left of the middle and
    // keeps its height of 36.
    EXPECT_EQ(window->getCancelButton()->getPosition(), engine::Vec2(middle - 60, 36));
    EXPECT_EQ(window->getAddedButton()->getTitleForState(engine::Control::State::Normal), "回復する");
    EXPECT_EQ(window->getCancelButton()->getTitleForState(engine::Control::State::Normal), "キャンセル");
    // A new setup starts from the middle again.
    window->reset();
    EXPECT_EQ(window->getCancelButton()->getPosition(), engine::Vec2(middle, 36));
}

TEST_F(TalkWindowTest, TheAddedButtonAppearsWithCancelOnTheLastPageOnly) {
    CTalkWindow* window = filled({"一", "二"});
    window->addButtonWithTitle("返済する", this, &TalkWindowTest::onAdded);
    window->show(false);
    // The button was added before show, but it stays hidden on the first page together with
    // cancel: a player has to read to the end before choosing.
    EXPECT_EQ(lookOf(window), (Look{"一", true, true, false, false}));
    press(window->getNextButton());
    EXPECT_EQ(lookOf(window), (Look{"二", false, false, true, true}));
}

TEST_F(TalkWindowTest, TheAddedButtonClosesTheWindowAndRunsItsActionOnce) {
    CTalkWindow* window = filled({"返済しますか？"}, "キャンセル");
    window->addButtonWithTitle("返済する", this, &TalkWindowTest::onAdded);
    window->show(false);
    // Held here so that the window can still be asked for its parent after it has left the scene.
    engine::RefPtr<CTalkWindow> keep(window);
    press(window->getAddedButton());
    // The action runs with the tap itself, before the box has begun to shrink away; no time has
    // passed since the press.
    EXPECT_EQ(added, 1);
    EXPECT_EQ(cancels, 0);
    EXPECT_TRUE(window->isClosing());
    // A second tap while the box shrinks does nothing more.
    press(window->getAddedButton());
    press(window->getCancelButton());
    EXPECT_EQ(added, 1);
    EXPECT_EQ(cancels, 0);
    run(0.1f);
    EXPECT_EQ(window->getParent(), nullptr);
    // The two late taps made no sound either, so only the first press counts as a click.
    EXPECT_EQ(effectsPlayed("se_click.ogg"), 1u);
}

TEST_F(TalkWindowTest, CancelClosesTheWindowAndRunsTheCancelAction) {
    CTalkWindow* window = filled({"a"});
    window->addButtonWithTitle("b", this, &TalkWindowTest::onAdded);
    window->show(false);
    press(window->getCancelButton());
    EXPECT_EQ(cancels, 1);
    EXPECT_EQ(added, 0);
    run(0.1f);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(TalkWindowTest, TheBackKeyTurnsNoPageButOnTheLastPagePressesCancel) {
    CTalkWindow* window = filled({"一", "二"}, "キャンセル");
    window->addButtonWithTitle("返済する", this, &TalkWindowTest::onAdded);
    // The return value tells whether the key was used up. A window that is not on the scene must
    // leave it to others.
    EXPECT_FALSE(window->onBackKey()) << "not on the screen yet";
    window->show(false);
    engine::RefPtr<CTalkWindow> keep(window);
    // On an earlier page the key is used up without doing anything: the text stays on 一 and the
    // window stays open.
    EXPECT_TRUE(window->onBackKey()) << "modal: nothing beneath hears it";
    EXPECT_EQ(lookOf(window).text, "一");
    EXPECT_TRUE(window->isOpen());
    press(window->getNextButton());
    // On the last page the key acts as cancel, not as the added button, even though both are
    // showing.
    EXPECT_TRUE(window->onBackKey());
    EXPECT_EQ(cancels, 1);
    EXPECT_EQ(added, 0);
    EXPECT_TRUE(window->isClosing());
    EXPECT_TRUE(window->onBackKey()) << "still on the screen while it shrinks";
    // The key pressed during the shrinking was used up but did not run the cancel action a second
    // time.
    EXPECT_EQ(cancels, 1);
    run(0.2f);
    EXPECT_FALSE(window->onBackKey()) << "gone";
}

TEST_F(TalkWindowTest, TheQuitQuestionLeavesOnlyOnYes) {
    int quits = 0;
    CQuitQuestion::ask([&quits] { ++quits; });
    // With no children back() would be undefined, so an empty scene gives null and fails at the
    // check below.
    auto* window = dynamic_cast<CTalkWindow*>(scene->getChildren().empty() ? nullptr : scene->getChildren().back().get());
    ASSERT_NE(window, nullptr);
    run(0.2f);
    EXPECT_EQ(lookOf(window), (Look{"ゲームを終了しますか？", false, false, true, true}));
    EXPECT_EQ(window->getCancelButton()->getTitleForState(engine::Control::State::Normal), "いいえ");
    EXPECT_EQ(window->getAddedButton()->getTitleForState(engine::Control::State::Normal), "はい");
    // いいえ is the cancel button, so declining only closes the window, and the back key would take
    // the same way.
    press(window->getCancelButton());
    run(0.2f);
    EXPECT_EQ(quits, 0);
    EXPECT_EQ(window->getParent(), nullptr);

    CQuitQuestion::ask([&quits] { ++quits; });
    window = dynamic_cast<CTalkWindow*>(scene->getChildren().back().get());
    ASSERT_NE(window, nullptr);
    run(0.2f);
    press(window->getAddedButton());
    // Counted right after the press, without letting time pass: quitting does not wait for the
    // closing animation.
    EXPECT_EQ(quits, 1);
}

TEST_F(TalkWindowTest, WithoutDismissOnButtonTheWindowStaysAndEachPressActs) {
    CTalkWindow* window = filled({"a"});
    // The second argument false keeps the window open when a button is pressed. Unlike a closing
    // window, which ignores further taps, this one runs its action for each press.
    window->show(false, false);
    press(window->getCancelButton());
    press(window->getCancelButton());
    run(0.2f);
    EXPECT_EQ(cancels, 2);
    EXPECT_EQ(window->getParent(), scene);
    EXPECT_TRUE(window->isOpen());
}

TEST_F(TalkWindowTest, TheSceneBeneathIsFrozenAndUntouchableWhileTheWindowIsOpen) {
    // Both priorities, -130 and 0, come after the window's -257, so a window that swallows touches
    // leaves nothing for either layer.
    auto* list = TouchCounter::create(-130);
    auto* layer = TouchCounter::create(0);
    scene->addChild(layer);
    scene->addChild(list);
    step();
    engine::RefPtr<CTalkWindow> window(filled({"a"}));
    window->show();
    // Taken right after show, so the frames in which the box is still opening must be frozen too.
    const int before = scene->frames;
    run(1.0f);
    EXPECT_EQ(scene->frames, before);
    tap({20, 20});
    tap({160, 240});
    EXPECT_EQ(list->touches + layer->touches, 0);

    press(window->getCancelButton());
    EXPECT_EQ(scene->frames, before);  // still paused while the box shrinks
    run(0.1f);
    EXPECT_EQ(window->getParent(), nullptr);
    const int closed = scene->frames;
    step(3);
    // Exactly three more frames for three steps: the scene neither stays paused longer nor makes
    // up for the time it stood still.
    EXPECT_EQ(scene->frames, closed + 3);
    // The same point that reached nobody while the window was open now reaches the list.
    tap({20, 20});
    EXPECT_EQ(list->touches, 1);
}

TEST_F(TalkWindowTest, StackedWindowsKeepTheSceneFrozenUntilTheLastCloses) {
    CTalkWindow* first = filled({"first"});
    first->show(false);
    CTalkWindow* second = filled({"second"});
    second->show(false);
    ASSERT_EQ(scene->getChildren().back().get(), second);
    const int before = scene->frames;
    // false removes the second window at once. The first is still open, so this closing must not
    // wake the scene; a pause that the first closing window lifts would let frames run here.
    second->dismiss(false);
    step(2);
    EXPECT_EQ(scene->frames, before);
    first->dismiss(true);
    run(0.1f);
    const int closed = scene->frames;
    step(2);
    EXPECT_EQ(scene->frames, closed + 2);
}

// A window still shrinking away is on the screen: the scene beneath must stay frozen while it
// closes, even when another window finishes closing first.
TEST_F(TalkWindowTest, AWindowInItsClosingAnimationStillHoldsTheScenePaused) {
    CTalkWindow* first = filled({"first"});
    first->show(false);
    CTalkWindow* second = filled({"second"});
    second->show(false);
    const int before = scene->frames;
    // The order matters: the first window starts to shrink and is no longer open, then the second
    // leaves at once. Counting only open windows would give none and thaw the scene too early.
    first->dismiss(true);
    second->dismiss(false);
    step(2);
    EXPECT_TRUE(first->isClosing());
    EXPECT_EQ(scene->frames, before) << "the first window is still shrinking";
    // 0.15 s is longer than the 0.1 s closing, so the first window is gone as well.
    run(0.15f);
    const int closed = scene->frames;
    step(2);
    EXPECT_EQ(scene->frames, closed + 2) << "the last window is gone";
}

TEST_F(TalkWindowTest, AnyKindOfSceneIsPausedBeneath) {
    // A plain engine scene without CBaseScene's pauseScene and resumeScene, so the window has to
    // stop its scheduled callback by other means.
    engine::Scene* plain = engine::Scene::create();
    int frames = 0;
    plain->schedule("count", [&frames](float) { ++frames; });
    director->replaceScene(plain);
    step();
    CTalkWindow* window = filled({"a"});
    window->show(false);
    const int before = frames;
    step(5);
    EXPECT_EQ(frames, before);
    window->dismiss(false);
    step(5);
    // The callback runs in each of the five steps, so the scene is awake again as soon as
    // dismiss(false) returns.
    EXPECT_EQ(frames, before + 5);
}

// A scene whose actors live in nodes of their own and must freeze with it.
class ActorScene : public CBaseScene {
public:
    static ActorScene* create() { return engine::createAutoreleased<ActorScene>(); }
    // The base class still does the pausing; the override only counts the calls, and so shows that
    // the window goes through the virtual hook and not around it.
    void pauseScene() override {
        CBaseScene::pauseScene();
        ++pauses;
    }
    void resumeScene() override {
        CBaseScene::resumeScene();
        ++resumes;
    }
    int pauses = 0;
    int resumes = 0;
};

TEST_F(TalkWindowTest, AGameSceneIsPausedThroughItsOwnHooks) {
    ActorScene* game = ActorScene::create();
    director->replaceScene(game);
    step();
    ShowMessage("a");
    run(0.1f);
    // One call for the whole showing: the opening animation must not pause the scene again.
    EXPECT_EQ(game->pauses, 1);
    EXPECT_EQ(game->resumes, 0);
    // The test has replaced the fixture's scene, so the window is looked for among the children of
    // game.
    auto* window = dynamic_cast<CTalkWindow*>(game->getChildren().back().get());
    ASSERT_NE(window, nullptr);
    press(window->getCancelButton());
    run(0.1f);
    EXPECT_EQ(game->resumes, 1);
    EXPECT_EQ(game->getChildrenCount(), 0u);
}

TEST_F(TalkWindowTest, TheWindowGoesOnTopOfEverythingInTheScene) {
    auto* front = engine::Node::create();
    // The node stands at order 50, so a window added at a fixed lower order would end up beneath
    // it.
    scene->addChild(front, 50);
    CTalkWindow* window = filled({"a"});
    window->show(false);
    EXPECT_EQ(scene->getChildren().back().get(), window);
}

TEST_F(TalkWindowTest, AnEmptyPageListShowsTheCloseButtonRatherThanNothing) {
    CTalkWindow* window = filled({});
    window->show(false);
    // No pages count as being on the last page already. Without the cancel button the player could
    // not close the window, and the scene would stay frozen.
    EXPECT_EQ(lookOf(window), (Look{"", false, false, true, false}));
}

TEST_F(TalkWindowTest, ALayoutLackingAMemberMakesNoWindowAndShowMessageShowsNothing) {
    // The layout is read directly here and not through TalkWindow(), so the loaders are registered
    // first.
    CLayoutRegistry::registerLoaders();
    auto* window = engine::LayoutReader::readFromString(R"({"layout": 1, "root": {
        "type": "Layer", "customClass": "CTalkWindow", "children": [
          {"type": "Layer", "memberName": "mpWindowLayer", "size": [300, 160]}
        ]}})");
    EXPECT_EQ(window, nullptr);
    // The buttons and the text label are missing from this layout as well, yet there is one error,
    // which names mpCharacterNode.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("\"memberName\" mpCharacterNode, declared by CTalkWindow, is missing"), std::string::npos)
        << errors[0];

    // With its layout gone the game goes on without the window.
    errors.clear();
    // The test's own folder becomes the only search path, so the window's layout can no longer be
    // found.
    engine::FileUtils::getInstance()->setSearchPaths({mFolder.path()});
    ShowMessage("まだ開いておりません");
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}


// All that tells one window from another before it is filled: what shows, where the box and the
// buttons stand, whether the figures move, and its state.
struct NewWindowState {
    std::string text;
    bool controlsShown;
    // A button stays highlighted if its touch never ends, for example when the scene goes away
    // under the finger.
    bool controlsPressed;
    float scale;
    engine::Vec2 cancelPosition;
    engine::Size textBox;
    float fontSize;
    // Counted so that a window which is handed out again with a second butler beside the first
    // does not pass for new.
    size_t butlers;
    bool butlerFacesDownAndWalks;
    size_t arrowAnimations;
    size_t boxAnimations;
    bool open;
    bool closing;
    bool onStage;
    // Compares floats exactly too, so a window must be set back to the layout's values and not
    // merely close to them.
    bool operator==(const NewWindowState&) const = default;
    friend std::ostream& operator<<(std::ostream& out, const NewWindowState& s) {
        return out << '"' << s.text << "\" controls " << s.controlsShown << " pressed " << s.controlsPressed << " scale " << s.scale << " cancel "
                   << s.cancelPosition.x << "," << s.cancelPosition.y << " box " << s.textBox.width << "x"
                   << s.textBox.height << " font " << s.fontSize << " butlers " << s.butlers << " walking "
                   << s.butlerFacesDownAndWalks << " arrow " << s.arrowAnimations << " box " << s.boxAnimations << " open " << s.open
                   << " closing " << s.closing << " on stage " << s.onStage;
    }
};

// Reads everything through the window's getters into plain values, so the result stays valid
// whatever happens to the window. The values follow the order of NewWindowState's members, and a
// missing butler gives false instead of a null access.
NewWindowState stateOf(const CTalkWindow* window) {
    const auto& figures = window->getCharacterNode()->getChildren();
    const auto* butler = figures.empty() ? nullptr : dynamic_cast<const CCharacter*>(figures.front().get());
    return {window->getTextLabel()->getString(),
            window->getCancelButton()->isVisible() || window->getAddedButton()->isVisible() ||
                window->getNextButton()->isVisible() || window->getArrow()->isVisible(),
            window->getCancelButton()->isHighlighted() || window->getAddedButton()->isHighlighted() ||
                window->getNextButton()->isHighlighted(),
            window->getWindowLayer()->getScale(),
            window->getCancelButton()->getPosition(),
            window->getTextLabel()->getDimensions(),
            window->getTextLabel()->getFontSize(),
            figures.size(),
            butler && butler->getDirection() == CCharacter::kDirectionDown && butler->getChildrenCount() == 1 &&
                butler->getChildren().front()->getNumberOfRunningActions() == 1,
            window->getArrow()->getNumberOfRunningActions(),
            window->getWindowLayer()->getNumberOfRunningActions(),
            window->isOpen(),
            window->isClosing(),
            window->getParent() != nullptr};
}

// However a window's last showing ended, the next message gets that same window back, and it is
// in every way the window its layout makes.
TEST_F(TalkWindowTest, AWindowNoLongerHeldIsHandedOutAgainAsNew) {
    // The reference state comes from a window made straight from the layout, not from
    // TalkWindow(), which might hand out a used one. The temporary RefPtr holds it until its state
    // has been copied.
    const NewWindowState fresh = stateOf(engine::RefPtr<CTalkWindow>(CTalkWindow::createFromLayout()).get());
    struct Case {
        const char* ending;
        // Brings the window to one particular ending. A use that replaces the scene must also
        // point the fixture's scene at the new one, since the checks after it count that scene's
        // frames.
        std::function<void(CTalkWindow*)> use;
    };
    const std::vector<Case> cases = {
        {"closed with its added button on a page that needed a narrower box",
         [this](CTalkWindow* window) {
             // This use leaves a lot to undo: a second page, a changed cancel title, an added
             // button and a cancel button moved 60 aside.
             window->setupWithMessages({"一", "お嬢様、棚に品を置けばお客様が来ます。次の行です。"}, "キャンセル");
             window->addButtonWithTitle("返済する", this, &TalkWindowTest::onAdded);
             window->show(false);
             press(window->getNextButton());
             press(window->getAddedButton());
             run(0.2f);
         }},
        {"dismissed at once", [](CTalkWindow* window) {
             window->show(false, false);
             window->dismiss(false);
         }},
        {"never shown", [this](CTalkWindow*) { step(); }},
        {"gone with its scene under a finger on its button",
         [this](CTalkWindow* window) {
             window->show(false);
             // The touch begins and never ends, so the button is still held down when its scene is
             // replaced.
             director->getTouchDispatcher()->touchBegan(1, centreOf(window->getCancelButton()));
             director->replaceScene(CountingScene::create());
             step();
             scene = dynamic_cast<CountingScene*>(director->getRunningScene());
         }},
        {"taken off the stage as it opened",
         [this](CTalkWindow* window) {
             window->show(true);
             step(2);
             // The window leaves without dismiss and, with false, without cleaning up its running
             // actions, so an opening animation could still be left on it.
             window->removeFromParent(false);
             // No dismiss has run, so the test wakes the scene itself; the frame checks below
             // start from a running scene.
             scene->resumeScene();
         }},
        {"gone with its scene while opening",
         [this](CTalkWindow* window) {
             window->show(true);
             // Two steps end inside the opening, so the box is partly grown when the scene goes.
             step(2);
             director->replaceScene(CountingScene::create());
             step();
             scene = dynamic_cast<CountingScene*>(director->getRunningScene());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ending);
        CTalkWindow* window = filled({"一"});
        ASSERT_NE(window, nullptr);
        c.use(window);
        // A window asked for in this frame counts as in use until the frame is over, so a step
        // must pass before TalkWindow() can hand it out again.
        step();
        CTalkWindow* next = TalkWindow();
        EXPECT_EQ(next, window);
        EXPECT_EQ(stateOf(next), fresh);
        // Nothing left over from before reaches the new showing: one page, one close, the scene
        // frozen and thawed once.
        next->setupWithMessage("次", "OK", this, &TalkWindowTest::onCancel);
        next->show(true);
        const int frozen = scene->frames;
        run(0.2f);
        EXPECT_EQ(scene->frames, frozen);
        EXPECT_EQ(lookOf(next), (Look{"次", false, false, true, false}));
        // Some of the uses may press cancel and the count runs on over all cases, so only the
        // difference matters.
        const int before = cancels;
        press(next->getCancelButton());
        run(0.2f);
        EXPECT_EQ(cancels, before + 1);
        // The frames run again after the closing, which shows that nothing from the earlier
        // showing still holds the scene paused.
        EXPECT_GT(scene->frames, frozen);
        EXPECT_EQ(scene->getChildrenCount(), 0u);
    }
}

// Two windows wanted at once are two windows: one still open, closing, or asked for earlier in the
// same frame is not handed out a second time.
TEST_F(TalkWindowTest, AWindowStillInUseIsNeverHandedOutTwice) {
    CTalkWindow* once = filled({"once"});
    once->show(false);
    once->dismiss(false);
    step();
    CTalkWindow* waiting = TalkWindow();
    // The same address: a window that was shown, dismissed and left alone for a step is used
    // again, not made anew.
    EXPECT_EQ(waiting, once);
    CTalkWindow* second = TalkWindow();
    EXPECT_NE(second, waiting) << "both asked for before either is shown";
    // Filled without a target or an action; the close button then only closes.
    waiting->setupWithMessage("first", "OK");
    waiting->show(false);
    step(2);
    CTalkWindow* overOpen = TalkWindow();
    EXPECT_NE(overOpen, waiting);
    waiting->dismiss(true);
    step();
    ASSERT_TRUE(waiting->isClosing());
    EXPECT_NE(TalkWindow(), waiting) << "still shrinking on the screen";
    run(0.2f);
    // The shrinking ends within 0.2 s, and from then on this window is free to be handed out
    // again.
    EXPECT_EQ(TalkWindow(), waiting);
}


// The butler's words as the player reads them: every tutorial page, and every text of the text
// tables (the window is where the game's sentences show; a title shown elsewhere is one line here
// too), each format filled with every word it may be given (every shop name shape, every item with
// its bonus, the tables' short texts) and numbers of every length.
std::vector<std::string> everyPageOfTheGame() {
    std::vector<std::string> pages;
    // Runs over the enum by number with both ends included, so a tutorial placed between the two
    // is picked up without a change here.
    for (unsigned tutorial = CDatabaseGameParameter::kTutorialShopWelcome;
         tutorial <= CDatabaseGameParameter::kTutorialItemBook; ++tutorial) {
        for (const std::string& page :
             DatabaseGameParameter()->getTutorial(static_cast<CDatabaseGameParameter::nTutorial>(tutorial))) {
            pages.push_back(page);
        }
    }
    const std::vector<std::string> tables = testing_support::japaneseTextsOfTheTables();
    // Each entry holds the words for one filling of a format: a shop name alone, or an item's name
    // together with its bonus text.
    std::vector<std::vector<std::string>> words;
    for (const std::string& name : testing_support::shopNames()) words.push_back({name});
    // Item IDs count from 1, so the last ID equals the number of rows and the loop includes it.
    for (unsigned itemID = 1; itemID <= DatabaseItem()->numData(); ++itemID) {
        const CItemData* item = DatabaseItem()->rowWithID(itemID);
        words.push_back({item->name, item->bonusText()});
    }
    // The tables' short texts (a reason, a title) are words a format is given too.
    constexpr size_t kLongestWord = 16;
    // Texts that take arguments themselves, contain a line break or exceed 16 characters are left
    // out. The length is counted in characters, not bytes, as a Japanese character takes three
    // bytes in UTF-8.
    for (const std::string& text : tables) {
        if (!testing_support::takesArguments(text) && text.find('\n') == std::string::npos &&
            testing_support::characterCount(text) <= kLongestWord) {
            words.push_back({text});
        }
    }
    for (const std::string& text : tables) {
        if (!testing_support::takesArguments(text)) {
            pages.push_back(text);
            continue;
        }
        for (const std::vector<std::string>& given : words) {
            for (unsigned number : testing_support::numbersOfEveryLength()) {
                pages.push_back(testing_support::filled(text, given, number));
                // Without %u each number would give the same page, so one is enough. The inner
                // break follows the push, so the page itself is still added.
                if (text.find("%u") == std::string::npos) break;
            }
            // Likewise for %s: a format with only a number is filled with the first words alone,
            // but with numbers of every length.
            if (text.find("%s") == std::string::npos) break;
        }
    }
    return pages;
}

TEST_F(TalkWindowTest, EveryPageOfTheGameShowsWholeInsideTheWindow) {
    constexpr float kFrameWidth = 6;
    for (const std::string& page : everyPageOfTheGame()) {
        CTalkWindow* window = filled({page});
        window->show(false);
        // Measured after show(false), when the box stands at full size; before that its scale is 0
        // and there would be no area to compare with. The text must also keep clear of the frame,
        // so the panel is taken in by its width.
        const engine::Rect panel = testing_support::inset(testing_support::screenRect(window->getWindowLayer()), kFrameWidth);
        // Fitting may break lines or change the letters' size, but it must not write its breaks
        // into the text.
        EXPECT_EQ(window->getTextLabel()->getString(), page) << "the words themselves stay";
        EXPECT_TRUE(testing_support::readsAsSet(window->getTextLabel()));
        EXPECT_TRUE(testing_support::liesInside(testing_support::screenRect(window->getTextLabel()), panel)) << page;
        window->dismiss(false);
    }
}

// Each word a player saw cut, in the page it was seen cut in, shown in the window: whole on one
// line.
TEST_F(TalkWindowTest, TheWordsSeenCutStayWholeInThePagesTheyWereSeenIn) {
    const std::vector<std::string> pages = everyPageOfTheGame();
    for (const testing_support::WordSeenCut& seen : testing_support::kWordsSeenCut) {
        // An entry without a page has nothing to look up here and is passed over.
        if (!seen.page) continue;
        SCOPED_TRACE(seen.page);
        const auto page = std::find_if(pages.begin(), pages.end(), [&](const std::string& p) {
            return p.find(seen.page) != std::string::npos;
        });
        // Stops the test before page is dereferenced. It also fails when a text has been reworded,
        // so the list of words has to follow the texts.
        ASSERT_NE(page, pages.end()) << "a page of the game";
        CTalkWindow* window = filled({*page});
        window->show(false);
        bool whole = false;
        // A word broken over two lines is found in neither, so one line holding all of it proves
        // it whole.
        for (const std::string& line : window->getTextLabel()->getLines()) whole = whole || line.find(seen.word) != std::string::npos;
        EXPECT_TRUE(whole) << seen.word;
        window->dismiss(false);
    }
}

// Fitting must not change how a page that fits already looks, and a line that would end in a
// mark past the box is broken earlier, in the layout's box, rather than written smaller.
TEST_F(TalkWindowTest, APageKeepsTheLayoutsLettersUnlessTheyCannotFit) {
    CTalkWindow* plain = filled({"お嬢様、ようこそ。"});
    // Box and letter size are read before show, while they still have the layout's values; the
    // pages below are compared with them.
    const engine::Size layoutBox = plain->getTextLabel()->getDimensions();
    const float layoutSize = plain->getTextLabel()->getFontSize();
    plain->show(false);
    EXPECT_EQ(plain->getTextLabel()->getDimensions(), layoutBox);
    EXPECT_EQ(plain->getTextLabel()->getFontSize(), layoutSize);

    // A full line of eighteen characters, then a full stop.
    CTalkWindow* hanging = filled({"お嬢様、棚に品を置けばお客様が来ます。次の行です。"});
    hanging->show(false);
    EXPECT_EQ(hanging->getTextLabel()->getFontSize(), layoutSize);
    EXPECT_EQ(hanging->getTextLabel()->getDimensions(), layoutBox);
    // Letters and box are both unchanged here, so the whole text must fit through the choice of
    // line breaks alone.
    EXPECT_TRUE(testing_support::showsAllItsText(hanging->getTextLabel()));

    // The next page starts again from the layout's box.
    CTalkWindow* pages = filled({"お嬢様、棚に品を置けばお客様が来ます。次の行です。", "はい。"});
    pages->show(false);
    // The box is compared after turning to the short page, so anything the long page before it
    // changed must be undone.
    press(pages->getNextButton());
    EXPECT_EQ(pages->getTextLabel()->getDimensions(), layoutBox);
}

} // namespace
