#include "story/COpeningLayer.h"

#include "engine/core/ActionInstant.h"
#include "engine/core/ActionInterval.h"
#include "engine/render/LabelTTF.h"
#include "engine/ui/LayoutBinding.h"
#include "engine/ui/LayoutReader.h"
#include "story/COpeningScene.h"

namespace {
constexpr uint8_t kOpaque = 255;
} // namespace

COpeningLayer* COpeningLayer::create() { return engine::createAutoreleased<COpeningLayer>(); }

COpeningLayer* COpeningLayer::createFromLayout() {
    engine::LayoutReader::registerLoader(kClassName, [] { return static_cast<engine::Node*>(COpeningLayer::create()); });
    return dynamic_cast<COpeningLayer*>(engine::LayoutReader::read(kLayoutName));
}

bool COpeningLayer::onAssignMember(engine::Ref*, const char* name, engine::Node* node) {
    using engine::bindLayoutMember;
    return bindLayoutMember(name, "mpText1", node, mpText1) || bindLayoutMember(name, "mpText2", node, mpText2) ||
           bindLayoutMember(name, "mpText3", node, mpText3);
}

void COpeningLayer::onLayoutLoaded() {
    using engine::requireLayoutMember;
    requireLayoutMember(mpText1, "mpText1");
    requireLayoutMember(mpText2, "mpText2");
    requireLayoutMember(mpText3, "mpText3");
    for (engine::LabelTTF* text : {mpText1, mpText2, mpText3}) {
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
}

void COpeningLayer::dismissTexts() {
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
        if (text) text->stopAllActions();
    }
    if (mpScene) mpScene->onTextsDismissed();
}

bool COpeningLayer::allTextsShown() const {
    // Without its last text the opening could never be left; such a layout is already in the
    // error log, and the player may go on at once.
    return !mpText3 || mpText3->getOpacity() == kOpaque;
}

bool COpeningLayer::onTouchBegan(engine::Touch*) {
    if (allTextsShown()) dismissTexts();
    return true;
}
