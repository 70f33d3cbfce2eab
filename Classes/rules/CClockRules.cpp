#include "rules/CClockRules.h"

#include <cstdint>

#include "data/CDatabase.h"
#include "frame/CDate.h"
#include "platform/CPlatformUtility.h"
#include "rules/CMissionRules.h"
#include "rules/CSavedataUtility.h"
#include "rules/RulesTexts.h"
#include "save/CCompactJsonWriter.h"

namespace {

// The sounds of the two local notices.
constexpr const char* kSellOutNotificationSound = "se_register.wav";
constexpr const char* kStaminaNotificationSound = "se_heal.wav";
constexpr const char* kConvertName = "convert";

constexpr unsigned kHealIntervalBase = 60;
constexpr unsigned kHealIntervalMin = 30;
// A clock set back by less than this is taken for a small correction and ignored.
constexpr int32_t kClockSetBackLimit = -3599;

} // namespace

unsigned CClockRules::getCurrentTime() const { return CDate::secondFrom1970(); }

void CClockRules::onTimeElapsed() {
    CSavedataTime* time = mRules.editTime();
    const unsigned now = getCurrentTime();
    // Read as signed so that a clock set back shows as a negative step rather than decades ahead.
    const auto elapsed = static_cast<int32_t>(now - time->getLastUpdateTime());
    if (elapsed >= 0) {
        applyDayChange();
        recoverStamina(static_cast<unsigned>(elapsed));
    } else if (elapsed < kClockSetBackLimit) {
        // Winding the clock back must not bring stamina sooner: the countdown grows by the
        // difference (the record stops it at its limit), and today's sales start again.
        time->addHealTime(0u - static_cast<unsigned>(elapsed));
        mRules.editToday()->setTodaySells(0);
    }
    time->setLastUpdateTime(now);
}

void CClockRules::applyDayChange() {
    CSavedataTime* time = mRules.editTime();
    const unsigned today = CDate::dayCountFrom1970();
    // A local day before the save's first day (a clock set far back, or no local time at all)
    // gives no play day; it is no day change, and the stored play day stays as it is.
    if (today < time->getStartDay()) return;
    const unsigned playDay = today + 1 - time->getStartDay();
    if (playDay <= time->getPlayDay()) return;
    time->setPlayDay(playDay);
    mRules.missions().updateTodayData();
}

void CClockRules::recoverStamina(unsigned elapsed) {
    CSavedataUser* user = mRules.editUser();
    CSavedataTime* time = mRules.editTime();
    unsigned healTime = time->getHealTime();
    unsigned points = 0;
    while (user->getStamina() + points < user->getStaminaMax()) {
        if (elapsed < healTime) {
            healTime -= elapsed;
            break;
        }
        ++points;
        elapsed -= healTime;
        healTime = getHealInterval();
    }
    time->setHealTime(healTime);
    user->addStamina(points);
}

unsigned CClockRules::getHealInterval() const {
    const unsigned bonus = mRules.getUser()->getBonusHealing();
    return bonus >= kHealIntervalBase - kHealIntervalMin ? kHealIntervalMin : kHealIntervalBase - bonus;
}

unsigned CClockRules::getHealTimeToStamina(unsigned target) const {
    const CSavedataUser* user = mRules.getUser();
    if (target <= user->getStamina() || target > user->getStaminaMax()) return 0;
    return mRules.getTime()->getHealTime() + (target - 1 - user->getStamina()) * getHealInterval();
}

void CClockRules::setNotifications() const {
    const CSavedataConfig* config = mRules.getConfig();
    const CSavedataShop* shop = mRules.getShop();
    const unsigned now = getCurrentTime();
    if (config->getSellsPushEnable() && shop->getAutoSellsStartTime() != 0 && shop->getAutoSellsFinishTime() > now) {
        CPlatformUtility::setNotification(rules_texts::kSellOutNotification, static_cast<int>(shop->getAutoSellsFinishTime() - now),
                                          kSellOutNotificationSound, kSellOutNotificationId);
    }
    const unsigned untilFull = getHealTimeToStamina(mRules.getUser()->getStaminaMax());
    if (config->getStaminaPushEnable() && untilFull != 0) {
        CPlatformUtility::setNotification(rules_texts::kStaminaNotification, static_cast<int>(untilFull), kStaminaNotificationSound,
                                          kStaminaNotificationId);
    }
}

void CClockRules::removeNotifications() const {
    CPlatformUtility::removeNotification(kSellOutNotificationId);
    CPlatformUtility::removeNotification(kStaminaNotificationId);
}

CConvertData CClockRules::makeConvertData() const {
    CConvertData data;
    data.name = mRules.getUser()->getName();
    data.progress = mRules.getUser()->getStoryProgress();
    data.money = mRules.getUser()->getMoney();
    for (const auto& row : DatabaseItem()->allData()) {
        if (mRules.getItem()->getVisible(row->id)) ++data.item;
        if (mRules.getItem()->isGotBonus(row->id)) ++data.bonus;
    }
    return data;
}

void CClockRules::setupConvertData() const {
    CPlatformUtility::setSharedValue(kConvertName, kConvertName, CCompactJsonWriter::write(makeConvertData().output()));
}
