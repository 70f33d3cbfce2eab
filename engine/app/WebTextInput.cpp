/*
 * Turns focus changes of the edit boxes into showing or hiding one DOM input element, and turns
 * that element's events into edits of the focused box. install() stores the placement and
 * registers focusChanged, which positions the field from it. Typing comes back through
 * Module.ccall into the exported C functions at the end, and these look up the focused box on each
 * call, so text arriving without one is dropped.
 */
#include "engine/app/WebTextInput.h"

#include <emscripten.h>

#include <string_view>

#include "engine/ui/EditBox.h"

namespace engine {
namespace {

WebTextInput::Placement& placement() {
    static WebTextInput::Placement instance;
    return instance;
}

// The page's field calls back through the exported functions below. During a composition the keys
// are the input method's, so Backspace and Return reach the box only outside one.
EM_JS(void, showTextField, (int x, int y, int w, int h), {
    let field = Module.engineTextField;
    if (!field) {
        // Built on the first focus only; later calls find it on Module and just move, empty and
        // focus it, so the listeners are attached once.
        field = document.createElement("input");
        field.type = "text";
        field.autocomplete = "off";
        field.spellcheck = false;
        field.style.cssText = "position:absolute;opacity:0;border:0;padding:0;margin:0;outline:none;z-index:2";
        let composing = false;
        const call = (name, text) => Module.ccall(name, null, ["string"], [text]);
        field.addEventListener("compositionstart", () => { composing = true; });
        field.addEventListener("compositionupdate", (e) => call("engine_web_text_compose", e.data || ""));
        // The marked text is emptied before the final word is inserted; a cancelled composition
        // has no data and commits nothing.
        field.addEventListener("compositionend", (e) => {
            composing = false;
            call("engine_web_text_compose", "");
            if (e.data) call("engine_web_text_commit", e.data);
            field.value = "";
        });
        // Emptying the field after each commit keeps text from being sent twice: typing "a" then
        // "b" commits "a" and "b", not "a" and "ab".
        field.addEventListener("input", (e) => {
            if (composing || e.isComposing) return;
            if (field.value) call("engine_web_text_commit", field.value);
            field.value = "";
        });
        // Other keys keep their default action, which is what produces the input event above.
        field.addEventListener("keydown", (e) => {
            if (composing || e.isComposing) return;
            if (e.key === "Backspace") call("engine_web_text_key", "Backspace");
            else if (e.key === "Enter") call("engine_web_text_key", "Enter");
            else return;
            e.preventDefault();
        });
        document.body.appendChild(field);
        Module.engineTextField = field;
    }
    const canvas = Module.canvas.getBoundingClientRect();
    field.style.left = (window.scrollX + canvas.left + x) + "px";
    field.style.top = (window.scrollY + canvas.top + y) + "px";
    field.style.width = Math.max(w, 1) + "px";
    field.style.height = Math.max(h, 1) + "px";
    field.style.fontSize = Math.max(h * 0.8, 8) + "px";
    field.value = "";
    field.style.display = "block";
    field.focus();
});

// A field already hidden returns early, so a repeated call does not move the keyboard focus to the
// canvas.
EM_JS(void, hideTextField, (), {
    const field = Module.engineTextField;
    if (!field || field.style.display === "none") return;
    field.blur();
    field.style.display = "none";
    Module.canvas.focus();
});

void focusChanged(EditBox* box) {
    if (!box || !placement()) {
        hideTextField();
        return;
    }
    const SDL_Rect area = placement()(*box);
    showTextField(area.x, area.y, area.w, area.h);
}

} // namespace

void WebTextInput::install(Placement where) {
    placement() = std::move(where);
    // The canvas's own key presses would type into the box a second time.
    SDL_StopTextInput();
    EditBox::setFocusListener(focusChanged);
    // A box focused before the listener was set would otherwise get no field.
    focusChanged(EditBox::focused());
}

void WebTextInput::uninstall() {
    placement() = nullptr;
    EditBox::setFocusListener(nullptr);
    hideTextField();
}

} // namespace engine

extern "C" {

// The string lives only for the duration of the ccall.
EMSCRIPTEN_KEEPALIVE void engine_web_text_commit(const char* text) {
    if (engine::EditBox* box = engine::EditBox::focused()) box->insertText(text);
}

EMSCRIPTEN_KEEPALIVE void engine_web_text_compose(const char* text) {
    if (engine::EditBox* box = engine::EditBox::focused()) box->setMarkedText(text);
}

EMSCRIPTEN_KEEPALIVE void engine_web_text_key(const char* key) {
    engine::EditBox* box = engine::EditBox::focused();
    if (!box) return;
    if (std::string_view(key) == "Backspace") box->deleteBackward();
    if (std::string_view(key) == "Enter") box->finishEditing();
}

} // extern "C"
