#include "engine/app/WindowSession.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#ifdef __EMSCRIPTEN__
#include "engine/app/WebTextInput.h"
#else
#include "engine/app/SdlTextInput.h"
#endif
#include "engine/app/WindowCoordinates.h"
#include "engine/app/WindowRunner.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/Touch.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/SdlRenderer.h"
#include "engine/services/AudioEngine.h"
#include "engine/services/MessageBox.h"
#include "engine/ui/EditBox.h"

namespace engine {

namespace {

constexpr int kMouseTouchId = 0;
#ifdef __EMSCRIPTEN__
constexpr bool kHiddenIsLeaving = true;
#else
constexpr bool kHiddenIsLeaving = false;
#endif

// Without a session bus the desktop libraries would try to launch one for the input methods and
// the screensaver, fork and exec a helper that is not there, and wait for it; an address that
// cannot be reached makes them give up at once. A bus the system would find is left alone.
void avoidStartingASessionBus() {
    if (std::getenv("DBUS_SESSION_BUS_ADDRESS")) return;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    std::error_code error;
    if (runtime && std::filesystem::exists(std::filesystem::path(runtime) / "bus", error)) return;
    ::setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 0);
}

} // namespace

class WindowSession::Window final {
public:
    bool open(const RunOptions& options, const Size& design) {
        avoidStartingASessionBus();
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            ENGINE_LOG_NOTICE("no video: %s", SDL_GetError());
            return false;
        }
        int scale = options.scale;
        if (scale <= 0) {
            // When the screen cannot tell its size, twice the design picture is assumed to fit.
            SDL_Rect usable{0, 0, static_cast<int>(design.width) * 2, static_cast<int>(design.height) * 2};
            SDL_GetDisplayUsableBounds(0, &usable);
            scale = WindowRunner::fittingScale(design, usable.w, usable.h);
        }
        SdlRenderer::requestFlatFramebuffer();
        mWindow = SDL_CreateWindow(options.windowTitle.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   static_cast<int>(design.width) * scale, static_cast<int>(design.height) * scale,
                                   SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!mWindow) {
            ENGINE_LOG_NOTICE("no window: %s", SDL_GetError());
            return false;
        }
        setIcon(options.windowIcon);
        mSdl = SDL_CreateRenderer(mWindow, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        if (!mSdl) mSdl = SDL_CreateRenderer(mWindow, -1, SDL_RENDERER_SOFTWARE);
        if (!mSdl) {
            ENGINE_LOG_NOTICE("no renderer: %s", SDL_GetError());
            return false;
        }
        mRenderer = std::make_unique<SdlRenderer>(mSdl, design, true);
        mRenderer->letPixelsGoOnUpload();
        // The services that belong to a windowed run live as long as the window. No sound card is
        // no reason to stop: the game then plays silently. A run of fixed length has nobody to
        // dismiss a modal box, which would hold it for ever; its boxes are written out instead.
        MessageBox::setParentWindow(options.seconds ? nullptr : mWindow);
        AudioEngine::getInstance()->openDevice();
        // The browser's input methods type into a field of the page over the box, not through SDL.
#ifdef __EMSCRIPTEN__
        WebTextInput::install([this](const EditBox& box) { return toWindow(box); });
#else
        SdlTextInput::install([this](const EditBox& box) { return toWindow(box); });
#endif
        return true;
    }

    ~Window() {
#ifdef __EMSCRIPTEN__
        WebTextInput::uninstall();
#else
        SdlTextInput::uninstall();
#endif
        AudioEngine::getInstance()->setBackend(nullptr);
        MessageBox::setParentWindow(nullptr);
        mRenderer.reset();
        if (mSdl) SDL_DestroyRenderer(mSdl);
        if (mWindow) SDL_DestroyWindow(mWindow);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    void draw(const RunOptions& options) {
        mRenderer->beginFrame(Color4B(0, 0, 0, 255));
        Director::getInstance()->drawScene(*mRenderer);
        if (options.drawOverlay) options.drawOverlay(*mRenderer);
        mRenderer->endFrame(true);
    }

    // Full screen on the desktop's own resolution; the picture keeps its whole scale and is
    // letterboxed in what is left over. The window itself is made borderless and as large as the
    // screen rather than asking the window manager for its full-screen state: without a window
    // manager nobody would grant that, the window would keep its size while the picture was laid
    // out for the screen's, and nothing would show.
    void toggleFullScreen() {
        if (mFullScreen) {
            SDL_SetWindowBordered(mWindow, SDL_TRUE);
            SDL_SetWindowSize(mWindow, mWindowed.w, mWindowed.h);
            SDL_SetWindowPosition(mWindow, mWindowed.x, mWindowed.y);
        } else {
            SDL_Rect screen{};
            if (SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(mWindow)), &screen) != 0) return;
            SDL_GetWindowPosition(mWindow, &mWindowed.x, &mWindowed.y);
            SDL_GetWindowSize(mWindow, &mWindowed.w, &mWindowed.h);
            SDL_SetWindowBordered(mWindow, SDL_FALSE);
            SDL_SetWindowPosition(mWindow, screen.x, screen.y);
            SDL_SetWindowSize(mWindow, screen.w, screen.h);
        }
        mFullScreen = !mFullScreen;
        SDL_RaiseWindow(mWindow);
    }

    // Through the letterbox of the last frame.
    Vec2 toDesign(int x, int y) const {
        return coordinates().toDesign(static_cast<float>(x), static_cast<float>(y));
    }

    // A node's rectangle on screen, in window coordinates.
    SDL_Rect toWindow(const Node& node) const {
        const WindowCoordinates mapping = coordinates();
        const Size& size = node.getContentSize();
        const Vec2 topLeft = mapping.toWindow(node.convertToWorldSpace({0, size.height}));
        const Vec2 bottomRight = mapping.toWindow(node.convertToWorldSpace({size.width, 0}));
        return {static_cast<int>(topLeft.x), static_cast<int>(topLeft.y),
                static_cast<int>(bottomRight.x - topLeft.x), static_cast<int>(bottomRight.y - topLeft.y)};
    }

private:
    void setIcon(const std::string& picture) {
        if (picture.empty()) return;
        const std::optional<std::string> bytes = FileUtils::getInstance()->readFile(picture);
        SDL_Surface* icon = bytes ? ImageCodec::decode(*bytes) : nullptr;
        if (!icon) return;
        SDL_SetWindowIcon(mWindow, icon);
        SDL_FreeSurface(icon);
    }

    // The window may have been resized or moved to a screen of another density since the last call.
    WindowCoordinates coordinates() const {
        int windowWide = 1, windowHigh = 1, pixelsWide = 1, pixelsHigh = 1;
        SDL_GetWindowSize(mWindow, &windowWide, &windowHigh);
        SDL_GetRendererOutputSize(mSdl, &pixelsWide, &pixelsHigh);
        return WindowCoordinates(mRenderer->getViewport(), windowWide, windowHigh, pixelsWide, pixelsHigh);
    }

    SDL_Window* mWindow = nullptr;
    SDL_Renderer* mSdl = nullptr;
    bool mFullScreen = false;
    // Where the window stood before it went full screen.
    SDL_Rect mWindowed{};
    std::unique_ptr<SdlRenderer> mRenderer;
};

WindowSession::WindowSession(ApplicationDelegate& delegate, const RunOptions& options)
    : mDelegate(delegate), mOptions(options), mWindow(std::make_unique<Window>()) {}

WindowSession::~WindowSession() = default;

bool WindowSession::start() {
    if (!mWindow->open(mOptions, Director::getInstance()->getWinSize())) return false;
    Application::clearQuitRequest();
    return mDelegate.applicationDidFinishLaunching();
}

bool WindowSession::frame(float dt) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        mPictureShown = false;
        handle(event);
    }
    if (Application::isQuitRequested()) return false;
    Director* director = Director::getInstance();
    director->step(dt);
    if (mOptions.onFrame) mOptions.onFrame();
    // A frame still unfinished is not shown: the picture of the last whole one stays.
    if (!mInBackground && !director->isFrameUnfinished() &&
        (!mPictureShown || director->pictureRevision() != mShownRevision)) {
        mWindow->draw(mOptions);
        mPictureShown = true;
        mShownRevision = director->pictureRevision();
    }
    return true;
}

void WindowSession::toBackground() {
    if (mInBackground) return;
    Director::getInstance()->cancelTouchesNow();
    mFingerDown = false;
    mInBackground = true;
    mDelegate.applicationDidEnterBackground();
}

void WindowSession::toForeground() {
    if (!mInBackground) return;
    mInBackground = false;
    mDelegate.applicationWillEnterForeground();
}

void WindowSession::handle(const SDL_Event& event) {
#ifndef __EMSCRIPTEN__
    if (SdlTextInput::handle(event)) return;
#endif
    Director* director = Director::getInstance();
    switch (event.type) {
    case SDL_QUIT:
        Application::requestQuit();
        break;
    case SDL_MOUSEBUTTONDOWN:
        if (event.button.button == SDL_BUTTON_LEFT && !mInBackground) {
            mFingerDown = true;
            director->queueTouch(TouchPhase::Began, kMouseTouchId, mWindow->toDesign(event.button.x, event.button.y));
        }
        break;
    case SDL_MOUSEMOTION:
        if (mFingerDown) {
            director->queueTouch(TouchPhase::Moved, kMouseTouchId, mWindow->toDesign(event.motion.x, event.motion.y));
        }
        break;
    case SDL_MOUSEBUTTONUP:
        if (event.button.button == SDL_BUTTON_LEFT && mFingerDown) {
            mFingerDown = false;
            director->queueTouch(TouchPhase::Ended, kMouseTouchId, mWindow->toDesign(event.button.x, event.button.y));
        }
        break;
    case SDL_MOUSEWHEEL:
        if (!mInBackground && !mFingerDown) {
            const int x = event.wheel.mouseX, y = event.wheel.mouseY;
            Vec2 notches(static_cast<float>(event.wheel.x), static_cast<float>(event.wheel.y));
            // Natural scrolling reports the turn the other way round.
            if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = Vec2(0, 0) - notches;
            director->queueWheel(mWindow->toDesign(x, y), notches);
        }
        break;
    case SDL_KEYDOWN:
        if (event.key.repeat) break;
        if (event.key.keysym.sym == SDLK_ESCAPE) director->queueBackKey();
        if (event.key.keysym.sym == SDLK_F11) mWindow->toggleFullScreen();
        break;
    case SDL_WINDOWEVENT:
        // A browser's tab is never minimised: hidden is its way of being left.
        if (event.window.event == SDL_WINDOWEVENT_MINIMIZED ||
            (kHiddenIsLeaving && event.window.event == SDL_WINDOWEVENT_HIDDEN)) {
            toBackground();
        } else if (event.window.event == SDL_WINDOWEVENT_RESTORED ||
                   (kHiddenIsLeaving && event.window.event == SDL_WINDOWEVENT_SHOWN)) {
            toForeground();
        }
        break;
    default:
        break;
    }
}

} // namespace engine
