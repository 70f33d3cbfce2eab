/*
 * Checks the game's seven save records: which JSON keys each writes, where setters and loading
 * hold a number, and that fields come back after a save. Tests fill a record through its setters
 * and turn it into text with makeSaveText, then either parse that text with savedObject or load it
 * into a second record with copyThroughText. The text passes from record to record in memory, and
 * no save file is written. Ids and slots count from 1 in the methods but from 0 in the keys, so
 * quest 7 is stored as quest_6, and the expectations move between the two countings.
 */
#include <functional>
#include <set>
#include <string>

#include "SaveTestFixture.h"
#include "frame/CDate.h"
#include "frame/CUtility.h"

namespace {

using Json = nlohmann::json;

// The user records here are made for a table of seven dungeons: a record saves the dungeon slots of
// as many as the table has, not a fixed number.
constexpr unsigned kDungeons = 7;

// Looks at a record through its text, so that key names are compared with literals in the tests
// and not with the record's own reading code.
class SavedataRecordsTest : public SaveTest {
protected:
    // The JSON object a record writes, read back with the library's parser.
    static Json savedObject(const CSavedataBase& record) {
        // The order matters: the space marker can only be found once the text is unscrambled. Text
        // that is not valid JSON makes the parser throw, which fails the test.
        return Json::parse(replaceString(convertString2(record.makeSaveText()), CSavedataBase::kSpaceMarker, " "));
    }
    static std::set<std::string> keysOf(const Json& object) {
        std::set<std::string> keys;
        for (const auto& [key, value] : object.items()) keys.insert(key);
        return keys;
    }
    // Builds the zero-based keys of a list: the stem quest with a count of 7 gives quest_0 to
    // quest_6, and a count of 0 gives an empty set.
    static std::set<std::string> indexed(const std::string& stem, unsigned count) {
        std::set<std::string> keys;
        for (unsigned i = 0; i < count; ++i) keys.insert(stem + "_" + std::to_string(i));
        return keys;
    }
    template <class Record>
    static void copyThroughText(const Record& from, Record& to) {
        // A failed ASSERT leaves only this helper. The calling test runs on with the target still
        // at its defaults, so further failures after this one may just follow from it.
        ASSERT_TRUE(to.doLoadFromRawStr(from.makeSaveText()));
    }
};

// --- user -------------------------------------------------------------------------------------

TEST_F(SavedataRecordsTest, ANewGamesUserRecordHoldsExactlyItsKeysWithTheirDefaults) {
    engine::RefPtr<CSavedataUser> user(CSavedataUser::create(kDungeons));
    const Json object = savedObject(*user);

    // Written out by hand, because each name is what an existing save is read by. A changed key
    // here means old saves lose that field.
    std::set<std::string> expected = {"name",      "stamina",   "staminamax", "money",      "gem",
                                      "bonus_capa", "bonus_off", "bonus_cost", "bonus_fever", "bonus_heal",
                                      "story",      "supportid", "supportgem", "supportgemheld", "review",
                                      "newapp",     "jump"};
    // The tutorial always has 16 slots, while the two quest lists are as long as the dungeon
    // table.
    expected.merge(indexed("tutorial", 16));
    expected.merge(indexed("questrare", kDungeons));
    expected.merge(indexed("quest", kDungeons));
    // Comparing whole sets catches an extra key as well as a missing one.
    EXPECT_EQ(keysOf(object), expected);

    // The text holds 10.000000, which is parsed as a floating-point number. The library compares
    // it with the integer 10 by value, so the check does not depend on how it is written.
    EXPECT_EQ(object["stamina"], 10);
    EXPECT_EQ(object["staminamax"], 10);
    EXPECT_EQ(object["story"], 0);
    EXPECT_EQ(object["supportid"], "-");
    EXPECT_EQ(object["name"], "");
    for (unsigned i = 0; i < 16; ++i) EXPECT_EQ(object["tutorial_" + std::to_string(i)], false);
    for (unsigned i = 0; i < kDungeons; ++i) {
        EXPECT_EQ(object["questrare_" + std::to_string(i)], 0);
        EXPECT_EQ(object["quest_" + std::to_string(i)], false);
    }
    // The parser hides the number format, so the six decimals have to be looked for in the text
    // itself.
    const std::string text = convertString2(user->makeSaveText());
    EXPECT_NE(text.find("\"stamina\":10.000000,\"staminamax\":10.000000"), std::string::npos);
}

// A save from before gift gems could be held for room has none held, and its next save writes the
// count.
TEST_F(SavedataRecordsTest, AUserRecordSavedBeforeGiftGemsWereHeldLoadsNoneHeld) {
    engine::RefPtr<CSavedataUser> user(CSavedataUser::create(kDungeons));
    // The text has no supportgemheld key, and a missing key leaves the field at its default of 0.
    ASSERT_TRUE(user->doLoadFromRawStr(R"({"gem":9999,"supportgem":4})"));
    EXPECT_EQ(user->getGem(), 9999u);
    EXPECT_EQ(user->getSupportAddGem(), 4u);
    EXPECT_EQ(user->getHeldGiftGem(), 0u);
    EXPECT_EQ(savedObject(*user)["supportgemheld"], 0);
}

TEST_F(SavedataRecordsTest, UserNumbersAreClampedOnSetAddAndSub) {
    // Pairs a change with the getter that shows its effect, since each field has accessors of its
    // own.
    struct Case {
        const char* what;
        std::function<void(CSavedataUser&)> change;
        std::function<unsigned(const CSavedataUser&)> read;
        unsigned expected;
    };
    // Stamina is limited by the current stamina maximum, 10 in a new record, so the second case
    // raises the maximum first and may then keep 25. Adding must not wrap: 5 plus 4294967295 would
    // be 4 in 32 bits, but the money has to stop at 99999999. Taking 5 from 3 stops at 0 for the
    // same reason. The healing bonus case stays under its limit and shows plain addition, 29 plus
    // 2.
    const Case cases[] = {
        {"stamina over its maximum", [](CSavedataUser& u) { u.setStamina(50); },
         [](const CSavedataUser& u) { return u.getStamina(); }, 10},
        {"stamina under a raised maximum", [](CSavedataUser& u) { u.setStaminaMax(30); u.setStamina(25); },
         [](const CSavedataUser& u) { return u.getStamina(); }, 25},
        {"stamina add", [](CSavedataUser& u) { u.setStamina(4); u.addStamina(100); },
         [](const CSavedataUser& u) { return u.getStamina(); }, 10},
        {"stamina maximum", [](CSavedataUser& u) { u.setStaminaMax(1000); },
         [](const CSavedataUser& u) { return u.getStaminaMax(); }, 999},
        {"money add", [](CSavedataUser& u) { u.setMoney(99999990); u.addMoney(100); },
         [](const CSavedataUser& u) { return u.getMoney(); }, 99999999},
        {"money add of the largest amount", [](CSavedataUser& u) { u.setMoney(5); u.addMoney(4294967295u); },
         [](const CSavedataUser& u) { return u.getMoney(); }, 99999999},
        {"gem sub below 0", [](CSavedataUser& u) { u.setGem(3); u.subGem(5); },
         [](const CSavedataUser& u) { return u.getGem(); }, 0},
        {"gem", [](CSavedataUser& u) { u.setGem(10000); }, [](const CSavedataUser& u) { return u.getGem(); }, 9999},
        {"capacity bonus", [](CSavedataUser& u) { u.addBonusSoldierCapacity(1000); },
         [](const CSavedataUser& u) { return u.getBonusSoldierCapacity(); }, 999},
        {"offense bonus", [](CSavedataUser& u) { u.setBonusSoldierOffense(1000); },
         [](const CSavedataUser& u) { return u.getBonusSoldierOffense(); }, 999},
        {"cost bonus", [](CSavedataUser& u) { u.setBonusSoldierCost(2000); },
         [](const CSavedataUser& u) { return u.getBonusSoldierCost(); }, 999},
        {"fever bonus", [](CSavedataUser& u) { u.setBonusFeverTime(5000); },
         [](const CSavedataUser& u) { return u.getBonusFeverTime(); }, 999},
        {"healing bonus", [](CSavedataUser& u) { u.setBonusHealing(29); u.addBonusHealing(2); },
         [](const CSavedataUser& u) { return u.getBonusHealing(); }, 31},
        {"story", [](CSavedataUser& u) { u.setStoryProgress(10000); },
         [](const CSavedataUser& u) { return u.getStoryProgress(); }, 9999},
        {"gift gems", [](CSavedataUser& u) { u.setSupportAddGem(100000000); },
         [](const CSavedataUser& u) { return u.getSupportAddGem(); }, 99999999},
        {"held gift gems", [](CSavedataUser& u) { u.setHeldGiftGem(99999990); u.addHeldGiftGem(10000); },
         [](const CSavedataUser& u) { return u.getHeldGiftGem(); }, 99999999},
        {"held gift gems sub below 0", [](CSavedataUser& u) { u.setHeldGiftGem(3); u.subHeldGiftGem(5); },
         [](const CSavedataUser& u) { return u.getHeldGiftGem(); }, 0},
        {"pity counter", [](CSavedataUser& u) { u.setQuestRareCount(1, 300); },
         [](const CSavedataUser& u) { return u.getQuestRareCount(1); }, 250},
        {"pity counter add", [](CSavedataUser& u) { u.setQuestRareCount(6, 249); u.addQuestRareCount(6, 5); },
         [](const CSavedataUser& u) { return u.getQuestRareCount(6); }, 250},
    };
    for (const auto& c : cases) {
        // A new record for each case keeps a raised maximum or a filled field from changing the
        // next result.
        engine::RefPtr<CSavedataUser> user(CSavedataUser::create(kDungeons));
        c.change(*user);
        EXPECT_EQ(c.read(*user), c.expected) << c.what;
    }
}

TEST_F(SavedataRecordsTest, LoweringTheStaminaMaximumKeepsTheStoredStamina) {
    engine::RefPtr<CSavedataUser> user(CSavedataUser::create(kDungeons));
    user->setStaminaMax(20);
    user->setStamina(18);
    user->setStaminaMax(12);
    // Setting the maximum does not touch the stamina, so 18 stays above the new maximum of 12.
    // Code that reads both must not assume that stamina is at most the maximum.
    EXPECT_EQ(user->getStamina(), 18u);
}

TEST_F(SavedataRecordsTest, PityCounterOfDungeonOneIsSavedUnderIndexZeroAndLaterSlotsAreNotSaved) {
    engine::RefPtr<CSavedataUser> user(CSavedataUser::create(kDungeons));
    // Covers two rules at once: 300 is held at 250, and dungeon 1 is stored under index 0.
    user->setQuestRareCount(1, 300);
    user->setQuestCleared(kDungeons, true);
    // Dungeon 8 lies past the table of seven but still inside the slots the record has, so the
    // setter takes it and only the saving leaves it out.
    user->setQuestCleared(kDungeons + 1, true);
    user->setTutorialFinished(16, true);
    const Json object = savedObject(*user);
    EXPECT_EQ(object["questrare_0"], 250);
    EXPECT_EQ(object["quest_" + std::to_string(kDungeons - 1)], true);
    EXPECT_FALSE(object.contains("quest_" + std::to_string(kDungeons)));
    // Tutorial 16 is the last slot and ends up under index 15. This list does not depend on the
    // dungeon table.
    EXPECT_EQ(object["tutorial_15"], true);

    engine::RefPtr<CSavedataUser> read(CSavedataUser::create(kDungeons));
    copyThroughText(*user, *read);
    EXPECT_EQ(read->getQuestRareCount(1), 250u);
    EXPECT_TRUE(read->getQuestCleared(kDungeons));
    // The flag was set in the first record but never written, so the copy does not have it.
    EXPECT_FALSE(read->getQuestCleared(kDungeons + 1));
    EXPECT_TRUE(read->getTutorialFinished(16));
}

TEST_F(SavedataRecordsTest, UserSlotNumbersOutsideOneToSixteenAreIgnored) {
    engine::RefPtr<CSavedataUser> user(CSavedataUser::create(kDungeons));
    // Takes the numbers just below and just above the range and the largest unsigned one. 0
    // matters most, because turning it into a zero-based index by subtracting 1 wraps around.
    for (unsigned number : {0u, 17u, 4294967295u}) {
        user->setQuestRareCount(number, 5);
        user->setQuestCleared(number, true);
        user->setTutorialFinished(number, true);
        // For a number out of range the getters answer 0 or false, so callers get no sign that the
        // slot does not exist.
        EXPECT_EQ(user->getQuestRareCount(number), 0u);
        EXPECT_FALSE(user->getQuestCleared(number));
        EXPECT_FALSE(user->getTutorialFinished(number));
    }
}

TEST_F(SavedataRecordsTest, EveryUserFieldSurvivesTheRoundTrip) {
    engine::RefPtr<CSavedataUser> user(CSavedataUser::create(kDungeons));
    // Holds a space, quotes, a slash and a backslash, so both the space marker and the JSON
    // escapes have to be undone on the way back.
    user->setName("トロ メリア \"本店\"/\\");
    // Must come before the stamina: with the default maximum of 10, the 33 below would be cut to
    // 10.
    user->setStaminaMax(40);
    user->setStamina(33);
    user->setMoney(1234567);
    user->setGem(77);
    // The numbers from here on differ from field to field, so two fields that swap their keys on
    // one side would show.
    user->setBonusSoldierCapacity(1);
    user->setBonusSoldierOffense(2);
    user->setBonusSoldierCost(3);
    user->setBonusFeverTime(4);
    user->setBonusHealing(5);
    user->setStoryProgress(6);
    user->setSupportID("ABC-123");
    user->setSupportAddGem(8);
    user->setHeldGiftGem(12);
    user->setReviewConfirmed(true);
    user->setNewAppConfirmed(true);
    user->setJumpConfirmed(true);
    user->setQuestRareCount(3, 9);
    user->setQuestCleared(2, true);
    user->setTutorialFinished(11, true);

    engine::RefPtr<CSavedataUser> read(CSavedataUser::create(kDungeons));
    copyThroughText(*user, *read);
    EXPECT_EQ(read->getName(), "トロ メリア \"本店\"/\\");
    EXPECT_EQ(read->getStaminaMax(), 40u);
    EXPECT_EQ(read->getStamina(), 33u);
    EXPECT_EQ(read->getMoney(), 1234567u);
    EXPECT_EQ(read->getGem(), 77u);
    EXPECT_EQ(read->getBonusSoldierCapacity(), 1u);
    EXPECT_EQ(read->getBonusSoldierOffense(), 2u);
    EXPECT_EQ(read->getBonusSoldierCost(), 3u);
    EXPECT_EQ(read->getBonusFeverTime(), 4u);
    EXPECT_EQ(read->getBonusHealing(), 5u);
    EXPECT_EQ(read->getStoryProgress(), 6u);
    EXPECT_EQ(read->getSupportID(), "ABC-123");
    EXPECT_EQ(read->getSupportAddGem(), 8u);
    EXPECT_EQ(read->getHeldGiftGem(), 12u);
    EXPECT_TRUE(read->getReviewConfirmed());
    EXPECT_TRUE(read->getNewAppConfirmed());
    EXPECT_TRUE(read->getJumpConfirmed());
    EXPECT_EQ(read->getQuestRareCount(3), 9u);
    EXPECT_TRUE(read->getQuestCleared(2));
    EXPECT_TRUE(read->getTutorialFinished(11));
    // The neighbouring slot must still be false, which shows that the index did not slip by one.
    EXPECT_FALSE(read->getTutorialFinished(10));
}

// --- items ------------------------------------------------------------------------------------

TEST_F(SavedataRecordsTest, ItemUnitsAreNumberedFromOneAndSavedUnderZeroBasedKeys) {
    engine::RefPtr<CSavedataItem> items(CSavedataItem::create(48));
    EXPECT_EQ(items->unitCount(), 48u);
    EXPECT_EQ(items->_unitWithID(1)->getID(), 1u);
    EXPECT_EQ(items->_unitWithID(48)->getID(), 48u);
    // Id 0 and the id after the last one give a null pointer from both lookups, so callers must
    // check the result before using it.
    EXPECT_EQ(items->_unitWithID(0), nullptr);
    EXPECT_EQ(items->_unitWithID(49), nullptr);
    EXPECT_EQ(items->unitWithID(49), nullptr);

    items->setStock(1, 5);
    items->setTotalSellCount(48, 9);
    const Json object = savedObject(*items);
    // Each of the 48 items writes six values, 288 keys in all, and nothing else is in the record.
    EXPECT_EQ(object.size(), 48u * 6);
    // Id 1 is stored under index 0 and id 48 under index 47, so there is no stock_48.
    EXPECT_EQ(object["stock_0"], 5);
    EXPECT_EQ(object["sell_47"], 9);
    EXPECT_EQ(object["visible_0"], false);
    EXPECT_FALSE(object.contains("stock_48"));
}

TEST_F(SavedataRecordsTest, ItemCountsAreClampedAndOutOfTableIdsDoNothing) {
    engine::RefPtr<CSavedataItem> items(CSavedataItem::create(48));
    items->setStock(2, 1000);
    EXPECT_EQ(items->getStock(2), 999u);
    // Taking more than there is stops at 0 instead of wrapping to a huge count.
    items->subStock(2, 5000);
    EXPECT_EQ(items->getStock(2), 0u);
    items->addStock(2, 4294967295u);
    EXPECT_EQ(items->getStock(2), 999u);
    items->setTotalSellCount(3, 100000);
    EXPECT_EQ(items->getTotalSellCount(3), 99999u);
    items->addTotalSellCount(3, 1);
    EXPECT_EQ(items->getTotalSellCount(3), 99999u);

    // Ids outside the table are dropped without an error: the setters change nothing and the
    // getters answer 0 or false.
    items->setStock(0, 5);
    items->setVisible(49, true);
    EXPECT_EQ(items->getStock(0), 0u);
    EXPECT_FALSE(items->getVisible(49));
}

TEST_F(SavedataRecordsTest, AUnitCopyIsIndependentOfTheStoredUnit) {
    engine::RefPtr<CSavedataItem> items(CSavedataItem::create(48));
    items->setStock(4, 7);
    items->setNew(4, true);
    items->setLastGetTime(4, 1700000000);
    CItemSavedataUnit* copy = items->unitWithID(4);
    // The name with the leading underscore gives the stored unit itself, the one without gives a
    // copy.
    EXPECT_NE(copy, items->_unitWithID(4));
    EXPECT_EQ(copy->getID(), 4u);
    EXPECT_EQ(copy->getStock(), 7u);
    EXPECT_TRUE(copy->isNew());
    EXPECT_EQ(copy->getLastGetTime(), 1700000000u);
    // Changing a copy does not reach the record. Code that wants to change the save has to go
    // through the setters of the record.
    copy->setStock(1);
    EXPECT_EQ(items->getStock(4), 7u);
    items->setStock(4, 2);
    EXPECT_EQ(items->getStock(4), 2u);
}

TEST_F(SavedataRecordsTest, VisibleAndStockedUnitsAreCopiesInIdOrder) {
    engine::RefPtr<CSavedataItem> items(CSavedataItem::create(48));
    // Set out of order on purpose, since the result has to come back sorted by id and not by when
    // a flag was set.
    for (unsigned id : {30u, 2u, 17u}) items->setVisible(id, true);
    for (unsigned id : {48u, 2u}) items->setStock(id, 1);

    const auto visible = items->visibleUnits();
    ASSERT_EQ(visible.size(), 3u);
    EXPECT_EQ(visible[0]->getID(), 2u);
    EXPECT_EQ(visible[1]->getID(), 17u);
    EXPECT_EQ(visible[2]->getID(), 30u);
    // The units in the list are copies too, so hiding one here leaves the stored item visible.
    visible[0]->setVisible(false);
    EXPECT_TRUE(items->getVisible(2));

    // Stock alone decides: item 48 was never made visible and is listed all the same.
    const auto stocked = items->haveStockUnits();
    ASSERT_EQ(stocked.size(), 2u);
    EXPECT_EQ(stocked[0]->getID(), 2u);
    EXPECT_EQ(stocked[1]->getID(), 48u);
}

TEST_F(SavedataRecordsTest, EveryItemFieldSurvivesTheRoundTrip) {
    engine::RefPtr<CSavedataItem> items(CSavedataItem::create(48));
    items->setVisible(10, true);
    items->setStock(10, 12);
    items->setTotalSellCount(10, 345);
    items->setGotBonus(10, true);
    items->setNew(10, true);
    // Larger than 2147483647, so the time would come back wrong if it passed through a signed
    // 32-bit number.
    items->setLastGetTime(10, 4000000000u);
    engine::RefPtr<CSavedataItem> read(CSavedataItem::create(48));
    copyThroughText(*items, *read);
    EXPECT_TRUE(read->getVisible(10));
    EXPECT_EQ(read->getStock(10), 12u);
    EXPECT_EQ(read->getTotalSellCount(10), 345u);
    EXPECT_TRUE(read->isGotBonus(10));
    EXPECT_TRUE(read->isNew(10));
    EXPECT_EQ(read->getLastGetTime(10), 4000000000u);
    // The item next to it stays at its default, so the values landed under the right index.
    EXPECT_FALSE(read->getVisible(9));
}

// A game started once with a cut item table must not lose the items the cut took: their entries
// are kept as read and come back with the whole table.
TEST_F(SavedataRecordsTest, EntriesForIdsTheTablesDoNotListAreKeptAsRead) {
    engine::RefPtr<CSavedataItem> whole(CSavedataItem::create(48));
    whole->setStock(48, 7);
    whole->setVisible(30, true);
    // Half the table: entries with an index of 24 or more have no unit in this record and can only
    // survive as kept text.
    engine::RefPtr<CSavedataItem> cut(CSavedataItem::create(24));
    copyThroughText(*whole, *cut);
    cut->setStock(1, 5);
    engine::RefPtr<CSavedataItem> again(CSavedataItem::create(48));
    copyThroughText(*cut, *again);
    // Went through the smaller record as stock_47, and the visible flag of item 30 as visible_29,
    // without either belonging to a unit there.
    EXPECT_EQ(again->getStock(48), 7u);
    EXPECT_TRUE(again->getVisible(30));
    EXPECT_EQ(again->getStock(1), 5u) << "what the cut game changed is saved too";

    // Only plain values are kept, and a known key holding the wrong kind of value is written over.
    engine::RefPtr<CSavedataItem> odd(CSavedataItem::create(2));
    // In a table of two, stock_0 belongs to item 1. Its text value is not taken, so the item keeps
    // 0 and the save writes that number over it. stock_9 has no unit and is kept. The null counts
    // as a plain value and stays, while the nested object is dropped.
    ASSERT_TRUE(odd->doLoadFromRawStr(R"({"stock_0":"many","stock_9":3,"future":{"deep":[1]},"note":null})"));
    const Json object = savedObject(*odd);
    EXPECT_EQ(object["stock_0"], 0);
    EXPECT_EQ(object["stock_9"], 3);
    EXPECT_TRUE(object.contains("note"));
    EXPECT_FALSE(object.contains("future"));
}

// --- shop ---------------------------------------------------------------------------------------

TEST_F(SavedataRecordsTest, ShopDefaultsAndClamps) {
    engine::RefPtr<CSavedataShop> shop(CSavedataShop::create());
    EXPECT_EQ(shop->getShelfLevel(), 1u);
    EXPECT_EQ(shop->getStockMax(), 10u);
    EXPECT_EQ(shop->getFeverPoint(), 900u);
    // A new shop starts with fever points but with no fever running.
    EXPECT_EQ(shop->getFeverTime(), 0.0f);

    // 75.5 is over the limit of 60 and is held there, and taking 100 away below stops at 0 instead
    // of going negative.
    shop->setFeverTime(75.5f);
    EXPECT_EQ(shop->getFeverTime(), 60.0f);
    shop->subFeverTime(100.0f);
    EXPECT_EQ(shop->getFeverTime(), 0.0f);
    shop->setShelfLevel(9);
    EXPECT_EQ(shop->getShelfLevel(), 6u);
    shop->setGrowLevel(100);
    EXPECT_EQ(shop->getGrowLevel(), 99u);
    shop->setStockMax(31);
    EXPECT_EQ(shop->getStockMax(), 30u);
    shop->addPoolMoney(100000000);
    EXPECT_EQ(shop->getPoolMoney(), 99999999u);
    // Starts from the default of 900, so adding 200 would make 1100 and is held at 1000.
    shop->addFeverPoint(200);
    EXPECT_EQ(shop->getFeverPoint(), 1000u);
    shop->setBonusCharacterPoint(81);
    EXPECT_EQ(shop->getBonusCharacterPoint(), 80u);
    shop->setCountForSell(1, 100);
    EXPECT_EQ(shop->getCountForSell(1), 99u);
    // 99 less 200 has to stop at 0, since the count is unsigned.
    shop->subCountForSell(1, 200);
    EXPECT_EQ(shop->getCountForSell(1), 0u);
}

TEST_F(SavedataRecordsTest, ShelfStockIsLimitedByTheStockMaximumOfTheMoment) {
    engine::RefPtr<CSavedataShop> shop(CSavedataShop::create());
    // A new shop allows 10 for each shelf, so only 10 of the 25 are kept.
    shop->setStock(1, 25);
    EXPECT_EQ(shop->getStock(1), 10u);
    shop->setStockMax(30);
    // Raising the maximum does not bring back what was cut before: the other 15 are gone.
    EXPECT_EQ(shop->getStock(1), 10u);
    // 10 plus 25 is 35, held at the new maximum of 30.
    shop->addStock(1, 25);
    EXPECT_EQ(shop->getStock(1), 30u);
    shop->subStock(1, 31);
    EXPECT_EQ(shop->getStock(1), 0u);
    // Shelf 7 is one past the last. The write is ignored, the stock reads as 0 and the lookup
    // gives a null pointer.
    shop->setStock(7, 3);
    EXPECT_EQ(shop->getStock(7), 0u);
    EXPECT_EQ(shop->_unitWithID(7), nullptr);
}

TEST_F(SavedataRecordsTest, EveryShopFieldSurvivesTheRoundTrip) {
    engine::RefPtr<CSavedataShop> shop(CSavedataShop::create());
    shop->setGrowLevel(12);
    shop->setShelfLevel(4);
    // Must come before the stock of shelf 6, because 19 would be cut to the default maximum of 10.
    shop->setStockMax(20);
    shop->setPoolMoney(5555);
    shop->setFeverPoint(321);
    // 12.5 has an exact binary form and few decimals, so it can be compared for equality after the
    // trip through text.
    shop->setFeverTime(12.5f);
    shop->setBonusCharacterPoint(33);
    shop->setAutoSellsStartTime(1700000000);
    shop->setAutoSellsFinishTime(1700000240);
    shop->setItem(6, 44);
    shop->setStock(6, 19);
    shop->setCountForSell(6, 3);
    engine::RefPtr<CSavedataShop> read(CSavedataShop::create());
    copyThroughText(*shop, *read);
    EXPECT_EQ(read->getGrowLevel(), 12u);
    EXPECT_EQ(read->getShelfLevel(), 4u);
    EXPECT_EQ(read->getStockMax(), 20u);
    EXPECT_EQ(read->getPoolMoney(), 5555u);
    EXPECT_EQ(read->getFeverPoint(), 321u);
    EXPECT_EQ(read->getFeverTime(), 12.5f);
    EXPECT_EQ(read->getBonusCharacterPoint(), 33u);
    EXPECT_EQ(read->getAutoSellsStartTime(), 1700000000u);
    EXPECT_EQ(read->getAutoSellsFinishTime(), 1700000240u);
    EXPECT_EQ(read->getItem(6), 44u);
    EXPECT_EQ(read->getStock(6), 19u);
    EXPECT_EQ(read->getCountForSell(6), 3u);
    // Shelf 6 is stored under index 5.
    EXPECT_EQ(savedObject(*shop)["item_5"], 44);
}

// --- time, today, log, config -------------------------------------------------------------------

TEST_F(SavedataRecordsTest, TimeStartsOnTodayAndALoadedFileReplacesTheStartDay) {
    // A fixed clock keeps the record and the expectation on the same day even when the test runs
    // over midnight. TearDown goes back to the system clock.
    engine::Clock::setFixed(1700000000);
    engine::RefPtr<CSavedataTime> time(CSavedataTime::create());
    EXPECT_EQ(time->getStartDay(), CDate::dayCountFrom1970());
    // Guards the comparison above, which would also hold if both sides were 0.
    EXPECT_NE(time->getStartDay(), 0u);
    time->setHealTime(20000);
    EXPECT_EQ(time->getHealTime(), 14400u);

    // The new record already has today as its start day. Loading must replace it, or the start
    // would move forward with every launch.
    ASSERT_TRUE(time->doLoadFromRawStr("{\"start\":40000,\"play\":3,\"update\":1699999999,\"heal\":59}"));
    EXPECT_EQ(time->getStartDay(), 40000u);
    EXPECT_EQ(time->getPlayDay(), 3u);
    EXPECT_EQ(time->getLastUpdateTime(), 1699999999u);
    EXPECT_EQ(time->getHealTime(), 59u);
    EXPECT_EQ(keysOf(savedObject(*time)), (std::set<std::string>{"start", "play", "update", "heal"}));
}

TEST_F(SavedataRecordsTest, MissionsAreClearedWhenCurrentReachesNorm) {
    engine::RefPtr<CSavedataToday> today(CSavedataToday::create());
    // Each mission has a norm and a current count of 0, and 0 already reaches 0, so untouched
    // missions count as cleared.
    EXPECT_TRUE(today->getMissionCleared());  // three empty missions
    today->setMissionNorm(2, 5);
    today->addMissionCurrent(2, 4);
    // 4 of 5 is not enough; the mission is cleared at exactly 5.
    EXPECT_FALSE(today->getMissionCleared(2));
    // Without a number the question is about all three missions, so a single open one makes it
    // false.
    EXPECT_FALSE(today->getMissionCleared());
    today->addMissionCurrent(2, 1);
    EXPECT_TRUE(today->getMissionCleared(2));
    EXPECT_TRUE(today->getMissionCleared());
    // There is no mission 4, and a number out of range reads as not cleared.
    EXPECT_FALSE(today->getMissionCleared(4));
    // 5 plus 4294967295 would wrap to 4 and open the mission again. The count stops at the largest
    // unsigned value instead.
    today->addMissionCurrent(2, 4294967295u);
    EXPECT_EQ(today->getMissionCurrent(2), 4294967295u);
}

TEST_F(SavedataRecordsTest, EveryTodayFieldSurvivesTheRoundTrip) {
    engine::RefPtr<CSavedataToday> today(CSavedataToday::create());
    // One over the limit, so the value that makes the round trip is already the held one.
    today->setTodaySells(100000000);
    EXPECT_EQ(today->getTodaySells(), 99999999u);
    today->setMissionNew(true);
    today->setMissionFinished(true);
    today->setMissionItem(3, 17);
    today->setMissionCurrent(3, 2);
    today->setMissionNorm(3, 5);
    engine::RefPtr<CSavedataToday> read(CSavedataToday::create());
    copyThroughText(*today, *read);
    EXPECT_EQ(read->getTodaySells(), 99999999u);
    EXPECT_TRUE(read->getMissionNew());
    EXPECT_TRUE(read->getMissionFinished());
    EXPECT_EQ(read->getMissionItem(3), 17u);
    EXPECT_EQ(read->getMissionCurrent(3), 2u);
    EXPECT_EQ(read->getMissionNorm(3), 5u);
    const Json object = savedObject(*today);
    // Mission 3 is stored under index 2.
    EXPECT_EQ(object["itemid_2"], 17);
    // The finished flag is stored under the key bonus, whose name does not match the setter. The
    // key has to stay, since existing saves use it.
    EXPECT_EQ(object["bonus"], true);
}

TEST_F(SavedataRecordsTest, LogCountersHaveTheirOwnKeysAndLimit) {
    engine::RefPtr<CSavedataLog> log(CSavedataLog::create());
    // Each counter gets a number of its own, so one that is written under another's key is found
    // by its value.
    log->setSells(1);
    log->setSellCount(2);
    log->setVisitorCount(3);
    log->setCallCount(4);
    log->setFeverCount(5);
    log->setQuestCount(6);
    log->setMissionCount(7);
    log->setSoldierCount(8);
    log->setSoldierCost(9);
    log->setAdviserSells(10);
    // Goes through the adding method with one more than the limit, so the text must show 99999999.
    log->addAdviserPocketMoney(100000000);
    const Json object = savedObject(*log);
    const std::pair<const char*, unsigned> expected[] = {
        {"sells", 1},        {"sellcount", 2},   {"visitor", 3},     {"call", 4},
        {"fever", 5},        {"quest", 6},       {"mission", 7},     {"soldiercount", 8},
        {"soldiercost", 9},  {"advisersell", 10}, {"advisermoney", 99999999},
    };
    // The loop below only finds missing or wrong keys; the size check is what finds an extra one.
    EXPECT_EQ(object.size(), std::size(expected));
    for (const auto& [key, value] : expected) EXPECT_EQ(object[key], value) << key;

    engine::RefPtr<CSavedataLog> read(CSavedataLog::create());
    copyThroughText(*log, *read);
    EXPECT_EQ(read->getVisitorCount(), 3u);
    EXPECT_EQ(read->getAdviserPocketMoney(), 99999999u);
}

TEST_F(SavedataRecordsTest, ConfigDefaultsClampsAndAFileWithoutAKey) {
    engine::RefPtr<CSavedataConfig> config(CSavedataConfig::create());
    EXPECT_TRUE(config->getBgmEnable());
    EXPECT_TRUE(config->getSeEnable());
    EXPECT_TRUE(config->getSellsPushEnable());
    EXPECT_TRUE(config->getStaminaPushEnable());
    EXPECT_EQ(config->getBgmVolume(), 1.0f);
    config->setBgmVolume(1.5f);
    EXPECT_EQ(config->getBgmVolume(), 1.0f);
    config->setSeVolume(0.7f);
    // 0.7 has no exact binary form, so the comparison allows the small error of a float. The
    // volumes 1.0 and 0.25 are exact and are compared directly.
    EXPECT_FLOAT_EQ(config->getSeVolume(), 0.7f);
    EXPECT_NE(convertString2(config->makeSaveText()).find("\"sevol\":0.700000"), std::string::npos);

    engine::RefPtr<CSavedataConfig> read(CSavedataConfig::create());
    // Leaves out the push settings and the effect volume, which have to stay at their defaults of
    // true and 1.0.
    ASSERT_TRUE(read->doLoadFromRawStr("{\"bgm\":false,\"bgmvol\":0.250000,\"se\":false}"));
    EXPECT_FALSE(read->getBgmEnable());
    EXPECT_FALSE(read->getSeEnable());
    EXPECT_TRUE(read->getStaminaPushEnable());
    EXPECT_EQ(read->getBgmVolume(), 0.25f);
    EXPECT_EQ(read->getSeVolume(), 1.0f);
}

// --- every record --------------------------------------------------------------------------------

// The keys are the contract with every save already on a player's disk: a key misspelt on both the
// writing and the reading side would still pass a round trip.
TEST_F(SavedataRecordsTest, EveryRecordWritesExactlyItsKeys) {
    // Joins the single keys with the expanded lists, so the stem item with a count of 6 adds
    // item_0 to item_5.
    const auto keys = [](std::initializer_list<const char*> plain,
                         std::initializer_list<std::pair<const char*, unsigned>> indexedStems) {
        std::set<std::string> all(plain.begin(), plain.end());
        for (const auto& [stem, count] : indexedStems) all.merge(indexed(stem, count));
        return all;
    };
    // The count comes from the game's own item table. Were it 0, the expected set would be empty
    // and the item case would prove nothing, hence the check that follows.
    const unsigned items = DatabaseItem()->numData();
    ASSERT_GT(items, 0u);
    struct Case {
        // The base type is enough, because the text and the file name are both asked for through
        // it.
        engine::RefPtr<CSavedataBase> record;
        std::set<std::string> expected;
    };
    // The user record is not in this list; its keys depend on the dungeon count and are compared
    // in the test of a new game's record.
    const Case cases[] = {
        {engine::RefPtr<CSavedataBase>(CSavedataItem::create(items)),
         keys({}, {{"visible", items}, {"stock", items}, {"sell", items}, {"bonus", items}, {"new", items}, {"time", items}})},
        {engine::RefPtr<CSavedataBase>(CSavedataShop::create()),
         keys({"grow", "shelf", "stockmax", "pool", "point", "time", "bonus", "start", "finish"},
              {{"item", 6}, {"stock", 6}, {"count", 6}})},
        {engine::RefPtr<CSavedataBase>(CSavedataTime::create()), keys({"start", "play", "update", "heal"}, {})},
        {engine::RefPtr<CSavedataBase>(CSavedataToday::create()), keys({"sells", "new", "bonus"}, {{"itemid", 3}, {"current", 3}, {"norm", 3}})},
        {engine::RefPtr<CSavedataBase>(CSavedataLog::create()),
         keys({"sells", "sellcount", "visitor", "call", "fever", "quest", "mission", "soldiercount", "soldiercost",
               "advisersell", "advisermoney"},
              {})},
        {engine::RefPtr<CSavedataBase>(CSavedataConfig::create()), keys({"bgm", "se", "sells", "stamina", "bgmvol", "sevol"}, {})},
    };
    // The file name in the message tells which record failed.
    for (const auto& c : cases) EXPECT_EQ(keysOf(savedObject(*c.record)), c.expected) << c.record->getFilename();
}

// A number from outside the game (an edited or damaged file) is held where the setter would hold
// it, so the next purchase or sale does not jump it to the top.
TEST_F(SavedataRecordsTest, LoadedNumbersAreHeldAtTheirFieldsOwnMaximum) {
    struct Case {
        const char* text;
        // Reads from one of the records below, which outlive the cases and are shared by all of
        // them.
        std::function<unsigned()> read;
        unsigned expected;
    };
    engine::RefPtr<CSavedataUser> user(CSavedataUser::create(kDungeons));
    // A table of two items is enough, since the texts below only touch indexes 0 and 1.
    engine::RefPtr<CSavedataItem> item(CSavedataItem::create(2));
    engine::RefPtr<CSavedataShop> shop(CSavedataShop::create());
    engine::RefPtr<CSavedataTime> time(CSavedataTime::create());
    engine::RefPtr<CSavedataToday> today(CSavedataToday::create());
    engine::RefPtr<CSavedataLog> log(CSavedataLog::create());
    engine::RefPtr<CSavedataConfig> config(CSavedataConfig::create());
    // Some limits depend on another field of the same text, so that field has to be applied first
    // wherever it stands: a stamina maximum of 5000 is held at 999, and the stamina of 4000 then
    // ends at 999 too. With a maximum of 20 it ends at 20, and a shelf stock of 40 with a stock
    // maximum of 12 ends at 12. The two float fields are turned into whole numbers for the
    // comparison, so a volume of 3, held at 1.0, reads as 100.
    const Case cases[] = {
        {"{\"money\":1e12}", [&] { return user->getMoney(); }, 99999999},
        {"{\"gem\":123456}", [&] { return user->getGem(); }, 9999},
        {"{\"staminamax\":5000,\"stamina\":4000}", [&] { return user->getStamina(); }, 999},
        {"{\"staminamax\":20,\"stamina\":4000}", [&] { return user->getStamina(); }, 20},
        {"{\"bonus_heal\":1000}", [&] { return user->getBonusHealing(); }, 999},
        {"{\"story\":70000}", [&] { return user->getStoryProgress(); }, 9999},
        {"{\"supportgem\":1e9}", [&] { return user->getSupportAddGem(); }, 99999999},
        {"{\"supportgemheld\":1e9}", [&] { return user->getHeldGiftGem(); }, 99999999},
        {"{\"questrare_5\":251}", [&] { return user->getQuestRareCount(6); }, 250},
        {"{\"stock_1\":5000}", [&] { return item->getStock(2); }, 999},
        {"{\"sell_0\":1e9}", [&] { return item->getTotalSellCount(1); }, 99999},
        {"{\"grow\":100}", [&] { return shop->getGrowLevel(); }, 99},
        {"{\"shelf\":7}", [&] { return shop->getShelfLevel(); }, 6},
        {"{\"stockmax\":12,\"stock_2\":40}", [&] { return shop->getStock(3); }, 12},
        {"{\"count_0\":100}", [&] { return shop->getCountForSell(1); }, 99},
        {"{\"pool\":1e10}", [&] { return shop->getPoolMoney(); }, 99999999},
        {"{\"point\":5000}", [&] { return shop->getFeverPoint(); }, 1000},
        {"{\"time\":600}", [&] { return static_cast<unsigned>(shop->getFeverTime()); }, 60},
        {"{\"bonus\":81}", [&] { return shop->getBonusCharacterPoint(); }, 80},
        {"{\"heal\":20000}", [&] { return time->getHealTime(); }, 14400},
        {"{\"sells\":1e9}", [&] { return today->getTodaySells(); }, 99999999},
        {"{\"advisermoney\":1e9}", [&] { return log->getAdviserPocketMoney(); }, 99999999},
        {"{\"sevol\":3}", [&] { return static_cast<unsigned>(config->getSeVolume() * 100); }, 100},
    };
    // Records can share a key with different types: bonus is a number in the shop but true or
    // false in the record of today, which leaves its field alone when it meets the number 81.
    CSavedataBase* const records[] = {user.get(), item.get(), shop.get(), time.get(), today.get(), log.get(), config.get()};
    for (const auto& c : cases) {
        // Each text is applied to every record; only the one that owns the key takes it.
        for (CSavedataBase* record : records) ASSERT_TRUE(record->doLoadFromRawStr(c.text)) << c.text;
        EXPECT_EQ(c.read(), c.expected) << c.text;
    }
    // Held, not wrapped: the next purchase starts from the maximum.
    user->addMoney(1);
    // The money text was the first case and no later text has that key, so the amount is still at
    // its maximum here and the added 1 has no effect.
    EXPECT_EQ(user->getMoney(), 99999999u);
}

} // namespace
