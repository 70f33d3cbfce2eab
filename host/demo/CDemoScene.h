// A small scene that shows the engine at work until the game's own scenes take over the start-up:
// coins bouncing in one batch, a Japanese title, a button and a scrolling list.
#pragma once

#include "engine/core/Scene.h"
#include "engine/ui/ControlEvent.h"
#include "engine/ui/TableViewDataSource.h"
#include "engine/ui/TableViewDelegate.h"

namespace engine {
class LabelTTF;
class Node;
class SpriteBatchNode;
class Texture;
} // namespace engine

class CDemoScene final : public engine::Scene,
                         public engine::TableViewDataSource,
                         public engine::TableViewDelegate {
public:
    static CDemoScene* create();
    bool init() override;

    unsigned numberOfCellsInTableView(engine::TableView* table) override;
    engine::Size cellSizeForTable(engine::TableView* table) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, unsigned idx) override;
    void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;

private:
    void addCoins();
    void onStartButtonPushed(engine::Node* sender, engine::ControlEvent event);

    engine::LabelTTF* mMessage = nullptr;
    engine::SpriteBatchNode* mCoins = nullptr;
    unsigned mPresses = 0;
};
