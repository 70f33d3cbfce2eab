/*
 * Counts the owners of a heap object and deletes it from inside release() once the last reference
 * is given back.
 */
#include "engine/base/Ref.h"

#include <cassert>

#include "engine/base/AutoreleasePool.h"

namespace engine {

Ref::~Ref() = default;

void Ref::retain() {
    assert(mReferenceCount > 0);
    ++mReferenceCount;
}

void Ref::release() {
    assert(mReferenceCount > 0);
    if (--mReferenceCount == 0) delete this;
}

Ref* Ref::autorelease() {
    AutoreleasePool::current().add(this);
    return this;
}

} // namespace engine
