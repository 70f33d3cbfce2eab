// The visitor characters who walk in from the street.
#pragma once

#include <string>

#include "data/CCharaData.h"
#include "data/CDatabaseBase.h"

class CDatabaseChara final : public CDatabaseBase<CCharaData> {
public:
    CDatabaseChara();

    // Every character whose category is a or b, in table order: the visitors who may come for an
    // item of categories a and b. No character has an empty category, so an empty b adds none.
    Rows dataWithCategory(const std::string& a, const std::string& b) const;

    std::string filename() const override { return "character_list.csv"; }
    void onBeforeLoadData(unsigned count) override { startRows(count); }
    void onReadLine(const CCSVReader::Fields& fields) override { appendRow(CCharaData::createWithFields(fields)); }
};
