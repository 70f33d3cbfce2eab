// How a player who has read the dungeon list, the mercenary list and the dungeon gauge reckons
// an expedition before setting out: for each dungeon open and each mercenary worth hiring, the G
// the haul is worth against the wages and the stamina spent, with the dungeon worn down over as
// many expeditions in a row as a full stamina pays for. The reckoning plays the expeditions over in the head with a
// generator of its own: it never draws from the game's.
#pragma once

#include <optional>
#include <random>

class CQuestData;
class CSoldierData;

struct CExpeditionChoice {
    unsigned questId = 0;
    unsigned soldierId = 0;
    unsigned hires = 0;
    // Reckoned G of the haul less the wages, per point of stamina.
    double gainPerStamina = 0;
};

class CExpeditionReckoner final {
public:
    explicit CExpeditionReckoner(unsigned seed = 1) : mThoughts(seed) {}

    // The best party for the dungeons the story has opened, as the records stand; nothing when no
    // party can be paid. `hpLeft` is the chosen dungeon's HP when the player stands before it
    // after a retreat (0 otherwise). With `onlyQuestId`, the best party for that dungeon alone.
    std::optional<CExpeditionChoice> best(unsigned currentQuestId = 0, unsigned hpLeft = 0, unsigned onlyQuestId = 0);

    // The reckoned gain per stamina of `hires` mercenaries of one kind against a dungeon with
    // `hpLeft` of its HP, worn down until it falls or a full stamina is spent.
    double gainPerStamina(const CQuestData& quest, unsigned hpLeft, const CSoldierData& soldier, unsigned hires,
                          unsigned attackBonus, unsigned wage);

private:
    struct Expedition {
        unsigned hpLeft = 0;
        unsigned itemsFound = 0;
    };
    Expedition playOver(const CQuestData& quest, unsigned hpLeft, const CSoldierData& soldier, unsigned hires,
                        unsigned attackBonus);
    double uniform() { return std::uniform_real_distribution<double>(0.0, 1.0)(mThoughts); }

    std::mt19937 mThoughts;
};
