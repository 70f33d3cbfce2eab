/*
 * Shows a picture and swings it around its centre while shaking. Starting and stopping mostly set
 * flags and the timer; the picture moves as advance feeds time in, so without those calls a swing
 * stands still and a gentle stop never completes.
 */
#include "quest/CQuestIcon.h"

#include <cmath>
#include <numbers>

#include "engine/base/Format.h"
#include "engine/render/Sprite.h"
#include "quest/QuestTexts.h"

CQuestIcon* CQuestIcon::create() { return engine::createAutoreleased<CQuestIcon>(); }

bool CQuestIcon::init() {
    if (!engine::Node::init()) return false;
    mpPicture = engine::Sprite::create();
    if (!mpPicture) return false;
    mpPicture->setScale(kPictureScale);
    addChild(mpPicture);
    return true;
}

void CQuestIcon::setup(unsigned questID) {
    mpPicture->setSpriteFrame(engine::format(quest_texts::kQuestIconFormat, questID));
    // A party formed again right after an expedition must not find the picture where its last
    // swing left it: nothing advances the swing while the party forms.
    stopShake(true);
}

void CQuestIcon::startShake() {
    mShaking = true;
    mStopRequested = false;
    mSwingTimer.elapsed = 0;
    mSwingTimer.repeat = true;
}

void CQuestIcon::stopShake(bool immediately) {
    if (!mShaking) return;
    // Without repeat the timer can come to rest at the end of its run, which advance waits for.
    mSwingTimer.repeat = false;
    if (immediately) {
        mpPicture->setPosition({0, 0});
        mShaking = false;
        mStopRequested = false;
        return;
    }
    mStopRequested = true;
}

void CQuestIcon::advance(float dt) {
    if (!mShaking) return;
    mSwingTimer.update(dt);
    const float swing = mSwingTimer.progress();
    // The cosine shifted by a quarter turn starts at the centre: progress 0 gives x 0, 0.25 gives
    // -8, 0.5 gives 0, 0.75 gives 8, and 1 gives 0 again, so a finished swing needs no correction.
    const float x = kSwingWidth * std::cos(2.0f * std::numbers::pi_v<float> * swing + std::numbers::pi_v<float> / 2.0f);
    mpPicture->setPosition({x, 0});
    if (mStopRequested && swing >= 1.0f) {
        mShaking = false;
        mStopRequested = false;
    }
}
