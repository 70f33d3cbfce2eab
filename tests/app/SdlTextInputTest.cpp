/*
 * Hands made-up SDL events straight to SdlTextInput::handle and checks the edit box, its delegate
 * and SDL's own text input state. The fixture starts SDL's video on the dummy driver, puts one box
 * in a scene and installs the input with a callback that records which box is being placed. A test
 * then focuses the box and feeds it events, so no window or keyboard is needed.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/SdlTextInput.h"
#include "engine/ui/EditBoxDelegate.h"
#include "tests/ui/UiTestScene.h"

using namespace engine;

namespace {

SDL_Event textEvent(const char* text) {
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    // The event holds a fixed array, so the copy is bounded, and a text that is too long is cut at
    // a whole character.
    SDL_utf8strlcpy(event.text.text, text, sizeof event.text.text);
    return event;
}

SDL_Event editingEvent(const char* text) {
    SDL_Event event{};
    event.type = SDL_TEXTEDITING;
    SDL_utf8strlcpy(event.edit.text, text, sizeof event.edit.text);
    return event;
}

// Long compositions come in a buffer of SDL's that the receiver frees.
SDL_Event longEditingEvent(const char* text) {
    SDL_Event event{};
    event.type = SDL_TEXTEDITING_EXT;
    event.editExt.text = SDL_strdup(text);
    return event;
}

SDL_Event keyEvent(SDL_Keycode key, bool repeat = false) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = key;
    event.key.repeat = repeat ? 1 : 0;
    return event;
}

// Counts the calls, so that a test can tell finishing once from finishing twice.
class ReturnCounter final : public EditBoxDelegate {
public:
    void editBoxReturn(EditBox*) override { ++returns; }
    int returns = 0;
};

class SdlTextInputTest : public ui_test::UiTestScene {
protected:
    void SetUp() override {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        UiTestScene::SetUp();
        box = EditBox::create({200, 30}, nullptr);
        box->setPosition({60, 200});
        box->setDelegate(&delegate);
        scene->addChild(box);
        step();
        // The tests look at how often and for which box this is called. The rectangle itself is
        // only a filler.
        SdlTextInput::install([this](const EditBox& placed) {
            placements.push_back(&placed);
            return SDL_Rect{1, 2, 3, 4};
        });
    }
    void TearDown() override {
        // Comes first because the installed callback captures this fixture and writes to its
        // placements.
        SdlTextInput::uninstall();
        UiTestScene::TearDown();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    EditBox* box = nullptr;
    ReturnCounter delegate;
    std::vector<const EditBox*> placements;
};

TEST_F(SdlTextInputTest, TextInputIsOnOnlyWhileABoxHasTheFocus) {
    // SDL 2 turns text input on when its video starts, so this shows that it has been turned off
    // again by the end of the set-up.
    EXPECT_FALSE(SDL_IsTextInputActive()) << "SDL starts it with the video; nothing is focused yet";
    box->focus();
    EXPECT_TRUE(SDL_IsTextInputActive());
    EXPECT_EQ(placements, (std::vector<const EditBox*>{box}));
    SdlTextInput::handle(keyEvent(SDLK_RETURN));
    EXPECT_FALSE(SDL_IsTextInputActive());

    box->focus();
    box->removeFromParent();
    EXPECT_FALSE(SDL_IsTextInputActive()) << "a box leaving the screen takes the input with it";
}

TEST_F(SdlTextInputTest, TheCandidateListIsPlacedAtTheBoxForEachNewWord) {
    box->focus();
    ASSERT_EQ(placements.size(), 1u);
    // The focus made the first placement and the first composing event makes the second, which the
    // next one keeps. The committed text ends that word, so the long composition starts another
    // and makes the third.
    SdlTextInput::handle(editingEvent("は"));
    SdlTextInput::handle(editingEvent("はな"));
    EXPECT_EQ(placements.size(), 2u) << "once when the word starts, not on every key";
    SdlTextInput::handle(textEvent("花"));
    SdlTextInput::handle(longEditingEvent("や"));
    EXPECT_EQ(placements.size(), 3u);
    SdlTextInput::handle(editingEvent(""));
    EXPECT_EQ(placements.size(), 3u) << "a word given up needs no list";
}

TEST_F(SdlTextInputTest, ABoxFocusedBeforeInstallingGetsItsInput) {
    // SetUp has already installed the input, so it is taken out to let the focus come first.
    SdlTextInput::uninstall();
    box->focus();
    EXPECT_FALSE(SDL_IsTextInputActive());
    // Installing must pick up a box that already has the focus, and it works without a placement
    // callback.
    SdlTextInput::install(nullptr);
    EXPECT_TRUE(SDL_IsTextInputActive());
}

TEST_F(SdlTextInputTest, TypedAndComposedTextReachesTheFocusedBox) {
    struct Case {
        const char* name;
        std::vector<SDL_Event> events;
        std::string text;
        std::string marked;
    };
    // A long composition carries a buffer that handle frees, so a case's events can be played only
    // once. In the backspace case two presses, the second a key repeat, clear two characters of
    // three bytes each: deletion goes by character, and repeats count.
    const std::vector<Case> cases = {
        {"typed", {textEvent("ab"), textEvent("あ")}, "abあ", ""},
        {"composing", {editingEvent("はな")}, "", "はな"},
        {"composed then committed", {editingEvent("はな"), textEvent("花")}, "花", ""},
        {"long composition", {longEditingEvent("とてもながいなまえのおみせでございます")}, "",
         "とてもながいなまえのおみせでございます"},
        {"backspace", {textEvent("花屋"), keyEvent(SDLK_BACKSPACE), keyEvent(SDLK_BACKSPACE, true)}, "", ""},
        {"backspace while composing is the input method's", {textEvent("花"), editingEvent("や"),
                                                              keyEvent(SDLK_BACKSPACE)}, "花", "や"},
    };
    for (const Case& c : cases) {
        // The cases share one box, so text and composition left by the one before are cleared
        // first.
        box->setText("");
        box->setMarkedText("");
        box->focus();
        for (const SDL_Event& event : c.events) SdlTextInput::handle(event);
        EXPECT_EQ(box->getText(), c.text) << c.name;
        EXPECT_EQ(box->getMarkedText(), c.marked) << c.name;
    }
}

TEST_F(SdlTextInputTest, ReturnFinishesOnceAndOtherKeysStayTheGames) {
    box->focus();
    // The result says whether the event was taken, and false leaves it for the game.
    EXPECT_FALSE(SdlTextInput::handle(keyEvent(SDLK_ESCAPE))) << "Esc is still the back key";
    EXPECT_FALSE(SdlTextInput::handle(keyEvent(SDLK_a)));
    EXPECT_TRUE(SdlTextInput::handle(keyEvent(SDLK_KP_ENTER)));
    EXPECT_EQ(delegate.returns, 1);
    EXPECT_FALSE(box->isFocused());

    box->focus();
    // Return may still be held from before the box got the focus. Its repeats are taken but must
    // not finish the new edit, so focus and count stay as they were.
    EXPECT_TRUE(SdlTextInput::handle(keyEvent(SDLK_RETURN, true))) << "a held key is swallowed";
    EXPECT_TRUE(box->isFocused());
    EXPECT_EQ(delegate.returns, 1);
}

TEST_F(SdlTextInputTest, WithoutAFocusedBoxNothingIsTaken) {
    // Text, both kinds of composition, Backspace and Return must all come back as not taken.
    for (const SDL_Event& event : {textEvent("a"), editingEvent("は"), longEditingEvent("はな"),
                                   keyEvent(SDLK_BACKSPACE), keyEvent(SDLK_RETURN)}) {
        EXPECT_FALSE(SdlTextInput::handle(event));
    }
    EXPECT_EQ(box->getText(), "");
    EXPECT_EQ(delegate.returns, 0);
}

} // namespace
