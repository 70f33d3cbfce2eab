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

    CTalkWindow* openWindow() const {
        return scene->getChildrenCount() == 1 ? dynamic_cast<CTalkWindow*>(scene->getChildren()[0].get()) : nullptr;
    }
};

using nTutorial = CDatabaseGameParameter::nTutorial;

} // namespace

TEST_F(TutorialTest, ATutorialIsShownOnceWithItsPagesAndAnOkButton) {
    const nTutorial tutorial = CDatabaseGameParameter::kTutorialStockList;
    const std::vector<std::string> pages = DatabaseGameParameter()->getTutorial(tutorial);
    ASSERT_GE(pages.size(), 1u);

    EXPECT_TRUE(Savedata()->story().showTutorialIfNeeded(tutorial));
    EXPECT_TRUE(SaveUser()->getTutorialFinished(tutorial));
    // The box grows before the first page appears.
    run(0.2f);
    CTalkWindow* window = openWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->getTextLabel()->getString(), pages[0]);
    EXPECT_EQ(window->getCancelButton()->getTitleForState(engine::Control::State::Normal), "OK");
    EXPECT_FALSE(Savedata()->story().showTutorialIfNeeded(tutorial)) << "already shown while still open";
    EXPECT_EQ(scene->getChildrenCount(), 1u);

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

TEST_F(TutorialTest, WithoutAPresenterNothingIsShownButTheTutorialCountsAsSeen) {
    CTutorialPresenter::install(nullptr);
    EXPECT_FALSE(Savedata()->story().showTutorialIfNeeded(CDatabaseGameParameter::kTutorialStockList));
    EXPECT_TRUE(SaveUser()->getTutorialFinished(CDatabaseGameParameter::kTutorialStockList));
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(TutorialTest, ANumberWithoutPagesShowsNothing) {
    const auto unknown = static_cast<nTutorial>(14);
    EXPECT_FALSE(Savedata()->story().showTutorialIfNeeded(unknown));
    EXPECT_FALSE(SaveUser()->getTutorialFinished(14));
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}
