// One visitor character: which character sheet draws it and what kind of goods it comes for.
#pragma once

#include <string>

#include "data/CCSVReader.h"
#include "engine/base/Ref.h"

class CCharaData final : public engine::Ref {
public:
    static CCharaData* create();
    // Missing fields read as empty or 0.
    static CCharaData* createWithFields(const CCSVReader::Fields& fields);
    CCharaData* copy() const;

    std::string description() const;

    unsigned id = 0;
    // The character sheet number.
    unsigned charaNo = 0;
    // The category of the royal visitors, who come every so often and for no item.
    static constexpr const char* kRoyalCategory = "ロイヤル";

    // The visitor category, matched against an item's two categories.
    std::string category = "category";

    bool isRoyal() const { return category == kRoyalCategory; }

private:
    CCharaData() = default;
    CCharaData(const CCharaData& other);
};
