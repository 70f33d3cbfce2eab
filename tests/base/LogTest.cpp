/*
 * Drives the error log through its macros and through logError, and compares the lines it hands
 * out. The fixture installs a sink that gathers lines in mLines, and removes it after each test
 * because the sink belongs to the whole process. The last test does without the fixture, since its
 * line has to reach standard error.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/base/Log.h"

namespace {

// Holds the number of the line right below, so the helper has to stay there on a single line;
// anything put between them makes the expected number wrong.
constexpr int kHelperLine = __LINE__ + 1;
void reportFromHelper(int value) { ENGINE_LOG_ERROR("layout member %s is empty (%d)", "mpPayLabel", value); }

class LogTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::setErrorSink([this](const std::string& line) { mLines.push_back(line); });
    }
    // The sink captures this, so it must be gone before the fixture is destroyed, or a later line
    // would be written into a dead vector.
    void TearDown() override { engine::Log::resetErrorSink(); }
    std::vector<std::string> mLines;
};

TEST_F(LogTest, LineNamesFileLineAndFunctionBeforeTheMessage) {
    reportFromHelper(7);
    ASSERT_EQ(mLines.size(), 1u);
    EXPECT_EQ(mLines[0], "LogTest.cpp:" + std::to_string(kHelperLine) + " reportFromHelper: layout member mpPayLabel is empty (7)");
}

TEST_F(LogTest, ANoticeForAPersonCarriesTheProgramsNameAndNoPlaceInTheSource) {
    engine::Log::setProgramName("game");
    ENGINE_LOG_NOTICE("no audio device, sound is off: %s", "none here");
    // An empty name drops the prefix together with its colon. It also keeps "game" from reaching
    // later tests, as TearDown resets the sink and not the name.
    engine::Log::setProgramName("");
    ENGINE_LOG_NOTICE("no window");
    EXPECT_EQ(mLines, (std::vector<std::string>{"game: no audio device, sound is off: none here", "no window"}));
}

TEST_F(LogTest, LongMessagesAreNotCut) {
    std::string longText(20000, 'x');
    ENGINE_LOG_ERROR("%s|end", longText.c_str());
    ASSERT_EQ(mLines.size(), 1u);
    // 20000 letters and "|end" make 20004 characters; comparing just that tail leaves out the
    // place in the source.
    EXPECT_EQ(mLines[0].substr(mLines[0].size() - 20004), longText + "|end");
}

TEST_F(LogTest, LinesFromManyThreadsReachTheSinkWhole) {
    // The sink itself is not thread-safe; the log must serialise the calls.
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([t] {
            for (int i = 0; i < 200; ++i) engine::logError("worker.cpp", "run", t, "transfer failed");
        });
    }
    // mLines is read without a lock below, so every writer has to be done first.
    for (auto& thread : threads) thread.join();
    ASSERT_EQ(mLines.size(), 800u);
    // The thread's number is passed as the line number, as in "worker.cpp:2 run: transfer failed",
    // so lines are alike only from the first space on.
    for (const auto& line : mLines) EXPECT_EQ(line.substr(line.find(' ')), " run: transfer failed");
}

TEST(LogStderr, WithoutASinkTheLineGoesToStandardError) {
    // A sink is set and reset first, to show that resetting brings standard error back.
    engine::Log::setErrorSink([](const std::string&) {});
    engine::Log::resetErrorSink();
    ::testing::internal::CaptureStderr();
    engine::logError("/some/dir/Shelf.cpp", "onLoad", 12, "mpCount has the wrong kind");
    std::string written = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(written, "Shelf.cpp:12 onLoad: mpCount has the wrong kind\n");
}

} // namespace
