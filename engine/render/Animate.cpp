#include "engine/render/Animate.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Animation.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrame.h"

namespace engine {

namespace {
// Elapsed / duration lands a hair below a frame boundary now and then; this keeps the frame that
// the clock says is due.
constexpr float kBoundarySlack = 1e-4f;
} // namespace

Animate::Animate(Animation* animation) : mAnimation(animation) {
    initWithDuration(animation->getDuration() * static_cast<float>(animation->getLoops()));
}

Animate* Animate::create(Animation* animation) {
    return animation ? autoreleased(new Animate(animation)) : nullptr;
}

Animate* Animate::clone() const { return create(mAnimation.get()); }

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    mSprite = dynamic_cast<Sprite*>(target);
    mOriginalFrame.reset(mSprite ? mSprite->getSpriteFrame() : nullptr);
    mShowing = false;
    // The first frame belongs to the very start of a pass, so it shows as soon as the animation is
    // run, before its first step: a figure turned while paused, off stage or during a frame's update
    // (whose new actions wait for the next frame) faces its new way at once.
    const auto& frames = mAnimation->getFrames();
    if (mSprite && !frames.empty()) mSprite->setSpriteFrame(frames.front().get());
}

void Animate::update(float t) {
    const auto& frames = mAnimation->getFrames();
    if (!mSprite || frames.empty()) return;
    size_t passes = mAnimation->getLoops();
    size_t total = frames.size() * passes;
    float position = std::max(0.0f, t) * static_cast<float>(total) + kBoundarySlack;
    size_t index = std::min(static_cast<size_t>(position), total - 1) % frames.size();
    if (mShowing && index == mShownIndex) return;
    mSprite->setSpriteFrame(frames[index].get());
    mShownIndex = index;
    mShowing = true;
}

void Animate::stop() {
    if (mSprite && mAnimation->getRestoreOriginalFrame() && mOriginalFrame) {
        mSprite->setSpriteFrame(mOriginalFrame.get());
    }
    mSprite = nullptr;
    mOriginalFrame = nullptr;
    ActionInterval::stop();
}

} // namespace engine
