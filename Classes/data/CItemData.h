// One item of the item table: what it is, what it sells for, its sales bonus and where it drops.
#pragma once

#include <string>

#include "data/CCSVReader.h"
#include "engine/base/Ref.h"

class CItemData final : public engine::Ref {
public:
    // A row with the defaults, autoreleased.
    static CItemData* create();
    // A row read from one table line, autoreleased; missing fields read as empty or 0.
    static CItemData* createWithFields(const CCSVReader::Fields& fields);
    // A field-by-field copy, autoreleased.
    CItemData* copy() const;

    // The perk of the sales bonus with its size, e.g. "スタミナ+1".
    std::string bonusText() const;
    // How easily the item sells, in words, from `count`.
    std::string popularityText() const;
    // The sprite frame of the item's picture.
    std::string imageName() const;
    // Every field, one per line, for debugging.
    std::string description() const;

    unsigned id = 0;
    std::string name = "no name";
    // 1 to 4.
    unsigned rank = 0;
    std::string category1 = "category1";
    // May be empty.
    std::string category2 = "category1";
    // G per unit sold.
    unsigned price = 0;
    // How hard it is to sell.
    unsigned count = 0;
    // The perk kind, 1 to 6 (see bonusText).
    unsigned bonusType = 0;
    // Units to sell for the one-time sales bonus.
    unsigned bonusNorm = 0;
    unsigned bonusValue = 0;
    // Base name of the picture.
    std::string image = "invalid";
    // The dungeon it is found in.
    unsigned quest = 0;
    // Drop weight within its dungeon.
    unsigned weight = 0;
    // The butler's comment on it.
    std::string text = "text";

private:
    CItemData() = default;
    CItemData(const CItemData& other);
};
