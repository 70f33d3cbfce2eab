// Naming the shop and advancing the story: what is stored, what is refused, and that a refused
// name never reaches the save file.
#include <string>

#include "RulesTestFixture.h"
#include "rules/CStoryRules.h"
#include "support/RecordWriter.h"

namespace {

class StoryRulesTest : public RulesTest {};

struct NameCase {
    const char* what;
    std::string name;
    CStoryRules::nNameResult result;
};

TEST_F(StoryRulesTest, ANameIsStoredAsTypedOnlyWhenItCanBeSavedSafely) {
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
        WriteUser()->setName("元の名前");
        EXPECT_EQ(mpRules->story().renameShop(c.name), c.result);
        EXPECT_EQ(SaveUser()->getName(), c.result == CStoryRules::kNameStored ? c.name : "元の名前");
    }
}

TEST_F(StoryRulesTest, AStoredNameWithSpacesAndSymbolsSurvivesSaveAndLoad) {
    ASSERT_TRUE(mpRules->doLoad());
    const std::string name = "お店 \"A&B\" \\ 壱";
    ASSERT_EQ(mpRules->story().renameShop(name), CStoryRules::kNameStored);
    ASSERT_TRUE(mpRules->doSave());
    CSavedata::resetSharedSavedata();
    ASSERT_TRUE(Savedata()->doLoad());
    EXPECT_EQ(SaveUser()->getName(), name);
}

TEST_F(StoryRulesTest, TheFirstStoryIsBegunOnceAndOnlyInANewGame) {
    EXPECT_TRUE(mpRules->story().beginFirstStory());
    EXPECT_EQ(SaveUser()->getStoryProgress(), 1u);
    EXPECT_FALSE(mpRules->story().beginFirstStory()) << "never twice";
    EXPECT_EQ(SaveUser()->getStoryProgress(), 1u);
}

} // namespace
