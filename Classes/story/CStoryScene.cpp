/*
 * Sets up a story layer for the given number, has it show its first line when the transition is
 * over, and returns to the shop's flow when the layer reports the end.
 */
#include "story/CStoryScene.h"

#include "flow/CSceneFlow.h"
#include "shop/ShopScreens.h"
#include "story/CStoryLayer.h"

CStoryScene* CStoryScene::sceneWithStoryNo(unsigned storyNo) {
    return engine::createAutoreleasedWith<CStoryScene>(&CStoryScene::initWithStoryNo, storyNo);
}

bool CStoryScene::initWithStoryNo(unsigned storyNo) {
    if (!CBaseScene::init()) return false;
    mpLayer = CStoryLayer::createFromLayout();
    if (mpLayer) {
        mpLayer->setDelegate(this);
        // Chooses the lines before onEnterTransitionDidFinish() asks for the first one.
        mpLayer->setup(storyNo);
        addChild(mpLayer);
    }
    return true;
}

void CStoryScene::onEnterTransitionDidFinish() {
    CBaseScene::onEnterTransitionDidFinish();
    // The first line comes without a tap.
    if (mpLayer) mpLayer->showNextMessage();
}

bool CStoryScene::onPartRead() { return CSceneFlow::go(shop_steps::kAfterStory); }
