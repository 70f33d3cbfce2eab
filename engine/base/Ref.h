// Intrusive reference counting for every engine object.
//
// A new object starts with one reference owned by whoever called `new`. `create()` factories call
// autorelease() on it, which hands that first reference to the current AutoreleasePool; the pool
// drops it at the end of the frame, so an object nobody retained by then is deleted. RefPtr holds a
// counted reference and is what containers and members should use.
#pragma once

#include <cstdint>
#include <utility>

namespace engine {

class Ref {
public:
    Ref() = default;
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    void retain();
    // Drops one reference; deletes the object when it was the last one.
    void release();
    // Hands one reference to the current autorelease pool. Returns this for chaining.
    Ref* autorelease();

    uint32_t getReferenceCount() const { return mReferenceCount; }

private:
    uint32_t mReferenceCount = 1;
};

// Owning smart pointer over a Ref. Copying retains, destruction releases.
//
// It never converts to or from a raw pointer by itself: `Node* n = makeRef<Node>();` would keep a
// pointer to an object released at the semicolon. Take a counted reference with RefPtr<T>(object)
// or reset(object), take over the first reference of a `new` with adopt(), and reach the object
// with get().
template <class T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(std::nullptr_t) {}
    // Retains the object.
    explicit RefPtr(T* object) : mObject(object) {
        if (mObject) mObject->retain();
    }
    // Takes over a reference the caller already holds (the first one, from `new`).
    static RefPtr adopt(T* object) {
        RefPtr ref;
        ref.mObject = object;
        return ref;
    }
    RefPtr(const RefPtr& other) : RefPtr(other.mObject) {}
    RefPtr(RefPtr&& other) noexcept : mObject(std::exchange(other.mObject, nullptr)) {}
    template <class U>
    RefPtr(const RefPtr<U>& other) : RefPtr(static_cast<T*>(other.get())) {}
    ~RefPtr() {
        if (mObject) mObject->release();
    }

    RefPtr& operator=(const RefPtr& other) {
        reset(other.mObject);
        return *this;
    }
    RefPtr& operator=(RefPtr&& other) noexcept {
        if (this != &other) {
            T* old = std::exchange(mObject, std::exchange(other.mObject, nullptr));
            if (old) old->release();
        }
        return *this;
    }
    void reset(T* object = nullptr) {
        if (object) object->retain();
        T* old = std::exchange(mObject, object);
        if (old) old->release();
    }

    T* get() const { return mObject; }
    T* operator->() const { return mObject; }
    T& operator*() const { return *mObject; }
    explicit operator bool() const { return mObject != nullptr; }
    template <class U>
    bool operator==(const RefPtr<U>& other) const {
        return mObject == other.get();
    }
    bool operator==(std::nullptr_t) const { return mObject == nullptr; }

private:
    T* mObject = nullptr;
};

// Builds a T with `new`, adopts its first reference and returns it counted once by the RefPtr.
template <class T, class... Args>
RefPtr<T> makeRef(Args&&... args) {
    return RefPtr<T>::adopt(new T(std::forward<Args>(args)...));
}

} // namespace engine
