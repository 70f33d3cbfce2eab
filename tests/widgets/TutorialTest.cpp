// Tutorials: shown once per save, in the butler's talk window once the screens install it.
#include "../widgets/WidgetTest.h"
#include "data/CDatabase.h"
#include "engine/render/LabelTTF.h"
#include "engine/ui/ControlButton.h"
#include "rules/CSavedataUtility.h"
#include "rules/CStoryRules.h"
#include "widgets/CTalkWindow.h"
#include "widgets/CTalkWindowTutorialPresenter.h"

namespace {

// Puts a talk window presenter in place for each test. The presenter is installed through a static
// call and would outlast the test, so it is taken out again before the base fixture resets the
// rest.
class TutorialTest : public widget_test::WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        CTutorialPresenter::install(std::make_unique<CTalkWindowTutorialPresenter>());
    }
    void TearDown() override {
        CTutorialPresenter::install(nullptr);
        WidgetTest::TearDown();
    }

    // Null unless the scene's one and only child is a talk window, so a second child gives null
    // just as a closed window does.
    CTalkWindow* openWindow() const {
        return scene->getChildrenCount() == 1 ? dynamic_cast<CTalkWindow*>(scene->getChildren()[0].get()) : nullptr;
    }
};

using nTutorial = CDatabaseGameParameter::nTutorial;

} // namespace

TEST_F(TutorialTest, ATutorialIsShownOnceWithItsPagesAndAnOkButton) {
    const nTutorial tutorial = CDatabaseGameParameter::kTutorialStockList;
    const std::vector<std::string> pages = DatabaseGameParameter()->getTutorial(tutorial);
    // At least one page, since pages[0] and pages.back() are read below.
    ASSERT_GE(pages.size(), 1u);

    EXPECT_TRUE(Savedata()->story().showTutorialIfNeeded(tutorial));
    EXPECT_TRUE(SaveUser()->getTutorialFinished(tutorial));
    // The box grows before the first page appears.
    run(0.2f);
    CTalkWindow* window = openWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->getTextLabel()->getString(), pages[0]);
    EXPECT_EQ(window->getCancelButton()->getTitleForState(engine::Control::State::Normal), "OK");
    // The mark is set on showing, not on closing: a second call is refused while the first window
    // is still up, and the scene keeps its single child.
    EXPECT_FALSE(Savedata()->story().showTutorialIfNeeded(tutorial)) << "already shown while still open";
    EXPECT_EQ(scene->getChildrenCount(), 1u);

    // Page 0 is already up, so three pages take two calls and a single page takes none.
    for (size_t page = 1; page < pages.size(); ++page) window->showNextMessage();
    EXPECT_EQ(window->getTextLabel()->getString(), pages.back());
    window->dismiss(false);
    step();
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    EXPECT_FALSE(Savedata()->story().showTutorialIfNeeded(tutorial));
    EXPECT_EQ(scene->getChildrenCount(), 0u);

    // Each tutorial keeps its own mark.
    EXPECT_FALSE(SaveUser()->getTutorialFinished(CDatabaseGameParameter::kTutorialItemBook));
    EXPECT_TRUE(Savedata()->story().showTutorialIfNeeded(CDatabaseGameParameter::kTutorialItemBook));
}

// Every tutorial of the game, as the player reads it: each of its pages in turn, the next page
// offered while one is left, OK only under the last, which closes the window.
TEST_F(TutorialTest, EveryTutorialShowsEachOfItsPagesInTurnAndOKUnderTheLast) {
    // The numbers run from 1 up to and including kTutorialItemBook, all within one save, which
    // works because each tutorial is marked separately.
    for (unsigned n = 1; n <= CDatabaseGameParameter::kTutorialItemBook; ++n) {
        SCOPED_TRACE(n);
        const auto tutorial = static_cast<nTutorial>(n);
        const std::vector<std::string> pages = DatabaseGameParameter()->getTutorial(tutorial);
        ASSERT_FALSE(pages.empty());
        ASSERT_TRUE(Savedata()->story().showTutorialIfNeeded(tutorial));
        // 0.2 s comes to 12 frames of 1/60 s, in which the box finishes growing.
        run(0.2f);
        CTalkWindow* window = openWindow();
        ASSERT_NE(window, nullptr);
        for (size_t page = 0; page < pages.size(); ++page) {
            EXPECT_EQ(window->getTextLabel()->getString(), pages[page]) << "page " << page;
            // Of three pages, 0 and 1 offer the next one and 2 offers OK. A single page is the
            // last at once, so the next button's handler is never called for it.
            const bool last = page + 1 == pages.size();
            EXPECT_EQ(window->getNextButton()->isVisible(), !last) << "page " << page;
            EXPECT_EQ(window->getCancelButton()->isVisible(), last) << "page " << page;
            if (!last) window->onNextButtonPushed(window->getNextButton(), engine::ControlEvent::TouchUpInside);
        }
        window->onCancelButtonPushed(window->getCancelButton(), engine::ControlEvent::TouchUpInside);
        // The window needs these 18 frames to go away. It must be gone before the next round,
        // because openWindow() gives null when two windows are in the scene.
        run(0.3f);
        EXPECT_EQ(openWindow(), nullptr) << "closed after the last page";
    }
}

// The return value tells whether something was shown, the mark whether the tutorial is used up;
// here the two differ.
TEST_F(TutorialTest, WithoutAPresenterNothingIsShownButTheTutorialCountsAsSeen) {
    CTutorialPresenter::install(nullptr);
    EXPECT_FALSE(Savedata()->story().showTutorialIfNeeded(CDatabaseGameParameter::kTutorialStockList));
    EXPECT_TRUE(SaveUser()->getTutorialFinished(CDatabaseGameParameter::kTutorialStockList));
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(TutorialTest, ANumberWithoutPagesShowsNothing) {
    // The numbers just below and just above the range walked through above. Unlike a tutorial
    // without a presenter, they must leave no mark in the save.
    for (unsigned number : {0u, CDatabaseGameParameter::kTutorialItemBook + 1u}) {
        SCOPED_TRACE(number);
        const auto unknown = static_cast<nTutorial>(number);
        EXPECT_FALSE(Savedata()->story().showTutorialIfNeeded(unknown));
        EXPECT_FALSE(SaveUser()->getTutorialFinished(number));
        EXPECT_EQ(scene->getChildrenCount(), 0u);
    }
}
