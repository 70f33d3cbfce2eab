#include "root/CSplashScene.h"

#include "data/CDatabase.h"
#include "engine/base/Log.h"
#include "engine/render/LabelTTF.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "flow/CSceneFlow.h"
#include "flow/FlowTexts.h"
#include "frame/CRandom.h"
#include "rules/CSavedataUtility.h"
#include "server/COrnexServerSystem.h"
#include "shop/ShopScreens.h"
#include "sound/CShopSound.h"
#include "story/StoryScreens.h"

namespace {
constexpr const char* kAtlases[] = {"bgAtlas.plist", "iconAtlas.plist", "shopAtlas.plist", "fontAtlas.plist"};
// Pixel art stays crisp at every window scale; only the painted backdrops are filtered.
constexpr const char* kPixelTextures[] = {"shopAtlas.png", "iconAtlas.png", "fontAtlas.png"};
} // namespace

namespace {
constexpr const char* kTitleFont = "rounded-mplus-1m-bold.ttf";
constexpr float kTitleFontSize = 34;
// The walnut of the windows' rims, dark on the pale sky.
const engine::Color3B kTitleColor(74, 46, 30);
// Between the clouds, above the roof.
const engine::Vec2 kTitlePosition(160, 428);
} // namespace

CSplashScene* CSplashScene::create() { return engine::createAutoreleased<CSplashScene>(); }

bool CSplashScene::init() {
    if (!CBaseScene::init()) return false;
    setupResources();
    if (engine::Sprite* title = engine::Sprite::createWithSpriteFrameName("Default.png")) {
        title->setName("splashPicture");
        title->setAnchorPoint({0, 0});
        title->setPosition({0, 0});
        addChild(title);
    }
    // The game's name in the sky over the shop, so that the first screen says what is starting.
    if (engine::LabelTTF* name = engine::LabelTTF::create(flow_texts::kGameTitle, kTitleFont, kTitleFontSize)) {
        name->setName("splashTitle");
        name->setColor(kTitleColor);
        name->setPosition(kTitlePosition);
        addChild(name);
    }
    mTimer.duration = kShowSeconds;
    return true;
}

void CSplashScene::setupResources() {
    auto* frames = engine::SpriteFrameCache::getInstance();
    for (const char* atlas : kAtlases) {
        if (!frames->addSpriteFramesWithFile(atlas)) ENGINE_LOG_ERROR("cannot read the atlas %s", atlas);
    }
    for (const char* name : kPixelTextures) {
        if (engine::Texture* texture = engine::TextureCache::getInstance()->addImage(name)) {
            texture->setAliasTexParameters();
        }
    }
}

void CSplashScene::onEnterTransitionDidFinish() {
    CBaseScene::onEnterTransitionDidFinish();
    setupGameData();
    scheduleUpdate();
}

void CSplashScene::setupGameData() {
    CRandom::initRand();
    // Installed before the load, so that a record that cannot be read is reported.
    COrnexServerSystem::installLoadErrorReporter();
    Savedata()->doLoad();
    CDatabase::sharedInstance();
    CShopSound::sharedInstance()->preLoadSe();
    COrnexServerSystem::sharedInstance()->login();
}

void CSplashScene::update(float dt) {
    mTimer.update(dt);
    if (mTimer.duration > 0 && mTimer.progress() >= 1) {
        mTimer.duration = 0;
        mTimer.elapsed = 0;
        nextScene();
    }
}

void CSplashScene::nextScene() {
    const bool newGame = SaveUser()->getStoryProgress() == 0;
    CSceneFlow::go(newGame ? story_steps::kOpening : shop_steps::kFromSplash);
}
