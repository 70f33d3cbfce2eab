/*
 * Builds the floor's four containers and passes each touch on to the delegate as a point, without
 * acting on it. The order of the addChild calls sets what is drawn over what.
 */
#include "shop/CShopLayer.h"

#include "shop/CShopFloorDelegate.h"

CShopLayer* CShopLayer::create() { return engine::createAutoreleased<CShopLayer>(); }

bool CShopLayer::init() {
    if (!engine::LayerColor::init()) return false;
    mpBackgroundBatch = engine::SpriteBatchNode::create(kAtlasTexture, kBatchCapacity);
    mpShelfContainer = engine::Node::create();
    mpCharacterBatch = engine::SpriteBatchNode::create(kAtlasTexture, kBatchCapacity);
    mpWindowContainer = engine::Node::create();
    // Checked before the first addChild, so a failure leaves none of them attached.
    if (!mpBackgroundBatch || !mpShelfContainer || !mpCharacterBatch || !mpWindowContainer) return false;
    addChild(mpBackgroundBatch);
    addChild(mpShelfContainer);
    addChild(mpCharacterBatch);
    addChild(mpWindowContainer);
    setTouchPriority(0);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    return true;
}

bool CShopLayer::onTouchBegan(engine::Touch* touch) {
    if (mpDelegate) mpDelegate->onTouchBegan(touch->getLocation());
    return true;
}

void CShopLayer::onTouchMoved(engine::Touch* touch) {
    if (mpDelegate) mpDelegate->onTouchMoved(touch->getLocation());
}

void CShopLayer::onTouchEnded(engine::Touch* touch) {
    if (mpDelegate) mpDelegate->onTouchEnded(touch->getLocation());
}

void CShopLayer::onTouchCancelled(engine::Touch* touch) {
    // A cancelled touch is reported as a lift, so the delegate gets an end for it as well and
    // needs no third case.
    if (mpDelegate) mpDelegate->onTouchEnded(touch->getLocation());
}
