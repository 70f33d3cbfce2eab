/*
 * Gives the quest tab's lists their common position and table, and lets the scene read and restore
 * the scroll offset even when the table could not be made.
 */
#include "quest/CQuestListFrame.h"

#include "engine/ui/ControlButton.h"
#include "frame/CUtility.h"

float CQuestListFrame::getOffset() const { return mpTableView ? mpTableView->getContentOffset().y : 0.0f; }

void CQuestListFrame::setOffset(float y) {
    if (mpTableView) mpTableView->setContentOffset({0, y}, false);
}

void CQuestListFrame::setupFrame(float tableHeight) {
    // Layers stand on their lower-left corner unless told otherwise; the lists hang from their top.
    setIgnoreAnchorPointForPosition(false);
    setAnchorPoint({0, 1});
    setPosition({0, ScreenHeight() - kTopGap});
    // Done before the table is added, so only the buttons already read from the layout get this
    // priority, not those in rows.
    engine::ControlButton::setTouchPriorityOfButtonsIn(this, kListButtonTouchPriority);
    mpTableView = engine::TableView::create(this, {ScreenWidth(), tableHeight});
    if (!mpTableView) return;
    mpTableView->setDelegate(this);
    mpTableView->setName("table");
    mpTableView->setPosition({0, 0});
    addChild(mpTableView);
}
