#include <gtest/gtest.h>

#include <sys/mman.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/SlicedWork.h"

namespace {

using engine::SlicedWork;
using namespace std::chrono_literals;

// Longer than any budget below: a pause point after it always finds the budget spent.
void outlastTheBudget() { std::this_thread::sleep_for(3ms); }

// Notes "a", outlasts its budget, may pause, notes "b", may pause again, notes "c".
std::function<void()> threeParts(std::vector<std::string>& log) {
    return [&log] {
        log.push_back("a");
        outlastTheBudget();
        SlicedWork::pausePoint();
        log.push_back("b");
        SlicedWork::pausePoint();
        log.push_back("c");
    };
}

TEST(SlicedWorkTest, AWorkPastItsBudgetStopsAtItsNextPausePointAndGoesOnFromThereWithAFreshBudget) {
    std::vector<std::string> log;
    SlicedWork slices;
    EXPECT_FALSE(slices.run(threeParts(log), 1ms));
    EXPECT_EQ(log, (std::vector<std::string>{"a"}));
    EXPECT_TRUE(slices.isCut());
    // The budget is counted again from this run: the second pause point finds it unspent.
    EXPECT_TRUE(slices.run(threeParts(log), 1s));
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_FALSE(slices.isCut());
}

TEST(SlicedWorkTest, AWorkWithinItsBudgetOrWithoutOneRunsWholeAtOnce) {
    for (const std::chrono::nanoseconds budget : {std::chrono::nanoseconds(10s), std::chrono::nanoseconds(0)}) {
        std::vector<std::string> log;
        SlicedWork slices;
        EXPECT_TRUE(slices.run(threeParts(log), budget)) << budget.count();
        EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "c"})) << budget.count();
    }
}

TEST(SlicedWorkTest, ARunAskedWhileAWorkIsCutGoesOnWithThatWorkAndTheNextRunStartsTheNewOne) {
    std::vector<std::string> log;
    SlicedWork slices;
    ASSERT_FALSE(slices.run(threeParts(log), 1ms));
    const auto other = [&log] { log.push_back("other"); };
    EXPECT_TRUE(slices.run(other, 1s));
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_TRUE(slices.run(other, 1s));
    EXPECT_EQ(log.back(), "other");
}

TEST(SlicedWorkTest, FinishRunsACutWorkToItsEndAndAskedFromInsideKeepsItFromPausingAgain) {
    std::vector<std::string> log;
    SlicedWork slices;
    ASSERT_FALSE(slices.run(threeParts(log), 1ms));
    slices.finish();
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_FALSE(slices.isCut());

    log.clear();
    EXPECT_TRUE(slices.run(
        [&] {
            slices.finish();
            threeParts(log)();
        },
        1ms));
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "c"}));
}

TEST(SlicedWorkTest, APausePointOutsideAnyWorkOrOnAnotherThreadDoesNothing) {
    SlicedWork slices;
    bool reached = false;
    // Outside a work, and on a thread of its own while a work of this thread is cut short.
    SlicedWork::pausePoint();
    std::vector<std::string> log;
    ASSERT_FALSE(slices.run(threeParts(log), 1ms));
    std::thread([&] {
        outlastTheBudget();
        SlicedWork::pausePoint();
        reached = true;
    }).join();
    EXPECT_TRUE(reached);
    slices.finish();
}

// The work runs the game's deepest code (fonts, line breaking, decoders): its stack is as deep as a
// thread's own.
int depth(int levels) {
    volatile char frame[1024] = {};
    frame[0] = static_cast<char>(levels);
    return levels == 0 ? frame[0] : depth(levels - 1) + 1 + frame[0] * 0;
}

TEST(SlicedWorkTest, AWorkHasTheStackOfAThread) {
    SlicedWork slices;
    int reached = 0;
    // Four mebibytes of frames, twice over the stack a small fiber library hands out by default.
    EXPECT_TRUE(slices.run([&] { reached = depth(4 * 1024); }, 1s));
    EXPECT_EQ(reached, 4 * 1024);
}

// Memory mapped where a work's stack was (a font file, say) reads as plain memory, not as what is
// left of the frames that were on that stack.
TEST(SlicedWorkTest, WhatIsMappedWhereAStackWasGivenBackReadsAsPlainMemory) {
    {
        SlicedWork slices;
        std::vector<std::string> log;
        ASSERT_FALSE(slices.run(threeParts(log), 1ms));
        slices.finish();
    }
    // The size of the stack and its guard page, so that the kernel may well map it where the stack was.
    const size_t kBytes = 8 * 1024 * 1024 + static_cast<size_t>(sysconf(_SC_PAGESIZE));
    void* mapped = mmap(nullptr, kBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(mapped, MAP_FAILED);
    std::vector<char> copy(kBytes);
    std::memcpy(copy.data(), mapped, kBytes);
    munmap(mapped, kBytes);
    EXPECT_EQ(copy[kBytes / 2], 0);
}

} // namespace
