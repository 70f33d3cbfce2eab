/*
 * Checks that a singleton is built on first use, shared from then on, and built anew after a
 * reset. The instance is static, so the fixture clears it around each test.
 */
#include <gtest/gtest.h>

#include "frame/TSingleton.h"

namespace {

class CCountedSingleton final : public TSingleton<CCountedSingleton> {
public:
    CCountedSingleton() { ++sBuilt; }
    ~CCountedSingleton() override { ++sDestroyed; }
    int value = 0;
    // Static, because the counts have to outlast the instances they count.
    inline static int sBuilt = 0;
    inline static int sDestroyed = 0;
};

class TSingletonTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The reset comes before the counters are cleared, since destroying an instance left over
        // would raise sDestroyed.
        CCountedSingleton::resetSharedInstance();
        CCountedSingleton::sBuilt = 0;
        CCountedSingleton::sDestroyed = 0;
    }
    void TearDown() override { CCountedSingleton::resetSharedInstance(); }
};

TEST_F(TSingletonTest, BuiltOnFirstUseAndSharedAfterwards) {
    EXPECT_EQ(CCountedSingleton::sBuilt, 0);
    CCountedSingleton* first = CCountedSingleton::sharedInstance();
    first->value = 7;
    EXPECT_EQ(CCountedSingleton::sharedInstance(), first);
    EXPECT_EQ(CCountedSingleton::sharedInstance()->value, 7);
    EXPECT_EQ(CCountedSingleton::sBuilt, 1);
}

TEST_F(TSingletonTest, ResetDestroysTheInstanceAndTheNextUseStartsFresh) {
    CCountedSingleton::sharedInstance()->value = 7;
    CCountedSingleton::resetSharedInstance();
    EXPECT_EQ(CCountedSingleton::sDestroyed, 1);
    // Had the old object survived, this would still read 7.
    EXPECT_EQ(CCountedSingleton::sharedInstance()->value, 0);
    EXPECT_EQ(CCountedSingleton::sBuilt, 2);
}

TEST_F(TSingletonTest, ResetWithoutAnInstanceDoesNothing) {
    CCountedSingleton::resetSharedInstance();
    EXPECT_EQ(CCountedSingleton::sDestroyed, 0);
    EXPECT_EQ(CCountedSingleton::sBuilt, 0);
}

} // namespace
