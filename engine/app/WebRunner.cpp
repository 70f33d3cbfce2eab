#include "engine/app/WebRunner.h"

#include <SDL.h>
#include <emscripten.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/app/WindowSession.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"

namespace engine {

namespace {

struct Page {
    ApplicationDelegate* delegate = nullptr;
    const RunOptions* options = nullptr;
    std::unique_ptr<WindowSession> session;
    double previous = 0;
};

Page& page() {
    static Page instance;
    return instance;
}

// The writable directory on IndexedDB, read in before anything looks at it; then the game starts.
// One page at a time: a second page of the same site would save its own state over the first's, so
// it waits for nobody and starts nothing; the page hears of it (`onStorageInUse`). The lock is the
// browser's (Web Locks), held while the page lives and dropped however it ends. Where the browser
// has none (a page not served securely) the game starts unguarded.
EM_JS(void, mountStorage, (const char* directory), {
    const path = UTF8ToString(directory);
    const mount = () => {
        FS.mount(IDBFS, {}, path);
        FS.syncfs(true, (error) => {
            if (error) console.warn("the saved game could not be read from the browser storage:", error);
            Module.ccall("engine_web_storage_ready", null, [], []);
        });
    };
    if (!navigator.locks) {
        console.warn("this browser cannot keep a second page off the saved game (no Web Locks)");
        mount();
        return;
    }
    navigator.locks.request("storage:" + path, { ifAvailable: true }, (lock) => {
        if (!lock) {
            if (Module.onStorageInUse) Module.onStorageInUse();
            return undefined;
        }
        mount();
        return new Promise(() => {});
    });
});

// A write-back starts once the code now running is done (a microtask, which a hidden page does not
// hold back as it does timers): by then every change of a save is whole, no temporary is left in
// the folder, and several changes in a row go in one write-back. One write-back at a time; changes
// made meanwhile go with the next. Each that ends tells the files which changes it held (the last
// one asked for when it began) and how it went; `enginePersisted` counts them for the page.
EM_JS(void, persistStorage, (double change), {
    Module.engineChangesAsked = Math.max(Module.engineChangesAsked || 0, change);
    if (Module.enginePersistQueued) return;
    Module.enginePersistQueued = true;
    const begin = () => {
        const holds = Module.engineChangesAsked;
        FS.syncfs(false, (error) => {
            if (error) console.error("the game could not be saved to the browser storage:", error);
            Module.ccall("engine_web_persisted", null, ["number", "number"], [holds, error ? 1 : 0]);
            if (Module.enginePersistAgain) {
                Module.enginePersistAgain = false;
                begin();
                return;
            }
            Module.enginePersisting = false;
            Module.enginePersisted = (Module.enginePersisted || 0) + 1;
        });
    };
    queueMicrotask(() => {
        Module.enginePersistQueued = false;
        if (Module.enginePersisting) {
            Module.enginePersistAgain = true;
            return;
        }
        Module.enginePersisting = true;
        begin();
    });
});

void frame() {
    Page& state = page();
    const double now = emscripten_get_now();
    // Never more than a quarter second at once (the tab was hidden, the machine slept).
    const float dt = static_cast<float>(std::clamp((now - state.previous) / 1000.0, 0.0, 0.25));
    state.previous = now;
    if (!state.session->frame(dt)) emscripten_cancel_main_loop();
}

// Heard while the browser tells of it, not at the next frame: a hidden tab gets no frames, and a
// closing page none at all.
int leaveAtOnce(void*, SDL_Event* event) {
    const bool hidden = event->type == SDL_WINDOWEVENT && event->window.event == SDL_WINDOWEVENT_HIDDEN;
    if (hidden || event->type == SDL_APP_TERMINATING) page().session->toBackground();
    return 0;
}

void start() {
    Page& state = page();
    // The page's own text field takes the keys while a box is being typed in (WebTextInput).
    SDL_SetHint(SDL_HINT_EMSCRIPTEN_KEYBOARD_ELEMENT, "#canvas");
    state.session = std::make_unique<WindowSession>(*state.delegate, *state.options);
    if (!state.session->start()) {
        ENGINE_LOG_ERROR("the game could not start in this page");
        return;
    }
    SDL_AddEventWatch(leaveAtOnce, nullptr);
    state.previous = emscripten_get_now();
    emscripten_set_main_loop(frame, 0, false);
}

} // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void engine_web_storage_ready() { start(); }

extern "C" EMSCRIPTEN_KEEPALIVE void engine_web_persisted(double changes, int failed) {
    FileUtils::notePersisted(static_cast<uint64_t>(changes), failed ? EIO : 0);
}

void WebRunner::run(ApplicationDelegate& delegate, const RunOptions& options) {
    page().delegate = &delegate;
    page().options = &options;
    std::string directory = FileUtils::getInstance()->getWritablePath();
    if (directory.size() > 1 && directory.back() == '/') directory.pop_back();
    FileUtils::setPersistence([] { persistStorage(static_cast<double>(FileUtils::changesMade())); });
    mountStorage(directory.c_str());
}

} // namespace engine
