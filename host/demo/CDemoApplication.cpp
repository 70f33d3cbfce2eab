/*
 * Starts the demo: it asks for 60 frames a second, loads the atlases, preloads the sound effects
 * and runs CDemoScene. If an atlas or the scene fails, the launch returns false before anything is
 * shown. Going to the background stops the animation and pauses music and effects, and coming back
 * undoes all three.
 */
#include "host/demo/CDemoApplication.h"

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "host/demo/CDemoScene.h"
#include "media/CShopSound.h"

bool CDemoApplication::loadAtlases() {
    auto* frames = engine::SpriteFrameCache::getInstance();
    for (const char* atlas : {"bgAtlas.plist", "iconAtlas.plist", "shopAtlas.plist", "fontAtlas.plist"}) {
        // The first atlas that fails ends the loading, and the frames added before it are not
        // taken out again.
        if (!frames->addSpriteFramesWithFile(atlas)) {
            ENGINE_LOG_ERROR("cannot read the atlas %s", atlas);
            return false;
        }
    }
    // Pixel art stays crisp at 2x and 3x; only the painted backdrops are filtered.
    for (const char* texture : {"shopAtlas.png", "iconAtlas.png", "fontAtlas.png"}) {
        // Unlike an unreadable atlas, a texture that comes back null is passed over and the launch
        // goes on.
        if (engine::Texture* loaded = engine::TextureCache::getInstance()->addImage(texture)) {
            loaded->setAliasTexParameters();
        }
    }
    return true;
}

bool CDemoApplication::applicationDidFinishLaunching() {
    auto* director = engine::Director::getInstance();
    director->setAnimationInterval(1.0f / 60);
    if (!loadAtlases()) return false;
    CShopSound::sharedInstance()->preLoadSe();
    CDemoScene* scene = CDemoScene::create();
    if (!scene) return false;
    director->runWithScene(scene);
    return true;
}

void CDemoApplication::applicationDidEnterBackground() {
    engine::Director::getInstance()->stopAnimation();
    CShopSound::sharedInstance()->pauseBgm();
    CShopSound::sharedInstance()->pauseAllSe();
}

void CDemoApplication::applicationWillEnterForeground() {
    engine::Director::getInstance()->startAnimation();
    CShopSound::sharedInstance()->resumeBgm();
    CShopSound::sharedInstance()->resumeAllSe();
}
