/*
 * Holds a stack of scenes whose last entry runs, and drives one frame at a time over it. Requests
 * from game code and the back end are not acted on at once: events go to an input queue and scene
 * changes to a pending list, and the frame's work swaps each queue out and handles it at a fixed
 * point. That work runs through a SlicedWork, so a frame may span several step() calls and is
 * drawn only when whole. Scene callbacks can re-enter the director, so the stack is updated before
 * the new top scene is entered, and references are held across the calls.
 */
#include "engine/core/Director.h"

#include <algorithm>
#include <atomic>
#include <mutex>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/SingletonResets.h"
#include "engine/base/SlicedWork.h"
#include "engine/core/Renderer.h"
#include "engine/core/Scene.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Transition.h"

namespace engine {

namespace {

// Atomic so that getInstance() can read it without the mutex once the director exists.
std::atomic<Director*> sInstance{nullptr};
std::mutex sInstanceMutex;

} // namespace

// State shared by the scene, frame and input code. The stack changes only in enter(), pop(),
// finishTransition() and tearDownScenes().
struct Director::Impl {
    enum class ChangeKind { Replace, Push, Pop };
    // One queued request. The reference keeps the scene alive until the request is applied or
    // dropped; a Pop carries a null scene.
    struct Change {
        ChangeKind kind;
        RefPtr<Scene> scene;
    };
    // One flat record for the three kinds of event, so that a single queue keeps their order.
    // Fields a kind does not use hold fillers: a back key carries phase Began and id 0, which
    // dispatchInput() does not read.
    struct InputEvent {
        enum class Kind { kTouch, kBackKey, kWheel };
        Kind kind;
        TouchPhase phase;
        int id;
        Vec2 location;
        Vec2 wheel;
    };

    // Declared first so that it is destroyed last: nodes unschedule themselves as they die.
    Scheduler scheduler;
    TouchDispatcher touches;
    // The running scene (or transition) is the last one.
    std::vector<RefPtr<Scene>> stack;
    std::vector<Change> pending;
    std::vector<InputEvent> input;
    // Plain pointers, not owned: a delegate has to be removed before it dies. The last one
    // receives the back key.
    std::vector<KeypadDelegate*> keypad;
    // Steps 1 to 4 of each frame.
    SlicedWork frameWork;

    Scene* running() const { return stack.empty() ? nullptr : stack.back().get(); }
    bool isOnStack(const Scene* scene) const {
        return std::any_of(stack.begin(), stack.end(), [scene](const RefPtr<Scene>& s) { return s.get() == scene; });
    }
    void apply(const Change& change);
    void enter(const Change& change);
    void pop();
};

// Double-checked: the acquire load pairs with the release store below, so a thread that sees the
// pointer also sees a fully built director. The second load can be relaxed because the mutex
// already orders it.
Director* Director::getInstance() {
    Director* director = sInstance.load(std::memory_order_acquire);
    if (director) return director;
    std::lock_guard lock(sInstanceMutex);
    director = sInstance.load(std::memory_order_relaxed);
    if (!director) {
        director = new Director();
        SingletonResets::add(&Director::resetInstance);
        sInstance.store(director, std::memory_order_release);
    }
    return director;
}

void Director::resetInstance() {
    std::lock_guard lock(sInstanceMutex);
    // The pointer stays valid while the director is destroyed: nodes dying with its scenes still
    // reach the scheduler through getInstance().
    delete sInstance.load();
    // Cleared only after the delete. With a null pointer, a getInstance() call from a dying node
    // would go on to lock the mutex this thread already holds.
    sInstance.store(nullptr);
}

Director::Director() : mImpl(std::make_unique<Impl>()) {}

// Work left from a cut frame is run to its end first, while the scenes and the scheduler it uses
// still exist.
Director::~Director() {
    mImpl->frameWork.finish();
    tearDownScenes();
    mImpl->input.clear();
    mImpl->keypad.clear();
    mImpl->touches.removeAllDelegates();
    mImpl->scheduler.getActionManager().removeAllActions();
    mImpl->scheduler.unscheduleAll();
}

void Director::tearDownScenes() {
    mImpl->pending.clear();
    // A scene caught in a transition is completed first so that every entered scene exits once.
    finishTransition();
    auto& stack = mImpl->stack;
    // Only the top scene is still entered; those below exited when they were covered, so they get
    // cleanup() alone.
    if (!stack.empty()) {
        stack.back()->onExitTransitionDidStart();
        stack.back()->onExit();
    }
    for (auto& scene : stack) scene->cleanup();
    while (!stack.empty()) stack.pop_back();
}

// --- resolution -------------------------------------------------------------------------------

void Director::setDesignResolutionSize(const Size& size) { sDesignSize = size; }

// --- scenes -----------------------------------------------------------------------------------

void Director::runWithScene(Scene* scene) { replaceScene(scene); }

void Director::replaceScene(Scene* scene) {
    if (scene) mImpl->pending.push_back({Impl::ChangeKind::Replace, RefPtr<Scene>(scene)});
}

void Director::pushScene(Scene* scene) {
    if (scene) mImpl->pending.push_back({Impl::ChangeKind::Push, RefPtr<Scene>(scene)});
}

void Director::popScene() { mImpl->pending.push_back({Impl::ChangeKind::Pop, nullptr}); }

Scene* Director::getRunningScene() const {
    Scene* top = mImpl->running();
    if (auto* transition = dynamic_cast<TransitionScene*>(top)) return transition->getInScene();
    return top;
}

size_t Director::getSceneCount() const { return mImpl->stack.size(); }

bool Director::isInTransition() const { return dynamic_cast<TransitionScene*>(mImpl->running()) != nullptr; }

// A finished transition is collapsed even when nothing is pending. The list is swapped out so that
// requests made by callbacks here land in a fresh one and wait for the next frame. Example: with
// stack [A] and pending replace by transition T to B, then push C, the stack goes [T], then [B] as
// T is completed before the next change, then [B, C].
void Director::applySceneChanges() {
    if (auto* transition = dynamic_cast<TransitionScene*>(mImpl->running()); transition && transition->isFinished()) {
        finishTransition();
    }
    std::vector<Impl::Change> changes;
    changes.swap(mImpl->pending);
    for (const auto& change : changes) {
        finishTransition();
        mImpl->apply(change);
    }
}

void Director::finishTransition() {
    auto* transition = dynamic_cast<TransitionScene*>(mImpl->running());
    if (!transition) return;
    // Replacing the stack entry may drop the last other reference to the transition, which still
    // has three calls to receive. The incoming scene takes the slot first, so code run by those
    // calls already finds it on top.
    const RefPtr<TransitionScene> keep(transition);
    mImpl->stack.back().reset(transition->getInScene());
    // The transition's exit hands over: the outgoing scene exits, the incoming one finishes entering.
    transition->onExitTransitionDidStart();
    transition->onExit();
    transition->cleanup();
}

void Director::Impl::apply(const Change& change) {
    if (change.kind == ChangeKind::Pop) {
        pop();
        return;
    }
    const auto* transition = dynamic_cast<const TransitionScene*>(change.scene.get());
    // A transition is checked by its incoming scene too. The caller has completed any running
    // transition, so asking again for the scene it led to finds that scene on the stack and is
    // ignored.
    const Scene* incoming = transition ? transition->getInScene() : change.scene.get();
    if (isOnStack(change.scene.get()) || isOnStack(incoming)) return;
    enter(change);
}

// A push onto an empty stack counts as a plain first entry. The outgoing scene is held here
// because a replace overwrites its slot. Without a transition it exits before the new scene
// enters, and is cleaned up only when replaced, since a pushed-over scene will be entered again.
void Director::Impl::enter(const Change& change) {
    const RefPtr<Scene> outgoing(running());
    const bool push = change.kind == ChangeKind::Push && outgoing;
    if (auto* transition = dynamic_cast<TransitionScene*>(change.scene.get())) {
        // The outgoing scene stays running until the transition ends; the transition holds it.
        transition->setOutScene(outgoing.get(), !push);
    } else if (outgoing) {
        outgoing->onExitTransitionDidStart();
        outgoing->onExit();
        if (!push) outgoing->cleanup();
    }
    // A push from [A] gives [A, new]; a replace gives [new]. The slot is filled before onEnter(),
    // so getRunningScene() called from there already answers with the new scene.
    if (push || !outgoing) {
        stack.push_back(change.scene);
    } else {
        stack.back() = change.scene;
    }
    change.scene->onEnter();
    change.scene->onEnterTransitionDidFinish();
}

void Director::Impl::pop() {
    // With fewer than two scenes there would be nothing left to run, so the pop is ignored.
    if (stack.size() < 2) return;
    const RefPtr<Scene> leaving = stack.back();
    stack.pop_back();
    leaving->onExitTransitionDidStart();
    leaving->onExit();
    leaving->cleanup();
    stack.back()->onEnter();
    stack.back()->onEnterTransitionDidFinish();
}

// --- the frame loop ---------------------------------------------------------------------------

void Director::stopAnimation() {
    // Finished before the flag drops: step() returns at once while stopped, so a cut frame would
    // stay cut and stepWhole() would loop on it without end.
    finishFrame();
    mAnimating = false;
}

void Director::startAnimation() { mAnimating = true; }

void Director::step(float dt) {
    if (!mAnimating) return;
    // Only a new frame takes dt and counts. A frame begun with 0.016 and cut twice takes three
    // calls, yet adds one to the total and keeps 0.016 throughout; negative times become 0.
    if (!mImpl->frameWork.isCut()) {
        mDeltaTime = std::max(0.0f, dt);
        ++mTotalFrames;
    }
    if (mImpl->frameWork.run([this] { runFrameWork(); }, mFrameWorkBudget)) endFrame();
}

// Only the first call's dt can matter, since resumed calls ignore it. Entered with a frame already
// cut, this ends that frame and starts no other.
void Director::stepWhole(float dt) {
    do {
        step(dt);
    } while (isFrameUnfinished());
}

void Director::runFrameWork() {
    // Read before dispatchInput() empties the queue.
    bool busy = !mImpl->input.empty();
    dispatchInput();
    // The update stands left of the || so that it runs even when input already made the frame
    // busy; the other way round it would be skipped.
    busy = mImpl->scheduler.update(mDeltaTime) || busy;
    // Tested before the changes are applied, which empties the pending list and may end the
    // transition.
    busy = busy || !mImpl->pending.empty() || isInTransition();
    applySceneChanges();
    if (busy) ++mBusyFrames;
    AutoreleasePool::current().drain();
}

void Director::endFrame() {
    if (mRenderer) drawScene(*mRenderer);
}

bool Director::isFrameUnfinished() const { return mImpl->frameWork.isCut(); }

void Director::finishFrame() {
    // Asked before finish(), after which the frame is no longer cut and the need to draw it would
    // be lost. The drawScene() reached through endFrame() calls back here and then finds nothing
    // to finish.
    const bool unfinished = mImpl->frameWork.isCut();
    mImpl->frameWork.finish();
    if (unfinished) endFrame();
}

// Both counts only grow, so their sum changes whenever either does.
unsigned long Director::pictureRevision() const { return Node::pictureRevision() + mBusyFrames; }

void Director::drawScene(Renderer& renderer) {
    finishFrame();
    // Visits the real top of the stack, so a transition draws itself, unlike getRunningScene(),
    // which looks through to its incoming scene.
    if (Scene* scene = mImpl->running()) scene->visit(renderer, AffineTransform::identity());
}

// --- input ------------------------------------------------------------------------------------

void Director::queueTouch(TouchPhase phase, int id, Vec2 location) {
    // Only the phase is looked at: moves and ends are queued even when the Began of the same id
    // was dropped here.
    if (phase == TouchPhase::Began && isFrameUnfinished()) return;
    mImpl->input.push_back({Impl::InputEvent::Kind::kTouch, phase, id, location, {}});
}

void Director::queueBackKey() {
    if (isFrameUnfinished()) return;
    mImpl->input.push_back({Impl::InputEvent::Kind::kBackKey, TouchPhase::Began, 0, {}, {}});
}

void Director::queueWheel(Vec2 location, Vec2 delta) {
    if (isFrameUnfinished()) return;
    mImpl->input.push_back({Impl::InputEvent::Kind::kWheel, TouchPhase::Began, 0, location, delta});
}

void Director::cancelTouchesNow() {
    finishFrame();
    // Touches and wheel turns go, while a back key press stays queued for the next frame.
    std::erase_if(mImpl->input,
                  [](const Impl::InputEvent& event) { return event.kind != Impl::InputEvent::Kind::kBackKey; });
    mImpl->touches.cancelAll();
}

void Director::dispatchInput() {
    // Swapped out so that an event queued by a handler waits for the next frame and does not
    // disturb this loop.
    std::vector<Impl::InputEvent> events;
    events.swap(mImpl->input);
    for (const auto& event : events) {
        switch (event.kind) {
        case Impl::InputEvent::Kind::kBackKey: dispatchBackKey(); break;
        case Impl::InputEvent::Kind::kWheel: mImpl->touches.wheel(event.location, event.wheel); break;
        case Impl::InputEvent::Kind::kTouch: mImpl->touches.dispatch(event.phase, event.id, event.location); break;
        }
    }
}

// --- services ---------------------------------------------------------------------------------

Scheduler* Director::getScheduler() const { return &mImpl->scheduler; }

TouchDispatcher* Director::getTouchDispatcher() const { return &mImpl->touches; }

void Director::addKeypadDelegate(KeypadDelegate* delegate) {
    if (!delegate) return;
    // Registering again moves the delegate to the end: [A, B] becomes [B, A] when A is added, and
    // A gets the next back key.
    removeKeypadDelegate(delegate);
    mImpl->keypad.push_back(delegate);
}

void Director::removeKeypadDelegate(KeypadDelegate* delegate) { std::erase(mImpl->keypad, delegate); }

void Director::dispatchBackKey() {
    if (mImpl->keypad.empty()) return;
    // Only this delegate hears the key; nothing is passed on to earlier ones. One that is not a
    // Ref gives a null cast, and then nothing is held.
    KeypadDelegate* delegate = mImpl->keypad.back();
    // A layer may remove itself (and drop its last reference) from its own handler.
    const RefPtr<Ref> keep(dynamic_cast<Ref*>(delegate));
    delegate->keyBackClicked();
}

} // namespace engine
