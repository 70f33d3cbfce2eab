/*
 * Checks reference counting in Ref, RefPtr and AutoreleasePool by reading counts and counting
 * destroyed objects. An object starts with one reference, which a RefPtr can adopt or add to, and
 * which autorelease leaves for the pool to drop at a drain.
 */
#include <gtest/gtest.h>

#include <type_traits>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Ref.h"

namespace {

// Adds one to a counter outside itself when destroyed, so a test can still read the result
// afterwards. The counter has to outlive the object.
struct Probe : engine::Ref {
    explicit Probe(int* deaths) : mDeaths(deaths) {}
    ~Probe() override { ++*mDeaths; }
    int* mDeaths;
};

// `Node* n = makeRef<Node>();` must not compile: the pointer would outlive the object. Nor may a
// raw pointer slip into a RefPtr unnoticed.
static_assert(!std::is_convertible_v<engine::RefPtr<engine::Ref>, engine::Ref*>);
static_assert(!std::is_convertible_v<engine::Ref*, engine::RefPtr<engine::Ref>>);
static_assert(!std::is_assignable_v<engine::RefPtr<engine::Ref>&, engine::Ref*>);
// Explicit construction from a raw pointer stays allowed, so sharing an object this way is visible
// in the code.
static_assert(std::is_constructible_v<engine::RefPtr<engine::Ref>, engine::Ref*>);

TEST(Ref, AdoptTakesOverTheFirstReferenceAndTheExplicitConstructorAddsOne) {
    auto* object = new engine::Ref();
    {
        auto adopted = engine::RefPtr<engine::Ref>::adopt(object);
        EXPECT_EQ(object->getReferenceCount(), 1u);
        // Adds a second reference beside the adopted one. Both go at the end of this block and the
        // object with them, so it must not be touched after that.
        engine::RefPtr<engine::Ref> shared(object);
        EXPECT_EQ(object->getReferenceCount(), 2u);
        EXPECT_TRUE(shared == adopted);
    }
}

TEST(Ref, AutoreleasedObjectDiesAtDrainUnlessRetained) {
    engine::AutoreleasePool pool;
    int deaths = 0;
    auto* loose = new Probe(&deaths);
    loose->autorelease();
    // The new object's first reference is left to the pool and kept adds its own, which makes 2.
    // The drain takes one from each object: loose falls to 0 and dies, kept stays at 1.
    engine::RefPtr<Probe> kept(static_cast<Probe*>((new Probe(&deaths))->autorelease()));
    EXPECT_EQ(kept->getReferenceCount(), 2u);
    pool.drain();
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(kept->getReferenceCount(), 1u);
    kept.reset();
    EXPECT_EQ(deaths, 2);
}

TEST(Ref, ObjectsAutoreleasedDuringDrainWaitForTheNextDrain) {
    engine::AutoreleasePool pool;
    int deaths = 0;
    struct Chain : engine::Ref {
        explicit Chain(Probe* next) : mNext(next) {}
        // Runs inside the drain that destroys the Chain, so the Probe enters the pool while it is
        // being emptied.
        ~Chain() override { mNext->autorelease(); }
        Probe* mNext;
    };
    (new Chain(new Probe(&deaths)))->autorelease();
    pool.drain();
    EXPECT_EQ(deaths, 0);
    EXPECT_EQ(pool.size(), 1u);
    pool.drain();
    EXPECT_EQ(deaths, 1);
}

TEST(Ref, RefPtrCopyMoveAndSelfAssignKeepCountsRight) {
    int deaths = 0;
    auto a = engine::makeRef<Probe>(&deaths);
    EXPECT_EQ(a->getReferenceCount(), 1u);
    auto b = a;
    EXPECT_EQ(a->getReferenceCount(), 2u);
    // A move hands the reference over without counting: b is left empty, and a and c are the two
    // holders.
    auto c = std::move(b);
    EXPECT_FALSE(b);
    EXPECT_EQ(a->getReferenceCount(), 2u);
    // Through a second name, as a self-assignment comes about in real code.
    auto& sameAsC = c;
    c = sameAsC;
    EXPECT_EQ(a->getReferenceCount(), 2u);
    c = nullptr;
    a = nullptr;
    EXPECT_EQ(deaths, 1);
}

} // namespace
