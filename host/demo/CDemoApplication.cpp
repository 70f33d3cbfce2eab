#include "host/demo/CDemoApplication.h"

#include "engine/core/Director.h"
#include "host/demo/CDemoScene.h"

bool CDemoApplication::applicationDidFinishLaunching() {
    auto* director = engine::Director::getInstance();
    director->setAnimationInterval(1.0f / 60);
    director->setDesignResolutionSize(engine::Size(320, 480));
    CDemoScene* scene = CDemoScene::create();
    if (!scene) return false;
    director->runWithScene(scene);
    return true;
}

void CDemoApplication::applicationDidEnterBackground() { engine::Director::getInstance()->stopAnimation(); }

void CDemoApplication::applicationWillEnterForeground() { engine::Director::getInstance()->startAnimation(); }
