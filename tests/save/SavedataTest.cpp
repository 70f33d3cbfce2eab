/*
 * Checks how the save object loads, saves, resets and drops its records, which live both as
 * separate files and as text copies in the settings store. Most tests load first, change values
 * through RecordWriter, save with saveAndWait, then call restart() and build a second CSavedata to
 * see what really reached the disk. Hooks and write faults installed on the shared FileUtils
 * instance reveal the order of the replacements or break a chosen write. They have to be cleared
 * again before the next save that should run undisturbed.
 */
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "SaveTestFixture.h"
#include "support/RecordWriter.h"

namespace {

// Each name serves as a file name and also as the settings key of the copy. The order matters too:
// the replacement tests compare it with the order in which a save renames its files.
const char* const kRecordFiles[] = {"user.dat", "item.dat", "shop.dat", "time.dat",
                                    "today.dat", "log.dat", "config.dat"};

class SavedataTest : public SaveTest {};

TEST_F(SavedataTest, SavingBeforeTheFirstLoadWritesNothing) {
    CSavedata savedata;
    scene_test::RecordWriter::user(savedata)->setMoney(500);
    EXPECT_FALSE(savedata.isLoaded());
    EXPECT_FALSE(saveAndWait(savedata));
    for (const char* file : kRecordFiles) {
        EXPECT_FALSE(exists(file)) << file;
        EXPECT_FALSE(engine::UserDefault::getInstance()->hasKey(file)) << file;
    }
}

TEST_F(SavedataTest, AFirstStartLoadsDefaultsSilentlyAndThenSavesAllSevenRecords) {
    CSavedata savedata;
    EXPECT_TRUE(savedata.doLoad());
    EXPECT_TRUE(savedata.isLoaded());
    EXPECT_TRUE(mReports.empty());
    EXPECT_EQ(savedata.getUser()->getStamina(), 10u);
    EXPECT_EQ(savedata.getItem()->unitCount(), DatabaseItem()->numData());
    // The literal pins the table size that the JSON test relies on when it expects 48 * 6 entries
    // in item.dat.
    EXPECT_EQ(savedata.getItem()->unitCount(), 48u);

    EXPECT_TRUE(saveAndWait(savedata));
    for (const char* file : kRecordFiles) {
        EXPECT_TRUE(exists(file)) << file;
        // The settings copy must equal the file's raw text exactly, not merely decode to the same
        // values.
        EXPECT_EQ(engine::UserDefault::getInstance()->getStringForKey(file), readFile(file)) << file;
    }
}

TEST_F(SavedataTest, ASavedGameComesBackAfterARestart) {
    {
        CSavedata savedata;
        savedata.doLoad();
        // One value is changed in each of the seven records, so a record that was skipped by the
        // save or the load shows up below by itself.
        scene_test::RecordWriter::user(savedata)->setName("ミ ア");
        scene_test::RecordWriter::item(savedata)->setStock(48, 3);
        scene_test::RecordWriter::shop(savedata)->setItem(2, 48);
        scene_test::RecordWriter::time(savedata)->setPlayDay(9);
        scene_test::RecordWriter::today(savedata)->setMissionNorm(1, 4);
        scene_test::RecordWriter::log(savedata)->addFeverCount(2);
        scene_test::RecordWriter::config(savedata)->setSeEnable(false);
        ASSERT_TRUE(saveAndWait(savedata));
    }
    restart();
    CSavedata savedata;
    EXPECT_TRUE(savedata.doLoad());
    EXPECT_EQ(savedata.getUser()->getName(), "ミ ア");
    EXPECT_EQ(savedata.getItem()->getStock(48), 3u);
    EXPECT_EQ(savedata.getShop()->getItem(2), 48u);
    EXPECT_EQ(savedata.getTime()->getPlayDay(), 9u);
    EXPECT_EQ(savedata.getToday()->getMissionNorm(1), 4u);
    EXPECT_EQ(savedata.getLog()->getFeverCount(), 2u);
    EXPECT_FALSE(savedata.getConfig()->getSeEnable());
    EXPECT_TRUE(mReports.empty());
}

TEST_F(SavedataTest, OneBrokenRecordFailsTheLoadButEveryOtherRecordIsStillRead) {
    {
        CSavedata savedata;
        savedata.doLoad();
        scene_test::RecordWriter::user(savedata)->setMoney(700);
        scene_test::RecordWriter::config(savedata)->setBgmEnable(false);
        scene_test::RecordWriter::shop(savedata)->setGrowLevel(5);
        ASSERT_TRUE(saveAndWait(savedata));
    }
    // The settings copy, the file and the older file beside it are all spoiled, which leaves the
    // shop record nothing readable to fall back on.
    storeSetting("shop.dat", "garbage");
    writeFile("shop.dat", "garbage");
    writeFile("shop.dat2", "older garbage");
    restart();

    CSavedata savedata;
    EXPECT_FALSE(savedata.doLoad());
    // A failed load still counts as loaded. The return value tells that something was unreadable,
    // while isLoaded() goes with permission to save, which the first test shows is refused before
    // a load.
    EXPECT_TRUE(savedata.isLoaded());
    EXPECT_EQ(savedata.getUser()->getMoney(), 700u);
    EXPECT_FALSE(savedata.getConfig()->getBgmEnable());
    EXPECT_EQ(savedata.getShop()->getGrowLevel(), 0u);
    // The whole vector is compared, so an additional report, for instance about one of the healthy
    // records, fails the test as well.
    EXPECT_EQ(mReports, (std::vector<std::string>{"1", "1", "1"}));

    // Play goes on with the defaults, but the broken text is kept for recovery first.
    EXPECT_TRUE(saveAndWait(savedata));
    // The text kept is that of shop.dat itself, not the "older garbage" from shop.dat2.
    EXPECT_EQ(readFile("shop.dat.unreadable"), "garbage");
}

// The names of the files one save replaces, in the order it renames them over their targets; a
// save of several files commits the batch's journal first.
std::vector<std::string> filesReplacedBy(CSavedata& savedata) {
    std::vector<std::string> replaced;
    engine::FileUtils::getInstance()->setBeforeRenameHook([&replaced](const std::string& temporary) {
        // The temporary is ".<name>.XXXXXX" beside its target.
        const std::string name = std::filesystem::path(temporary).filename().string();
        // Eight characters surround the name: the leading dot, the dot before the suffix and six
        // suffix characters. For example ".user.dat.Ab12Cd" has 16 characters, so substr(1, 8)
        // gives "user.dat".
        replaced.push_back(name.substr(1, name.size() - 8));
        return true;
    });
    EXPECT_TRUE(saveAndWait(savedata));
    // The hook refers to the local vector, so it must be gone before this function returns; a
    // later save would otherwise append to a destroyed object.
    engine::FileUtils::getInstance()->setBeforeRenameHook(nullptr);
    return replaced;
}

TEST_F(SavedataTest, ASaveThatFailsAtAnyFileLeavesThePreviousSaveWholeEvenWithoutTheSettings) {
    using namespace save_generations;
    CSavedata savedata;
    savedata.doLoad();
    stamp(savedata, 1);
    ASSERT_TRUE(saveAndWait(savedata));
    // A save of seven changed records writes nine files: the records, the settings, the journal.
    for (unsigned failing = 1; failing <= 9; ++failing) {
        SCOPED_TRACE(failing);
        // On entry to each round the disk holds the generation numbered like the round. With
        // failing at 3, the disk holds 3, memory is stamped 4, the third write fails, both reloads
        // must see 3, and the retry stores 4 for the next round.
        const unsigned previous = failing;
        stamp(savedata, previous + 1);
        unsigned writes = 0;
        // Only the write whose number equals failing gets an error; returning 0 lets the others
        // through. The counter is declared inside the loop, so it starts afresh each round.
        engine::FileUtils::getInstance()->setWriteFault([&](const std::string&) { return ++writes == failing ? ENOSPC : 0; });
        EXPECT_FALSE(saveAndWait(savedata));
        engine::FileUtils::getInstance()->setWriteFault(nullptr);
        ASSERT_TRUE(savedata.lastSaveFailure().has_value());
        EXPECT_EQ(savedata.lastSaveFailure()->cause(), CSaveFailure::nCause::kDiskFull);

        restart();
        // This object and the two below only read. The outer savedata stays alive across the
        // restarts because it still holds the unsaved generation that the retry writes.
        CSavedata withSettings;
        withSettings.doLoad();
        EXPECT_EQ(generationsOf(withSettings), allOf(previous));
        std::filesystem::remove(path("settings.json"));
        restart();
        CSavedata filesAlone;
        filesAlone.doLoad();
        EXPECT_EQ(generationsOf(filesAlone), allOf(previous)) << "the files alone hold the previous save";

        // The next save point writes the game the failed save could not.
        ASSERT_TRUE(saveAndWait(savedata));
        // A successful save clears the failure recorded by the one before it.
        EXPECT_FALSE(savedata.lastSaveFailure().has_value());
        restart();
        CSavedata next;
        next.doLoad();
        EXPECT_EQ(generationsOf(next), allOf(previous + 1));
    }
    EXPECT_TRUE(mReports.empty());
}

TEST_F(SavedataTest, ASaveReplacesEachRecordsFileOnceAndTheStoredSettingsOnceLast) {
    CSavedata savedata;
    savedata.doLoad();
    std::vector<std::string> expected = {engine::FileUtils::kBatchJournalName};
    expected.insert(expected.end(), std::begin(kRecordFiles), std::end(kRecordFiles));
    expected.push_back("settings.json");
    EXPECT_EQ(filesReplacedBy(savedata), expected);
}

// A file holding the text its record had when the game last wrote it is not written again; nor are
// the stored settings when no copy in them changed. What the game wrote is known without reading
// it back, and a failed write forgets it.
TEST_F(SavedataTest, ALaterSaveReplacesOnlyTheFilesWhoseTextChanged) {
    CSavedata savedata;
    savedata.doLoad();
    ASSERT_TRUE(saveAndWait(savedata));
    // Cases run in order on one savedata, so each starts from what the previous one left on disk.
    // The replaced list is exact: an empty one means the save succeeds without renaming anything.
    struct Case {
        const char* what;
        std::function<void()> change;
        std::vector<std::string> replaced;
    };
    const std::vector<Case> cases = {
        {"nothing", [] {}, {}},
        {"two records",
         [&savedata] {
             scene_test::RecordWriter::user(savedata)->setMoney(777);
             scene_test::RecordWriter::log(savedata)->addFeverCount(1);
         },
         {engine::FileUtils::kBatchJournalName, "user.dat", "log.dat", "settings.json"}},
        {"a value set to what it held", [&savedata] { scene_test::RecordWriter::shop(savedata)->setItem(2, savedata.getShop()->getItem(2)); },
         {}},
        {"a save whose write failed",
         [&savedata] {
             // The stock of 7 stays in memory after the failed save, so the following save has to
             // write item.dat although nothing changes in between. The unchanged records must not
             // be dragged along.
             scene_test::RecordWriter::item(savedata)->setStock(48, 7);
             engine::FileUtils::getInstance()->setWriteFault([](const std::string&) { return EIO; });
             EXPECT_FALSE(saveAndWait(savedata));
             engine::FileUtils::getInstance()->setWriteFault(nullptr);
         },
         {engine::FileUtils::kBatchJournalName, "item.dat", "settings.json"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The change runs before the rename hook is installed, so the failing save inside the last
        // case adds nothing to the recorded names.
        c.change();
        EXPECT_EQ(filesReplacedBy(savedata), c.replaced);
        for (const char* file : kRecordFiles) {
            EXPECT_EQ(engine::UserDefault::getInstance()->getStringForKey(file), readFile(file)) << file;
        }
    }
    // Each file alone holds its record as last saved.
    CSavedata filesOnly;
    // Loading the record straight from its path bypasses the owner's doLoad(), so the settings
    // copies cannot stand in for a stale file.
    ASSERT_TRUE(scene_test::RecordWriter::user(filesOnly)->doLoad(path("user.dat").c_str()));
    ASSERT_TRUE(scene_test::RecordWriter::log(filesOnly)->doLoad(path("log.dat").c_str()));
    EXPECT_EQ(filesOnly.getUser()->getMoney(), 777u);
    EXPECT_EQ(filesOnly.getLog()->getFeverCount(), savedata.getLog()->getFeverCount());
}

TEST_F(SavedataTest, ARecordWhoseUnreadableTextCannotBeKeptIsNotReplacedAndTheRestAreSaved) {
    {
        CSavedata savedata;
        savedata.doLoad();
        ASSERT_TRUE(saveAndWait(savedata));
    }
    storeSetting("shop.dat", "garbage");
    writeFile("shop.dat", "garbage");
    // A non-empty directory occupies the name under which the unreadable text would be kept, and a
    // file cannot be renamed over it.
    std::filesystem::create_directories(path("shop.dat.unreadable/occupied"));
    restart();
    CSavedata savedata;
    savedata.doLoad();
    scene_test::RecordWriter::user(savedata)->setMoney(800);
    // False here does not mean that nothing was saved: the user record still arrives, as the last
    // check shows. It differs from a failed write, which leaves the whole previous save in place.
    EXPECT_FALSE(saveAndWait(savedata));
    EXPECT_EQ(readFile("shop.dat"), "garbage");
    restart();
    EXPECT_EQ(engine::UserDefault::getInstance()->getStringForKey("shop.dat"), "garbage");
    CSavedata reread;
    reread.doLoad();
    EXPECT_EQ(reread.getUser()->getMoney(), 800u);
}

TEST_F(SavedataTest, InitializeStartsANewGameThatIsSavedAndTerminateDropsTheRecords) {
    CSavedata savedata;
    savedata.doLoad();
    scene_test::RecordWriter::user(savedata)->setGem(5);
    ASSERT_TRUE(saveAndWait(savedata));
    savedata.initialize();
    EXPECT_EQ(savedata.getUser()->getGem(), 0u);
    EXPECT_TRUE(savedata.isLoaded());
    EXPECT_TRUE(saveAndWait(savedata));
    restart();
    CSavedata reread;
    reread.doLoad();
    // Zero after a restart proves that the new game overwrote the stored 5, not just the value in
    // memory.
    EXPECT_EQ(reread.getUser()->getGem(), 0u);

    savedata.terminate();
    EXPECT_FALSE(savedata.isLoaded());
    EXPECT_EQ(savedata.getUser(), nullptr);
    EXPECT_EQ(savedata.getConfig(), nullptr);
    EXPECT_FALSE(saveAndWait(savedata));
    // After terminate() a load no longer brings the records back, and saving stays refused.
    EXPECT_FALSE(savedata.doLoad());
    EXPECT_FALSE(saveAndWait(savedata));
}

TEST_F(SavedataTest, FreeAccessorsReachTheSharedOwnerUntilItIsReset) {
    WriteUser()->setMoney(12);
    EXPECT_EQ(CSavedata::sharedSavedata()->getUser()->getMoney(), 12u);
    EXPECT_EQ(SaveItem(), CSavedata::sharedSavedata()->getItem());
    EXPECT_EQ(SaveShop(), CSavedata::sharedSavedata()->getShop());
    EXPECT_EQ(SaveTime(), CSavedata::sharedSavedata()->getTime());
    EXPECT_EQ(SaveToday(), CSavedata::sharedSavedata()->getToday());
    EXPECT_EQ(SaveLog(), CSavedata::sharedSavedata()->getLog());
    EXPECT_EQ(SaveConfig(), CSavedata::sharedSavedata()->getConfig());
    CSavedata::resetSharedSavedata();
    // Access after the reset yields a usable record again, with the 12 gone because it was never
    // saved.
    EXPECT_EQ(SaveUser()->getMoney(), 0u);
}

// Python's json module is strict about what it accepts; a save the game writes must satisfy it.
TEST_F(SavedataTest, AnUnscrambledSaveIsValidJsonToAnOutsideParser) {
    CSavedata savedata;
    savedata.doLoad();
    // JSON requires escapes for the quote, the backslash and characters below 0x20 such as the tab
    // and 0x01, while 0x7f and multibyte UTF-8 may stand as they are.
    scene_test::RecordWriter::user(savedata)->setName("お店 \"A/B\"\\\t\x01\x7f");
    // As a float this is about 0.69999999, yet the script compares with the double 0.7, so the
    // writer must emit the short decimal and not the widened value.
    scene_test::RecordWriter::config(savedata)->setBgmVolume(0.7f);
    ASSERT_TRUE(saveAndWait(savedata));
    for (const char* file : kRecordFiles) writeFile(std::string(file) + ".json", decodedFile(file));

    const std::string script = path("check.py");
    // Python dictionaries keep the order of the file, so comparing sorted(user) with list(user)
    // tests the order in which the keys were written.
    writeFile("check.py",
              "import json, sys\n"
              "d = sys.argv[1]\n"
              "def load(name):\n"
              "    with open(d + '/' + name + '.json', encoding='utf-8') as f:\n"
              "        return json.load(f)\n"
              "for name in sys.argv[2:]:\n"
              "    assert isinstance(load(name), dict), name\n"
              "user = load('user.dat')\n"
              "assert user['name'] == 'お店[[space]]\"A/B\"\\\\\\t\\x01\\x7f', repr(user['name'])\n"
              "assert user['stamina'] == 10 and user['supportid'] == '-'\n"
              "assert sorted(user) == list(user), 'keys in byte order'\n"
              "assert load('config.dat')['bgmvol'] == 0.7\n"
              "assert len(load('item.dat')) == 48 * 6\n");
    std::string command = "python3 " + script + " " + mDirectory.path();
    for (const char* file : kRecordFiles) command += std::string(" ") + file;
    // A failed assert or a parse error ends Python with a non-zero status, which makes this check
    // fail.
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
}

} // namespace
