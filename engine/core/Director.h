// The director owns the scene stack and runs one frame at a time.
//
// Order of work in a frame (step):
//   1. input: queued touch and key events are dispatched
//   2. the scheduler: node updates, scheduled callbacks, actions, main-thread tasks from workers
//   3. the deferred scene change requested during this frame (replace / push / pop)
//   4. the autorelease pool is drained
//   5. drawing, when a renderer is attached
// Scene changes asked for from callbacks, touch handlers or action ends are applied at step 3, so no
// scene is destroyed while its own code is on the stack.
//
// The back end (headless or SDL2) owns the real loop and calls step(dt); tests call it directly.
//
// Steps 1 to 4 may be cut short: given a budget (setFrameWorkBudget), a frame whose game work runs
// past it at one of the points where the work may wait (SlicedWork::pausePoint: between the
// entries of a layout, the cells of a table, the records of a save) stops there and goes on at the
// next step(), and so on until it is done; only then is it drawn. Meanwhile the picture stays as
// the last whole frame left it, nothing else of the game runs (no input, no scheduler, no drain),
// and input that comes begins nothing: a touch, the back key or the wheel that starts while a
// frame is unfinished is dropped (the moves and the end of a touch begun before go on). So a scene
// that takes milliseconds to build is built over several frames of the screen while the scene
// before stays on it, and replaces it whole. Whoever counts frames of play (the scripted player,
// the tour, the scene tests' harness, a fixed run of frames) counts whole frames only:
// isFrameUnfinished() says a step() left its frame unfinished, finishFrame() ends it at once.
//
// While the loop is stopped (the application is in the background) step() does nothing at all:
// queued input, main-thread tasks from workers (HTTP completions) and scene changes wait for the
// first frame after startAnimation(), so no game code runs between the background and foreground
// handlers.
//
// Scene changes are applied in the order they were asked for. One asked for while a transition is
// still running first completes that transition at once. Changes asked for during step 3 itself (from
// onEnter and friends) wait for the next frame. Popping the only scene does nothing; a scene that is
// already on the stack is not pushed or replaced in a second time.
#pragma once

#include "engine/core/SceneGraphGuard.h"

#include <chrono>
#include <functional>
#include <memory>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"
#include "engine/core/Touch.h"

namespace engine {

class Renderer;
class Scene;
class Scheduler;
class TouchDispatcher;

// Receives the back key (Esc on the desktop). Layers register while they are running.
class KeypadDelegate {
public:
    virtual ~KeypadDelegate() = default;
    virtual void keyBackClicked() = 0;
};

class Director final {
public:
    static Director* getInstance();
    // Drops every scene, handler and scheduled task; the next getInstance() starts afresh. Tests only.
    static void resetInstance();

    // --- resolution ---------------------------------------------------------------------------
    // The design resolution the game draws in; the back end letterboxes it into the window. The
    // game sets it at start; it is the game's, so a test reset keeps it. Nothing until then.
    void setDesignResolutionSize(const Size& size);
    const Size& getWinSize() const { return sDesignSize; }
    Vec2 getVisibleOrigin() const { return {}; }
    void setAnimationInterval(float seconds) { mAnimationInterval = seconds; }
    float getAnimationInterval() const { return mAnimationInterval; }

    // --- scenes ---------------------------------------------------------------------------------
    // The first scene, entered in step 3 of the next frame. Later calls act as replaceScene.
    void runWithScene(Scene* scene);
    // Deferred to the end of the frame's scheduler step. A transition scene may be passed.
    void replaceScene(Scene* scene);
    void pushScene(Scene* scene);
    void popScene();
    // The scene the game sees as current. While a transition runs this is its incoming scene, which
    // is already entered: a window opened from its onEnter lands (and pauses) there, not on the
    // short-lived transition.
    Scene* getRunningScene() const;
    size_t getSceneCount() const;
    // True while a transition scene runs (touches are held back meanwhile).
    bool isInTransition() const;

    // --- the frame loop -------------------------------------------------------------------------
    // stopAnimation() makes step() skip the scheduler and drawing until startAnimation(); an
    // unfinished frame is finished first.
    void stopAnimation();
    void startAnimation();
    bool isAnimating() const { return mAnimating; }
    // Runs one frame of dt seconds, or goes on with the one left unfinished (which keeps its own
    // dt); draws into the attached renderer, if any, once the frame is whole.
    void step(float dt);
    // One whole frame: step() again and again until its work is done (a fixed run of frames, the
    // tests).
    void stepWhole(float dt);
    // The game work a frame may take before it waits for the next step() at a point where it may;
    // zero (the default) never cuts a frame.
    void setFrameWorkBudget(std::chrono::microseconds budget) { mFrameWorkBudget = budget; }
    // The last step() left its frame unfinished.
    bool isFrameUnfinished() const;
    // Runs an unfinished frame to its end at once (and draws it); asked during a frame's own work,
    // that frame runs to its end without waiting. Nothing when no frame is unfinished.
    void finishFrame();
    // Draws the running scene (or the transition) into a renderer; an unfinished frame is
    // finished first.
    void drawScene(Renderer& renderer);
    void setRenderer(Renderer* renderer) { mRenderer = renderer; }
    // Changes whenever the picture may have changed: a node was moved, changed, added or removed,
    // or a frame dispatched input, ran an update, a callback, an action or a task, or changed or
    // moved through scenes. A back end that shows frames draws again only when it changed.
    unsigned long pictureRevision() const;
    Renderer* getRenderer() const { return mRenderer; }
    float getDeltaTime() const { return mDeltaTime; }
    unsigned long getTotalFrames() const { return mTotalFrames; }

    // --- input (main thread) -------------------------------------------------------------------
    // Events from the back end, dispatched in step 1 of the next frame in the order they came.
    void queueTouch(TouchPhase phase, int id, Vec2 location);
    void queueBackKey();
    // A turn of the mouse wheel over `location`: `delta` in notches, y up (away from the player).
    void queueWheel(Vec2 location, Vec2 delta);
    // The app is leaving: every touch in progress hears it is cancelled before this returns, so the
    // handlers are done before the background sequence runs; touches still queued are dropped. An
    // unfinished frame is finished first.
    void cancelTouchesNow();

    // --- services -------------------------------------------------------------------------------
    Scheduler* getScheduler() const;
    TouchDispatcher* getTouchDispatcher() const;

    // The back key goes to the most recently registered delegate that is still registered.
    void addKeypadDelegate(KeypadDelegate* delegate);
    void removeKeypadDelegate(KeypadDelegate* delegate);
    void dispatchBackKey();

    ~Director();

private:
    Director();
    void runFrameWork();
    void endFrame();
    void dispatchInput();
    void applySceneChanges();
    void finishTransition();
    void tearDownScenes();
    struct Impl;
    std::unique_ptr<Impl> mImpl;
    static inline Size sDesignSize;
    float mAnimationInterval = 1.0f / 60;
    bool mAnimating = true;
    float mDeltaTime = 0;
    unsigned long mTotalFrames = 0;
    unsigned long mBusyFrames = 0;
    std::chrono::microseconds mFrameWorkBudget{0};
    Renderer* mRenderer = nullptr;
};

} // namespace engine
