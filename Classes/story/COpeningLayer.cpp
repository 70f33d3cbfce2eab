/*
 * Runs the opening's texts through their opacity alone: loading the layout hides them, showTexts()
 * queues a delayed fade-in for each, and the touch handler reads the third text's opacity to
 * decide whether a tap counts. An accepted tap starts the fade-outs, and the first of them to end
 * cancels the others and reports to the delegate. A label the layout lacks is skipped, so the
 * sequence can still reach its report.
 */
#include "story/COpeningLayer.h"

#include "engine/core/ActionInstant.h"
#include "engine/core/ActionInterval.h"
#include "engine/render/LabelTTF.h"
#include "engine/ui/LayoutReader.h"
#include "story/CStoryDelegate.h"

namespace {
constexpr uint8_t kOpaque = 255;
} // namespace

void COpeningLayer::describeLayout(engine::LayoutBinder& binder) {
    binder.member("mpText1", mpText1);
    binder.member("mpText2", mpText2);
    binder.member("mpText3", mpText3);
    binder.member("mpTapCue", mpTapCue);
}

void COpeningLayer::onLayoutLoaded() {
    // Starting from 0 also keeps allTextsShown() false until the third text's fade-in has ended.
    for (engine::LabelTTF* text : {mpText1, mpText2, mpText3, mpTapCue}) {
        if (text) text->setOpacity(0);
    }
    setTouchEnabled(true);
    setTouchPriority(0);
    setSwallowsTouches(true);
}

void COpeningLayer::showTexts() {
    const std::pair<engine::LabelTTF*, float> texts[] = {
        {mpText1, kText1Delay}, {mpText2, kText2Delay}, {mpText3, kText3Delay}};
    for (const auto& [text, delay] : texts) {
        if (!text) continue;
        text->runAction(
            engine::Sequence::create({engine::DelayTime::create(delay), engine::FadeIn::create(kFadeInSeconds)}));
    }
    if (mpTapCue) {
        // 5.5 s + 1 s: the cue starts at 6.5 s, when the third text's fade-in is due to end.
        mpTapCue->runAction(engine::Sequence::create({engine::DelayTime::create(kText3Delay + kFadeInSeconds),
                                                      engine::CallFunc::create([this] { startTapCue(); })}));
    }
}

void COpeningLayer::startTapCue() {
    // One blink lasts 1.6 s, 0.8 s in and 0.8 s out, and goes on until dismissTexts() stops it.
    mpTapCue->runAction(engine::RepeatForever::create(engine::Sequence::create(
        {engine::FadeIn::create(kCueBlinkSeconds), engine::FadeTo::create(kCueBlinkSeconds, 0)})));
}

void COpeningLayer::dismissTexts() {
    if (mpTapCue) {
        mpTapCue->stopAllActions();
        mpTapCue->setVisible(false);
    }
    bool fading = false;
    for (engine::LabelTTF* text : {mpText1, mpText2, mpText3}) {
        if (!text) continue;
        text->runAction(engine::Sequence::create({
            engine::FadeTo::create(kFadeOutSeconds, 0),
            engine::CallFuncN::create([this](engine::Node* node) { onTextsDismissed(node); }),
        }));
        fading = true;
    }
    // With no text to wait for, the player must still be able to go on.
    if (!fading) onTextsDismissed(this);
}

void COpeningLayer::onTextsDismissed(engine::Node*) {
    for (engine::LabelTTF* text : {mpText1, mpText2, mpText3}) {
        // Stopping the other fades drops their callbacks too, so this has to come before the
        // report.
        if (text) text->stopAllActions();
    }
    if (mpDelegate) mpDelegate->onPartRead();
}

bool COpeningLayer::allTextsShown() const {
    // Without its last text the opening could never be left; such a layout is already in the
    // error log, and the player may go on at once.
    return !mpText3 || mpText3->getOpacity() == kOpaque;
}

bool COpeningLayer::onTouchBegan(engine::Touch*) {
    if (allTextsShown()) dismissTexts();
    // A tap that comes too early is claimed as well.
    return true;
}
