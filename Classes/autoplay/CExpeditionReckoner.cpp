/*
 * Estimates, by playing expeditions over in a simulation, which dungeon and party bring the most
 * gold per point of stamina. best() goes through the open dungeons and the mercenaries the purse
 * can pay, gainPerStamina() totals repeated trials of one pairing, and playOver() plays a single
 * expedition. The draws come from mThoughts, whose state moves on with each call, so the same
 * question asked twice can give slightly different figures.
 */
#include "autoplay/CExpeditionReckoner.h"

#include <algorithm>
#include <array>
#include <vector>

#include "data/CDatabase.h"
#include "rules/CQuestRules.h"
#include "rules/CSavedataUtility.h"

namespace {

// Each reckoning of a party plays its expeditions over this many times.
constexpr unsigned kTrials = 24;
// A tenth of the party's attacks are critical hits, of double strength.
constexpr double kCriticalChance = 0.1;

// What one item event of the dungeon is worth on average: the item's price times the units it
// comes in, weighted by how often it is found.
double goldPerItemEvent(unsigned questId) {
    double weighted = 0;
    double weights = 0;
    for (const auto& item : DatabaseItem()->dataWithQuest(questId)) {
        const double units = item->rank == 2 ? 1.2 : (item->rank == 3 || item->rank == 4) ? 1.0 : 1.4;
        weighted += item->weight * item->price * units;
        weights += item->weight;
    }
    // Two items of rank 3 with weights 100 and 50 and prices 10 and 40 give (1000 + 2000) / 150 =
    // 20. A dungeon without items is worth 0 instead of dividing by zero.
    return weights > 0 ? weighted / weights : 0;
}

// Turns a draw from 0 to 1 into a value up to a tenth either side, and at least 1 either side: 50
// gives 45 to 54 after truncation. The clamp at 0 matters for small values, as a negative double
// must not be cast to unsigned.
unsigned spread(double value, double draw) {
    const double s = std::max(1.0, value * 0.1);
    return static_cast<unsigned>(std::max(0.0, value + (2 * s * draw - s)));
}

} // namespace

CExpeditionReckoner::Expedition CExpeditionReckoner::playOver(const CQuestData& quest, unsigned hpLeft,
                                                              const CSoldierData& soldier, unsigned hires,
                                                              unsigned attackBonus) {
    // One entry of HP for each mercenary still standing, so the party's size, and with it the
    // strength of its attack, shrinks as they fall.
    std::vector<unsigned> party(hires, soldier.hp);
    const unsigned attack = soldier.attack + attackBonus;
    Expedition run{hpLeft, 0};
    std::array<int, 3> cycle{0, 1, 2};
    while (run.hpLeft > 0 && !party.empty()) {
        // Each round has one find (0), one attack by the party (1) and one blow from the dungeon
        // (2), in a fresh order. The order counts because the round stops as soon as either side
        // is beaten.
        std::shuffle(cycle.begin(), cycle.end(), mThoughts);
        for (int event : cycle) {
            if (event == 0) ++run.itemsFound;
            if (event == 1) {
                const double sum = static_cast<double>(attack) * party.size() * (uniform() < kCriticalChance ? 2 : 1);
                // At least 1 damage a round, so the loop ends even for a party with no attack.
                const unsigned damage = std::max(1u, spread(sum, uniform()));
                run.hpLeft = damage > run.hpLeft ? 0 : run.hpLeft - damage;
            }
            if (event == 2 && !party.empty()) {
                // The cap keeps the index inside the party should the draw round up to 1.
                const size_t hit = std::min(party.size() - 1, static_cast<size_t>(uniform() * party.size()));
                const unsigned damage = spread(quest.attack, uniform());
                if (damage < party[hit]) {
                    party[hit] -= damage;
                } else {
                    party.erase(party.begin() + static_cast<long>(hit));
                }
            }
            if (run.hpLeft == 0 || party.empty()) break;
        }
    }
    // The closing haul grows with the wear measured from the dungeon's full HP, earlier
    // expeditions' included. With half the HP left it is 1 + 2 = 3 items; for a fallen dungeon it
    // is 1 + 5 + 5 = 11.
    const double worn = 1.0 - static_cast<double>(run.hpLeft) / quest.hp;
    run.itemsFound += 1 + static_cast<unsigned>(5 * worn) + (run.hpLeft == 0 ? 5 : 0);
    return run;
}

double CExpeditionReckoner::gainPerStamina(const CQuestData& quest, unsigned hpLeft, const CSoldierData& soldier,
                                           unsigned hires, unsigned attackBonus, unsigned wage) {
    const double perItem = goldPerItemEvent(quest.id);
    double gain = 0;
    double stamina = 0;
    for (unsigned trial = 0; trial < kTrials; ++trial) {
        unsigned hp = hpLeft;
        // The dungeon keeps its wounds only while the party goes on without a rest.
        const unsigned inARow = std::max(1u, SaveUser()->getStaminaMax() / quest.cost);
        for (unsigned expedition = 0; expedition < inARow && hp > 0; ++expedition) {
            const Expedition run = playOver(quest, hp, soldier, hires, attackBonus);
            // Wages are charged for the whole party on each expedition, whoever survives. The cast
            // to double lets a loss go below zero, which unsigned arithmetic could not.
            gain += run.itemsFound * perItem - static_cast<double>(wage) * hires;
            stamina += quest.cost;
            hp = run.hpLeft;
        }
    }
    // Total gain over total stamina, so longer trials weigh more than short ones. No stamina is
    // spent when hpLeft is 0, and the answer is then 0.
    return stamina > 0 ? gain / stamina : 0;
}

std::optional<CExpeditionChoice> CExpeditionReckoner::best(unsigned currentQuestId, unsigned hpLeft,
                                                           unsigned onlyQuestId) {
    const unsigned money = SaveUser()->getMoney();
    const unsigned capacity = Savedata()->quests().getSoldierCapacity();
    const unsigned attackBonus = Savedata()->quests().getSoldierAttackBonus();
    const float costRate = Savedata()->quests().getSoldierCostRate();
    const unsigned level = SaveShop()->getGrowLevel();
    std::optional<CExpeditionChoice> best;
    for (const auto& quest : DatabaseQuest()->dataWithStoryProgress(SaveUser()->getStoryProgress())) {
        if (quest->cost > SaveUser()->getStaminaMax() || (onlyQuestId != 0 && quest->id != onlyQuestId)) continue;
        const unsigned hp = quest->id == currentQuestId && hpLeft > 0 ? hpLeft : quest->hp;
        // A dungeon never set foot in is tried once, whatever the reckoning says of it.
        const bool unexplored = SaveUser()->getQuestRareCount(quest->id) == 0 && !SaveUser()->getQuestCleared(quest->id);
        std::optional<CExpeditionChoice> bestHere;
        for (const auto& soldier : DatabaseSoldier()->allData()) {
            // Stops at the first mercenary above the shop's level, so the order of the rows
            // matters: a lower level further down would not be considered.
            if (soldier->level > level) break;
            const auto wage = static_cast<unsigned>(static_cast<float>(soldier->cost) * costRate);
            // With 1000 G, a wage of 300 and room for 5, the party is 3. A wage that rounds down
            // to 0 fills the capacity without a division.
            const unsigned hires = wage == 0 ? capacity : std::min(capacity, money / wage);
            if (hires == 0) continue;
            const double gain = gainPerStamina(*quest, hp, *soldier, hires, attackBonus, wage);
            if (!bestHere || gain > bestHere->gainPerStamina) bestHere = CExpeditionChoice{quest->id, soldier->id, hires, gain};
        }
        // Ends the search at the first unexplored dungeon with a payable party, even if an earlier
        // dungeon reckoned better.
        if (bestHere && unexplored) return bestHere;
        if (bestHere && (!best || bestHere->gainPerStamina > best->gainPerStamina)) best = bestHere;
    }
    return best;
}
