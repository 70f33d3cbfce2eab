// The expedition log: one row per event, oldest at the top, each new one sliding up into view at
// the bottom; when the expedition is over, the buttons to finish or to go on into the same dungeon.
#pragma once

#include <vector>

#include "engine/base/Ref.h"
#include "engine/ui/ControlEvent.h"
#include "flow/CBackKeyTarget.h"
#include "flow/TLayoutBacked.h"
#include "quest/CEventUnit.h"
#include "quest/CQuestListFrame.h"

namespace engine {
class ControlButton;
class LabelTTF;
}

class CQuestEventList : public TLayoutBacked<CQuestEventList, CQuestListFrame>, public CBackKeyTarget {
public:
    static constexpr const char* kClassName = "CQuestEventList";
    static constexpr const char* kLayoutName = "QuestEventList";
    // Whole rows only: a log scrolled to its newest entry would otherwise cut its top row in half.
    static constexpr unsigned kRowsInView = 5;
    static constexpr float kTableHeight = kRowHeight * kRowsInView;
    static constexpr float kScrollSeconds = 0.2f;

    void setup();
    // Buttons and scrolling on when the expedition is over, off while it runs.
    void setControlEnable(bool enable);
    void scrollToLastEvent();

    void onGetItem(unsigned itemID, unsigned count);
    void onAttack(unsigned damage, bool critical);
    void onDamage(unsigned damage, unsigned soldierID);
    void onRunAway(unsigned soldierID);
    void onFinish();
    void onFail();

    void onFinishButtonPushed(engine::Node* sender, engine::ControlEvent event);
    void onContinueButtonPushed(engine::Node* sender, engine::ControlEvent event);
    // Once the expedition is over: the finish button, back to the dungeons.
    bool onBackKey() override;
    void describeLayout(engine::LayoutBinder& binder) override;
    void onLayoutLoaded() override;

    unsigned numberOfCellsInTableView(engine::TableView* table) override;
    engine::Size cellSizeForTable(engine::TableView* table) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, unsigned idx) override;

    const std::vector<engine::RefPtr<CEventUnit>>& getEntries() const { return mEntries; }
    engine::LabelTTF* getTitleLabel() const { return mpTitleLabel; }
    engine::ControlButton* getFinishButton() const { return mpFinishButton; }
    engine::ControlButton* getContinueButton() const { return mpContinueButton; }

    CQuestEventList() = default;

private:
    void addEntry(const char* icon, const std::string& title, const std::string& detail);

    engine::LabelTTF* mpTitleLabel = nullptr;
    engine::ControlButton* mpFinishButton = nullptr;
    engine::ControlButton* mpContinueButton = nullptr;
    std::vector<engine::RefPtr<CEventUnit>> mEntries;
    unsigned mNewEntries = 0;
};
