/*
 * Checks how files are found, read, replaced and moved, using real files in a temporary directory
 * for each test. FileUtils is one shared instance, reset around each test so that search paths,
 * writable path and hooks do not carry over. Writes go to a temporary file that is then renamed
 * over the target; the hooks stop or fail them at a chosen point, after which the tests look at
 * both the contents and the names left in the folder. Batches add a journal, renamed into place
 * before the files, from which a later start completes an interrupted batch.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include <filesystem>
#include <fstream>
#include <set>
#include <thread>
#include <vector>

#include "engine/base/FileUtils.h"
#include "tests/base/TempDirectory.h"

namespace {

namespace fs = std::filesystem;
using engine::FileUtils;

// Writes with the standard library, so what a test prepares does not depend on the code it checks.
void writePlain(const std::string& path, const std::string& data) {
    std::ofstream out(path, std::ios::binary);
    out << data;
}

// Lists hidden files too, so a temporary or a journal left behind, whose names start with a dot,
// makes a comparison fail.
std::set<std::string> namesIn(const std::string& directory) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(directory)) names.insert(entry.path().filename().string());
    return names;
}

// Restores an environment variable when the test ends, so tests do not leak settings to each other.
class ScopedEnv final {
public:
    // A null value unsets the variable. The old value is copied, as the pointer from getenv may
    // not survive the setenv below; the name is kept as a bare pointer and must outlive the
    // object, which a literal does.
    ScopedEnv(const char* name, const char* value) : mName(name) {
        if (const char* old = ::getenv(name)) mOld = old;
        if (value) {
            ::setenv(name, value, 1);
        } else {
            ::unsetenv(name);
        }
    }
    ~ScopedEnv() {
        if (mOld) {
            ::setenv(mName, mOld->c_str(), 1);
        } else {
            ::unsetenv(mName);
        }
    }

private:
    const char* mName;
    std::optional<std::string> mOld;
};

class FileUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(mDir.path().empty());
        // The reset comes first so that a test starts from a new instance, whatever ran before it.
        // A test that resets again has to ask getInstance() anew, since `files` was fetched from
        // the earlier instance.
        FileUtils::resetInstance();
        files = FileUtils::getInstance();
    }
    void TearDown() override { FileUtils::resetInstance(); }

    testing_support::TempDirectory mDir;
    FileUtils* files = nullptr;
};

// The game's names, swapped for the test's and put back afterwards.
class ScopedDefaults {
public:
    // The old defaults are saved before the new ones are set. Both the constructor and the
    // destructor reset the instance after the change, so that the next getInstance() starts from
    // the defaults then in force.
    explicit ScopedDefaults(FileUtils::Defaults defaults) : mOld(FileUtils::getDefaults()) {
        FileUtils::setDefaults(std::move(defaults));
        FileUtils::resetInstance();
    }
    ~ScopedDefaults() {
        FileUtils::setDefaults(mOld);
        FileUtils::resetInstance();
    }

private:
    FileUtils::Defaults mOld;
};

TEST_F(FileUtilsTest, TheDefaultSearchPathIsTheResourceDirectoryTheGameGaveAndSurvivesAReset) {
    {
        ScopedDefaults game({mDir.path(), "somegame"});
        EXPECT_EQ(FileUtils::getInstance()->getSearchPaths(), std::vector<std::string>{mDir.path() + "/"});
        // Emptying the paths and resetting shows that the default comes from the stored defaults
        // and not from what the last instance held.
        FileUtils::getInstance()->setSearchPaths({});
        FileUtils::resetInstance();
        EXPECT_EQ(FileUtils::getInstance()->getSearchPaths(), std::vector<std::string>{mDir.path() + "/"});
    }
    ScopedDefaults nameless({});
    EXPECT_TRUE(FileUtils::getInstance()->getSearchPaths().empty());
    EXPECT_EQ(FileUtils::getInstance()->getWritablePath(), "") << "no folder name, no default directory";
}

TEST_F(FileUtilsTest, ResourcesAreFoundInSearchPathOrder) {
    fs::create_directories(mDir.file("a"));
    fs::create_directories(mDir.file("b/sub"));
    // The same name in both folders with different contents shows which folder won.
    writePlain(mDir.file("a/shared.png"), "A");
    writePlain(mDir.file("b/shared.png"), "B");
    writePlain(mDir.file("b/sub/only.plist"), "only");
    fs::create_directories(mDir.file("a/folder.png"));

    files->setSearchPaths({mDir.file("a"), mDir.file("b")});
    EXPECT_EQ(files->fullPathForFilename("shared.png"), mDir.file("a/shared.png"));
    EXPECT_EQ(files->fullPathForFilename("sub/only.plist"), mDir.file("b/sub/only.plist"));
    EXPECT_EQ(files->fullPathForFilename("missing.png"), "");
    EXPECT_EQ(files->fullPathForFilename(""), "");
    // A directory with a file's name is not a resource.
    EXPECT_EQ(files->fullPathForFilename("folder.png"), "");

    // The folder is already listed second; adding it at the front has to put it before a, so that
    // its copy of shared.png is found first.
    files->addSearchPath(mDir.file("b"), /*front=*/true);
    EXPECT_EQ(files->fullPathForFilename("shared.png"), mDir.file("b/shared.png"));
    EXPECT_EQ(*files->readFile("shared.png"), "B");

    // An absolute path is not joined to the search paths, but the file still has to exist.
    EXPECT_EQ(files->fullPathForFilename(mDir.file("a/shared.png")), mDir.file("a/shared.png"));
    EXPECT_EQ(files->fullPathForFilename(mDir.file("a/none.png")), "");
}

TEST_F(FileUtilsTest, ReadFileReturnsEveryByteAndNulloptOnlyWhenUnreadable) {
    std::string allBytes;
    // Each byte value occurs, zero, line ends and high bytes among them, and then the whole again,
    // 512 bytes in all. Reading in text mode or stopping at a zero byte would show.
    for (int i = 0; i < 256; ++i) allBytes += static_cast<char>(i);
    allBytes += allBytes;
    writePlain(mDir.file("bytes.bin"), allBytes);
    writePlain(mDir.file("empty.txt"), "");

    EXPECT_EQ(files->readFile(mDir.file("bytes.bin")), allBytes);
    // The result is an optional: an empty file gives an empty string, which is not equal to
    // nullopt, and a caller can tell it from a file that could not be read.
    EXPECT_EQ(files->readFile(mDir.file("empty.txt")), std::string());
    EXPECT_EQ(files->readFile(mDir.file("missing.txt")), std::nullopt);
    EXPECT_EQ(files->readFile(mDir.path()), std::nullopt);
    EXPECT_TRUE(files->isFileExist(mDir.file("empty.txt")));
    EXPECT_FALSE(files->isFileExist(mDir.file("missing.txt")));
}

// A usable XDG_DATA_HOME wins; unset, empty or relative, it gives way to .local/share under HOME.
// The game's folder name is appended in each case, and the parents that do not exist yet are
// created.
TEST_F(FileUtilsTest, WritableDirectoryFollowsXdgThenHomeAndIsCreated) {
    struct Case {
        std::optional<std::string> xdg;
        std::string expected;
    };
    ScopedDefaults game({"", "somegame"});
    const std::string fromHome = mDir.file("home/.local/share/somegame/");
    const std::vector<Case> cases = {
        {mDir.file("xdg-data"), mDir.file("xdg-data/somegame/")},
        {std::nullopt, fromHome},
        {"", fromHome},
        // A relative XDG_DATA_HOME is invalid and ignored.
        {"relative/data", fromHome},
    };
    ScopedEnv home("HOME", mDir.file("home").c_str());
    for (const auto& c : cases) {
        // The variable is set before the reset so that the new instance sees it. A null pointer
        // unsets it, which is a different case from the empty string.
        ScopedEnv data("XDG_DATA_HOME", c.xdg ? c.xdg->c_str() : nullptr);
        FileUtils::resetInstance();
        EXPECT_EQ(FileUtils::getInstance()->getWritablePath(), c.expected) << c.xdg.value_or("(unset)");
        EXPECT_TRUE(fs::is_directory(c.expected));
    }
    // The ignored relative value must not have left a folder in the directory the tests run from.
    EXPECT_FALSE(fs::exists("relative/data"));
}

TEST_F(FileUtilsTest, DataFilesTellMissingFromUnreadableAndStopAtTheSizeLimit) {
    using Status = FileUtils::DataFileStatus;
    writePlain(mDir.file("save.dat"), "saved");
    writePlain(mDir.file("empty.dat"), "");
    writePlain(mDir.file("limit.dat"), std::string(FileUtils::kDataFileLimit, 'x'));
    writePlain(mDir.file("over.dat"), std::string(FileUtils::kDataFileLimit + 1, 'x'));
    fs::create_directories(mDir.file("folder.dat"));
    // A pipe with no writer would block an ordinary open for reading, so a reader that did not
    // guard against it would hang the test here.
    ASSERT_EQ(::mkfifo(mDir.file("pipe.dat").c_str(), 0600), 0);
    // The limit is inclusive: a file of exactly kDataFileLimit bytes is read, one byte more makes
    // it unreadable and none of its content is handed out. A path that leads through a plain file
    // counts as missing, like an absent one. /dev/zero has no end, so its reading has to be
    // refused or cut short.
    struct Case {
        std::string path;
        Status status;
        size_t size;
    };
    const Case cases[] = {
        {mDir.file("save.dat"), Status::kRead, 5},
        {mDir.file("empty.dat"), Status::kRead, 0},
        {mDir.file("limit.dat"), Status::kRead, FileUtils::kDataFileLimit},
        {mDir.file("missing.dat"), Status::kMissing, 0},
        {mDir.file("save.dat/under-a-file"), Status::kMissing, 0},
        {"", Status::kMissing, 0},
        {mDir.file("over.dat"), Status::kUnreadable, 0},
        {mDir.file("folder.dat"), Status::kUnreadable, 0},
        {mDir.file("pipe.dat"), Status::kUnreadable, 0},  // and no wait for a writer
        {"/dev/zero", Status::kUnreadable, 0},
    };
    for (const auto& c : cases) {
        const FileUtils::DataFile file = files->readDataFile(c.path);
        EXPECT_EQ(file.status, c.status) << c.path;
        EXPECT_EQ(file.content.size(), c.size) << c.path;
    }
    EXPECT_EQ(files->readDataFile(mDir.file("save.dat")).content, "saved");
}

// The file could be found through the search path, as resources are. Reporting it missing keeps a
// resource from being taken for a player's save.
TEST_F(FileUtilsTest, DataFilesAreNeverLookedUpInTheSearchPaths) {
    fs::create_directories(mDir.file("resources/saves"));
    writePlain(mDir.file("resources/saves/user.dat"), "from the resources");
    files->setSearchPaths({mDir.file("resources")});
    EXPECT_EQ(files->readDataFile("saves/user.dat").status, FileUtils::DataFileStatus::kMissing);
}

TEST_F(FileUtilsTest, ARelativeWritablePathIsMadeAbsoluteOnceWhenSet) {
    const fs::path previous = fs::current_path();
    // The working directory belongs to the whole process, so it is put back before anything is
    // checked. The path must by then be fixed to the folder that was current during the call.
    fs::current_path(mDir.path());
    files->setWritablePath("data");
    fs::current_path(previous);
    EXPECT_EQ(files->getWritablePath(), mDir.file("data/"));
    EXPECT_TRUE(fs::is_directory(mDir.file("data")));
}

TEST_F(FileUtilsTest, WithoutHomeOrDataFolderThereIsNoWritablePath) {
    ScopedEnv home("HOME", nullptr);
    ScopedEnv data("XDG_DATA_HOME", nullptr);
    FileUtils::resetInstance();
    EXPECT_EQ(FileUtils::getInstance()->getWritablePath(), "");
}

TEST_F(FileUtilsTest, MovingAFileNeedsNoReadAccessAndNothingToMoveIsNoFailure) {
    fs::create_directories(mDir.file("folder/inside"));
    // The source is a folder holding another, which a copy of its bytes could not move; a rename
    // can.
    EXPECT_TRUE(files->moveFile(mDir.file("folder"), mDir.file("folder.aside")));
    EXPECT_TRUE(fs::is_directory(mDir.file("folder.aside/inside")));
    // An absent source counts as success, so a caller need not look first.
    EXPECT_TRUE(files->moveFile(mDir.file("absent"), mDir.file("absent.aside")));
    // A folder cannot replace a non-empty folder.
    fs::create_directories(mDir.file("other/inside"));
    // folder.aside still holds "inside" from the first move, which is what makes this rename fail.
    EXPECT_FALSE(files->moveFile(mDir.file("other"), mDir.file("folder.aside")));
}

TEST_F(FileUtilsTest, WritablePathOverrideEndsWithASlashAndIsCreated) {
    // Neither "saves" nor "deep" exists yet; both are created, and the slash is added so that a
    // file name can be appended directly.
    files->setWritablePath(mDir.file("saves/deep"));
    EXPECT_EQ(files->getWritablePath(), mDir.file("saves/deep/"));
    EXPECT_TRUE(fs::is_directory(mDir.file("saves/deep")));
}

TEST_F(FileUtilsTest, AtomicWriteReplacesContentAndLeavesNoTemporary) {
    const std::string target = mDir.file("user.dat");
    ASSERT_TRUE(files->writeFileAtomically(target, "first"));
    std::string big(300 * 1024, '\0');
    // The pattern repeats every 251 bytes (0, 131, 11, ...), a length that no power-of-two block
    // is a multiple of, so a block lost, repeated or swapped while writing 300 KiB changes the
    // content.
    for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>(i * 131 % 251);
    ASSERT_TRUE(files->writeFileAtomically(target, big));
    EXPECT_EQ(files->readFile(target), big);
    // Going from a long content to an empty one shows that none of the old bytes remain.
    ASSERT_TRUE(files->writeFileAtomically(target, ""));
    EXPECT_EQ(files->readFile(target), std::string());
    EXPECT_EQ(namesIn(mDir.path()), std::set<std::string>{"user.dat"});
}

// These names mean something to a shell, a pattern or an option parser. Each file holds its own
// name, so two names landing on one file would show, and the listing shows any extra file.
TEST_F(FileUtilsTest, NamesWithOddCharactersAreTakenLiterally) {
    const std::vector<std::string> names = {
        "with space.dat", "quote'\"s.dat", "$(touch pwned).dat", "semi;colon&amp.dat", "back`tick`.dat",
        "new\nline.dat", "ショップ名.dat", "-leading-dash.dat", "*glob?.dat",
    };
    for (const auto& name : names) {
        ASSERT_TRUE(files->writeFileAtomically(mDir.file(name), name)) << name;
        EXPECT_EQ(files->readFile(mDir.file(name)), name);
    }
    EXPECT_EQ(namesIn(mDir.path()), std::set<std::string>(names.begin(), names.end()));
    EXPECT_TRUE(files->removeFile(mDir.file("$(touch pwned).dat")));
    EXPECT_FALSE(fs::exists(mDir.file("$(touch pwned).dat")));
}

TEST_F(FileUtilsTest, FailedWritesReportFalseAndLeaveTheTargetAlone) {
    fs::create_directories(mDir.file("a-directory"));
    writePlain(mDir.file("a-directory/inside"), "keep");
    // The four refusals are a parent folder that does not exist, a folder in the target's place,
    // an empty path and a path with no file name.
    EXPECT_FALSE(files->writeFileAtomically(mDir.file("no/such/dir/file.dat"), "x"));
    EXPECT_FALSE(files->writeFileAtomically(mDir.file("a-directory"), "x"));
    EXPECT_FALSE(files->writeFileAtomically("", "x"));
    EXPECT_FALSE(files->writeFileAtomically(mDir.path() + "/", "x"));
    EXPECT_EQ(files->readFile(mDir.file("a-directory/inside")), "keep");
    EXPECT_EQ(namesIn(mDir.path()), std::set<std::string>{"a-directory"});
}

TEST_F(FileUtilsTest, AWriteAbandonedBeforeTheRenameKeepsTheOldContent) {
    const std::string target = mDir.file("shop.dat");
    ASSERT_TRUE(files->writeFileAtomically(target, "old generation"));
    std::string seenTemporary;
    std::optional<std::string> temporaryContent;
    // Returning false abandons the write after the temporary is complete and before the target is
    // touched. The hook holds references to this test's locals, so it has to be gone before they
    // are; the reset below drops it.
    files->setBeforeRenameHook([&](const std::string& temporary) {
        seenTemporary = temporary;
        temporaryContent = files->readFile(temporary);
        return false;
    });
    EXPECT_FALSE(files->writeFileAtomically(target, "new generation"));
    // The temporary sat next to the target and held the whole new text before it was dropped.
    EXPECT_EQ(fs::path(seenTemporary).parent_path(), fs::path(mDir.path()));
    EXPECT_EQ(temporaryContent, "new generation");
    EXPECT_EQ(files->readFile(target), "old generation");
    EXPECT_EQ(namesIn(mDir.path()), std::set<std::string>{"shop.dat"});

    FileUtils::resetInstance();
    EXPECT_TRUE(FileUtils::getInstance()->writeFileAtomically(target, "new generation"));
    EXPECT_EQ(FileUtils::getInstance()->readFile(target), "new generation");
}

// Three files replaced together, each holding "<generation> <name>".
class FileBatchTest : public FileUtilsTest {
protected:
    static constexpr const char* kNames[] = {"a.dat", "b.dat", "settings.json"};

    // For "new" the first file gets the text "new a.dat": the first word tells the generation, the
    // rest tells whose text it is.
    std::vector<FileUtils::Replacement> batch(const std::string& generation) const {
        std::vector<FileUtils::Replacement> files;
        for (const char* name : kNames) files.emplace_back(mDir.file(name), generation + " " + name);
        return files;
    }
    // The generation each file holds, in the order of kNames.
    std::vector<std::string> generations() const {
        std::vector<std::string> held;
        for (const char* name : kNames) {
            // The space after "missing" serves the cut in the next line, which takes the text up
            // to the first space: "old a.dat" gives "old", an absent file "missing".
            const std::string text = files->readFile(mDir.file(name)).value_or("missing ");
            held.push_back(text.substr(0, text.find(' ')));
        }
        return held;
    }
    std::set<std::string> onlyTheFiles() const { return std::set<std::string>(std::begin(kNames), std::end(kNames)); }
    // A child replaces the files with generation "new" and is killed just before its rename number
    // `death` (the journal's is the first); true when it died there.
    bool killedAtRename(int death) {
        // A forked child can be killed for real, with no destructor or cleanup running, while the
        // files it leaves stay for the parent to examine.
        const pid_t child = ::fork();
        if (child == 0) {
            int renames = 0;
            files->setBeforeRenameHook([&](const std::string&) {
                // The hook runs before the rename, so a death at number n leaves n - 1 renames
                // done. At 3, the journal and a.dat are in place while b.dat and settings.json
                // still hold the old text.
                if (++renames == death) ::raise(SIGKILL);
                return true;
            });
            files->writeFilesAtomically(batch("new"));
            ::_exit(0);
        }
        // True only for a child ended by the signal: one that finished the batch exits with 0, so
        // a death number beyond the four renames gives false.
        int status = 0;
        return ::waitpid(child, &status, 0) == child && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    }
};

TEST_F(FileBatchTest, AFailureAtAnyFileOfABatchReplacesNoneAndSaysWhy) {
    ASSERT_TRUE(files->writeFilesAtomically(batch("old")));
    // The journal is the fourth write of a batch of three.
    for (int failing = 1; failing <= 4; ++failing) {
        SCOPED_TRACE(failing);
        int writes = 0;
        // The counter starts again in each round, so exactly one write fails, the first to the
        // fourth in turn. A 0 lets the write go on.
        files->setWriteFault([&](const std::string&) { return ++writes == failing ? ENOSPC : 0; });
        EXPECT_EQ(files->writeFilesAtomically(batch("new")).error, ENOSPC);
        EXPECT_EQ(generations(), std::vector<std::string>(3, "old"));
        EXPECT_EQ(namesIn(mDir.path()), onlyTheFiles()) << "no temporary, no journal left";
    }
    files->setWriteFault(nullptr);
    EXPECT_TRUE(files->writeFilesAtomically(batch("new")));
    EXPECT_EQ(generations(), std::vector<std::string>(3, "new"));
    EXPECT_EQ(namesIn(mDir.path()), onlyTheFiles());
}

TEST_F(FileBatchTest, ABatchThatCannotBeginReplacesNothing) {
    ASSERT_TRUE(files->writeFilesAtomically(batch("old")));
    // The folder "inside" exists, so the second batch below is refused for spanning two folders
    // and not for naming one that is missing.
    fs::create_directories(mDir.file("c.dat/inside"));
    auto withFolder = batch("new");
    withFolder.emplace_back(mDir.file("c.dat"), "new c.dat");
    EXPECT_EQ(files->writeFilesAtomically(withFolder).error, EISDIR) << "a folder in a target's place";
    auto elsewhere = batch("new");
    elsewhere.emplace_back(mDir.file("c.dat/inside/d.dat"), "new d.dat");
    EXPECT_EQ(files->writeFilesAtomically(elsewhere).error, EXDEV) << "a batch in two folders";
    EXPECT_EQ(files->writeFileAtomically(mDir.file("gone/e.dat"), "x").error, ENOENT) << "a folder that is gone";
    EXPECT_EQ(generations(), std::vector<std::string>(3, "old"));
}

TEST_F(FileBatchTest, AKillDuringTheRenamesIsSettledIntoOneWholeBatch) {
    struct Case {
        int death;
        const char* settledTo;
    };
    // Before the journal is in place the batch never happened; after it, the next start finishes it.
    for (const Case& c : {Case{1, "old"}, Case{2, "new"}, Case{3, "new"}, Case{4, "new"}}) {
        SCOPED_TRACE(c.death);
        // Each round starts by putting the old generation back, as the round before may have ended
        // with the new one.
        ASSERT_TRUE(files->writeFilesAtomically(batch("old")));
        ASSERT_TRUE(killedAtRename(c.death));
        // The reset stands for the next start of the game, which knows nothing of the interrupted
        // batch but what lies in the folder.
        FileUtils::resetInstance();
        files = FileUtils::getInstance();
        // Settling for one file completes the whole batch: after a death at 2 no target had been
        // renamed yet, and all three must now read "new".
        files->settleInterruptedWrites(mDir.file("b.dat"));
        EXPECT_EQ(generations(), std::vector<std::string>(3, c.settledTo));
        // The listing is checked after each file has been settled, since a death at 1 leaves
        // temporaries with no journal to account for them.
        for (const char* name : kNames) files->settleInterruptedWrites(mDir.file(name));
        EXPECT_EQ(namesIn(mDir.path()), onlyTheFiles());
    }
}

TEST_F(FileBatchTest, ADamagedJournalRenamesNothing) {
    ASSERT_TRUE(files->writeFilesAtomically(batch("old")));
    // A temporary that a journal could name. Were a damaged journal followed, its text would
    // replace a file, and that file's generation would read "stray".
    writePlain(mDir.file(".a.dat.Zz0099"), "stray");
    const std::string journal = mDir.file(FileUtils::kBatchJournalName);
    // The lengths are spelled out because the texts contain zero bytes, at which a string made
    // from the bare literal would end. The last text stops without a zero byte after its final
    // name.
    for (const std::string& text : {std::string("garbage"), std::string(".a.dat.Zz0099\0../a.dat\0", 24),
                                    std::string(".a.dat.Zz0099\0b.dat\0", 21), std::string(".a.dat.Zz0099\0a.dat", 19)}) {
        writePlain(journal, text);
        files->settleInterruptedWrites(mDir.file("settings.json"));
        EXPECT_EQ(generations(), std::vector<std::string>(3, "old"));
        // The damaged journal is removed as well, so it is not met again at the next settling.
        EXPECT_FALSE(fs::exists(journal));
    }
}

TEST_F(FileUtilsTest, ConcurrentWritersNeverMixTheirBytes) {
    const std::string target = mDir.file("config.dat");
    std::vector<std::string> versions;
    // Six versions of 64 KiB, each one letter repeated from 'a' to 'f', so content put together
    // from two writers would equal none of them.
    for (char c = 'a'; c < 'a' + 6; ++c) versions.emplace_back(64 * 1024, c);
    std::vector<std::thread> writers;
    for (const auto& version : versions) {
        // Each thread has its own copy of its version and writes it 15 times, 90 writes in all to
        // one target. Which comes last is left open; the test asks only for one whole version and
        // no temporary left.
        writers.emplace_back([&, version] {
            for (int i = 0; i < 15; ++i) EXPECT_TRUE(files->writeFileAtomically(target, version));
        });
    }
    for (auto& writer : writers) writer.join();
    auto content = files->readFile(target);
    ASSERT_TRUE(content.has_value());
    EXPECT_NE(std::find(versions.begin(), versions.end(), *content), versions.end());
    EXPECT_EQ(namesIn(mDir.path()), std::set<std::string>{"config.dat"});
}

TEST_F(FileUtilsTest, RemoveFileRemovesFilesOnly) {
    writePlain(mDir.file("x.dat"), "x");
    fs::create_directories(mDir.file("empty-dir"));
    EXPECT_TRUE(files->removeFile(mDir.file("x.dat")));
    // Unlike moveFile(), removing what is not there is reported as a failure.
    EXPECT_FALSE(files->removeFile(mDir.file("x.dat")));
    // The folder is empty on purpose: the standard remove functions would delete it, so this shows
    // that folders are refused as such.
    EXPECT_FALSE(files->removeFile(mDir.file("empty-dir")));
    EXPECT_TRUE(fs::is_directory(mDir.file("empty-dir")));
}

} // namespace
