#include "engine/app/SdlTextInput.h"

#include <string>

#include "engine/ui/EditBox.h"

namespace engine {
namespace {

SdlTextInput::Placement& placement() {
    static SdlTextInput::Placement instance;
    return instance;
}

void placeCandidates(const EditBox& box) {
    if (!placement()) return;
    SDL_Rect area = placement()(box);
    SDL_SetTextInputRect(&area);
}

void focusChanged(EditBox* box) {
    if (!box) {
        SDL_StopTextInput();
        return;
    }
    placeCandidates(*box);
    SDL_StartTextInput();
}

// Each new word is placed again: the window may have been resized or moved, or the box moved on
// the screen, since the box took the focus.
void compose(EditBox& box, const std::string& text) {
    if (box.getMarkedText().empty() && !text.empty()) placeCandidates(box);
    box.setMarkedText(text);
}

bool handleKey(EditBox& box, const SDL_KeyboardEvent& key) {
    // While the input method composes, these keys are its own; they must not edit the committed text.
    if (!box.getMarkedText().empty()) return false;
    switch (key.keysym.sym) {
    case SDLK_BACKSPACE:
        box.deleteBackward();
        return true;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        if (!key.repeat) box.finishEditing();
        return true;
    default:
        return false;
    }
}

} // namespace

void SdlTextInput::install(Placement where) {
    placement() = std::move(where);
    // Text long in composition comes whole in one event instead of cut at 31 bytes.
    SDL_SetHint(SDL_HINT_IME_SUPPORT_EXTENDED_TEXT, "1");
    EditBox::setFocusListener(focusChanged);
    // SDL switches text input on when its video starts; a box may already hold the focus.
    focusChanged(EditBox::focused());
}

void SdlTextInput::uninstall() {
    placement() = nullptr;
    EditBox::setFocusListener(nullptr);
    SDL_StopTextInput();
}

bool SdlTextInput::handle(const SDL_Event& event) {
    EditBox* box = EditBox::focused();
    switch (event.type) {
    case SDL_TEXTINPUT:
        if (!box) return false;
        box->insertText(event.text.text);
        return true;
    case SDL_TEXTEDITING:
        if (!box) return false;
        compose(*box, event.edit.text);
        return true;
    case SDL_TEXTEDITING_EXT: {
        const std::string text = event.editExt.text ? event.editExt.text : "";
        SDL_free(event.editExt.text);
        if (!box) return false;
        compose(*box, text);
        return true;
    }
    case SDL_KEYDOWN:
        return box && handleKey(*box, event.key);
    default:
        return false;
    }
}

} // namespace engine
