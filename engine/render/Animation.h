// A frame animation: sprite frames shown one after another, each for the same time, a number of
// times over. Played on a sprite by Animate.
#pragma once

#include "engine/core/SceneGraphGuard.h"

#include <string>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

class SpriteFrame;

class Animation final : public Ref {
public:
    static Animation* create();
    static Animation* createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delayPerUnit,
                                             unsigned loops = 1);

    // Null frames are skipped.
    void addSpriteFrame(SpriteFrame* frame);
    // A frame of the frame cache; an unknown name adds nothing and returns false.
    bool addSpriteFrameWithName(const std::string& frameName);
    const std::vector<RefPtr<SpriteFrame>>& getFrames() const { return mFrames; }

    float getDelayPerUnit() const { return mDelayPerUnit; }
    void setDelayPerUnit(float seconds) { mDelayPerUnit = seconds; }
    // How often the frames are played; at least once.
    unsigned getLoops() const { return mLoops; }
    void setLoops(unsigned loops) { mLoops = loops > 0 ? loops : 1; }
    // When set, the sprite gets back the frame it showed before the animation once it ends or stops.
    bool getRestoreOriginalFrame() const { return mRestoreOriginalFrame; }
    void setRestoreOriginalFrame(bool restore) { mRestoreOriginalFrame = restore; }
    // One pass over the frames.
    float getDuration() const { return mDelayPerUnit * static_cast<float>(mFrames.size()); }

private:
    Animation() = default;

    std::vector<RefPtr<SpriteFrame>> mFrames;
    float mDelayPerUnit = 0;
    unsigned mLoops = 1;
    bool mRestoreOriginalFrame = false;
};

} // namespace engine
