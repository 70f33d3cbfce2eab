// One dungeon: the stamina it costs to set out, and how hard it is to bring down.
#pragma once

#include <string>

#include "data/CCSVReader.h"
#include "engine/base/Ref.h"

class CQuestData final : public engine::Ref {
public:
    static CQuestData* create();
    // Missing fields read as empty or 0.
    static CQuestData* createWithFields(const CCSVReader::Fields& fields);
    CQuestData* copy() const;

    std::string description() const;

    unsigned id = 0;
    std::string name = "no name";
    // Stamina spent to set out.
    unsigned cost = 0;
    // The dungeon's durability.
    unsigned hp = 0;
    unsigned attack = 0;
    // Which dungeon tune plays inside (bgm_dungeon_<tune>).
    unsigned tune = 0;

private:
    CQuestData() = default;
    CQuestData(const CQuestData& other);
};
