/*
 * Gives a list window its life over the floor: pushed on a scene of its own, filled by its table,
 * asked for its tutorial after the transition, and popped once. A derived window supplies the rows
 * and names the tutorial, while this base sizes the rows and lights them under the finger. The
 * tutorial goes through a one-shot update that onEnterTransitionDidFinish() schedules and update()
 * unschedules.
 */
#include "shop/CShopListWindow.h"

#include "engine/ui/TableView.h"
#include "flow/CBaseScene.h"
#include "flow/CSceneFlow.h"
#include "rules/CSavedataUtility.h"
#include "rules/CStoryRules.h"
#include "sound/CShopSound.h"
#include "widgets/CShopTableViewCell.h"

void CShopListWindow::pushOnBareScene(CShopListWindow* window) {
    if (!window) return;
    CBaseScene* scene = CBaseScene::create();
    if (!scene) return;
    scene->addChild(window);
    CSceneFlow::pushWindowScene(scene);
}

void CShopListWindow::addTable() {
    mpTable = engine::TableView::create(this, engine::Size(kRowWidth, kListHeight));
    if (!mpTable) return;
    mpTable->setAnchorPoint({0, 0});
    // The list is 392 high from y 44, so it ends at 436, 44 below the top of a 480 high screen.
    mpTable->setPosition(0, kListBottom);
    mpTable->setDelegate(this);
    addChild(mpTable);
}

void CShopListWindow::reloadTable() {
    if (mpTable) mpTable->reloadData();
}

void CShopListWindow::dismiss() {
    if (mDismissed) return;
    mDismissed = true;
    CSceneFlow::popWindowScene();
}

engine::Size CShopListWindow::cellSizeForTable(engine::TableView*) { return {kRowWidth, kRowHeight}; }

void CShopListWindow::tableCellHighlight(engine::TableView*, engine::TableViewCell* cell) {
    if (auto* row = dynamic_cast<CShopTableViewCell*>(cell)) row->setSelected(true, false);
}

void CShopListWindow::tableCellUnhighlight(engine::TableView*, engine::TableViewCell* cell) {
    if (auto* row = dynamic_cast<CShopTableViewCell*>(cell)) row->setSelected(false, false);
}

void CShopListWindow::onEnterTransitionDidFinish() {
    engine::Layer::onEnterTransitionDidFinish();
    // Shown from the next frame, so the window has fully moved in under the butler's words.
    mTutorialPending = true;
    scheduleUpdate();
}

void CShopListWindow::update(float) {
    if (!mTutorialPending) return;
    mTutorialPending = false;
    unscheduleUpdate();
    Savedata()->story().showTutorialIfNeeded(tutorial());
}

void CShopListWindow::onCancelButtonPushed(engine::Node*, engine::ControlEvent) {
    // Tested here as well as in dismiss(), so that a repeated press makes no click sound either.
    if (isDismissed()) return;
    dismiss();
    PlaySe(CShopSound::kSeClick);
}

bool CShopListWindow::onBackKey() {
    onCancelButtonPushed(nullptr, engine::ControlEvent::TouchUpInside);
    return true;
}
