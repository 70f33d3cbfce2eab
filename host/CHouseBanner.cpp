/*
 * Builds the strip once and keeps it outside the scene, so draw() visits it directly with the
 * identity transform.
 */
#include "host/CHouseBanner.h"

#include "engine/core/Layer.h"
#include "engine/render/LabelTTF.h"

CHouseBanner::CHouseBanner() {
    auto* strip = engine::LayerColor::create(engine::Color4B(60, 40, 30, 235), 320, 50);
    auto* text = engine::LabelTTF::create("トロメリア 商店街だより ― 本日も営業中", "rounded-mplus-1m-regular.ttf", 11);
    text->setColor(engine::Color3B(250, 230, 190));
    // The middle of the 320 x 50 strip.
    text->setPosition(160, 25);
    strip->addChild(text);
    mStrip.reset(strip);
}

CHouseBanner::~CHouseBanner() = default;

void CHouseBanner::draw(engine::Renderer& renderer) { mStrip->visit(renderer, engine::AffineTransform::identity()); }
