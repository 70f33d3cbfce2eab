/*
 * Puts the opening layer on stage, starts its texts only when the transition into the scene is
 * over, and goes on to the name entry when the layer reports back.
 */
#include "story/COpeningScene.h"

#include "flow/CSceneFlow.h"
#include "sound/CShopSound.h"
#include "story/COpeningLayer.h"
#include "story/StoryScreens.h"

COpeningScene* COpeningScene::create() { return engine::createAutoreleased<COpeningScene>(); }

bool COpeningScene::init() {
    if (!CBaseScene::init()) return false;
    mpLayer = COpeningLayer::createFromLayout();
    // The scene comes up even without its layer, so later uses check the pointer again.
    if (mpLayer) {
        mpLayer->setDelegate(this);
        addChild(mpLayer);
    }
    return true;
}

void COpeningScene::onEnter() {
    CBaseScene::onEnter();
    PlayBgm(CShopSound::kBgmShop);
}

void COpeningScene::onEnterTransitionDidFinish() {
    CBaseScene::onEnterTransitionDidFinish();
    if (mpLayer) mpLayer->showTexts();
}

bool COpeningScene::onPartRead() { return CSceneFlow::go(story_steps::kNameEntry); }
