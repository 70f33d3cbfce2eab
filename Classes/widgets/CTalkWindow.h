// The butler's modal window that carries every message, confirmation and tutorial page of the game.
//
// Fill it in this order: TalkWindow(), one setupWithMessage(s), at most one addButtonWithTitle,
// then show(). Every page but the last offers only the next button (with the blinking arrow); the
// last offers the cancel button and, when one was added, the action button beside it. While the
// window is open the scene under it is paused and no touch reaches it: the window swallows every
// touch at priority -257 and its own buttons act first at -258. The back key presses the cancel
// button on the last page and does nothing on the others.
//
// A window removes itself from the scene when it has closed. Reading the layout is the dearest
// part of a message, so one window is kept and handed out again by TalkWindow() once nothing else
// holds it (closed, or gone with its scene), made again as new; a window asked for while the kept
// one is in use is made afresh.
#pragma once

#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Layer.h"
#include "engine/ui/ControlEvent.h"
#include "engine/ui/LayoutOwner.h"
#include "flow/CBackKeyTarget.h"
#include "flow/TLayoutBacked.h"
#include "widgets/CTextBoxFit.h"

namespace engine {
class ControlButton;
class LabelTTF;
class Scene;
class Sprite;
}

class CTalkWindow : public TLayoutBacked<CTalkWindow, engine::Layer>,
                    public engine::LayoutOwner,
                    public CBackKeyTarget {
public:
    using TalkAction = std::function<void()>;

    static constexpr const char* kClassName = "CTalkWindow";
    static constexpr const char* kLayoutName = "TalkWindow";
    static constexpr int kWindowTouchPriority = -257;
    static constexpr int kButtonTouchPriority = -258;
    static constexpr unsigned kButlerNo = 45;
    static constexpr float kButtonY = 36.0f;
    static constexpr float kCancelShiftWithAddedButton = 60.0f;
    static constexpr float kOpenCloseSeconds = 0.1f;

    // Starts over with these pages; the cancel button gets the title and calls the action (if any)
    // when pressed.
    void setupWithMessages(const std::vector<std::string>& pages, const char* cancelTitle, TalkAction action = {});
    void setupWithMessage(const char* text, const char* cancelTitle, TalkAction action = {});
    template <class T, class U>
    void setupWithMessages(const std::vector<std::string>& pages, const char* cancelTitle, T* target,
                           void (U::*action)()) {
        setupWithMessages(pages, cancelTitle, bindAction(target, action));
    }
    template <class T, class U>
    void setupWithMessage(const char* text, const char* cancelTitle, T* target, void (U::*action)()) {
        setupWithMessage(text, cancelTitle, bindAction(target, action));
    }
    // The action button beside the cancel button on the last page.
    void addButtonWithTitle(const char* title, TalkAction action);
    template <class T, class U>
    void addButtonWithTitle(const char* title, T* target, void (U::*action)()) {
        addButtonWithTitle(title, bindAction(target, action));
    }

    void show() { show(true); }
    void show(bool animated) { show(animated, true); }
    // Puts the window on top of the running scene, pauses that scene and shows the first page.
    // With dismissOnButton false the buttons only call their actions and the window stays open.
    void show(bool animated, bool dismissOnButton);
    // Closes the window: resumes the scene beneath and removes the window.
    void dismiss(bool animated);
    // Back to the empty state of a new window.
    void reset();
    // The window TalkWindow() hands out, made as new; null when its layout cannot be read.
    static CTalkWindow* obtain();
    // Drops the kept window, for a game that starts again from nothing.
    static void forgetKeptWindow();
    // The page at the page index.
    void showNextMessage();

    void onCancelButtonPushed(engine::Node* sender, engine::ControlEvent event);
    void onAddedButtonPushed(engine::Node* sender, engine::ControlEvent event);
    void onNextButtonPushed(engine::Node* sender, engine::ControlEvent event);
    // Modal: takes the key whenever it is on the screen.
    bool onBackKey() override;

    void describeLayout(engine::LayoutBinder& binder) override;
    void onLayoutLoaded() override;

    // Every touch that no button took ends here.
    bool onTouchBegan(engine::Touch* touch) override;

    engine::Layer* getWindowLayer() const { return mpWindowLayer; }
    engine::Node* getCharacterNode() const { return mpCharacterNode; }
    engine::LabelTTF* getTextLabel() const { return mpTextLabel; }
    engine::ControlButton* getCancelButton() const { return mpCancelButton; }
    engine::ControlButton* getAddedButton() const { return mpAddedButton; }
    engine::ControlButton* getNextButton() const { return mpNextButton; }
    engine::Sprite* getArrow() const { return mpArrow; }
    unsigned getPageIndex() const { return mPageIndex; }
    // True from show() until the closing begins.
    bool isOpen() const { return mOpen; }
    bool isClosing() const { return mClosing; }

    CTalkWindow() = default;

private:
    template <class T, class U>
    static TalkAction bindAction(T* target, void (U::*action)()) {
        static_assert(std::is_base_of_v<U, T>);
        if (!target || !action) return {};
        return [target, action]() { (target->*action)(); };
    }
    // The pressed button closes the window (when it should) and then runs its action.
    void onButtonPushed(const TalkAction& action);
    // The butler facing down and the blinking arrow, as the layout's window first shows them.
    void dressFigures();
    // A kept window, whatever it went through, back to what createFromLayout() gives.
    void makeAsNew();
    void finishDismiss();
    void setButtonTitle(engine::ControlButton* button, const char* title);
    bool hasPageAfterCurrent() const;

    // Owned by the window's own tree; a layout that lacks one is refused.
    engine::Layer* mpWindowLayer = nullptr;
    engine::Node* mpCharacterNode = nullptr;
    engine::LabelTTF* mpTextLabel = nullptr;
    engine::ControlButton* mpCancelButton = nullptr;
    engine::ControlButton* mpAddedButton = nullptr;
    engine::ControlButton* mpNextButton = nullptr;
    engine::Sprite* mpArrow = nullptr;
    // The text box as the layout drew it; each page is fitted into it.
    CTextBoxFit mTextFit;

    std::vector<std::string> mPages;
    unsigned mPageIndex = 0;
    bool mDismissOnButton = true;
    bool mHasAddedButton = false;
    bool mOpen = false;
    bool mClosing = false;
    TalkAction mCancelAction;
    TalkAction mAddedAction;
    // Not retained: the window is the scene's child while the scene is paused, so the scene outlives
    // the pause, and a reference back would keep a replaced scene alive forever.
    engine::Scene* mpPausedScene = nullptr;
};

// A window to fill, as new (see CTalkWindow); null when its layout cannot be read.
CTalkWindow* TalkWindow();
// A one-page message from the butler with an "OK" button.
void ShowMessage(const char* text);
