// The rules that run on the device clock: the time since the last call (a new play day, stamina
// recovering, a clock set back), and what the device is left with when the game goes away: the two
// local notices and the progress summary handed to the host.
#pragma once

#include "rules/CConvertData.h"

class CSavedataUtility;

class CClockRules final {
public:
    static constexpr int kSellOutNotificationId = 1;
    static constexpr int kStaminaNotificationId = 2;

    explicit CClockRules(CSavedataUtility& rules) : mRules(rules) {}

    unsigned getCurrentTime() const;
    // Applies the time since the last call: day change, stamina recovery, a clock set back.
    void onTimeElapsed();
    // Seconds per stamina point.
    unsigned getHealInterval() const;
    // Seconds until stamina reaches target; 0 when already reached or above the cap.
    unsigned getHealTimeToStamina(unsigned target) const;

    void setNotifications() const;
    void removeNotifications() const;
    // Hands the progress summary to the host.
    void setupConvertData() const;
    CConvertData makeConvertData() const;

private:
    void applyDayChange();
    void recoverStamina(unsigned elapsed);

    CSavedataUtility& mRules;
};
