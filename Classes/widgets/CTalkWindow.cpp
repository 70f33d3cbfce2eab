/*
 * Shows a box of text pages with one or two buttons over the running scene, which is paused
 * meanwhile. obtain() hands out a window; setupWithMessages() clears and fills it,
 * addButtonWithTitle() may follow, and show() puts it on the scene. showNextMessage() then steps
 * through the pages and brings up the closing buttons at the last one. A button normally leads
 * through onButtonPushed() to dismiss() and finishDismiss(), which takes the window off the scene,
 * so that the kept one can be used again.
 */
#include "widgets/CTalkWindow.h"

#include <algorithm>
#include <utility>

#include "engine/base/SingletonResets.h"
#include "engine/core/ActionInstant.h"
#include "engine/core/ActionInterval.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/render/LabelTTF.h"
#include "engine/render/Sprite.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/LayoutReader.h"
#include "flow/CBaseScene.h"
#include "sound/CShopSound.h"
#include "widgets/CCharacter.h"
#include "widgets/CCharacterFactory.h"
#include "widgets/TalkArrow.h"

namespace {

void setShown(engine::Node* node, bool shown) {
    if (node) node->setVisible(shown);
}

void pause(engine::Scene* scene) {
    if (auto* base = dynamic_cast<CBaseScene*>(scene)) {
        base->pauseScene();
    } else {
        scene->pauseSchedulerAndActions();
    }
}

void resume(engine::Scene* scene) {
    // Has to make the same choice as pause(), or a scene stopped one way would be started the
    // other.
    if (auto* base = dynamic_cast<CBaseScene*>(scene)) {
        base->resumeScene();
    } else {
        scene->resumeSchedulerAndActions();
    }
}

// Whether a window other than `self` still holds the scene paused: an open one, or one still
// shrinking away on the screen.
bool anotherWindowOpen(const engine::Scene* scene, const CTalkWindow* self) {
    return std::any_of(scene->getChildren().begin(), scene->getChildren().end(), [self](const auto& child) {
        const auto* window = dynamic_cast<const CTalkWindow*>(child.get());
        return window && window != self && (window->isOpen() || window->isClosing());
    });
}

// The window handed out again and again; the slot's is its only reference while nobody uses it.
engine::RefPtr<CTalkWindow>& keptWindow() {
    static engine::RefPtr<CTalkWindow> window;
    static const engine::SingletonResets::Entry entry(&CTalkWindow::forgetKeptWindow);
    return window;
}

} // namespace

void CTalkWindow::describeLayout(engine::LayoutBinder& binder) {
    binder.member("mpWindowLayer", mpWindowLayer);
    binder.member("mpCharacterNode", mpCharacterNode);
    binder.member("mpTextLabel", mpTextLabel);
    binder.member("mpCancelButton", mpCancelButton);
    binder.member("mpAddedButton", mpAddedButton);
    binder.member("mpNextButton", mpNextButton);
    binder.member("mpArrow", mpArrow);
    binder.handler("onCancelButtonPushed", this, &CTalkWindow::onCancelButtonPushed);
    binder.handler("onAddedButtonPushed", this, &CTalkWindow::onAddedButtonPushed);
    binder.handler("onNextButtonPushed", this, &CTalkWindow::onNextButtonPushed);
}

void CTalkWindow::onLayoutLoaded() {
    setTouchEnabled(true);
    setTouchPriority(kWindowTouchPriority);
    setSwallowsTouches(true);
    for (engine::ControlButton* button : {mpCancelButton, mpAddedButton, mpNextButton}) {
        if (button) button->setTouchPriority(kButtonTouchPriority);
    }
    // Taken before a page is applied, because reset() returns to this box and letter size for each
    // new text.
    if (mpTextLabel) mTextFit = CTextBoxFit(mpTextLabel->getDimensions(), mpTextLabel->getFontSize());
    dressFigures();
    reset();
}

void CTalkWindow::dressFigures() {
    if (mpCharacterNode) {
        // makeAsNew() comes through here again, and without this a second butler would be added to
        // the first.
        mpCharacterNode->removeAllChildren();
        if (CCharacter* butler = CCharacterFactory::sharedInstance()->characterWithNo(kButlerNo)) {
            butler->turnDown();
            mpCharacterNode->addChild(butler);
        }
    }
    startTalkArrowBlink(mpArrow);
}

void CTalkWindow::makeAsNew() {
    // Whatever still runs from its last showing (an opening cut short by a scene change, the
    // figures' animations) goes; the figures start again.
    cleanup();
    dressFigures();
    mpPausedScene = nullptr;
    mOpen = false;
    mClosing = false;
    reset();
}

CTalkWindow* CTalkWindow::obtain() {
    engine::RefPtr<CTalkWindow>& kept = keptWindow();
    if (!kept) {
        // When the layout cannot be loaded the slot stays empty, so the next request tries again.
        kept.reset(createFromLayout());
        return kept.get();
    }
    // Anyone else holding it (its scene, a caller about to show it) means it is in use.
    if (kept->getReferenceCount() > 1) return createFromLayout();
    kept->makeAsNew();
    // Handed out as create() hands out: held until the frame ends even if never shown, so that a
    // second request in the same frame gets a window of its own.
    kept->retain();
    kept->autorelease();
    return kept.get();
}

// Lets go of the slot's reference only: a window on a scene lives on through its parent, and the
// next obtain() makes a fresh one.
void CTalkWindow::forgetKeptWindow() { keptWindow() = nullptr; }

void CTalkWindow::reset() {
    mPages.clear();
    mPageIndex = 0;
    // From the layout's box and letters again, whatever the last page needed.
    if (mpTextLabel) mTextFit.clear(*mpTextLabel);
    // addButtonWithTitle() moves this button aside, so it goes back to the middle for a text with
    // a single button.
    if (mpCancelButton && mpWindowLayer) {
        mpCancelButton->setPosition(mpWindowLayer->getContentSize().width / 2, kButtonY);
    }
    setShown(mpCancelButton, false);
    setShown(mpAddedButton, false);
    setShown(mpNextButton, false);
    mHasAddedButton = false;
    mCancelAction = {};
    mAddedAction = {};
    setShown(mpArrow, false);
    if (mpWindowLayer) mpWindowLayer->setScale(0);
}

void CTalkWindow::setupWithMessages(const std::vector<std::string>& pages, const char* cancelTitle, TalkAction action) {
    // Clears an added button too, so addButtonWithTitle() has to come after the set-up.
    reset();
    mPages = pages;
    setButtonTitle(mpCancelButton, cancelTitle);
    mCancelAction = std::move(action);
}

void CTalkWindow::setupWithMessage(const char* text, const char* cancelTitle, TalkAction action) {
    setupWithMessages({text ? text : ""}, cancelTitle, std::move(action));
}

void CTalkWindow::addButtonWithTitle(const char* title, TalkAction action) {
    setButtonTitle(mpAddedButton, title);
    mAddedAction = std::move(action);
    mHasAddedButton = true;
    if (mpCancelButton && mpWindowLayer) {
        mpCancelButton->setPosition(mpWindowLayer->getContentSize().width / 2 - kCancelShiftWithAddedButton, kButtonY);
    }
}

void CTalkWindow::setButtonTitle(engine::ControlButton* button, const char* title) {
    if (button) button->setTitleForState(title ? title : "", engine::Control::State::Normal);
}

void CTalkWindow::show(bool animated, bool dismissOnButton) {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return;
    // Taking the window from its parent may drop the last other reference to it.
    engine::RefPtr<CTalkWindow> keep(this);
    // Kept without cleanup: the arrow's blinking must survive the move onto the stage.
    removeFromParent(false);
    // Starts at 0 and ends as the highest z: with children at -1 and 5 the window gets 5, and it
    // is added after its equals.
    int topZ = 0;
    for (const auto& child : scene->getChildren()) topZ = std::max(topZ, child->getZOrder());
    scene->addChild(this, topZ);

    mpPausedScene = scene;
    pause(scene);
    mOpen = true;
    mClosing = false;
    mDismissOnButton = dismissOnButton;

    if (!mpWindowLayer) {
        showNextMessage();
    } else if (animated) {
        // The text and the buttons wait for the end of the growth; until then the buttons stay
        // hidden as reset() left them.
        mpWindowLayer->runAction(engine::Sequence::create({
            engine::ScaleTo::create(kOpenCloseSeconds, 1.0f),
            engine::CallFunc::create([this] { showNextMessage(); }),
        }));
    } else {
        mpWindowLayer->setScale(1.0f);
        showNextMessage();
    }
}

// Adding to the index, rather than subtracting from the unsigned size, keeps this false for an
// empty list.
bool CTalkWindow::hasPageAfterCurrent() const { return mPageIndex + 1 < mPages.size(); }

// With two pages the first call shows page 0, moves the index to 1 and offers the next button; the
// second shows page 1, leaves the index alone and offers the closing buttons. Without pages the
// text is empty and the closing buttons come at once.
void CTalkWindow::showNextMessage() {
    if (mpTextLabel) mTextFit.apply(*mpTextLabel, mPageIndex < mPages.size() ? mPages[mPageIndex] : "");
    if (hasPageAfterCurrent()) {
        ++mPageIndex;
        setShown(mpNextButton, true);
        setShown(mpArrow, true);
        return;
    }
    setShown(mpCancelButton, true);
    setShown(mpAddedButton, mHasAddedButton);
    setShown(mpNextButton, false);
    setShown(mpArrow, false);
}

void CTalkWindow::dismiss(bool animated) {
    // mClosing stays set after the window has gone, until show() or makeAsNew() clears it, so a
    // repeated call cannot finish twice.
    if (mClosing) return;
    mClosing = true;
    mOpen = false;
    if (animated && mpWindowLayer) {
        mpWindowLayer->runAction(engine::Sequence::create({
            engine::ScaleTo::create(kOpenCloseSeconds, 0.0f),
            engine::CallFunc::create([this] { finishDismiss(); }),
        }));
        return;
    }
    if (mpWindowLayer) mpWindowLayer->setScale(0);
    finishDismiss();
}

void CTalkWindow::finishDismiss() {
    // The scene's reference may be the last one, and this method is still running when it is
    // dropped.
    engine::RefPtr<CTalkWindow> keep(this);
    engine::Scene* scene = std::exchange(mpPausedScene, nullptr);
    // With windows stacked, the scene stays frozen until the last one has closed.
    if (scene && !anotherWindowOpen(scene, this)) resume(scene);
    removeFromParent();
}

void CTalkWindow::onButtonPushed(const TalkAction& action) {
    // A second press while the box shrinks must not run the action twice.
    if (mClosing) return;
    // The parameter refers to a member, which a new set-up made from inside the action would empty
    // while it runs.
    const TalkAction run = action;
    // Closing starts first, so a window opened by the action and still open at finishDismiss()
    // counts as another one and keeps the scene paused.
    if (mDismissOnButton) dismiss(true);
    if (run) run();
    PlaySe(CShopSound::kSeClick);
}

void CTalkWindow::onCancelButtonPushed(engine::Node*, engine::ControlEvent) { onButtonPushed(mCancelAction); }

void CTalkWindow::onAddedButtonPushed(engine::Node*, engine::ControlEvent) { onButtonPushed(mAddedAction); }

void CTalkWindow::onNextButtonPushed(engine::Node*, engine::ControlEvent) {
    if (mClosing) return;
    showNextMessage();
    PlaySe(CShopSound::kSeClick);
}

bool CTalkWindow::onBackKey() {
    if (!getParent() || (!mOpen && !mClosing)) return false;
    // With more pages to come the cancel button is hidden, and the key is swallowed without
    // closing anything.
    if (mOpen && mpCancelButton && mpCancelButton->isVisible()) {
        onCancelButtonPushed(mpCancelButton, engine::ControlEvent::TouchUpInside);
    }
    return true;
}

// Together with the swallowing set in onLayoutLoaded(), this keeps touches from what lies under
// the window.
bool CTalkWindow::onTouchBegan(engine::Touch*) { return true; }

CTalkWindow* TalkWindow() { return CTalkWindow::obtain(); }

void ShowMessage(const char* text) {
    CTalkWindow* window = TalkWindow();
    if (!window) return;
    window->setupWithMessage(text, "OK");
    window->show(true);
}
