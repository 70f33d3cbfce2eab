// The pool that holds the references handed over by Ref::autorelease().
//
// The director drains the current pool once per frame, after the scene changes of that frame and
// before drawing. Pools nest: tests or tools that create objects outside a frame may push a pool of
// their own and pop it when done.
#pragma once

#include <cstddef>
#include <vector>

namespace engine {

class Ref;

class AutoreleasePool final {
public:
    AutoreleasePool();
    ~AutoreleasePool();
    AutoreleasePool(const AutoreleasePool&) = delete;
    AutoreleasePool& operator=(const AutoreleasePool&) = delete;

    void add(Ref* object);
    // Releases every object added so far. Objects autoreleased while draining land in the next drain.
    void drain();
    bool contains(const Ref* object) const;
    size_t size() const { return mObjects.size(); }

    // The innermost pool; a process-wide pool exists from first use.
    static AutoreleasePool& current();

private:
    std::vector<Ref*> mObjects;
};

} // namespace engine
