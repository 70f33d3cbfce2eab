/*
 * Hosts the naming layer as its delegate and chooses the way out when the layer reports. A
 * renaming pops this scene, while a first naming goes on to the shop step. Call setRenamingMode
 * after init, since it updates the cancel button only on an existing layer.
 */
#include "story/CNameEntryScene.h"

#include "flow/CSceneFlow.h"
#include "shop/ShopScreens.h"
#include "story/CNameEntryLayer.h"

CNameEntryScene* CNameEntryScene::create() { return engine::createAutoreleased<CNameEntryScene>(); }

bool CNameEntryScene::init() {
    if (!CBaseScene::init()) return false;
    mpLayer = CNameEntryLayer::createFromLayout();
    if (mpLayer) {
        mpLayer->setDelegate(this);
        addChild(mpLayer);
    }
    return true;
}

void CNameEntryScene::setRenamingMode(bool renaming) {
    mRenamingMode = renaming;
    if (mpLayer) mpLayer->showCancelButton(renaming);
}

bool CNameEntryScene::onPartRead() {
    if (!mRenamingMode) return CSceneFlow::go(shop_steps::kAfterNaming);
    CSceneFlow::popWindowScene();
    return true;
}
