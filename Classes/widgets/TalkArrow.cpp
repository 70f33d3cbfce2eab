/*
 * Builds a two-picture animation and runs it on the given sprite in an endless repeat.
 */
#include "widgets/TalkArrow.h"

#include "engine/core/ActionInterval.h"
#include "engine/render/Animate.h"
#include "engine/render/Animation.h"
#include "engine/render/Sprite.h"

namespace {
constexpr const char* kArrowFrames[] = {"talk_arrow_1.png", "talk_arrow_2.png"};
constexpr float kArrowFrameSeconds = 0.3f;
} // namespace

void startTalkArrowBlink(engine::Sprite* arrow) {
    if (!arrow) return;
    engine::Animation* blink = engine::Animation::create();
    for (const char* frame : kArrowFrames) blink->addSpriteFrameWithName(frame);
    blink->setDelayPerUnit(kArrowFrameSeconds);
    if (engine::Animate* animate = engine::Animate::create(blink)) {
        // Nothing here stops an earlier blink, so a caller that starts it again must first clear
        // the arrow's running actions.
        arrow->runAction(engine::RepeatForever::create(animate));
    }
}
