/*
 * Changes settings, book marks and support data in the records; the switches and markItemSeen end
 * in saveNow, while the gift methods only change the records and leave saving to other calls.
 */
#include "rules/CSettingsRules.h"

#include <algorithm>

#include "rules/CSavedataUtility.h"

// The getter and setter must belong to the same setting, since the new state is the opposite of
// what the getter returns.
bool CSettingsRules::switchConfig(bool (CSavedataConfig::*get)() const, void (CSavedataConfig::*set)(bool)) {
    CSavedataConfig* config = mRules.editConfig();
    const bool enabled = !(config->*get)();
    (config->*set)(enabled);
    saveNow();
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
    CSavedataItem* items = mRules.editItem();
    // An unknown id leaves before anything is changed or saved.
    if (!items->_unitWithID(itemID)) return false;
    items->setNew(itemID, false);
    saveNow();
    return true;
}

void CSettingsRules::storeSupportID(const std::string& supportID) { mRules.editUser()->setSupportID(supportID); }

void CSettingsRules::setPendingGift(unsigned gems) { mRules.editUser()->setSupportAddGem(gems); }

CSettingsRules::GiftDelivery CSettingsRules::deliverPendingGift() {
    CSavedataUser* user = mRules.editUser();
    const unsigned gems = user->getSupportAddGem();
    // Cleared as the gems move to the held count, so a repeated call delivers 0 instead of the
    // same gift twice.
    user->setSupportAddGem(0);
    user->addHeldGiftGem(gems);
    grantHeldGift();
    return {gems, user->getHeldGiftGem()};
}

void CSettingsRules::grantHeldGift() {
    if (mRules.getUser()->getHeldGiftGem() == 0) return;
    CSavedataUser* user = mRules.editUser();
    const unsigned room = CSavedataUser::kGemLimit - user->getGem();
    // With room for 3 and 5 held, 3 are granted and 2 stay held for a later call.
    const unsigned granted = std::min(room, user->getHeldGiftGem());
    user->subHeldGiftGem(granted);
    user->addGem(granted);
}

void CSettingsRules::saveNow() const { mRules.doSave(); }
