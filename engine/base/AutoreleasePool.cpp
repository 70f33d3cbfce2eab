#include "engine/base/AutoreleasePool.h"

#include <algorithm>

#include "engine/base/Ref.h"
#include "engine/base/SlicedWork.h"

namespace engine {

namespace {
std::vector<AutoreleasePool*>& poolStack() {
    static std::vector<AutoreleasePool*> stack;
    return stack;
}
} // namespace

AutoreleasePool::AutoreleasePool() { poolStack().push_back(this); }

AutoreleasePool::~AutoreleasePool() {
    drain();
    auto& stack = poolStack();
    stack.erase(std::remove(stack.begin(), stack.end(), this), stack.end());
}

void AutoreleasePool::add(Ref* object) { mObjects.push_back(object); }

void AutoreleasePool::drain() {
    // Releasing may delete objects whose destructors autorelease others; those go to the next drain.
    std::vector<Ref*> objects;
    objects.swap(mObjects);
    for (Ref* object : objects) {
        // A long drain (a scene let go) may go on in the next frame: nothing else runs in between.
        SlicedWork::pausePoint();
        object->release();
    }
}

bool AutoreleasePool::contains(const Ref* object) const {
    return std::find(mObjects.begin(), mObjects.end(), object) != mObjects.end();
}

AutoreleasePool& AutoreleasePool::current() {
    auto& stack = poolStack();
    if (stack.empty()) {
        // The process-wide pool: lives until exit and is drained by the director every frame.
        static AutoreleasePool* processPool = new AutoreleasePool();
        (void)processPool;
    }
    return *stack.back();
}

} // namespace engine
