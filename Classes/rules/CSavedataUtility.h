// The one object through which play changes the saved state. It owns the seven records and adds
// the rules that tie them together: what a sale does, what a sales bonus grants, how the daily
// missions are drawn, how items go on shelves, the values derived from earned bonuses, and the
// rules that run on the device clock (stamina, day change, the butler's sales while the player is
// away, the notices and the progress summary handed to the host).
//
// Scenes and windows call these rules and then refresh their views; they never combine record
// changes themselves. Every time comes from CDate (the engine's settable clock) and every draw from
// CRandom, so a test sets both and gets one outcome.
#pragma once

#include <string>
#include <vector>

#include "data/CDatabaseGameParameter.h"
#include "data/CItemData.h"
#include "engine/base/Ref.h"
#include "rules/CConvertData.h"
#include "rules/CQuestRules.h"
#include "rules/CShopPurchases.h"
#include "rules/CStoryRules.h"
#include "save/CSavedata.h"

class CSavedataUtility final : public CSavedata {
public:
    // Each visitor the butler serves while the shop is closed takes this long.
    static constexpr unsigned kAutoSellsSecondsPerVisitor = 24;
    static constexpr int kSellOutNotificationId = 1;
    static constexpr int kStaminaNotificationId = 2;

    // Use Savedata(); public only for the shared owner's maker.
    CSavedataUtility() = default;

    // Loads the records, then raises each stored bonus value to what the earned bonuses and the
    // cleared dungeons add up to, so that a perk once earned can never be missing after a load.
    bool doLoad() override;

    // One visitor takes from the shelf: the shelf's countdown goes down and a unit sells when it
    // reaches 0 or when sellNow is set. The G earned; 0 when nothing sold or the shelf is empty.
    unsigned onVisitorPurchased(unsigned shelfID, bool sellNow);
    // Books a sale of count units: stock, pool money, fever, statistics, missions and the bonus.
    unsigned onItemSell(unsigned itemID, unsigned count);
    // Grants the item's one-time sales bonus and raises the development level.
    void onGetBonus(unsigned itemID);
    // Whether a rise of the development level unlocked a mercenary since the last call.
    bool checkNewSoldier();
    // The item rows whose bonus was earned and not yet announced, oldest first.
    const std::vector<engine::RefPtr<CItemData>>& newBonusItems() const { return mpNewBonusItems; }
    // Removes and returns the oldest unannounced bonus item; null when there is none.
    engine::RefPtr<CItemData> takeNewBonusItem();

    // Draws today's three missions from the items found so far.
    void updateTodayData();
    // Moves collected coins from the floor pool to the purse.
    void transferPoolingMoney(unsigned amount);

    float getFeverTimeMax() const;
    unsigned getSoldierCapacity() const;
    unsigned getSoldierAttackBonus() const;
    // The factor a mercenary's wage is multiplied by.
    float getSoldierCostRate() const;

    // Owned units of the item that lie on no shelf.
    unsigned getFreeStock(unsigned itemID) const;
    // Puts up to count units of the item on the shelf, its own units counting as free; item or
    // count 0 empties the shelf.
    void setItemToShelf(unsigned shelfID, unsigned itemID, unsigned count);
    // As many units as free stock and shelf size allow.
    void setItemToShelf(unsigned shelfID, unsigned itemID);
    // Items found on an expedition or given.
    void onGetItem(unsigned itemID, unsigned count);
    // Shows the tutorial's pages through the installed presenter the first time it is asked for in
    // this save; true when shown.
    bool showTutorialIfNeeded(CDatabaseGameParameter::nTutorial tutorial);

    unsigned getCurrentTime() const;
    // Applies the time since the last call: day change, stamina recovery, a clock set back.
    void onTimeElapsed();
    // Seconds per stamina point.
    unsigned getHealInterval() const;
    // Seconds until stamina reaches target; 0 when already reached or above the cap.
    unsigned getHealTimeToStamina(unsigned target) const;
    // The shop closes: remembers until when the butler could sell everything on the shelves.
    void onStartAutoSells();
    // The shop opens again: sells what the butler sold meanwhile. The G earned (in the pool).
    unsigned onFinishAutoSells();
    void setNotifications() const;
    void removeNotifications() const;
    // Hands the progress summary to the host.
    void setupConvertData() const;
    CConvertData makeConvertData() const;

    // --- the shop's name and the story (CStoryRules) ------------------------------------------
    CStoryRules::nNameResult renameShop(const std::string& name);
    bool beginFirstStory();

    // --- the shop windows' purchases and payments ------------------------------------------------
    CShopPurchases& purchases() { return mPurchases; }
    const CShopPurchases& purchases() const { return mPurchases; }

    // --- Settings and the item book --------------------------------------------------------------
    // Each switch of the settings flips its setting and writes the config record at once, so a
    // choice survives even a game that is killed before the next scene change. The new state.
    bool switchBgmEnable();
    bool switchSeEnable();
    bool switchSellsPushEnable();
    bool switchStaminaPushEnable();
    // The player has looked at the item in the book: its "new" badge goes, in the saved item record
    // at once. False for an id outside the item table.
    bool markItemSeen(unsigned itemID);

    // --- expeditions: setting out, the stamina refill, the item draw and a first clear ----------
    CQuestRules questRules() { return CQuestRules(*this); }

private:
    // Fever points a sale of an item with that count (売れにくさ) adds outside a fever.
    static unsigned feverPointsForCount(unsigned count);
    bool switchConfig(bool (CSavedataConfig::*get)() const, void (CSavedataConfig::*set)(bool));
    // Writes one record, and only once the game has been loaded, so defaults never replace a save.
    void saveRecord(CSavedataBase* record) const;

    void applyBonus(unsigned bonusType, unsigned value);
    void advanceMissions(unsigned itemID, unsigned count);
    void applyDayChange();
    void recoverStamina(unsigned elapsed);
    unsigned sellEverythingOnShelves();
    // The row of the shelf's item when the shelf has something to sell. An item the table does not
    // know (a damaged or edited save) counts as an empty shelf: nothing sold, no unit lost.
    const CItemData* stockedShelfItem(unsigned shelfID) const;
    // The butler's visitors for the seconds since the start; adds their number to visits.
    unsigned sellForSeconds(unsigned seconds, unsigned& visits);

    std::vector<engine::RefPtr<CItemData>> mpNewBonusItems;
    bool mNewSoldier = false;
    CShopPurchases mPurchases{*this};
};

// The shared rule object; the first call of this or any record accessor creates it.
CSavedataUtility* Savedata();
