/*
 * Holds the rules that change several saved records together. Visitor purchases and unattended
 * sales both end in onItemSell(), which moves stock, money, fever points, statistics and missions,
 * and may grant a bonus through onGetBonus(). onTimeElapsed() turns clock time into new play days
 * and stamina, while onStartAutoSells() stores a time span that onFinishAutoSells() settles later.
 * The records come from the CSavedata base, whose shared object is created here as a
 * CSavedataUtility.
 */
#include "rules/CSavedataUtility.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>

#include "data/CDatabase.h"
#include "frame/CDate.h"
#include "frame/CRandom.h"
#include "platform/CPlatformUtility.h"
#include "rules/CTutorialPresenter.h"
#include "rules/RulesTexts.h"
#include "save/CCompactJsonWriter.h"

namespace {

// The sounds of the two local notices.
constexpr const char* kSellOutNotificationSound = "se_register.wav";
constexpr const char* kStaminaNotificationSound = "se_heal.wav";
constexpr const char* kConvertName = "convert";

// The values are compared with bonusType in the item table and index the sums in doLoad(), so they
// must not be renumbered without the table. kBonusTypeEnd sets the size of that array.
enum nBonusType : unsigned {
    kBonusStaminaMax = 1,
    kBonusHealing,
    kBonusFeverTime,
    kBonusSoldierCapacity,
    kBonusSoldierOffense,
    kBonusSoldierCost,
    kBonusTypeEnd
};

constexpr unsigned kStaminaBase = 10;
constexpr float kFeverTimeBase = 30.0f;
// doLoad() looks for clears of quests 1 to this number; a quest with a higher ID would not be
// counted when the capacity is rebuilt.
constexpr unsigned kQuestCount = 6;
constexpr unsigned kHealIntervalBase = 60;
constexpr unsigned kHealIntervalMin = 30;
// A clock set back by less than this is taken for a small correction and ignored.
constexpr int32_t kClockSetBackLimit = -3599;

std::unique_ptr<CSavedata> makeSharedSavedata() { return std::make_unique<CSavedataUtility>(); }

// The record accessors must reach the rule object from their very first call, so its maker is in
// place before main runs.
const bool kMakerInstalled = (CSavedata::setSharedSavedataMaker(&makeSharedSavedata), true);

// Multiplies in 64 bits and caps the result: 3,000,000 times 2,000 gives 4,294,967,295 instead of
// a wrapped value.
unsigned saturatingProduct(unsigned a, unsigned b) {
    return static_cast<unsigned>(std::min<uint64_t>(uint64_t{a} * b, std::numeric_limits<unsigned>::max()));
}

} // namespace

CSavedataUtility* Savedata() {
    // The cast holds because makeSharedSavedata() creates this type; another maker would have to
    // return a CSavedataUtility as well.
    return static_cast<CSavedataUtility*>(CSavedata::sharedSavedata());
}

// Items that need more visitors per sale earn more fever points, within 5 to 15: a count of 17
// gives 5, 18 gives 6, 30 gives 10 and 48 gives 15.
unsigned CSavedataUtility::feverPointsForCount(unsigned count) {
    if (count <= 17) return 5;
    if (count >= 48) return 15;
    return count / 3;
}

bool CSavedataUtility::doLoad() {
    if (!CSavedata::doLoad()) return false;

    // After loading, the bonus totals are worked out again from the bonus flags and cleared
    // quests, and stored totals that are lower are raised to match.
    std::array<unsigned, kBonusTypeEnd> sums{};
    unsigned earned = 0;
    CSavedataItem* items = getItem();
    for (const auto& row : DatabaseItem()->allData()) {
        if (!items->isGotBonus(row->id)) continue;
        // Counted before the kind is checked, because onGetBonus() raises the development level
        // for a bonus of any kind.
        ++earned;
        // The range test keeps a table value outside the enum from indexing past the array.
        if (row->bonusType >= kBonusStaminaMax && row->bonusType < kBonusTypeEnd) sums[row->bonusType] += row->bonusValue;
    }
    CSavedataUser* user = getUser();
    for (unsigned quest = 1; quest <= kQuestCount; ++quest) {
        // One place per cleared quest, the same grant as in CQuestRules::recordSuccess().
        if (user->getQuestCleared(quest)) ++sums[kBonusSoldierCapacity];
    }

    // These lines only raise values. With a bonus sum of 5, a stored maximum of 12 becomes 15,
    // while a stored 20 stays.
    if (user->getStaminaMax() < kStaminaBase + sums[kBonusStaminaMax]) user->setStaminaMax(kStaminaBase + sums[kBonusStaminaMax]);
    if (user->getBonusSoldierCapacity() < sums[kBonusSoldierCapacity]) user->setBonusSoldierCapacity(sums[kBonusSoldierCapacity]);
    if (user->getBonusSoldierOffense() < sums[kBonusSoldierOffense]) user->setBonusSoldierOffense(sums[kBonusSoldierOffense]);
    if (user->getBonusSoldierCost() < sums[kBonusSoldierCost]) user->setBonusSoldierCost(sums[kBonusSoldierCost]);
    if (user->getBonusFeverTime() < sums[kBonusFeverTime]) user->setBonusFeverTime(sums[kBonusFeverTime]);
    if (user->getBonusHealing() < sums[kBonusHealing]) user->setBonusHealing(sums[kBonusHealing]);
    if (getShop()->getGrowLevel() < earned) getShop()->setGrowLevel(earned);
    return true;
}

// Handles one visitor at one shelf. Each visit lowers the shelf's countdown, and a unit is sold
// when it reaches 0, or at once with sellNow. With a row count of 3 and 2 units, the third visit
// sells one and restarts the countdown at 3, and the sixth empties the shelf. Returns the money
// earned, 0 if the visit sold nothing.
unsigned CSavedataUtility::onVisitorPurchased(unsigned shelfID, bool sellNow) {
    CSavedataShop* shop = getShop();
    const CItemData* row = stockedShelfItem(shelfID);
    if (row == nullptr) return 0;

    shop->subCountForSell(shelfID, 1);
    unsigned earned = 0;
    if (sellNow || shop->getCountForSell(shelfID) == 0) {
        earned = onItemSell(row->id, 1);
        // onItemSell() has lowered the owned stock; the shelf's share of it must drop by the same
        // unit, or getFreeStock() would count it as still on display.
        shop->subStock(shelfID, 1);
        if (shop->getStock(shelfID) > 0) {
            shop->setCountForSell(shelfID, row->count);
        } else {
            shop->setItem(shelfID, 0);
        }
    }
    getLog()->addVisitorCount(1);
    return earned;
}

// Null means either an empty shelf or an item without a table row, so callers need one test for
// both.
const CItemData* CSavedataUtility::stockedShelfItem(unsigned shelfID) const {
    if (getShop()->getStock(shelfID) == 0) return nullptr;
    return DatabaseItem()->rowWithID(getShop()->getItem(shelfID));
}

unsigned CSavedataUtility::onItemSell(unsigned itemID, unsigned count) {
    const CItemData* row = DatabaseItem()->rowWithID(itemID);
    if (row == nullptr) return 0;

    CSavedataItem* items = getItem();
    items->subStock(itemID, count);
    // Raised before the bonus check, so the sale that reaches the norm grants the bonus itself:
    // with a norm of 10 and 9 sold, the next unit does it. The flag set in onGetBonus() prevents a
    // second grant.
    items->addTotalSellCount(itemID, count);
    if (!items->isGotBonus(itemID) && items->getTotalSellCount(itemID) >= row->bonusNorm) onGetBonus(itemID);

    const unsigned earned = saturatingProduct(count, row->price);
    CSavedataShop* shop = getShop();
    // Earnings go to the shop's pool, not to the user's money; transferPoolingMoney() moves them
    // across.
    shop->addPoolMoney(earned);
    // No points are collected while fever time is running.
    if (shop->getFeverTime() == 0.0f) shop->addFeverPoint(feverPointsForCount(row->count));

    getLog()->addSellCount(count);
    getLog()->addSells(earned);
    getToday()->addTodaySells(earned);
    advanceMissions(itemID, count);
    return earned;
}

void CSavedataUtility::advanceMissions(unsigned itemID, unsigned count) {
    CSavedataToday* today = getToday();
    for (unsigned mission = 1; mission <= CSavedataToday::kMissionCount; ++mission) {
        // Cleared missions are skipped, so later sales of the same item cannot raise the badge
        // again.
        if (today->getMissionCleared(mission) || today->getMissionItem(mission) != itemID) continue;
        today->addMissionCurrent(mission, count);
        // Only the sale that completes the last open mission raises the poster's badge.
        if (today->getMissionCleared()) today->setMissionNew(true);
    }
}

void CSavedataUtility::onGetBonus(unsigned itemID) {
    const CItemData* row = DatabaseItem()->rowWithID(itemID);
    if (row == nullptr) return;

    getItem()->setGotBonus(itemID, true);
    applyBonus(row->bonusType, row->bonusValue);
    getShop()->addGrowLevel(1);
    // Queued for takeNewBonusItem(), so several bonuses earned in one settlement can be shown one
    // after another.
    mpNewBonusItems.emplace_back(row->copy());

    const unsigned level = getShop()->getGrowLevel();
    // Looking for an equal level is enough because the level has just risen by one, so no
    // soldier's level is passed over here.
    for (const auto& soldier : DatabaseSoldier()->allData()) {
        if (soldier->level == level) mNewSoldier = true;
    }
}

// doLoad() sums the same kinds from the table, so a new kind needs handling in both places.
void CSavedataUtility::applyBonus(unsigned bonusType, unsigned value) {
    CSavedataUser* user = getUser();
    switch (bonusType) {
    case kBonusStaminaMax: user->addStaminaMax(value); break;
    case kBonusHealing: user->addBonusHealing(value); break;
    case kBonusFeverTime: user->addBonusFeverTime(value); break;
    case kBonusSoldierCapacity: user->addBonusSoldierCapacity(value); break;
    case kBonusSoldierOffense: user->addBonusSoldierOffense(value); break;
    case kBonusSoldierCost: user->addBonusSoldierCost(value); break;
    // Other kinds grant nothing; the bonus still counts for the development level.
    default: break;
    }
}

// Reading clears the flag, so several unlocks since the last call are reported as a single true.
bool CSavedataUtility::checkNewSoldier() {
    const bool unlocked = mNewSoldier;
    mNewSoldier = false;
    return unlocked;
}

engine::RefPtr<CItemData> CSavedataUtility::takeNewBonusItem() {
    if (mpNewBonusItems.empty()) return nullptr;
    // The reference is taken before the erase, so the item outlives its place in the list.
    engine::RefPtr<CItemData> oldest = mpNewBonusItems.front();
    mpNewBonusItems.erase(mpNewBonusItems.begin());
    return oldest;
}

// Starts a new play day: sales return to 0 and a fresh set of missions is drawn.
void CSavedataUtility::updateTodayData() {
    CSavedataToday* today = getToday();
    today->setTodaySells(0);
    today->setMissionFinished(false);

    const auto& rows = DatabaseItem()->allData();
    std::vector<const CItemData*> candidates;
    for (const auto& row : rows) {
        // Candidates are items the player already knows, with ranks above 3 left out.
        if (getItem()->getVisible(row->id) && row->rank <= 3) candidates.push_back(row.get());
    }
    // Early in a game too few items are known to choose from, so the first three are asked for.
    if (candidates.size() <= CSavedataToday::kMissionCount) {
        candidates.clear();
        for (unsigned i = 0; i < CSavedataToday::kMissionCount && i < rows.size(); ++i) candidates.push_back(rows[i].get());
    }

    for (unsigned mission = 1; mission <= CSavedataToday::kMissionCount && !candidates.empty(); ++mission) {
        const unsigned k = CRandom::makeRandom(0, static_cast<unsigned>(candidates.size()) - 1);
        const CItemData* row = candidates[k];
        // Removed once chosen, so no item is asked for twice on the same day.
        candidates.erase(candidates.begin() + k);
        // Half of the bonus norm, with rank 3 held to 5: a norm of 30 asks for 15 of a common item
        // but 5 of a rank 3 one.
        unsigned norm = row->bonusNorm / 2;
        if (row->rank == 3 && norm > 5) norm = 5;
        today->setMissionItem(mission, row->id);
        today->setMissionCurrent(mission, 0);
        today->setMissionNorm(mission, norm);
    }
    today->setMissionNew(true);
}

void CSavedataUtility::transferPoolingMoney(unsigned amount) {
    getUser()->addMoney(amount);
    getShop()->subPoolMoney(amount);
}

float CSavedataUtility::getFeverTimeMax() const {
    return kFeverTimeBase + static_cast<float>(getUser()->getBonusFeverTime());
}

// One mercenary can be hired before any bonus is earned.
unsigned CSavedataUtility::getSoldierCapacity() const { return 1 + getUser()->getBonusSoldierCapacity(); }

unsigned CSavedataUtility::getSoldierAttackBonus() const { return getUser()->getBonusSoldierOffense(); }

float CSavedataUtility::getSoldierCostRate() const {
    // Each bonus point takes one percent off: 15 points give a rate of 0.85.
    return 1.0f - 0.01f * static_cast<float>(getUser()->getBonusSoldierCost());
}

// Units on shelves remain part of the owned stock until sold. With 10 owned and shelves holding 4
// and 3 of them, 3 are free.
unsigned CSavedataUtility::getFreeStock(unsigned itemID) const {
    unsigned onShelves = 0;
    for (unsigned shelf = 1; shelf <= CSavedataShop::kShelfCount; ++shelf) {
        if (getShop()->getItem(shelf) == itemID) onShelves += getShop()->getStock(shelf);
    }
    const unsigned owned = getItem()->getStock(itemID);
    // A save whose shelves hold more than is owned has nothing free rather than a wrapped count.
    return owned > onShelves ? owned - onShelves : 0;
}

void CSavedataUtility::setItemToShelf(unsigned shelfID, unsigned itemID, unsigned count) {
    CSavedataShop* shop = getShop();
    // Emptied first so that the shelf's own units count as free for the new placement.
    shop->setItem(shelfID, 0);
    const CItemData* row = DatabaseItem()->rowWithID(itemID);
    if (row == nullptr || count == 0) {
        shop->setStock(shelfID, 0);
        shop->setCountForSell(shelfID, 0);
        return;
    }
    // The smallest of the three limits wins. Asking for 20 with 12 owned, 5 of them on another
    // shelf, and room for 10 places 7.
    const unsigned units = std::min({count, getFreeStock(itemID), shop->getStockMax()});
    shop->setStock(shelfID, units);
    shop->setCountForSell(shelfID, row->count);
    // Set after the free stock is counted; set earlier, the shelf's old units would be subtracted
    // from what is free.
    shop->setItem(shelfID, itemID);
}

void CSavedataUtility::setItemToShelf(unsigned shelfID, unsigned itemID) {
    // Asks for everything owned and leaves it to the other overload to cut that to what is free
    // and fits. Item 0 empties the shelf.
    setItemToShelf(shelfID, itemID, itemID == 0 ? 0 : getItem()->getStock(itemID));
}

void CSavedataUtility::onGetItem(unsigned itemID, unsigned count) {
    CSavedataItem* items = getItem();
    // A last get time of 0 stands for an item not found before, so this test must come before the
    // time is written below.
    if (items->getLastGetTime(itemID) == 0) items->setNew(itemID, true);
    items->addStock(itemID, count);
    items->setVisible(itemID, true);
    items->setLastGetTime(itemID, getCurrentTime());
}

bool CSavedataUtility::showTutorialIfNeeded(CDatabaseGameParameter::nTutorial tutorial) {
    CSavedataUser* user = getUser();
    if (user->getTutorialFinished(tutorial)) return false;
    const std::vector<std::string> pages = DatabaseGameParameter()->getTutorial(tutorial);
    // Without pages the tutorial is left unmarked and can still be shown later.
    if (pages.empty()) return false;
    // Marked before it is shown, so that a game stopped while the window is open never shows it
    // again.
    user->setTutorialFinished(tutorial, true);
    CTutorialPresenter* presenter = CTutorialPresenter::installed();
    return presenter != nullptr && presenter->presentTutorial(pages, rules_texts::kTutorialButtonTitle);
}

unsigned CSavedataUtility::getCurrentTime() const { return CDate::secondFrom1970(); }

// Compares the clock with the last update. Forward steps bring day changes and stamina. A step
// back of 100 s has no effect beyond storing the new time, while one of 7200 s adds 7200 s to the
// stamina countdown.
void CSavedataUtility::onTimeElapsed() {
    CSavedataTime* time = getTime();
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
        getToday()->setTodaySells(0);
    }
    // Stored in every case, so the next call measures from the clock as it stands now and the same
    // step is not applied twice.
    time->setLastUpdateTime(now);
}

void CSavedataUtility::applyDayChange() {
    CSavedataTime* time = getTime();
    const unsigned today = CDate::dayCountFrom1970();
    // A local day before the save's first day (a clock set far back, or no local time at all)
    // gives no play day; it is no day change, and the stored play day stays as it is.
    if (today < time->getStartDay()) return;
    // The first day counts as 1: a start day of 20000 and today at 20002 give play day 3.
    const unsigned playDay = today + 1 - time->getStartDay();
    // The stored play day only grows, so repeated calls on one day, or a clock moved back and
    // forward again, do not draw new missions. Several days away cause one update.
    if (playDay <= time->getPlayDay()) return;
    time->setPlayDay(playDay);
    updateTodayData();
}

// Turns elapsed seconds into stamina points and keeps the remainder in the countdown. With 3 of 10
// stamina, 20 s left, an interval of 60 and 150 s elapsed, points fall due after 20, 80 and 140 s,
// and the countdown ends at 50. When stamina fills up, the leftover time is dropped and the
// countdown stays at a full interval.
void CSavedataUtility::recoverStamina(unsigned elapsed) {
    CSavedataUser* user = getUser();
    CSavedataTime* time = getTime();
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

unsigned CSavedataUtility::getHealInterval() const {
    const unsigned bonus = getUser()->getBonusHealing();
    // A bonus of 20 gives 40 s, and 30 or more gives the minimum of 30. Comparing first keeps the
    // subtraction from wrapping, and the minimum keeps the loop in recoverStamina() moving
    // forward.
    return bonus >= kHealIntervalBase - kHealIntervalMin ? kHealIntervalMin : kHealIntervalBase - bonus;
}

unsigned CSavedataUtility::getHealTimeToStamina(unsigned target) const {
    const CSavedataUser* user = getUser();
    if (target <= user->getStamina() || target > user->getStaminaMax()) return 0;
    // The first point needs the rest of the running countdown, each further one a full interval.
    // From 3 to 5 with 20 s left and an interval of 60 this is 20 + 60 = 80 s.
    return getTime()->getHealTime() + (target - 1 - user->getStamina()) * getHealInterval();
}

// Works out how long the stocked shelves would last and stores the start and finish times. A row
// count of 4, 3 units and a countdown at 2 need 4 * 2 + 2 = 10 visitors for that shelf.
void CSavedataUtility::onStartAutoSells() {
    CSavedataShop* shop = getShop();
    unsigned seconds = 0;
    for (unsigned shelf = 1; shelf <= shop->getShelfLevel(); ++shelf) {
        const CItemData* row = stockedShelfItem(shelf);
        if (row == nullptr) continue;
        const unsigned stock = shop->getStock(shelf);
        // Every visitor picking this shelf: the rest of the current countdown, then a full
        // countdown for each further unit.
        seconds += (row->count * (stock - 1) + shop->getCountForSell(shelf)) * kAutoSellsSecondsPerVisitor;
    }
    // With nothing to sell the times are left alone.
    if (seconds == 0) return;
    const unsigned now = getCurrentTime();
    shop->setAutoSellsStartTime(now);
    shop->setAutoSellsFinishTime(now + seconds);
}

unsigned CSavedataUtility::onFinishAutoSells() {
    CSavedataShop* shop = getShop();
    const unsigned start = shop->getAutoSellsStartTime();
    const unsigned finish = shop->getAutoSellsFinishTime();
    if (start == 0 || finish == 0) return 0;
    // Cleared before anything is sold, so a second call finds no pending sale and pays nothing.
    shop->setAutoSellsStartTime(0);
    shop->setAutoSellsFinishTime(0);

    const unsigned now = getCurrentTime();
    // A clock set back before the start drops the pending sale without a settlement.
    if (now < start) return 0;
    unsigned earned = 0;
    unsigned visits = 0;
    if (now >= finish) {
        earned = sellEverythingOnShelves();
        // Visitors who would have come after the shelves ran out; the units sold above were each
        // counted in onVisitorPurchased().
        visits = (now - finish) / kAutoSellsSecondsPerVisitor;
    } else {
        earned = sellForSeconds(now - start, visits);
    }
    getLog()->addAdviserSells(earned);
    getLog()->addVisitorCount(visits);
    return earned;
}

unsigned CSavedataUtility::sellEverythingOnShelves() {
    unsigned earned = 0;
    for (unsigned shelf = 1; shelf <= getShop()->getShelfLevel(); ++shelf) {
        // Read once before the loop, because each purchase lowers the stock.
        const unsigned units = getShop()->getStock(shelf);
        for (unsigned i = 0; i < units; ++i) earned += onVisitorPurchased(shelf, true);
    }
    return earned;
}

// Plays an unfinished sale visitor by visitor. Each picks a random shelf; a pick of an empty shelf
// uses up time but is no visit. It ends when the shelves are empty or the time no longer covers a
// visitor: at 10 s per visitor, 25 s would allow two picks.
unsigned CSavedataUtility::sellForSeconds(unsigned seconds, unsigned& visits) {
    CSavedataShop* shop = getShop();
    const unsigned shelfLevel = shop->getShelfLevel();
    if (seconds < kAutoSellsSecondsPerVisitor) return 0;

    unsigned earned = 0;
    unsigned stockedShelves = 0;
    for (unsigned shelf = 1; shelf <= shelfLevel; ++shelf) {
        if (stockedShelfItem(shelf) != nullptr) ++stockedShelves;
    }
    while (stockedShelves != 0) {
        const unsigned shelf = CRandom::makeRandom(1, shelfLevel);
        if (stockedShelfItem(shelf) != nullptr) {
            shop->subCountForSell(shelf, 1);
            if (shop->getCountForSell(shelf) == 0) {
                // Checked before the sale, since afterwards the shelf is already empty.
                if (shop->getStock(shelf) == 1) --stockedShelves;
                earned += onVisitorPurchased(shelf, false);
            }
            ++visits;
        }
        seconds -= kAutoSellsSecondsPerVisitor;
        // Leaving here keeps the unsigned seconds from wrapping in the next subtraction; the early
        // return above does the same for the first one.
        if (seconds < kAutoSellsSecondsPerVisitor) break;
    }
    return earned;
}

// Plans a notice for each event still ahead whose setting is on: the end of a pending sale, and
// full stamina. The delays are seconds from now, so they hold only for the moment of the call.
void CSavedataUtility::setNotifications() const {
    const CSavedataConfig* config = getConfig();
    const CSavedataShop* shop = getShop();
    const unsigned now = getCurrentTime();
    if (config->getSellsPushEnable() && shop->getAutoSellsStartTime() != 0 && shop->getAutoSellsFinishTime() > now) {
        CPlatformUtility::setNotification(rules_texts::kSellOutNotification, static_cast<int>(shop->getAutoSellsFinishTime() - now),
                                          kSellOutNotificationSound, kSellOutNotificationId);
    }
    const unsigned untilFull = getHealTimeToStamina(getUser()->getStaminaMax());
    if (config->getStaminaPushEnable() && untilFull != 0) {
        CPlatformUtility::setNotification(rules_texts::kStaminaNotification, static_cast<int>(untilFull), kStaminaNotificationSound,
                                          kStaminaNotificationId);
    }
}

void CSavedataUtility::removeNotifications() const {
    CPlatformUtility::removeNotification(kSellOutNotificationId);
    CPlatformUtility::removeNotification(kStaminaNotificationId);
}

CConvertData CSavedataUtility::makeConvertData() const {
    CConvertData data;
    data.name = getUser()->getName();
    data.progress = getUser()->getStoryProgress();
    data.money = getUser()->getMoney();
    for (const auto& row : DatabaseItem()->allData()) {
        // An item can count in both totals: once for having been found, once for its sales bonus.
        if (getItem()->getVisible(row->id)) ++data.item;
        if (getItem()->isGotBonus(row->id)) ++data.bonus;
    }
    return data;
}

void CSavedataUtility::setupConvertData() const {
    CPlatformUtility::setSharedValue(kConvertName, kConvertName, CCompactJsonWriter::write(makeConvertData().output()));
}

// --- the shop's name and the story --------------------------------------------------------------

CStoryRules::nNameResult CSavedataUtility::renameShop(const std::string& name) {
    return CStoryRules(*getUser()).renameShop(name);
}

bool CSavedataUtility::beginFirstStory() { return CStoryRules(*getUser()).beginFirstStory(); }

// --- Settings and the item book ------------------------------------------------------------------

bool CSavedataUtility::switchConfig(bool (CSavedataConfig::*get)() const, void (CSavedataConfig::*set)(bool)) {
    // Shared by the four switches below. Both pointers must belong to the same setting, since the
    // value passed to one is the opposite of what the other returned. The new state is saved at
    // once and returned.
    CSavedataConfig* config = getConfig();
    const bool enabled = !(config->*get)();
    (config->*set)(enabled);
    saveRecord(config);
    return enabled;
}

bool CSavedataUtility::switchBgmEnable() {
    return switchConfig(&CSavedataConfig::getBgmEnable, &CSavedataConfig::setBgmEnable);
}

bool CSavedataUtility::switchSeEnable() {
    return switchConfig(&CSavedataConfig::getSeEnable, &CSavedataConfig::setSeEnable);
}

bool CSavedataUtility::switchSellsPushEnable() {
    return switchConfig(&CSavedataConfig::getSellsPushEnable, &CSavedataConfig::setSellsPushEnable);
}

bool CSavedataUtility::switchStaminaPushEnable() {
    return switchConfig(&CSavedataConfig::getStaminaPushEnable, &CSavedataConfig::setStaminaPushEnable);
}

bool CSavedataUtility::markItemSeen(unsigned itemID) {
    CSavedataItem* items = getItem();
    // An item without a record is refused before anything is changed or saved.
    if (!items->_unitWithID(itemID)) return false;
    items->setNew(itemID, false);
    saveRecord(items);
    return true;
}

void CSavedataUtility::saveRecord(CSavedataBase* record) const {
    // Before the records are loaded nothing is written, so such a change stays in memory only.
    if (isLoaded()) record->doSave();
}
