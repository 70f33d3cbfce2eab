// The 48 items the shop can sell.
#pragma once

#include <string>

#include "data/CItemData.h"
#include "data/CDatabaseBase.h"

class CDatabaseItem final : public CDatabaseBase<CItemData> {
public:
    CDatabaseItem();

    // Every item found in the dungeon, in table order.
    Rows dataWithQuest(unsigned questId) const;

    std::string filename() const override { return "item_list.csv"; }
    void onBeforeLoadData(unsigned count) override { startRows(count); }
    void onReadLine(const CCSVReader::Fields& fields) override { appendRow(CItemData::createWithFields(fields)); }
};
