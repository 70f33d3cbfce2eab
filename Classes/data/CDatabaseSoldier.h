// The mercenaries who can be hired for expeditions.
#pragma once

#include <string>

#include "data/CSoldierData.h"
#include "data/CDatabaseBase.h"

class CDatabaseSoldier final : public CDatabaseBase<CSoldierData> {
public:
    CDatabaseSoldier();

    // The mercenaries unlocked at the development level, plus the first locked one (the roster shows
    // it as a promise); the whole table once all are unlocked. Relies on the table being sorted by
    // level.
    Rows dataWithGrowLevel(unsigned level) const;

    std::string filename() const override { return "soldier_list.csv"; }
    void onBeforeLoadData(unsigned count) override { startRows(count); }
    void onReadLine(const CCSVReader::Fields& fields) override { appendRow(CSoldierData::createWithFields(fields)); }
};
