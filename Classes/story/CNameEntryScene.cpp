#include "story/CNameEntryScene.h"

#include "flow/CSceneFlow.h"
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

void CNameEntryScene::onNameEntryCancelled() {
    if (mRenamingMode) CSceneFlow::popWindowScene();
}

void CNameEntryScene::onNameEntryFinished() {
    if (mRenamingMode) {
        CSceneFlow::popWindowScene();
    } else {
        CSceneFlow::go(CSceneFlow::kStepShopAfterNaming);
    }
}
