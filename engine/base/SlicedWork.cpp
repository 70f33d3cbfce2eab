#include "engine/base/SlicedWork.h"

#ifndef __EMSCRIPTEN__
#include <boost/context/fiber.hpp>
#include <boost/context/protected_fixedsize_stack.hpp>
#endif

// The address sanitizer must be told when the thread moves to another stack, or it takes the
// other stack's frames for overflows of this one.
#if defined(__SANITIZE_ADDRESS__)
#define ENGINE_STACK_SWITCH_ANNOTATED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ENGINE_STACK_SWITCH_ANNOTATED 1
#endif
#endif
#ifdef ENGINE_STACK_SWITCH_ANNOTATED
#include <sanitizer/asan_interface.h>
#include <sanitizer/common_interface_defs.h>
#endif

namespace engine {

#ifdef __EMSCRIPTEN__

struct SlicedWork::Impl {};

SlicedWork::SlicedWork() = default;
SlicedWork::~SlicedWork() = default;

bool SlicedWork::run(std::function<void()> work, std::chrono::nanoseconds) {
    if (work) work();
    return true;
}

void SlicedWork::finish() {}
bool SlicedWork::isCut() const { return false; }
void SlicedWork::pausePoint() {}

#else

namespace {

namespace ctx = boost::context;

// As deep as the main thread's: a frame's work runs the whole game's code, the libraries' too.
constexpr std::size_t kStackBytes = 8 * 1024 * 1024;

// Where a stack lies, for the sanitizer.
struct StackBounds {
    const void* bottom = nullptr;
    std::size_t size = 0;
};

// The worker's stack, guarded at its end, whose bounds are noted for the sanitizer.
class NotedStack final {
public:
    explicit NotedStack(StackBounds& bounds) : mInner(kStackBytes), mBounds(bounds) {}
    ctx::stack_context allocate() {
        ctx::stack_context stack = mInner.allocate();
        mBounds = {static_cast<const char*>(stack.sp) - stack.size, stack.size};
        return stack;
    }
    void deallocate(ctx::stack_context& stack) noexcept {
#ifdef ENGINE_STACK_SWITCH_ANNOTATED
        // The frames' marks would outlive the stack: what is mapped there next (a font file, say)
        // would read as a stack's overflow.
        __asan_unpoison_memory_region(static_cast<char*>(stack.sp) - stack.size, stack.size);
#endif
        mInner.deallocate(stack);
    }

private:
    ctx::protected_fixedsize_stack mInner;
    StackBounds& mBounds;
};

// Moves the thread to `to`, whose stack is `destination`, until something moves it back; then
// `cameFrom`, if given, learns the stack it came back from.
ctx::fiber jump(ctx::fiber&& to, [[maybe_unused]] const StackBounds& destination, [[maybe_unused]] StackBounds* cameFrom) {
#ifdef ENGINE_STACK_SWITCH_ANNOTATED
    void* fakeStack = nullptr;
    __sanitizer_start_switch_fiber(&fakeStack, destination.bottom, destination.size);
#endif
    ctx::fiber back = std::move(to).resume();
#ifdef ENGINE_STACK_SWITCH_ANNOTATED
    __sanitizer_finish_switch_fiber(fakeStack, cameFrom ? &cameFrom->bottom : nullptr, cameFrom ? &cameFrom->size : nullptr);
#endif
    return back;
}

} // namespace

struct SlicedWork::Impl {
    ctx::fiber worker;
    // Where the worker goes back to; held while the worker runs.
    ctx::fiber caller;
    StackBounds workerStack;
    StackBounds callerStack;
    std::function<void()> work;
    std::chrono::steady_clock::time_point deadline;
    bool unlimited = false;
    bool cut = false;
    bool quitting = false;
    bool inside = false;

    // The work running on this thread now, if any.
    static inline thread_local Impl* tRunning = nullptr;

    void switchIn() {
        Impl* outer = tRunning;
        tRunning = this;
        if (!worker) worker = ctx::fiber(std::allocator_arg, NotedStack(workerStack), [this](ctx::fiber&& from) { return loop(std::move(from)); });
        worker = jump(std::move(worker), workerStack, nullptr);
        tRunning = outer;
    }

    // On the worker's stack: back to whoever ran the work, until it is run again.
    void switchOut() {
        inside = false;
        caller = jump(std::move(caller), callerStack, &callerStack);
        inside = true;
    }

    ctx::fiber loop(ctx::fiber&& from) {
#ifdef ENGINE_STACK_SWITCH_ANNOTATED
        __sanitizer_finish_switch_fiber(nullptr, &callerStack.bottom, &callerStack.size);
#endif
        caller = std::move(from);
        inside = true;
        while (!quitting) {
            if (work) work();
            work = nullptr;
            cut = false;
            switchOut();
        }
        inside = false;
#ifdef ENGINE_STACK_SWITCH_ANNOTATED
        __sanitizer_start_switch_fiber(nullptr, callerStack.bottom, callerStack.size);
#endif
        return std::move(caller);
    }
};

SlicedWork::SlicedWork() : mImpl(std::make_unique<Impl>()) {}

SlicedWork::~SlicedWork() {
    if (!mImpl->worker) return;
    finish();
    // The worker's loop ends and its stack is given back.
    mImpl->quitting = true;
    mImpl->switchIn();
}

bool SlicedWork::run(std::function<void()> work, std::chrono::nanoseconds budget) {
    if (mImpl->inside) {
        // Asked from inside its own work: the new work runs there and then.
        if (work) work();
        return true;
    }
    if (!mImpl->cut) mImpl->work = std::move(work);
    mImpl->unlimited = budget <= std::chrono::nanoseconds::zero();
    mImpl->deadline = std::chrono::steady_clock::now() + budget;
    mImpl->switchIn();
    return !mImpl->cut;
}

void SlicedWork::finish() {
    mImpl->unlimited = true;
    if (mImpl->cut && !mImpl->inside) mImpl->switchIn();
}

bool SlicedWork::isCut() const { return mImpl->cut; }

void SlicedWork::pausePoint() {
    Impl* running = Impl::tRunning;
    if (!running || !running->inside || running->unlimited) return;
    if (std::chrono::steady_clock::now() < running->deadline) return;
    running->cut = true;
    running->switchOut();
    running->cut = false;
}

#endif

} // namespace engine
