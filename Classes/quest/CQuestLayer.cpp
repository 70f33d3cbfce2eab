/*
 * Builds the three container nodes that the getters hand out and makes the layer a barrier for
 * touches.
 */
#include "quest/CQuestLayer.h"

CQuestLayer* CQuestLayer::create() { return engine::createAutoreleased<CQuestLayer>(); }

bool CQuestLayer::init() {
    if (!engine::LayerColor::init()) return false;
    mpBackgroundNode = engine::Node::create();
    mpCharacterNode = engine::Node::create();
    mpInterfaceNode = engine::Node::create();
    if (!mpBackgroundNode || !mpCharacterNode || !mpInterfaceNode) return false;
    mpBackgroundNode->setName("background");
    mpCharacterNode->setName("characters");
    mpInterfaceNode->setName("interface");
    // The three share one z order, so the order of these calls decides what is drawn on top.
    addChild(mpBackgroundNode);
    addChild(mpCharacterNode);
    addChild(mpInterfaceNode);
    setTouchEnabled(true);
    setTouchPriority(0);
    // Swallowing works only on touches the layer claims, hence onTouchBegan returns true.
    setSwallowsTouches(true);
    return true;
}

bool CQuestLayer::onTouchBegan(engine::Touch*) { return true; }
