// The base of the full-screen list windows pushed over the shop floor on a bare scene of their own
// (the upgrades, the item selection): a list of 320 x 44 rows between the header and the footer,
// the butler's tutorial for the window once it has moved in, and the way back.
//
// The back key is the cancel button. Once the way back has been taken the window takes no more taps: a second tap on the cancel
// button or on a row while the scene moves out would pop the shop floor itself.
#pragma once

#include "data/CDatabaseGameParameter.h"
#include "engine/core/Layer.h"
#include "engine/ui/LayoutOwner.h"
#include "engine/ui/TableViewDataSource.h"
#include "engine/ui/ControlEvent.h"
#include "engine/ui/TableViewDelegate.h"
#include "flow/CBackKeyTarget.h"

namespace engine {
class TableView;
}

class CShopListWindow : public engine::Layer,
                        public engine::LayoutOwner,
                        public engine::TableViewDataSource,
                        public engine::TableViewDelegate,
                        public CBackKeyTarget {
public:
    static constexpr float kRowWidth = 320;
    static constexpr float kRowHeight = 44;
    // Between the header and the footer, each 44 points high.
    static constexpr float kListHeight = 480 - 88;
    static constexpr float kListBottom = 44;
    // The cancel button's tag in the layout.
    static constexpr int kCancelButtonTag = 9;

    // Puts the window on a bare scene and moves that in from the bottom over the current scene.
    static void pushOnBareScene(CShopListWindow* window);

    // Back to the scene beneath; only the first call does anything.
    void dismiss();
    bool isDismissed() const { return mDismissed; }
    void onCancelButtonPushed(engine::Node* sender, engine::ControlEvent event);
    bool onBackKey() override;
    engine::TableView* getTable() const { return mpTable; }

    engine::Size cellSizeForTable(engine::TableView* table) override;
    void tableCellHighlight(engine::TableView* table, engine::TableViewCell* cell) override;
    void tableCellUnhighlight(engine::TableView* table, engine::TableViewCell* cell) override;

    void onEnterTransitionDidFinish() override;
    void update(float dt) override;

protected:
    // Adds the list with this window as its data source and delegate.
    void addTable();
    void reloadTable();

private:
    // The butler's tutorial for this window.
    virtual CDatabaseGameParameter::nTutorial tutorial() const = 0;

    engine::TableView* mpTable = nullptr;
    bool mTutorialPending = false;
    bool mDismissed = false;
};
