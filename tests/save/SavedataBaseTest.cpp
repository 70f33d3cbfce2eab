/*
 * Exercises the shared save framework through a small probe record: the text it writes, how it
 * reads values, and how loading falls back from the stored setting to the main file and then to a
 * second file. The tests act through doSave, doLoad and doLoadFromRawStr, then look at the
 * record's fields, at the files and settings left behind, and at the codes collected in mReports.
 * Unreadable text found by a load stays pending in that one record object until its next doSave
 * puts it aside, so tests of that path must load and save with the same object. Calling restart()
 * drops the settings held in memory, so a load after it shows what really reached the disk.
 */
#include <sys/stat.h>

#include <cfloat>
#include <functional>
#include <limits>
#include <string>

#include "SaveTestFixture.h"
#include "save/CCompactJsonWriter.h"

namespace {

using Json = nlohmann::json;

// A record with one field of every codec, so the framework is tested apart from the game's keys.
class ProbeRecord final : public CSavedataBase {
public:
    static engine::RefPtr<ProbeRecord> make() { return engine::makeRef<ProbeRecord>(); }

    // The one name serves as the file name and as the key of the stored setting. The second file
    // adds a 2 to it and the copy put aside adds .unreadable.
    const char* getFilename() const override { return "probe.dat"; }

    // The non-zero defaults let a test tell a field that was left alone from one that was reset to
    // 0. The flag and the slots start at false and 0 and cannot show that difference.
    std::string name = "default";
    unsigned count = 7;
    bool flag = false;
    float ratio = 0.25f;
    double precise = 2.5;
    unsigned slots[3] = {0, 0, 0};

protected:
    // The order of these calls does not show in the text, because the JSON object sorts its keys.
    // An indexed value gets its number as a suffix, so slots[2] is stored as slot_2.
    void _doSave(Json& object) const override {
        saveString(object, name, "name");
        saveUint(object, count, "count");
        saveBool(object, flag, "flag");
        saveFloat(object, ratio, "ratio");
        saveDouble(object, precise, "precise");
        for (unsigned i = 0; i < 3; ++i) saveUintIndex(object, slots[i], "slot", i);
    }
    // Must use the same keys as _doSave. Each loader leaves its field alone when the key is
    // missing or holds another type, so a text with only some of the keys is still a valid record.
    void _doLoad(const Json& object) override {
        loadString(object, &name, "name");
        loadUint(object, &count, "count");
        loadBool(object, &flag, "flag");
        loadFloat(object, &ratio, "ratio");
        loadDouble(object, &precise, "precise");
        for (unsigned i = 0; i < 3; ++i) loadUintIndex(object, &slots[i], "slot", i);
    }
};

// Leaves the slots out, so a test that cares about them has to check them itself.
void expectDefaults(const ProbeRecord& record) {
    EXPECT_EQ(record.name, "default");
    EXPECT_EQ(record.count, 7u);
    EXPECT_FALSE(record.flag);
    EXPECT_FLOAT_EQ(record.ratio, 0.25f);
    EXPECT_DOUBLE_EQ(record.precise, 2.5);
}

// A valid stored text of the probe with the given name and count, as the game writes it.
std::string savedText(const std::string& name, unsigned count) {
    // Works on a throwaway record and only asks for its text, so neither a file nor a setting is
    // written and the caller decides which source gets the text.
    auto record = ProbeRecord::make();
    record->name = name;
    record->count = count;
    return record->makeSaveText();
}

// Adds nothing to the fixture but a suite name of its own; the fresh directory, settings and
// report list come from SaveTest.
class SavedataBaseTest : public SaveTest {};

// --- the text written ---------------------------------------------------------------------------

TEST_F(SavedataBaseTest, SaveWritesTheSameScrambledCompactTextToFileAndSetting) {
    auto record = ProbeRecord::make();
    // A space inside a string is the difficult case: reading a file stops at the first white
    // space, so a raw space would cut the stored text short.
    record->name = "a b";
    record->slots[2] = 5;
    ASSERT_TRUE(record->doSave());

    const std::string stored = readFile("probe.dat");
    // Both copies hold the same text, so either one can restore the record alone when the other is
    // lost.
    EXPECT_EQ(engine::UserDefault::getInstance()->getStringForKey("probe.dat"), stored);
    EXPECT_EQ(stored.find_first_of(" \t\r\n\v\f"), std::string::npos);
    // Numbers carry six decimals even for unsigned fields, so the default count of 7 becomes
    // 7.000000, and the space in the name becomes its marker.
    EXPECT_EQ(convertString2(stored),
              "{\"count\":7.000000,\"flag\":false,\"name\":\"a[[space]]b\",\"precise\":2.500000,"
              "\"ratio\":0.250000,\"slot_0\":0.000000,\"slot_1\":0.000000,\"slot_2\":5.000000}");
}

TEST_F(SavedataBaseTest, SpacesSurviveTheRoundTripIncludingNeighbouringOnes) {
    auto written = ProbeRecord::make();
    // Covers a leading space, a trailing one, two side by side and a tab. The tab has to travel as
    // a JSON escape, since a raw one would end the text early.
    written->name = " お店  の\tな ";
    ASSERT_TRUE(written->doSave());
    // Without this the load could be served from the settings still in memory and would prove
    // nothing about the disk.
    restart();
    auto read = ProbeRecord::make();
    ASSERT_TRUE(read->doLoad());
    EXPECT_EQ(read->name, " お店  の\tな ");
    EXPECT_TRUE(mReports.empty());
}

TEST_F(SavedataBaseTest, ANameEndingInACutCharacterIsSavedReadablyWithAReplacementCharacter) {
    auto written = ProbeRecord::make();
    written->name = "お店\xE3\x81";  // the last character cut after two of its three bytes
    ASSERT_TRUE(written->doSave());
    restart();
    auto read = ProbeRecord::make();
    ASSERT_TRUE(read->doLoad());
    // The bytes E3 81 are the start of one character, so together they give a single U+FFFD (EF BF
    // BD) and not one for each byte.
    EXPECT_EQ(read->name, "お店\xEF\xBF\xBD");
    EXPECT_TRUE(mReports.empty());
    EXPECT_FALSE(read->pendingUnreadableText());
}

TEST_F(SavedataBaseTest, SaveReplacesFilesWithoutLeavingTemporariesBehind) {
    auto record = ProbeRecord::make();
    // Saving three times covers replacing an existing file as well as creating the first one.
    for (unsigned i = 0; i < 3; ++i) {
        record->count = i;
        ASSERT_TRUE(record->doSave());
    }
    unsigned files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(mDirectory.path())) {
        (void)entry;
        ++files;
    }
    EXPECT_EQ(files, 2u);  // probe.dat and the stored settings
}

TEST_F(SavedataBaseTest, AFileThatCannotBeWrittenFailsButTheSettingCopyStillServes) {
    // A folder under the save's name cannot be replaced by a file, so the file write fails while
    // the setting is still stored.
    std::filesystem::create_directory(path("probe.dat"));
    auto record = ProbeRecord::make();
    record->count = 42;
    EXPECT_FALSE(record->doSave());
    restart();
    auto read = ProbeRecord::make();
    // The setting is read first, so this load succeeds without needing the blocked path.
    EXPECT_TRUE(read->doLoad());
    EXPECT_EQ(read->count, 42u);
}

TEST_F(SavedataBaseTest, StoredSettingsThatCannotBeWrittenFailTheSaveButTheFileStillServes) {
    // A false result stops the rename of that temporary file. Only the settings file is held back,
    // so probe.dat is still replaced as usual.
    engine::FileUtils::getInstance()->setBeforeRenameHook(
        [](const std::string& temporary) { return temporary.find("settings.json") == std::string::npos; });
    auto record = ProbeRecord::make();
    record->count = 43;
    EXPECT_FALSE(record->doSave());
    engine::FileUtils::getInstance()->setBeforeRenameHook(nullptr);
    // Drops the value that is still in memory but never reached the disk, which forces the load to
    // go on to probe.dat.
    restart();
    auto read = ProbeRecord::make();
    EXPECT_TRUE(read->doLoad());
    EXPECT_EQ(read->count, 43u);
}

// --- codecs -------------------------------------------------------------------------------------

TEST_F(SavedataBaseTest, UnsignedReadingTruncatesAndStaysInRange) {
    struct Case {
        const char* number;
        unsigned expected;
    };
    // Fractions are cut off, so 3.99 gives 3. Negative numbers give 0 and 1e20 is held at
    // 4294967295, not wrapped. The last case, 4294967294.9, must give 4294967294; going through a
    // float would round it up to 4294967296 and lose that.
    const Case cases[] = {
        {"100.000000", 100}, {"3.99", 3},           {"-5.5", 0},          {"-0.0", 0},
        {"0.3", 0},          {"4294967295", 4294967295u}, {"1e20", 4294967295u}, {"-1e300", 0},
        {"4294967294.9", 4294967294u},
    };
    for (const auto& c : cases) {
        auto record = ProbeRecord::make();
        ASSERT_TRUE(record->doLoadFromRawStr(std::string("{\"count\":") + c.number + "}")) << c.number;
        EXPECT_EQ(record->count, c.expected) << c.number;
    }
}

TEST_F(SavedataBaseTest, FloatsAndDoublesReadBackAsWritten) {
    auto written = ProbeRecord::make();
    written->ratio = 0.7f;
    // Has exactly the six decimals the writer keeps, so the text loses nothing. A value with more
    // decimals would come back rounded.
    written->precise = 12345.678901;
    auto read = ProbeRecord::make();
    ASSERT_TRUE(read->doLoadFromRawStr(written->makeSaveText()));
    EXPECT_FLOAT_EQ(read->ratio, 0.7f);
    EXPECT_DOUBLE_EQ(read->precise, 12345.678901);

    // 1e300 fits a double but not a float, and has to end at the largest float instead of
    // infinity.
    ASSERT_TRUE(read->doLoadFromRawStr("{\"ratio\":1e300}"));
    EXPECT_EQ(read->ratio, FLT_MAX);
}

TEST_F(SavedataBaseTest, AValueOfTheWrongTypeOrAMissingKeyLeavesTheField) {
    // The first two texts give fields values of a wrong type, null among them. The last has near
    // misses: keys are case-sensitive, a stem without its index is another key, and slot_00 is not
    // slot_0.
    const char* texts[] = {
        "{\"name\":5,\"count\":\"9\",\"flag\":1,\"ratio\":true,\"precise\":\"x\",\"slot_0\":[1]}",
        "{\"name\":null,\"count\":null,\"flag\":null,\"ratio\":{},\"precise\":[]}",
        "{}",
        "{\"Count\":9,\"slot\":3,\"slot_00\":3}",
    };
    for (const char* text : texts) {
        auto record = ProbeRecord::make();
        // A field that does not fit is no load error: the text is a readable object, so the load
        // succeeds and nothing is reported.
        EXPECT_TRUE(record->doLoadFromRawStr(text)) << text;
        expectDefaults(*record);
        EXPECT_EQ(record->slots[0], 0u) << text;
    }
    EXPECT_TRUE(mReports.empty());
}

// --- applying a raw text ------------------------------------------------------------------------

// Also with bytes that are not UTF-8, which no game writes (the writer puts U+FFFD in their place):
// read from an edited or damaged save, they are read as the writer would have written them, in
// every form of the text, so that one bad byte does not cost the record.
TEST_F(SavedataBaseTest, RawTextIsAcceptedPlainScrambledOrInTheEarlierScramble) {
    struct Case {
        std::string plainName;
        std::string name;
    };
    // FF and FE can never start a character and give one U+FFFD each, while E5 BA is one
    // three-byte character cut short and gives one for both bytes. The marker between them turns
    // back into a space.
    const Case cases[] = {
        {"x[[space]]y", "x y"},
        {"\xff\xfe[[space]]\xE5\xBA", "\xEF\xBF\xBD\xEF\xBF\xBD \xEF\xBF\xBD"},
    };
    for (const Case& c : cases) {
        const std::string plain = "{\"count\":11.000000,\"name\":\"" + c.plainName + "\"}";
        // The loader is not told which form it gets and has to find out from the text alone.
        const std::string forms[] = {plain, convertString2(plain), convertString(plain)};
        for (const auto& raw : forms) {
            auto record = ProbeRecord::make();
            ASSERT_TRUE(record->doLoadFromRawStr(raw));
            EXPECT_EQ(record->count, 11u);
            EXPECT_EQ(record->name, c.name);
        }
    }
    EXPECT_TRUE(mReports.empty());
}

TEST_F(SavedataBaseTest, UnreadableRawTextIsReportedAndLeavesTheRecordUntouched) {
    const std::string good = savedText("kept", 3);
    struct Case {
        std::string raw;
        const char* report;
    };
    // An empty text is reported as 2 and one that is not a single JSON object as 1. Two objects in
    // a row fail as a whole; the first is not taken. The binary case passes its length, 4 bytes
    // and 7 letters, because its leading zero byte would otherwise end the string at once.
    const Case cases[] = {
        {"", "2"},
        {good.substr(0, good.size() / 2), "1"},                  // truncated
        {std::string("\x00\xff\x10\x80garbage", 11), "1"},      // binary
        {"[1,2,3]", "1"},                                        // JSON, but not a record
        {"42", "1"},
        {"\"text\"", "1"},
        {"null", "1"},
        {"{\"count\":1}{\"count\":2}", "1"},
    };
    for (const auto& c : cases) {
        mReports.clear();
        auto record = ProbeRecord::make();
        // 99 is neither the default 7 nor a number in one of the texts, so it shows both a reset
        // and a half-applied load.
        record->count = 99;
        EXPECT_FALSE(record->doLoadFromRawStr(c.raw)) << c.raw;
        EXPECT_EQ(record->count, 99u);
        EXPECT_EQ(record->name, "default");
        EXPECT_EQ(mReports, std::vector<std::string>{c.report}) << c.raw;
    }
}

// Accepts a bare array or number and surrounding white space, which is wider than what a record
// can load. It does not unscramble, so a stored text fails here until it has been converted.
TEST_F(SavedataBaseTest, ParseTestTellsJsonFromTheRest) {
    EXPECT_TRUE(CSavedataBase::parseTest("{}"));
    EXPECT_TRUE(CSavedataBase::parseTest("[1, 2]"));
    EXPECT_TRUE(CSavedataBase::parseTest(" 3 "));
    EXPECT_FALSE(CSavedataBase::parseTest(""));
    EXPECT_FALSE(CSavedataBase::parseTest("{"));
    EXPECT_FALSE(CSavedataBase::parseTest(convertString2("{\"a\":1.000000}")));
}

// --- the fall-back chain ------------------------------------------------------------------------

TEST_F(SavedataBaseTest, FirstStartWithNothingStoredLoadsDefaultsSilently) {
    auto record = ProbeRecord::make();
    // Having nothing stored counts as success, since an absent source is no error.
    EXPECT_TRUE(record->doLoad());
    expectDefaults(*record);
    EXPECT_TRUE(mReports.empty());
    EXPECT_FALSE(record->pendingUnreadableText());
}

TEST_F(SavedataBaseTest, TheStoredSettingComesBeforeTheFiles) {
    // Each source carries its own name, so the loaded name tells which one was read.
    storeSetting("probe.dat", savedText("setting", 1));
    writeFile("probe.dat", savedText("file", 2));
    auto record = ProbeRecord::make();
    EXPECT_TRUE(record->doLoad());
    EXPECT_EQ(record->name, "setting");
}

TEST_F(SavedataBaseTest, APlainJsonTextInTheStoredSettingIsAccepted) {
    storeSetting("probe.dat", "{\"count\":5,\"name\":\"plain\"}");
    auto record = ProbeRecord::make();
    EXPECT_TRUE(record->doLoad());
    EXPECT_EQ(record->count, 5u);
    EXPECT_EQ(record->name, "plain");
    EXPECT_TRUE(mReports.empty());
}

TEST_F(SavedataBaseTest, ACorruptSettingIsReportedAndTheMainFileIsUsed) {
    storeSetting("probe.dat", "#corrupt#");
    writeFile("probe.dat", savedText("file", 2));
    auto record = ProbeRecord::make();
    EXPECT_TRUE(record->doLoad());
    EXPECT_EQ(record->name, "file");
    // Only the broken setting is reported. The file that was read after it adds no code, and the
    // load as a whole succeeds.
    EXPECT_EQ(mReports, std::vector<std::string>{"1"});
}

TEST_F(SavedataBaseTest, APrettyPrintedFileIsReadOnlyToItsFirstWhiteSpaceAndReported) {
    // Reading stops after the opening brace, and that single character is not valid JSON.
    writeFile("probe.dat", "{\n  \"count\": 5,\n  \"name\": \"pretty\"\n}\n");
    auto record = ProbeRecord::make();
    // True does not mean that something was read. An absent last source counts as success, so only
    // the reports and the pending text show that the main file failed.
    EXPECT_TRUE(record->doLoad());  // the second file cannot be opened
    expectDefaults(*record);
    EXPECT_EQ(mReports, std::vector<std::string>{"1"});
}

TEST_F(SavedataBaseTest, LeadingWhiteSpaceAndATrailingLineBreakDoNotSpoilAFile) {
    // White space before the text is skipped and the first one after it ends the reading, so the
    // line break at the end never reaches the parser.
    writeFile("probe.dat", "\n\t " + savedText("token", 8) + "\r\n");
    auto record = ProbeRecord::make();
    EXPECT_TRUE(record->doLoad());
    EXPECT_EQ(record->name, "token");
    EXPECT_TRUE(mReports.empty());
}

TEST_F(SavedataBaseTest, AnEmptyMainFileIsReportedAndTheSecondFileIsTried) {
    writeFile("probe.dat", "");
    writeFile("probe.dat2", savedText("second", 4));
    auto record = ProbeRecord::make();
    EXPECT_TRUE(record->doLoad());
    EXPECT_EQ(record->name, "second");
    EXPECT_EQ(mReports, std::vector<std::string>{"2"});
}

TEST_F(SavedataBaseTest, EveryBrokenSourceIsReportedOnceAndTheRecordKeepsItsDefaults) {
    storeSetting("probe.dat", "broken-setting");
    // Nothing remains once the white space is skipped, so this counts as empty and gives code 2.
    writeFile("probe.dat", "   \n");
    writeFile("probe.dat2", "broken-second");
    auto record = ProbeRecord::make();
    // False here because the last source exists and is broken, unlike the case where it is absent.
    EXPECT_FALSE(record->doLoad());
    expectDefaults(*record);
    // The codes come in reading order: setting, main file, second file.
    EXPECT_EQ(mReports, (std::vector<std::string>{"1", "2", "1"}));
}

TEST_F(SavedataBaseTest, AnEnormousFileIsReportedWithoutHarm) {
    writeFile("probe.dat", std::string(8 << 20, 'x'));
    // About a million opening brackets make a text nested so deeply that a parser calling itself
    // for each level could run out of stack.
    std::string deep(1 << 20, '[');
    writeFile("probe.dat2", deep);
    auto record = ProbeRecord::make();
    EXPECT_FALSE(record->doLoad());
    expectDefaults(*record);
    EXPECT_EQ(mReports, (std::vector<std::string>{"1", "1"}));
}

TEST_F(SavedataBaseTest, SingleSourceLoadsReportTheirOwnOutcome) {
    auto record = ProbeRecord::make();
    // The two single-source loads answer differently for something absent: a missing file is a
    // success, a missing setting is not. Neither is reported.
    EXPECT_TRUE(record->doLoad(path("absent.dat").c_str()));
    EXPECT_FALSE(record->doLoadPreference("absent.dat"));
    writeFile("bad.dat", "bad");
    EXPECT_FALSE(record->doLoad(path("bad.dat").c_str()));
    writeFile("good.dat", savedText("good", 1));
    EXPECT_TRUE(record->doLoad(path("good.dat").c_str()));
    EXPECT_EQ(record->name, "good");
    EXPECT_EQ(mReports, std::vector<std::string>{"1"});
}

// --- keeping an unreadable save aside -------------------------------------------------------------

TEST_F(SavedataBaseTest, AnUnreadableSaveIsKeptAsideWholeBeforeTheNextSaveReplacesIt) {
    // The copy put aside must hold all of this text, although the load itself read no further than
    // the opening brace.
    const std::string pretty = "{\n  \"count\": 5\n}\n";
    writeFile("probe.dat", pretty);
    auto record = ProbeRecord::make();
    EXPECT_TRUE(record->doLoad());
    EXPECT_FALSE(exists("probe.dat.unreadable"));  // loading alone writes nothing

    ASSERT_TRUE(record->doSave());
    EXPECT_EQ(readFile("probe.dat.unreadable"), pretty);
    EXPECT_FALSE(record->pendingUnreadableText());

    // Put aside once: later saves leave the recovered copy alone.
    std::filesystem::remove(path("probe.dat.unreadable"));
    // The pending text was cleared by the save before, so this one has nothing to put aside and
    // does not create the copy again.
    ASSERT_TRUE(record->doSave());
    EXPECT_FALSE(exists("probe.dat.unreadable"));
}

TEST_F(SavedataBaseTest, TheFirstUnreadableSourceInReadingOrderIsKeptAndTheNewestReplacesTheOld) {
    writeFile("probe.dat.unreadable", "older");
    storeSetting("probe.dat", "setting-garbage");
    writeFile("probe.dat", "file-garbage");
    auto record = ProbeRecord::make();
    record->doLoad();
    ASSERT_TRUE(record->doSave());
    // The setting is read before the file, so its text is the one kept although both are broken,
    // and it replaces the older copy.
    EXPECT_EQ(readFile("probe.dat.unreadable"), "setting-garbage");
}

TEST_F(SavedataBaseTest, NothingIsKeptAsideWhenALaterSourceWasReadOrOnlyEmptyTextsFailed) {
    storeSetting("probe.dat", "setting-garbage");
    writeFile("probe.dat", savedText("file", 2));
    auto recovered = ProbeRecord::make();
    recovered->doLoad();
    // The file gave a readable record, so the broken setting is no longer needed and the next save
    // may replace it.
    EXPECT_FALSE(recovered->pendingUnreadableText());

    writeFile("other.dat", "");
    // Needs a file name of its own, because probe.dat already has a setting and a readable file in
    // this test.
    struct EmptyProbe final : CSavedataBase {
        const char* getFilename() const override { return "other.dat"; }
        void _doSave(Json&) const override {}
        void _doLoad(const Json&) override {}
    };
    auto empty = engine::makeRef<EmptyProbe>();
    empty->doLoad();
    EXPECT_FALSE(empty->pendingUnreadableText());
}

TEST_F(SavedataBaseTest, WhileTheUnreadableTextCannotBeKeptTheRecordIsNotReplaced) {
    storeSetting("probe.dat", "setting-garbage");
    writeFile("probe.dat", "file-garbage");
    auto record = ProbeRecord::make();
    record->doLoad();
    // A folder at the target keeps the copy from being written.
    std::filesystem::create_directory(path("probe.dat.unreadable"));
    record->count = 1;
    // Putting the text aside comes before both writes, so when it fails neither the file nor the
    // setting is touched.
    EXPECT_FALSE(record->doSave());
    // Staying pending is what lets a later doSave of the same record try again without a new load.
    EXPECT_TRUE(record->pendingUnreadableText());
    EXPECT_EQ(readFile("probe.dat"), "file-garbage");
    EXPECT_EQ(engine::UserDefault::getInstance()->getStringForKey("probe.dat"), "setting-garbage");

    std::filesystem::remove(path("probe.dat.unreadable"));
    EXPECT_TRUE(record->doSave());
    EXPECT_EQ(readFile("probe.dat.unreadable"), "setting-garbage");
    restart();
    auto read = ProbeRecord::make();
    ASSERT_TRUE(read->doLoad());
    EXPECT_EQ(read->count, 1u);
}

// Root reads any file whatever its mode, so "cannot be read" is shown with what stops root too.
TEST_F(SavedataBaseTest, AMainFileThatCannotBeReadIsReportedAndMovedAsideWholeBeforeTheNextSave) {
    // One way to damage probe.dat, with the check that the thing itself was moved aside complete.
    struct Case {
        const char* what;
        std::function<void()> damage;
        std::function<bool()> keptWhole;
    };
    // One byte over the limit is the smallest size that must be refused.
    const std::string oversized(engine::FileUtils::kDataFileLimit + 1, 'x');
    // Opening a pipe for reading normally waits for a writer, and none comes here, so the load
    // must recognise it without an ordinary open or the test would hang.
    const Case cases[] = {
        {"a folder in its place", [this] { std::filesystem::create_directories(path("probe.dat/inside")); },
         [this] { return std::filesystem::is_directory(path("probe.dat.unreadable/inside")); }},
        {"larger than any save", [this, &oversized] { writeFile("probe.dat", oversized); },
         [this, &oversized] { return readFile("probe.dat.unreadable") == oversized; }},
        {"a pipe in its place", [this] { ASSERT_EQ(::mkfifo(path("probe.dat").c_str(), 0600), 0); },
         [this] { return std::filesystem::is_fifo(path("probe.dat.unreadable")); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(path("probe.dat"));
        std::filesystem::remove_all(path("probe.dat.unreadable"));
        // The save of the previous case stored a setting, which would be read before the files and
        // hide the damage.
        engine::UserDefault::getInstance()->removeKey("probe.dat");
        c.damage();
        writeFile("probe.dat2", savedText("second", 4));
        mReports.clear();
        auto record = ProbeRecord::make();
        EXPECT_TRUE(record->doLoad());
        // Reported as unreadable, never taken for a first start; the second file still serves.
        EXPECT_EQ(mReports, std::vector<std::string>{"1"});
        EXPECT_EQ(record->name, "second");
        EXPECT_FALSE(exists("probe.dat.unreadable"));

        ASSERT_TRUE(record->doSave());
        EXPECT_TRUE(c.keptWhole());
        // The new main file carries what came from the second file. Both sides are unscrambled so
        // that a failure prints readable text.
        EXPECT_EQ(convertString2(readFile("probe.dat")), convertString2(savedText("second", 4)));
    }
}

TEST_F(SavedataBaseTest, AFileThatCannotBeMovedAsideIsNotReplaced) {
    std::filesystem::create_directories(path("probe.dat/inside"));
    // A rename can replace an empty folder but not one with something in it, so the inner folder
    // is what blocks the move.
    std::filesystem::create_directories(path("probe.dat.unreadable/occupied"));
    auto record = ProbeRecord::make();
    record->doLoad();
    EXPECT_FALSE(record->doSave());
    EXPECT_TRUE(std::filesystem::is_directory(path("probe.dat/inside")));
    // The refused save must not leave a new setting either, or the next load would take it and
    // never look at the folder.
    EXPECT_FALSE(engine::UserDefault::getInstance()->hasKey("probe.dat"));

    std::filesystem::remove_all(path("probe.dat.unreadable"));
    EXPECT_TRUE(record->doSave());
    EXPECT_TRUE(std::filesystem::is_directory(path("probe.dat.unreadable/inside")));
}

TEST_F(SavedataBaseTest, SaveFilesAreNeverLookedUpInTheResourceFolders) {
    // A resource folder holding a file under the save's name must not stand in for the save.
    testing_support::TempDirectory resources;
    std::ofstream(resources.file("probe.dat"), std::ios::binary) << savedText("resource", 9);
    engine::FileUtils::getInstance()->addSearchPath(resources.path(), true);
    auto record = ProbeRecord::make();
    EXPECT_TRUE(record->doLoad());
    // The load ends as on a first start, although a readable record lies in a folder on the search
    // path.
    expectDefaults(*record);
}

} // namespace
