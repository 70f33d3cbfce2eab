/*
 * Handles the numbered dungeon and tutorial progress of the player record and its conversion to
 * and from JSON. Accessors take numbers from 1 and test them with isSlot before using number - 1
 * as the array index. Saving and loading walk the same arrays by 0-based index and must agree on
 * keys and slot counts. After loading, values whose ceiling lies outside the field itself are
 * passed through their setters again.
 */
#include "save/CSavedataUser.h"

// The constructor caps dungeonCount at 16, and no later call changes it, so the number of saved
// dungeon slots is fixed for the life of the record.
CSavedataUser* CSavedataUser::create(unsigned dungeonCount) {
    auto* record = new CSavedataUser(dungeonCount);
    record->autorelease();
    return record;
}

unsigned CSavedataUser::getQuestRareCount(unsigned number) const {
    // Number 1 reads index 0 and 16 reads index 15. The test must come first: for 0, number - 1
    // would wrap to a huge index.
    return isSlot(number) ? mQuestRareCount[number - 1] : 0;
}

void CSavedataUser::setQuestRareCount(unsigned number, unsigned value) {
    if (isSlot(number)) mQuestRareCount[number - 1] = Clamped::clamp(value, kQuestRareLimit);
}

void CSavedataUser::addQuestRareCount(unsigned number, unsigned amount) {
    // At 240, adding 20 sums to 260 and stores 250. For a number outside the slots the getter
    // gives 0 and the setter drops the result.
    setQuestRareCount(number, Clamped::sum(getQuestRareCount(number), amount));
}

bool CSavedataUser::getQuestCleared(unsigned number) const { return isSlot(number) && mQuestCleared[number - 1]; }

void CSavedataUser::setQuestCleared(unsigned number, bool cleared) {
    if (isSlot(number)) mQuestCleared[number - 1] = cleared;
}

bool CSavedataUser::getTutorialFinished(unsigned number) const {
    return isSlot(number) && mTutorialFinished[number - 1];
}

void CSavedataUser::setTutorialFinished(unsigned number, bool finished) {
    if (isSlot(number)) mTutorialFinished[number - 1] = finished;
}

void CSavedataUser::_doSave(nlohmann::json& object) const {
    saveString(object, mName, "name");
    saveUint(object, mStamina, "stamina");
    saveUint(object, mStaminaMax.get(), "staminamax");
    saveUint(object, mMoney.get(), "money");
    saveUint(object, mGem.get(), "gem");
    saveUint(object, mBonusSoldierCapacity.get(), "bonus_capa");
    saveUint(object, mBonusSoldierOffense.get(), "bonus_off");
    saveUint(object, mBonusSoldierCost.get(), "bonus_cost");
    saveUint(object, mBonusFeverTime.get(), "bonus_fever");
    saveUint(object, mBonusHealing.get(), "bonus_heal");
    saveUint(object, mStoryProgress.get(), "story");
    saveString(object, mSupportID, "supportid");
    saveUint(object, mSupportAddGem.get(), "supportgem");
    saveUint(object, mHeldGiftGem.get(), "supportgemheld");
    saveBool(object, mReviewConfirmed, "review");
    saveBool(object, mNewAppConfirmed, "newapp");
    saveBool(object, mJumpConfirmed, "jump");
    // With 5 dungeons, indexes 0 to 4 are written; values set in the slots above live only in
    // memory.
    for (unsigned i = 0; i < mSavedQuestSlots; ++i) {
        saveUintIndex(object, mQuestRareCount[i], "questrare", i);
        saveBoolIndex(object, mQuestCleared[i], "quest", i);
    }
    // Tutorials do not depend on the dungeon count, so all 16 slots are written.
    for (unsigned i = 0; i < kSavedTutorialSlots; ++i) saveBoolIndex(object, mTutorialFinished[i], "tutorial", i);
}

void CSavedataUser::_doLoad(const nlohmann::json& object) {
    loadString(object, &mName, "name");
    // Read before its maximum is known, so it can be limited only after staminamax is in. A file
    // with stamina 50 and staminamax 20 ends with 20, even if the 50 was left over from a higher
    // maximum.
    loadUint(object, &mStamina, "stamina");
    loadUint(object, &mStaminaMax, "staminamax");
    loadUint(object, &mMoney, "money");
    loadUint(object, &mGem, "gem");
    loadUint(object, &mBonusSoldierCapacity, "bonus_capa");
    loadUint(object, &mBonusSoldierOffense, "bonus_off");
    loadUint(object, &mBonusSoldierCost, "bonus_cost");
    loadUint(object, &mBonusFeverTime, "bonus_fever");
    loadUint(object, &mBonusHealing, "bonus_heal");
    loadUint(object, &mStoryProgress, "story");
    loadString(object, &mSupportID, "supportid");
    loadUint(object, &mSupportAddGem, "supportgem");
    loadUint(object, &mHeldGiftGem, "supportgemheld");
    loadBool(object, &mReviewConfirmed, "review");
    loadBool(object, &mNewAppConfirmed, "newapp");
    loadBool(object, &mJumpConfirmed, "jump");
    for (unsigned i = 0; i < mSavedQuestSlots; ++i) {
        loadUintIndex(object, &mQuestRareCount[i], "questrare", i);
        loadBoolIndex(object, &mQuestCleared[i], "quest", i);
    }
    for (unsigned i = 0; i < kSavedTutorialSlots; ++i) loadBoolIndex(object, &mTutorialFinished[i], "tutorial", i);
    // The fields whose ceiling is not their own, held as their setters hold them.
    setStamina(mStamina);
    // Numbers here are 1-based, unlike the indexes above. Only the slots just read need the check;
    // a stored 300 becomes 250.
    for (unsigned number = 1; number <= mSavedQuestSlots; ++number) setQuestRareCount(number, getQuestRareCount(number));
}
