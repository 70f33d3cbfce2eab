#include "widgets/CCelebration.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "engine/core/ActionEase.h"
#include "engine/core/ActionInstant.h"
#include "engine/core/ActionInterval.h"
#include "engine/core/Scene.h"
#include "engine/render/Sprite.h"
#include "flow/CBaseScene.h"
#include "frame/CUtility.h"
#include "sound/CShopSound.h"
#include "widgets/CTalkWindow.h"

namespace {

// A warm flash over the screen that fades as the sparkles fly.
constexpr engine::Color4B kFlashColour{255, 236, 170, 150};
constexpr float kFlashSeconds = 0.45f;
// Two rings of light bursting from the screen's middle, the inner one a little later and turned by
// half a step, so that the burst reads as a bloom rather than a clock face.
constexpr float kOuterRadius = 130.0f;
constexpr float kInnerRadius = 70.0f;
constexpr float kInnerDelay = 0.12f;
constexpr float kFlySeconds = 0.55f;
constexpr float kFadeSeconds = 0.3f;
constexpr float kSparkleScale = 2.0f;
// A large light in the middle that blooms and fades while the rings fly out.
constexpr float kBloomScale = 4.0f;
constexpr float kBloomSeconds = 0.35f;

void pause(engine::Scene* scene) {
    if (auto* base = dynamic_cast<CBaseScene*>(scene)) base->pauseScene();
}

void resume(engine::Scene* scene) {
    if (auto* base = dynamic_cast<CBaseScene*>(scene)) base->resumeScene();
}

} // namespace

CCelebration* CCelebration::play(engine::Scene* scene, std::function<void()> then) {
    CCelebration* celebration =
        scene ? engine::createAutoreleasedWith<CCelebration>(&CCelebration::initWithThen, std::move(then)) : nullptr;
    if (!celebration) {
        if (then) then();
        return nullptr;
    }
    int topZ = 0;
    for (const auto& child : scene->getChildren()) topZ = std::max(topZ, child->getZOrder());
    scene->addChild(celebration, topZ);
    pause(scene);
    celebration->burst();
    PlaySe(CShopSound::kSeFanfare);
    return celebration;
}

bool CCelebration::initWithThen(std::function<void()> then) {
    if (!Layer::init()) return false;
    mThen = std::move(then);
    setContentSize({ScreenWidth(), ScreenHeight()});
    // Above every window, as the talk window is: the celebration takes the screen's every touch.
    setTouchEnabled(true);
    setTouchPriority(CTalkWindow::kWindowTouchPriority);
    setSwallowsTouches(true);
    return true;
}

bool CCelebration::onTouchBegan(engine::Touch*) { return true; }

void CCelebration::burst() {
    if (engine::LayerColor* flash = engine::LayerColor::create(kFlashColour)) {
        addChild(flash);
        flash->runAction(engine::FadeOut::create(kFlashSeconds));
    }
    const engine::Vec2 middle{ScreenWidthHalf(), ScreenHeightHalf()};
    if (engine::Sprite* bloom = engine::Sprite::createWithSpriteFrameName("icon_light.png")) {
        bloom->setPosition(middle);
        bloom->setScale(0);
        addChild(bloom);
        bloom->runAction(engine::Sequence::create({
            engine::Spawn::create({
                engine::EaseSineOut::create(engine::ScaleTo::create(kBloomSeconds, kBloomScale)),
                engine::RotateBy::create(kBloomSeconds, 90.0f),
            }),
            engine::FadeOut::create(kFadeSeconds),
        }));
    }
    const float step = 2.0f * std::numbers::pi_v<float> / kSparkles;
    for (int i = 0; i < kSparkles; ++i) {
        const bool inner = i % 2 == 1;
        const float angle = step * static_cast<float>(i / 2) * 2.0f + (inner ? step : 0.0f);
        const float radius = inner ? kInnerRadius : kOuterRadius;
        engine::Sprite* sparkle = engine::Sprite::createWithSpriteFrameName("icon_light.png");
        if (!sparkle) break;
        sparkle->setPosition(middle);
        sparkle->setScale(0);
        addChild(sparkle);
        const engine::Vec2 target{middle.x + radius * std::cos(angle), middle.y + radius * std::sin(angle)};
        sparkle->runAction(engine::Sequence::create({
            engine::DelayTime::create(inner ? kInnerDelay : 0.0f),
            engine::Spawn::create({
                engine::EaseSineOut::create(engine::MoveTo::create(kFlySeconds, target)),
                engine::ScaleTo::create(kFlySeconds, kSparkleScale),
                engine::RotateBy::create(kFlySeconds, inner ? -180.0f : 180.0f),
            }),
            engine::FadeOut::create(kFadeSeconds),
        }));
    }
    runAction(engine::Sequence::create({
        engine::DelayTime::create(kSeconds),
        engine::CallFunc::create([this] { finish(); }),
    }));
}

void CCelebration::finish() {
    // Kept alive past its removal: what comes next may open a window or leave the scene.
    engine::RefPtr<CCelebration> self(this);
    engine::Scene* scene = dynamic_cast<engine::Scene*>(getParent());
    removeFromParent();
    if (scene) resume(scene);
    std::function<void()> then = std::move(mThen);
    if (then) then();
}
