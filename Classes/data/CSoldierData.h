// One mercenary: strength, wage, the development level that unlocks it and its parting words.
#pragma once

#include <string>

#include "data/CCSVReader.h"
#include "engine/base/Ref.h"

class CSoldierData final : public engine::Ref {
public:
    static CSoldierData* create();
    // Missing fields read as empty or 0.
    static CSoldierData* createWithFields(const CCSVReader::Fields& fields);
    CSoldierData* copy() const;

    std::string description() const;

    unsigned id = 0;
    std::string name = "no name";
    // The character sheet number.
    unsigned charaNo = 0;
    unsigned hp = 0;
    unsigned attack = 0;
    // Wage in G.
    unsigned cost = 0;
    // The kingdom development level from which it can be hired.
    unsigned level = 0;
    // Shown when it leaves an expedition.
    std::string text = "text";

private:
    CSoldierData() = default;
    CSoldierData(const CSoldierData& other);
};
