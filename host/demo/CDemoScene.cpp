/*
 * Builds the demo scene from engine nodes and textures painted in memory, and serves as data
 * source and delegate of its own table. init adds the nodes from back to front, with the coins
 * under one batch node. Button presses and row touches both answer through mMessage, and a press
 * also animates the coins. The table numbers its rows from the bottom while kItems is read from
 * the top, so the methods that fill and touch a cell must turn the index round in the same way.
 */
#include "host/demo/CDemoScene.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "engine/core/ActionEase.h"
#include "engine/core/ActionInstant.h"
#include "engine/core/ActionInterval.h"
#include "engine/core/Layer.h"
#include "engine/render/LabelTTF.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteBatchNode.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/TableView.h"
#include "engine/ui/TableViewCell.h"

namespace {

constexpr const char* kFont = "rounded-mplus-1m-regular.ttf";
constexpr const char* kBoldFont = "rounded-mplus-1m-bold.ttf";
constexpr int kCoinCount = 24;

const char* const kItems[] = {"薬草", "オオカミの牙", "つるはし", "鉄鉱石", "化石", "水晶", "竜のうろこ", "手斧",
                              "木の盾", "花束", "ベリー", "雷の矢"};

// A texture painted pixel by pixel, so the demo needs no files.
engine::Texture* paintTexture(int size, const std::function<engine::Color4B(float dx, float dy)>& paint) {
    // Four bytes a pixel, which lets the loop below write each pixel as one Uint32.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return nullptr;
    auto* pixels = static_cast<Uint32*>(surface->pixels);
    // An even size puts the centre between two pixels: 12 gives 5.5, so the offsets run evenly
    // from -5.5 to 5.5.
    const float centre = (size - 1) / 2.0f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            engine::Color4B c = paint(x - centre, y - centre);
            // The pitch counts bytes and may include padding, so a row starts at y times pitch /
            // 4, not y times size.
            pixels[y * (surface->pitch / 4) + x] = SDL_MapRGBA(surface->format, c.r, c.g, c.b, c.a);
        }
    }
    // The texture adopts the surface.
    return engine::Texture::createWithSurface(surface);
}

// A round gold coin with a rim and a shine.
engine::Texture* makeCoinTexture() {
    return paintTexture(12, [](float dx, float dy) {
        float d = dx * dx + dy * dy;
        // d is a squared distance, so the coin ends about 5.5 from the centre and its rim starts
        // about 4.5 from it. The outermost pixels have at least 5.5 squared, 30.25, and stay
        // clear.
        if (d >= 30) return engine::Color4B(0, 0, 0, 0);
        // The surface's y grows downwards, so this is the upper left. It takes three pixels:
        // (-1.5, -1.5) gives 4.5 and its two neighbours outward give 8.5, while (-2.5, -2.5) gives
        // 12.5 and misses.
        if (dx < -1 && dy < -1 && d < 12) return engine::Color4B(255, 250, 200, 255);
        return d > 20 ? engine::Color4B(200, 140, 30, 255) : engine::Color4B(245, 200, 60, 255);
    });
}

// A rounded plate with a darker rim, stretched as a nine-slice behind the button's title.
engine::Scale9Sprite* makeButtonBackground(const engine::Color4B& fill) {
    constexpr int kSize = 24;
    engine::Texture* texture = paintTexture(kSize, [&fill](float dx, float dy) {
        // Distance outside a square of half-side 6, which rounds the corners.
        float ox = std::max(0.0f, std::abs(dx) - 6), oy = std::max(0.0f, std::abs(dy) - 6);
        // In the middle of an edge the last pixel is 11.5 out, so d is 5.5 and it belongs to the
        // rim. At a corner ox and oy are both 5.5, d is about 7.8 and the pixel stays clear.
        float d = std::sqrt(ox * ox + oy * oy);
        if (d > 5.5f) return engine::Color4B(0, 0, 0, 0);
        if (d > 4) return engine::Color4B(fill.r / 2, fill.g / 2, fill.b / 2, 255);
        return fill;
    });
    if (!texture) return nullptr;
    auto* frame = engine::SpriteFrame::createWithTexture(texture, engine::Rect(0, 0, kSize, kSize));
    // The middle 8 by 8 of the 24 stretches. The rounding starts 6 from the centre, outside that
    // middle, so the corners keep their shape at any button size.
    return engine::Scale9Sprite::createWithSpriteFrame(frame, engine::Rect(8, 8, 8, 8));
}

} // namespace

CDemoScene* CDemoScene::create() { return engine::createAutoreleased<CDemoScene>(); }

bool CDemoScene::init() {
    if (!Scene::init()) return false;
    addChild(engine::LayerColor::create(engine::Color4B(250, 232, 200, 255)));
    // A strip behind the list, which reaches from y = 10 to 140.
    addChild(engine::LayerColor::create(engine::Color4B(140, 90, 60, 255), 320, 150));

    auto* title = engine::LabelTTF::create("トロメリアのお店", kBoldFont, 24);
    title->setColor(engine::Color3B(110, 60, 40));
    // The title drops in from above the screen and settles.
    title->setPosition(160, 520);
    title->runAction(engine::EaseSineOut::create(engine::MoveTo::create(0.6f, engine::Vec2(160, 440))));
    addChild(title);

    mMessage = engine::LabelTTF::create("お嬢様、開店の準備が整いました。", kFont, 12);
    mMessage->setColor(engine::Color3B(80, 50, 40));
    mMessage->setPosition(160, 410);
    addChild(mMessage);

    addCoins();

    auto* button = engine::ControlButton::create("はじめる", kBoldFont, 14,
                                                 makeButtonBackground(engine::Color4B(200, 110, 70, 255)));
    if (auto* pressed = makeButtonBackground(engine::Color4B(150, 80, 50, 255))) {
        button->setBackgroundSpriteForState(pressed, engine::Control::State::Highlighted);
    }
    button->setPreferredSize(engine::Size(120, 36));
    button->setPosition(160, 180);
    button->addHandler(engine::ControlEvent::TouchUpInside, this, &CDemoScene::onStartButtonPushed);
    addChild(button);

    // Twelve rows of 32 take 384 points and the view shows 130, so the list has to scroll.
    auto* list = engine::TableView::create(this, engine::Size(280, 130));
    list->setDelegate(this);
    list->setPosition(20, 10);
    addChild(list);
    return true;
}

void CDemoScene::addCoins() {
    engine::Texture* texture = makeCoinTexture();
    if (!texture) return;
    mCoins = engine::SpriteBatchNode::createWithTexture(texture, 8);
    addChild(mCoins);
    for (int i = 0; i < kCoinCount; ++i) {
        auto* coin = engine::Sprite::createWithTexture(texture);
        // Two rows of twelve: coin 13 is in column 1 of the second row, at x = 45 and y = 310.
        float x = 20.0f + (i % 12) * 25.0f;
        float y = 250.0f + (i / 12) * 60.0f;
        coin->setPosition(x, y);
        coin->setScale(2);
        // Lap, height and pause repeat every 5, 3 and 4 coins, so no two of the 24 share all three
        // and the coins fall out of step. Coin 7 takes 1.6 seconds, rises 40 and waits 0.3.
        float lap = 1.2f + (i % 5) * 0.2f;
        coin->runAction(engine::RepeatForever::create(engine::Sequence::create({
            engine::JumpBy::create(lap, engine::Vec2(0, 0), 30 + (i % 3) * 10, 1),
            engine::DelayTime::create(0.1f * (i % 4)),
        })));
        mCoins->addChild(coin);
    }
}

void CDemoScene::onStartButtonPushed(engine::Node*, engine::ControlEvent) {
    ++mPresses;
    mMessage->setString("いらっしゃいませ！ (" + std::to_string(mPresses) + ")");
    // The pulse ends at 2, the scale addCoins gave, and runs beside the endless jump without
    // replacing it.
    for (const auto& coin : mCoins->getChildren()) {
        coin->runAction(engine::Sequence::create({
            engine::ScaleTo::create(0.1f, 3),
            engine::ScaleTo::create(0.2f, 2),
        }));
    }
    // The takings float up over the button, fade and take themselves away.
    std::string amount = "+";
    amount += std::to_string(mPresses * 40);
    amount += "G";
    // The amount counts all presses so far, so the third shows +120G. Every press makes its own
    // label, which lasts 1.2 seconds, so quick presses show several at once.
    auto* takings = engine::LabelTTF::create(amount, kBoldFont, 14);
    takings->setColor(engine::Color3B(200, 140, 30));
    takings->setPosition(160, 210);
    takings->runAction(engine::Sequence::create({
        engine::MoveBy::create(0.1f, engine::Vec2(0, 20)),
        engine::DelayTime::create(1.0f),
        engine::FadeTo::create(0.1f, 0),
        engine::RemoveSelf::create(),
    }));
    addChild(takings);
}

unsigned CDemoScene::numberOfCellsInTableView(engine::TableView*) { return std::size(kItems); }

engine::Size CDemoScene::cellSizeForTable(engine::TableView*) { return {280, 32}; }

engine::TableViewCell* CDemoScene::tableCellAtIndex(engine::TableView* table, unsigned idx) {
    constexpr int kLabelTag = 1;
    // A reused cell already has its background and its label, found again by the tag. Only the
    // text changes from row to row, so it is set for new and reused cells alike.
    engine::TableViewCell* cell = table->dequeueCell();
    if (!cell) {
        cell = engine::TableViewCell::create();
        auto* background = engine::LayerColor::create(engine::Color4B(255, 248, 236, 255), 276, 30);
        // One point free above and below, two at the sides, so the strip shows as a line between
        // rows.
        background->setPosition(2, 1);
        cell->addChild(background);
        auto* label = engine::LabelTTF::create("", kFont, 12);
        label->setAnchorPoint(engine::Vec2(0, 0.5f));
        label->setColor(engine::Color3B(80, 50, 40));
        label->setPosition(12, 16);
        cell->addChild(label, 1, kLabelTag);
    }
    // Rows count from the bottom; the list reads from the top.
    unsigned item = numberOfCellsInTableView(table) - 1 - idx;
    auto* label = static_cast<engine::LabelTTF*>(cell->getChildByTag(kLabelTag));
    // Index 11, the top row, shows item 0 at 40G, and index 0 shows item 11 at 480G.
    label->setString(std::string(kItems[item]) + "  " + std::to_string((item + 1) * 40) + "G");
    return cell;
}

void CDemoScene::tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) {
    // The same turn as in tableCellAtIndex, or the message would name another row's item. The
    // index comes from the cell because a reused cell stands for different rows over time.
    unsigned item = numberOfCellsInTableView(table) - 1 - cell->getIdx();
    mMessage->setString(std::string(kItems[item]) + "を棚に並べましょう。");
}
