/*
 * Builds the list of frames and the timing that Animate reads, holding a counted reference to each
 * frame.
 */
#include "engine/render/Animation.h"

#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"

namespace engine {

Animation* Animation::create() {
    auto* animation = new Animation();
    // The caller gets no reference of its own and must take one to keep the animation.
    animation->autorelease();
    return animation;
}

Animation* Animation::createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delayPerUnit,
                                             unsigned loops) {
    Animation* animation = create();
    // Dropped nulls also shorten the pass: three entries with one null at 0.1 seconds each last
    // 0.2 seconds.
    for (SpriteFrame* frame : frames) animation->addSpriteFrame(frame);
    animation->setDelayPerUnit(delayPerUnit);
    animation->setLoops(loops);
    return animation;
}

void Animation::addSpriteFrame(SpriteFrame* frame) {
    if (frame) mFrames.emplace_back(frame);
}

bool Animation::addSpriteFrameWithName(const std::string& frameName) {
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName);
    addSpriteFrame(frame);
    return frame != nullptr;
}

} // namespace engine
