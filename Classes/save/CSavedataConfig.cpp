/*
 * Maps four switches and two volumes to fixed JSON keys through the base class's codecs; both
 * methods must name the same key for a field, or its saved value is not found on load.
 */
#include "save/CSavedataConfig.h"

CSavedataConfig* CSavedataConfig::create() {
    auto* record = new CSavedataConfig();
    record->autorelease();
    return record;
}

void CSavedataConfig::_doSave(nlohmann::json& object) const {
    saveBool(object, mBgmEnable, "bgm");
    saveBool(object, mSeEnable, "se");
    saveBool(object, mSellsPushEnable, "sells");
    saveBool(object, mStaminaPushEnable, "stamina");
    saveFloat(object, mBgmVolume.get(), "bgmvol");
    saveFloat(object, mSeVolume.get(), "sevol");
}

void CSavedataConfig::_doLoad(const nlohmann::json& object) {
    loadBool(object, &mBgmEnable, "bgm");
    loadBool(object, &mSeEnable, "se");
    loadBool(object, &mSellsPushEnable, "sells");
    loadBool(object, &mStaminaPushEnable, "stamina");
    // Takes the TClampedValue overload, so a stored volume above the maximum is held at it.
    loadFloat(object, &mBgmVolume, "bgmvol");
    loadFloat(object, &mSeVolume, "sevol");
}
