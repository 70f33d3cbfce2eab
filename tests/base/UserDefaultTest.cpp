/*
 * Exercises UserDefault against real files in a temporary directory: values are set, flushed, and
 * read back through a new instance that loads the file again. One group of tests damages the file
 * beforehand and checks that the first flush moves it to a ".unreadable" name before writing.
 * Another interrupts the write, by a hook that runs before the rename or by killing a child
 * process, and expects complete content afterwards. UserDefault and FileUtils are shared
 * instances, so the fixture resets both around each test.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <random>

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/base/UserDefault.h"
#include "tests/base/TempDirectory.h"

namespace {

using engine::FileUtils;
using engine::UserDefault;
using Json = nlohmann::json;

// Points FileUtils at the temporary directory before UserDefault is first asked for, because
// getting the instance loads the settings file. The error sink writes into mErrors, so TearDown
// has to remove it before the fixture is destroyed.
class UserDefaultTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(mDir.path().empty());
        FileUtils::resetInstance();
        FileUtils::getInstance()->setWritablePath(mDir.path());
        UserDefault::resetInstance();
        engine::Log::setErrorSink([this](const std::string& line) { mErrors.push_back(line); });
    }
    void TearDown() override {
        UserDefault::resetInstance();
        FileUtils::resetInstance();
        engine::Log::resetErrorSink();
    }

    // What a fresh start of the game would see.
    UserDefault* reopened() {
        UserDefault::resetInstance();
        return UserDefault::getInstance();
    }
    std::string settingsPath() const { return mDir.file("settings.json"); }
    // The marker keeps a failed read distinct from an empty file, which some tests write on
    // purpose.
    std::string fileText() const { return FileUtils::getInstance()->readFile(settingsPath()).value_or("<none>"); }
    // Writes past UserDefault, in binary mode so the bytes land unchanged. The temporary stream
    // closes at the end of the statement, so the next load sees the whole text.
    void writeFileText(const std::string& text) const { std::ofstream(settingsPath(), std::ios::binary) << text; }

    testing_support::TempDirectory mDir;
    std::vector<std::string> mErrors;
};

// 167 is odd and so shares no factor with 256, which makes the sequence pass through all 256 byte
// values before repeating. The seed shifts it: seed 3 gives 3, 170, 81 and so on.
std::string everyByte(size_t size, unsigned seed) {
    std::string bytes(size, '\0');
    for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 167 + seed) % 256);
    return bytes;
}

TEST_F(UserDefaultTest, SettingsLiveInSettingsJsonInTheWritableDirectory) {
    EXPECT_EQ(UserDefault::getInstance()->filePath(), settingsPath());
}

TEST_F(UserDefaultTest, StringsOfAnyBytesSurviveAFlushAndARestart) {
    // Strings with an embedded nul need an explicit length, or construction from the literal would
    // stop at the nul: "before", one nul and "after" are 6 + 1 + 5 = 12 bytes.
    const std::vector<std::pair<std::string, std::string>> values = {
        {"empty", ""},
        {"japanese", "トロメリアA お嬢様の\tお店"},
        {"json syntax", R"({"a":[1,2]}\"\\/)"},
        {"control bytes", std::string("\x01\x1f\x7f\b\f\n\r", 7)},
        {"nul inside", std::string("before\0after", 12)},
        {"lone high byte", "abc\xff"},
        {"truncated sequence", "\xe3\x81"},
        {"surrogate", "\xed\xa0\x80"},
        // Together still well inside the size limit of a stored-settings file.
        {"save sized binary", everyByte(200 * 1024, 3)},
        {"save sized text", std::string(300 * 1024, 'Q') + "終"},
    };
    auto* settings = UserDefault::getInstance();
    for (const auto& [key, value] : values) settings->setStringForKey(key, value);
    ASSERT_TRUE(settings->flush());

    settings = reopened();
    for (const auto& [key, value] : values) {
        EXPECT_TRUE(settings->hasKey(key)) << key;
        // Comparing inside EXPECT_TRUE keeps a failure from printing values of hundreds of
        // kilobytes.
        EXPECT_TRUE(settings->getStringForKey(key, "<default>") == value) << key;
    }
    // Valid text stays readable in the file; only malformed bytes take the encoded form.
    Json file = Json::parse(fileText(), nullptr, false);
    // Parsing runs with exceptions off, so a syntax error yields a discarded value. That is not an
    // object and has to stop the test before the lookups by key.
    ASSERT_TRUE(file.is_object());
    EXPECT_EQ(file["japanese"], "トロメリアA お嬢様の\tお店");
    EXPECT_TRUE(file["lone high byte"].is_object());
}

TEST_F(UserDefaultTest, IntegersKeepTheirFullRangeAndAKeyHoldsOneKind) {
    auto* settings = UserDefault::getInstance();
    const std::vector<std::pair<std::string, int>> values = {
        {"min", INT_MIN}, {"max", INT_MAX}, {"zero", 0}, {"minus one", -1}};
    for (const auto& [key, value] : values) settings->setIntegerForKey(key, value);
    // Setting a key replaces its value whatever the kind was. "switched" ends as the integer 5 and
    // "back" as the text "9"; asking for the other kind returns the caller's default, with no
    // conversion.
    settings->setStringForKey("switched", "text");
    settings->setIntegerForKey("switched", 5);
    settings->setIntegerForKey("back", 9);
    settings->setStringForKey("back", "9");
    ASSERT_TRUE(settings->flush());

    settings = reopened();
    for (const auto& [key, value] : values) EXPECT_EQ(settings->getIntegerForKey(key, 77), value) << key;
    EXPECT_EQ(settings->getIntegerForKey("switched"), 5);
    EXPECT_EQ(settings->getStringForKey("switched", "none"), "none");
    EXPECT_EQ(settings->getStringForKey("back"), "9");
    EXPECT_EQ(settings->getIntegerForKey("back", -3), -3);
    EXPECT_EQ(settings->getIntegerForKey("absent", 42), 42);
    EXPECT_EQ(settings->getStringForKey("absent", "dflt"), "dflt");
}

TEST_F(UserDefaultTest, RemovedKeysAndUnflushedValuesAreGoneAfterARestart) {
    auto* settings = UserDefault::getInstance();
    settings->setStringForKey("UUID", "id-1");
    settings->setStringForKey("user.dat", "record");
    ASSERT_TRUE(settings->flush());
    settings->removeKey("user.dat");
    EXPECT_FALSE(settings->hasKey("user.dat"));
    // Despite its name this value is written by the flush on the next line. The one that gets lost
    // is "later", set after the last flush.
    settings->setStringForKey("unflushed", "lost");
    ASSERT_TRUE(settings->flush());
    settings->setStringForKey("later", "lost too");

    settings = reopened();
    EXPECT_EQ(settings->getStringForKey("UUID"), "id-1");
    EXPECT_FALSE(settings->hasKey("user.dat"));
    EXPECT_TRUE(settings->hasKey("unflushed"));
    EXPECT_FALSE(settings->hasKey("later"));
}

TEST_F(UserDefaultTest, ACorruptFileReadsAsEmptyAndStaysUntilTheNextFlush) {
    // Covers an object cut short, valid JSON that is not an object, an empty file, text after a
    // complete object, and bytes that are not text. Each has to load as no settings at all, so
    // even "a" from the complete first object is not picked up.
    const std::vector<std::string> corrupt = {"{\"UUID\":\"abc\"", "[1,2,3]", "\"just text\"", "", "{\"a\":1}{",
                                              std::string("\x00\xff\xfe", 3)};
    for (const auto& text : corrupt) {
        writeFileText(text);
        mErrors.clear();
        auto* settings = reopened();
        EXPECT_FALSE(settings->hasKey("UUID"));
        EXPECT_FALSE(settings->hasKey("a"));
        // Loading alone must not touch the damaged file; moving it aside is left to flush.
        EXPECT_EQ(fileText(), text);
        EXPECT_EQ(mErrors.size(), 1u) << "one error line for " << ::testing::PrintToString(text);
    }
    // This is still the instance that loaded the last text of the loop, which is why
    // corrupt.back() is expected in the moved file.
    auto* settings = UserDefault::getInstance();
    settings->setStringForKey("UUID", "fresh");
    ASSERT_TRUE(settings->flush());
    EXPECT_EQ(reopened()->getStringForKey("UUID"), "fresh");
    // The damaged text was moved aside whole, not overwritten.
    EXPECT_EQ(FileUtils::getInstance()->readFile(settingsPath() + ".unreadable"), corrupt.back());
}

TEST_F(UserDefaultTest, ADamagedFileKeepsTheInstallationsIdAsideForRecovery) {
    const std::string damaged = "{\"UUID\":\"the-first-id\",\"user.dat\":\"abc";  // cut short
    writeFileText(damaged);
    auto* settings = reopened();
    // The new id goes into a new settings file, while the first id survives only in the text moved
    // aside.
    settings->setStringForKey("UUID", "a-new-id");
    ASSERT_TRUE(settings->flush());
    EXPECT_EQ(FileUtils::getInstance()->readFile(settingsPath() + ".unreadable"), damaged);
    // Moved aside once: the next flush leaves the recovered copy alone.
    std::filesystem::remove(settingsPath() + ".unreadable");
    // The file now in place was written by the previous flush and is sound. With the copy deleted,
    // a second move would show up as a new ".unreadable" file.
    ASSERT_TRUE(settings->flush());
    EXPECT_FALSE(std::filesystem::exists(settingsPath() + ".unreadable"));
}

TEST_F(UserDefaultTest, AnUnreadableOrOversizedFileIsMovedAsideByTheFirstFlush) {
    struct Case {
        const char* what;
        std::function<void()> damage;
    };
    // The second case is well-formed JSON of kDataFileLimit + 8 bytes, the eight being the
    // characters around the x's, so its size is the only thing wrong with it.
    const Case cases[] = {
        {"a folder in its place", [this] { std::filesystem::create_directories(settingsPath() + "/inner"); }},
        {"larger than any settings", [this] { writeFileText("{\"a\":\"" + std::string(FileUtils::kDataFileLimit, 'x') + "\"}"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The previous case may have left a folder or a file under either name. Clearing both
        // makes the existence check below speak for this case alone.
        std::filesystem::remove_all(settingsPath());
        std::filesystem::remove_all(settingsPath() + ".unreadable");
        c.damage();
        mErrors.clear();
        auto* settings = reopened();
        EXPECT_EQ(mErrors.size(), 1u);
        settings->setStringForKey("UUID", "fresh");
        ASSERT_TRUE(settings->flush());
        EXPECT_TRUE(std::filesystem::exists(settingsPath() + ".unreadable"));
        EXPECT_EQ(reopened()->getStringForKey("UUID"), "fresh");
    }
}

TEST_F(UserDefaultTest, ADamagedFileThatCannotBeMovedAsideIsNeverReplaced) {
    writeFileText("damaged");
    // A non-empty folder under the aside name: the rename cannot replace it.
    std::filesystem::create_directories(settingsPath() + ".unreadable/occupied");
    auto* settings = reopened();
    settings->setStringForKey("UUID", "fresh");
    // The damaged file cannot be moved, so flush has to give up before writing. The new value
    // stays in memory, and the same instance succeeds once the obstacle is gone.
    EXPECT_FALSE(settings->flush());
    EXPECT_EQ(fileText(), "damaged");
    std::filesystem::remove_all(settingsPath() + ".unreadable");
    ASSERT_TRUE(settings->flush());
    EXPECT_EQ(FileUtils::getInstance()->readFile(settingsPath() + ".unreadable"), "damaged");
    EXPECT_EQ(reopened()->getStringForKey("UUID"), "fresh");
}

TEST_F(UserDefaultTest, EntriesOfOtherKindsAreSkippedAndTheRestIsKept) {
    // The file as a whole is valid, so each entry is judged by itself. The first two out-of-range
    // numbers are one above INT_MAX and one below INT_MIN. A hex object needs an even number of
    // hex digits and no other member; "ff00" decodes to the two bytes ff and 00.
    writeFileText(R"({"good":"yes","n":12,"float":1.5,"bool":true,"null":null,"array":[1],)"
                  R"("big":2147483648,"small":-2147483649,"huge":18446744073709551615,)"
                  R"("odd hex":{"hex":"abc"},"bad hex":{"hex":"zz"},"extra":{"hex":"41","more":1},)"
                  R"("bytes":{"hex":"ff00"}})");
    auto* settings = reopened();
    EXPECT_EQ(settings->getStringForKey("good"), "yes");
    EXPECT_EQ(settings->getIntegerForKey("n"), 12);
    EXPECT_EQ(settings->getStringForKey("bytes"), std::string("\xff\x00", 2));
    for (const char* skipped : {"float", "bool", "null", "array", "big", "small", "huge", "odd hex", "bad hex", "extra"}) {
        EXPECT_FALSE(settings->hasKey(skipped)) << skipped;
    }
    // Skipping single entries is silent, unlike a file that cannot be read as a whole, which logs
    // one line.
    EXPECT_TRUE(mErrors.empty());
}

TEST_F(UserDefaultTest, AFailedFlushReportsFalseAndKeepsTheOldFile) {
    auto* settings = UserDefault::getInstance();
    settings->setStringForKey("shop.dat", "generation 1");
    ASSERT_TRUE(settings->flush());
    const std::string before = fileText();

    // Returning false from the hook makes the write fail just before the rename, so the old file
    // must still be in place byte for byte.
    FileUtils::getInstance()->setBeforeRenameHook([](const std::string&) { return false; });
    settings->setStringForKey("shop.dat", "generation 2");
    EXPECT_FALSE(settings->flush());
    EXPECT_EQ(fileText(), before);
    // The values stay in memory, so a later flush that works writes them.
    FileUtils::getInstance()->setBeforeRenameHook(nullptr);
    ASSERT_TRUE(settings->flush());
    EXPECT_EQ(reopened()->getStringForKey("shop.dat"), "generation 2");
}

TEST_F(UserDefaultTest, ACrashBetweenSyncAndRenameLeavesTheOldContentReadable) {
    auto* settings = UserDefault::getInstance();
    settings->setStringForKey("item.dat", "old");
    ASSERT_TRUE(settings->flush());

    // The child inherits the settings in memory and the directory path. It has to leave through
    // _exit, which runs no destructors; a normal return would remove the directory the parent
    // still reads.
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Ends the child at the last moment before the new content takes the file's name. Status 3
        // tells this apart from the 0 of a flush that never called the hook.
        FileUtils::getInstance()->setBeforeRenameHook([](const std::string&) -> bool { ::_exit(3); });
        settings->setStringForKey("item.dat", everyByte(200 * 1024, 1));
        settings->flush();
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 3) << "the child did not reach the rename";
    EXPECT_EQ(reopened()->getStringForKey("item.dat"), "old");
}

// Generations carry a payload derived from their number, so a file mixing two writes is caught.
std::string payloadFor(int generation) { return everyByte(16 * 1024, static_cast<unsigned>(generation)); }

TEST_F(UserDefaultTest, WritersKilledAtRandomMomentsAlwaysLeaveOneCompleteGeneration) {
    // The fixed seed repeats the same series of delays on each run, although where a kill lands
    // still depends on scheduling.
    std::mt19937 random(20261222);
    int lastGeneration = 0;
    for (int round = 0; round < 200; ++round) {
        // Lets the child tell the parent that its first flush is done.
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(ready[0]);
            // Drops the instance inherited through fork and loads the file, so numbering goes on
            // from whatever the previous round left there.
            UserDefault::resetInstance();
            auto* settings = UserDefault::getInstance();
            int generation = settings->getIntegerForKey("generation");
            // Has no end of its own: the child stops by the parent's kill or by _exit when a flush
            // or the pipe write fails.
            for (bool first = true;; first = false) {
                ++generation;
                settings->setIntegerForKey("generation", generation);
                settings->setStringForKey("payload", payloadFor(generation));
                settings->setStringForKey("label", "第" + std::to_string(generation) + "世代");
                if (!settings->flush()) ::_exit(1);
                // Sent once, after the first flush succeeded, which guarantees the parent at least
                // one new generation in the file.
                if (first && ::write(ready[1], "r", 1) != 1) ::_exit(2);
            }
        }
        ::close(ready[1]);
        // Wait for one complete generation, then kill the child somewhere inside its later writes.
        char byte = 0;
        // The parent has closed its own write end, so a child that dies early makes this read
        // return 0 instead of blocking for good.
        ASSERT_EQ(::read(ready[0], &byte, 1), 1) << "round " << round;
        ::close(ready[0]);
        ::usleep(std::uniform_int_distribution<unsigned>(0, 20000)(random));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // A child that left through _exit counts as exited, not signalled, so a failed flush is
        // caught here.
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself in round " << round;

        // An unreadable file would read as no settings, generation 0.
        auto* settings = reopened();
        int generation = settings->getIntegerForKey("generation");
        // Strictly greater, because the child started from the last generation and finished at
        // least one more before the kill.
        ASSERT_GT(generation, lastGeneration) << "round " << round;
        // The payload must match the number stored beside it. Its pattern repeats every 256
        // generations, while the label checked next spells out the full number.
        ASSERT_TRUE(settings->getStringForKey("payload") == payloadFor(generation)) << "round " << round;
        ASSERT_EQ(settings->getStringForKey("label"), "第" + std::to_string(generation) + "世代");
        lastGeneration = generation;
    }
}

} // namespace
