/*
 * Checks the message box without a window: the line it prints and the record it keeps of the last
 * box and the count. That record is static, so it is cleared before and after each test.
 */
#include <gtest/gtest.h>

#include "engine/services/MessageBox.h"

namespace {

using engine::MessageBox;

class MessageBoxTest : public ::testing::Test {
protected:
    void SetUp() override { MessageBox::reset(); }
    void TearDown() override { MessageBox::reset(); }
};

TEST_F(MessageBoxTest, HeadlessBoxesAreOneLineOnStandardOutput) {
    ::testing::internal::CaptureStdout();
    // The call takes the text first and the title second, while the printed line puts the title in
    // front.
    engine::showMessageBox("ホロット サポートより、魔法石8コが贈られました。", "ホロット サポート");
    std::string written = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(written, "[message] ホロット サポート: ホロット サポートより、魔法石8コが贈られました。\n");
}

TEST_F(MessageBoxTest, TheLastBoxShownIsKeptForTestsUntilReset) {
    EXPECT_FALSE(MessageBox::lastShown().has_value());
    ::testing::internal::CaptureStdout();
    engine::showMessageBox("first", "A");
    engine::showMessageBox("second", "B");
    ::testing::internal::GetCapturedStdout();
    // Shown also holds the title first.
    EXPECT_EQ(MessageBox::lastShown(), (MessageBox::Shown{"B", "second"}));
    EXPECT_EQ(MessageBox::shownCount(), 2u);
    MessageBox::reset();
    EXPECT_FALSE(MessageBox::lastShown().has_value());
    EXPECT_EQ(MessageBox::shownCount(), 0u);
}

} // namespace
