/*
 * Checks that a data folder has one holder at a time and that a refusal tells its cause. The
 * constructor tries to take the lock, the object keeps it for its lifetime and destruction gives
 * it up, so the tests steer the lock by the scope of their locals. The outcome is read from
 * isHeld(), refusal() and error().
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>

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
        // The same folder spelled with a slash is still the same lock. The holder is the object
        // and not the process: a lock owned by the process, as POSIX record locks are, would let
        // this second one in.
        DataFolderLock second(folder.path() + "/");
        EXPECT_FALSE(second.isHeld());
    }
    DataFolderLock again(folder.path());
    EXPECT_TRUE(again.isHeld());
}

// The child reports through its exit status, 0 meaning it was refused. It leaves by _exit so that
// it runs neither the parent's destructors nor the rest of the tests.
TEST(DataFolderLock, ASecondProcessOnTheSameFolderIsRefused) {
    testing_support::TempDirectory folder;
    DataFolderLock held(folder.path());
    ASSERT_TRUE(held.isHeld());
    const pid_t child = ::fork();
    if (child == 0) {
        // A child inherits the descriptor; it must try with its own, as a second game would.
        DataFolderLock other(folder.path());
        ::_exit(other.isHeld() ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

TEST(DataFolderLock, ARefusalNamesItsRealCause) {
    struct Case {
        const char* what;
        // Makes the folder at the path given; returns the folder to lock.
        std::function<std::string(const std::string&)> make;
        // kNone stands for a lock that was obtained; the loop then expects isHeld() to be true and
        // error() to be 0.
        DataFolderLock::Refusal refusal;
    };
    const std::vector<Case> cases = {
        {"a folder", [](const std::string& path) { std::filesystem::create_directory(path); return path; },
         DataFolderLock::Refusal::kNone},
        {"a file in the folder's place", [](const std::string& path) { std::ofstream(path) << "x"; return path; },
         DataFolderLock::Refusal::kNotAFolder},
        {"no folder", [](const std::string& path) { return path; }, DataFolderLock::Refusal::kMissing},
        {"a lock that is a link",
         [](const std::string& path) {
             std::filesystem::create_directory(path);
             // The link's target exists, so the refusal comes from the link itself and not from a
             // link leading nowhere.
             std::ofstream(path + ".target");
             std::filesystem::create_symlink(path + ".target", path + "/" + DataFolderLock::kFileName);
             return path;
         },
         DataFolderLock::Refusal::kLockIsALink},
        {"a folder in the lock's place",
         [](const std::string& path) {
             std::filesystem::create_directories(path + "/" + DataFolderLock::kFileName);
             return path;
         },
         DataFolderLock::Refusal::kOther},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a fresh directory, so "data" does not exist until the case makes it.
        testing_support::TempDirectory scratch;
        const DataFolderLock lock(c.make(scratch.file("data")));
        EXPECT_EQ(lock.isHeld(), c.refusal == DataFolderLock::Refusal::kNone);
        EXPECT_EQ(lock.refusal(), c.refusal);
        EXPECT_EQ(lock.error() == 0, c.refusal == DataFolderLock::Refusal::kNone);
    }
}

TEST(DataFolderLock, AFolderHeldByAnotherIsToldApart) {
    testing_support::TempDirectory folder;
    const DataFolderLock first(folder.path());
    const DataFolderLock second(folder.path());
    EXPECT_EQ(second.refusal(), DataFolderLock::Refusal::kHeldByAnother);
}

// Permissions do not stop root, so this one is seen only as another user.
TEST(DataFolderLock, AFolderThatCannotBeWrittenIsToldApart) {
    if (::geteuid() == 0) GTEST_SKIP() << "root writes in any folder";
    testing_support::TempDirectory folder;
    // 0500 lets the owner list and enter the folder but create nothing in it.
    ASSERT_EQ(::chmod(folder.path().c_str(), 0500), 0);
    const DataFolderLock lock(folder.path());
    ::chmod(folder.path().c_str(), 0700);
    EXPECT_EQ(lock.refusal(), DataFolderLock::Refusal::kReadOnly);
}

} // namespace
