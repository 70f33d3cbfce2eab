// Naming the shop and advancing the story: what is stored, what is refused, that a refused name
// never reaches the save file, and that a name read from a save that could not have been typed is
// cut to what could.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/UserDefault.h"

#include "RulesTestFixture.h"
#include "rules/CStoryRules.h"
#include "support/RecordWriter.h"

namespace {

// A shop name can enter the game in two ways, and the tests hold both to the same limits: at most
// twelve characters, valid UTF-8 and no control characters. renameShop refuses a bad name whole
// and keeps the old one, while loading a save repairs the name and keeps the rest of the record.
// Tests that look at what was stored drop the shared save data first, so that the name must come
// from storage and not from memory. The last test covers the story's beginning, which works only
// from a new game.
class StoryRulesTest : public RulesTest {};

struct NameCase {
    const char* what;
    std::string name;
    CStoryRules::nNameResult result;
};

TEST_F(StoryRulesTest, ANameIsStoredAsTypedOnlyWhenItCanBeSavedSafely) {
    // The limit counts characters, not bytes: twelve kanji take 36 bytes and pass. The name with a
    // NUL is built with its length, 3 + 1 + 3 = 7 bytes, because without it the string would end
    // at the NUL and be a valid name of one kanji.
    const NameCase cases[] = {
        {"a kana name", "まんぷく堂", CStoryRules::kNameStored},
        {"one space, untrimmed", " ", CStoryRules::kNameStored},
        {"twelve kanji", "一二三四五六七八九十百千", CStoryRules::kNameStored},
        {"a byte-order mark before the name is not counted",
         "\xEF\xBB\xBF一二三四五六七八九十百千", CStoryRules::kNameStored},
        {"empty", "", CStoryRules::kNameEmpty},
        {"a byte-order mark alone", "\xEF\xBB\xBF", CStoryRules::kNameEmpty},
        {"thirteen characters", "一二三四五六七八九十百千万", CStoryRules::kNameTooLong},
        {"a kanji cut inside its sequence", std::string("店\xE5\xBA"), CStoryRules::kNameMalformed},
        {"a stray continuation byte", std::string("A\x80"), CStoryRules::kNameMalformed},
        {"an overlong slash", std::string("\xC0\xAF"), CStoryRules::kNameMalformed},
        {"a line break", "店\n名", CStoryRules::kNameMalformed},
        {"a NUL inside", std::string("店\0名", 7), CStoryRules::kNameMalformed},
        {"a delete character", "店\x7F", CStoryRules::kNameMalformed},
    };
    for (const NameCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Put back before each case, so that a refused name is seen to leave this one and not one
        // stored by an earlier case.
        WriteUser()->setName("元の名前");
        EXPECT_EQ(mpRules->story().renameShop(c.name), c.result);
        EXPECT_EQ(SaveUser()->getName(), c.result == CStoryRules::kNameStored ? c.name : "元の名前");
    }
}

TEST_F(StoryRulesTest, AStoredNameWithSpacesAndSymbolsSurvivesSaveAndLoad) {
    ASSERT_TRUE(mpRules->doLoad());
    // The quotes and the backslash have a meaning of their own in JSON, so they come back
    // unchanged only if they are escaped on saving and unescaped on loading.
    const std::string name = "お店 \"A&B\" \\ 壱";
    ASSERT_EQ(mpRules->story().renameShop(name), CStoryRules::kNameStored);
    ASSERT_TRUE(mpRules->doSave());
    CSavedata::resetSharedSavedata();
    ASSERT_TRUE(Savedata()->doLoad());
    EXPECT_EQ(SaveUser()->getName(), name);
}

// An edited or damaged save: the game under way is read (its story with it), its name cut to what
// renameShop would take, logged once, and saved so, so that the next start reads the cut name.
TEST_F(StoryRulesTest, ANameFromASaveThatCouldNotHaveBeenTypedIsCutToWhatCouldHaveBeenAndSavedSo) {
    // U+FFFD, the Unicode replacement character, in UTF-8.
    const std::string kReplacement = "\xEF\xBF\xBD";
    struct Case {
        const char* what;
        // As it stands in the save's JSON text.
        std::string saved;
        std::string loaded;
    };
    // A doubled backslash puts an escape into the file, which becomes a control character only
    // when the JSON is read. Control characters are dropped, so of the escape sequence just its
    // first character goes. Broken bytes are replaced instead: FF and FE give one mark each, the
    // two bytes of a cut kanji one mark together.
    const Case cases[] = {
        {"as typed", "まんぷく堂", "まんぷく堂"},
        {"twelve kanji", "一二三四五六七八九十百千", "一二三四五六七八九十百千"},
        {"thirteen characters", "一二三四五六七八九十百千万", "一二三四五六七八九十百千"},
        {"forty letters", std::string(40, 'W'), std::string(12, 'W')},
        {"a byte-order mark is not counted", "\xEF\xBB\xBF一二三四五六七八九十百千万",
         "\xEF\xBB\xBF一二三四五六七八九十百千"},
        {"a line break and a tab", "星\\n空\\t堂", "星空堂"},
        {"a NUL inside", "店\\u0000名", "店名"},
        {"an escape sequence", "\\u001b[31m赤", "[31m赤"},
        {"a delete character", "店\x7F", "店"},
        {"bytes that are not UTF-8", "\xFF\xFE店", kReplacement + kReplacement + "店"},
        {"a kanji cut inside its sequence", "店\xE5\xBA", "店" + kReplacement},
        {"nothing but control characters", "\\n\\t", ""},
    };
    std::vector<std::string> errors;
    // The sink keeps a reference to the local list, so it must be taken out again before the test
    // ends.
    engine::Log::setErrorSink([&errors](const std::string& line) { errors.push_back(line); });
    const auto startAgain = [this] {
        CSavedata::resetSharedSavedata();
        engine::UserDefault::resetInstance();
        mpRules = Savedata();
        return mpRules->doLoad();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without the settings stored by the case before, the load has to take the record from the
        // file written next.
        std::filesystem::remove(mDirectory.file("settings.json"));
        // The stream is a temporary and closes at the end of the statement, so the file is
        // complete before the game starts.
        std::ofstream(mDirectory.file("user.dat")) << "{\"name\":\"" << c.saved << "\",\"story\":3}";
        errors.clear();
        ASSERT_TRUE(startAgain());
        EXPECT_EQ(SaveUser()->getName(), c.loaded);
        EXPECT_EQ(SaveUser()->getStoryProgress(), 3u) << "the record is read, not given up";
        // No case that loads unchanged has an escape in its text, so comparing the file's text
        // with the loaded name tells whether anything was cut.
        EXPECT_EQ(errors.size(), c.saved == c.loaded ? 0u : 1u) << "said once when cut";

        ASSERT_TRUE(mpRules->doSave());
        // The writes must be over before the restart, which reads what they leave.
        mpRules->finishWrites();
        errors.clear();
        ASSERT_TRUE(startAgain());
        EXPECT_EQ(SaveUser()->getName(), c.loaded) << "the cut name is the one saved";
        // Silence here shows that the repaired name passes the same check unchanged, so the
        // message does not return at each start.
        EXPECT_TRUE(errors.empty());
    }
    engine::Log::resetErrorSink();
}

TEST_F(StoryRulesTest, TheFirstStoryIsBegunOnceAndOnlyInANewGame) {
    EXPECT_TRUE(mpRules->story().beginFirstStory());
    EXPECT_EQ(SaveUser()->getStoryProgress(), 1u);
    EXPECT_FALSE(mpRules->story().beginFirstStory()) << "never twice";
    EXPECT_EQ(SaveUser()->getStoryProgress(), 1u);
}

} // namespace
