#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/SingletonResets.h"

namespace {

std::string gResets;
// Set by a test: the second state's reset brings the first one back once, as a dying scene that
// stops its tune brings back the sound it reaches for.
bool gSecondBringsBackTheFirst = false;

void resetFirst() { gResets += 'a'; }
void resetSecond() {
    gResets += 'b';
    if (!gSecondBringsBackTheFirst) return;
    gSecondBringsBackTheFirst = false;
    engine::SingletonResets::add(&resetFirst);
}

class SingletonResetsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::SingletonResets::add(&resetFirst);
        engine::SingletonResets::add(&resetSecond);
        engine::SingletonResets::add(&resetFirst);
        gResets.clear();
    }
    // The resets this test added, in the order they ran; others of the process run as well.
    static std::string ran() { return gResets; }
};

TEST_F(SingletonResetsTest, EachRunsOnceInTheOrderItsStateFirstCame) {
    engine::SingletonResets::resetAll();
    EXPECT_EQ(ran(), "ab");
}

TEST_F(SingletonResetsTest, AStateBroughtBackByAResetIsDroppedInAnotherRound) {
    gSecondBringsBackTheFirst = true;
    engine::SingletonResets::resetAll();
    EXPECT_EQ(ran(), "abab");
}

} // namespace
