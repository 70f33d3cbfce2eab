#include <gtest/gtest.h>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Ref.h"

namespace {

struct Probe : engine::Ref {
    explicit Probe(int* deaths) : mDeaths(deaths) {}
    ~Probe() override { ++*mDeaths; }
    int* mDeaths;
};

TEST(Ref, AutoreleasedObjectDiesAtDrainUnlessRetained) {
    engine::AutoreleasePool pool;
    int deaths = 0;
    auto* loose = new Probe(&deaths);
    loose->autorelease();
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
    auto c = std::move(b);
    EXPECT_FALSE(b);
    EXPECT_EQ(a->getReferenceCount(), 2u);
    c = c;
    EXPECT_EQ(a->getReferenceCount(), 2u);
    c = nullptr;
    a = nullptr;
    EXPECT_EQ(deaths, 1);
}

} // namespace
