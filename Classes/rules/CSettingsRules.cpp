#include "rules/CSettingsRules.h"

#include "rules/CSavedataUtility.h"

bool CSettingsRules::switchConfig(bool (CSavedataConfig::*get)() const, void (CSavedataConfig::*set)(bool)) {
    CSavedataConfig* config = mRules.getConfig();
    const bool enabled = !(config->*get)();
    (config->*set)(enabled);
    saveRecord(config);
    return enabled;
}

bool CSettingsRules::switchBgmEnable() {
    return switchConfig(&CSavedataConfig::getBgmEnable, &CSavedataConfig::setBgmEnable);
}

bool CSettingsRules::switchSeEnable() {
    return switchConfig(&CSavedataConfig::getSeEnable, &CSavedataConfig::setSeEnable);
}

bool CSettingsRules::switchSellsPushEnable() {
    return switchConfig(&CSavedataConfig::getSellsPushEnable, &CSavedataConfig::setSellsPushEnable);
}

bool CSettingsRules::switchStaminaPushEnable() {
    return switchConfig(&CSavedataConfig::getStaminaPushEnable, &CSavedataConfig::setStaminaPushEnable);
}

bool CSettingsRules::markItemSeen(unsigned itemID) {
    CSavedataItem* items = mRules.getItem();
    if (!items->_unitWithID(itemID)) return false;
    items->setNew(itemID, false);
    saveRecord(items);
    return true;
}

void CSettingsRules::saveRecord(CSavedataBase* record) const {
    if (mRules.isLoaded()) record->doSave();
}
