/*
 * Checks that a data folder has one lock holder at a time, within a process and across processes,
 * and that the lock ends with the object that holds it.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/base/DataFolderLock.h"
#include "tests/base/TempDirectory.h"

namespace {

using engine::DataFolderLock;

TEST(DataFolderLock, OneHolderAtATimeAndTheFolderIsFreeAgainWhenItLetsGo) {
    testing_support::TempDirectory folder;
    ASSERT_FALSE(folder.path().empty());
    {
        DataFolderLock first(folder.path());
        ASSERT_TRUE(first.isHeld());
        // The trailing slash spells the same folder another way, and the lock must not take it for
        // a different one.
        DataFolderLock second(folder.path() + "/");
        EXPECT_FALSE(second.isHeld());
    }
    DataFolderLock again(folder.path());
    EXPECT_TRUE(again.isHeld());
}

TEST(DataFolderLock, ASecondProcessOnTheSameFolderIsRefused) {
    testing_support::TempDirectory folder;
    DataFolderLock held(folder.path());
    ASSERT_TRUE(held.isHeld());
    const pid_t child = ::fork();
    // The child answers through its exit status, 0 when it was refused. Leaving by _exit runs no
    // destructors or exit handlers, so the child's copies of the parent's objects clean nothing
    // up.
    if (child == 0) {
        // A child inherits the descriptor; it must try with its own, as a second game would.
        DataFolderLock other(folder.path());
        ::_exit(other.isHeld() ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

TEST(DataFolderLock, AFolderThatCannotHoldTheLockFileIsNotHeld) {
    testing_support::TempDirectory folder;
    EXPECT_FALSE(DataFolderLock(folder.file("missing")).isHeld());
}

} // namespace
