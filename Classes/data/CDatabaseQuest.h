// The six dungeons, opened one by one as the story advances.
#pragma once

#include <string>

#include "data/CQuestData.h"
#include "data/CDatabaseBase.h"

class CDatabaseQuest final : public CDatabaseBase<CQuestData> {
public:
    CDatabaseQuest();

    // The dungeons open at the story progress: those whose id is at most it.
    Rows dataWithStoryProgress(unsigned progress) const;

    std::string filename() const override { return "quest_list.csv"; }
    void onBeforeLoadData(unsigned count) override { startRows(count); }
    void onReadLine(const CCSVReader::Fields& fields) override { appendRow(CQuestData::createWithFields(fields)); }
};
