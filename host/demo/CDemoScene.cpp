#include "host/demo/CDemoScene.h"

#include <SDL.h>

#include <string>

#include "engine/core/ActionInstant.h"
#include "engine/core/ActionInterval.h"
#include "engine/core/Layer.h"
#include "engine/render/LabelTTF.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteBatchNode.h"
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

// A round gold coin drawn pixel by pixel, so the demo needs no files.
engine::Texture* makeCoinTexture() {
    constexpr int kSize = 12;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kSize, kSize, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return nullptr;
    auto* pixels = static_cast<Uint32*>(surface->pixels);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            float dx = x - 5.5f, dy = y - 5.5f;
            float d = dx * dx + dy * dy;
            Uint8 r = 0, g = 0, b = 0, a = 0;
            if (d < 30) {
                bool rim = d > 20;
                bool shine = dx < -1 && dy < -1 && d < 12;
                r = shine ? 255 : rim ? 200 : 245;
                g = shine ? 250 : rim ? 140 : 200;
                b = shine ? 200 : rim ? 30 : 60;
                a = 255;
            }
            pixels[y * (surface->pitch / 4) + x] = SDL_MapRGBA(surface->format, r, g, b, a);
        }
    }
    engine::Texture* texture = engine::Texture::createWithSurface(surface);
    SDL_FreeSurface(surface);
    return texture;
}

} // namespace

CDemoScene* CDemoScene::create() { return engine::createAutoreleased<CDemoScene>(); }

bool CDemoScene::init() {
    if (!Scene::init()) return false;
    addChild(engine::LayerColor::create(engine::Color4B(250, 232, 200, 255)));
    addChild(engine::LayerColor::create(engine::Color4B(140, 90, 60, 255), 320, 150));

    auto* title = engine::LabelTTF::create("トロメリアのお店", kBoldFont, 24);
    title->setColor(engine::Color3B(110, 60, 40));
    title->setPosition(160, 440);
    addChild(title);

    mMessage = engine::LabelTTF::create("お嬢様、開店の準備が整いました。", kFont, 12);
    mMessage->setColor(engine::Color3B(80, 50, 40));
    mMessage->setPosition(160, 410);
    addChild(mMessage);

    addCoins();

    auto* button = engine::ControlButton::create("はじめる", kBoldFont, 14);
    button->setPreferredSize(engine::Size(120, 36));
    button->setPosition(160, 180);
    button->addHandler(engine::ControlEvent::TouchUpInside, this, &CDemoScene::onStartButtonPushed);
    addChild(button);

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
        float x = 20.0f + (i % 12) * 25.0f;
        float y = 250.0f + (i / 12) * 60.0f;
        coin->setPosition(x, y);
        coin->setScale(2);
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
    for (const auto& coin : mCoins->getChildren()) {
        coin->runAction(engine::Sequence::create({
            engine::ScaleTo::create(0.1f, 3),
            engine::ScaleTo::create(0.2f, 2),
        }));
    }
}

unsigned CDemoScene::numberOfCellsInTableView(engine::TableView*) { return std::size(kItems); }

engine::Size CDemoScene::cellSizeForTable(engine::TableView*) { return {280, 32}; }

engine::TableViewCell* CDemoScene::tableCellAtIndex(engine::TableView* table, unsigned idx) {
    constexpr int kLabelTag = 1;
    engine::TableViewCell* cell = table->dequeueCell();
    if (!cell) {
        cell = engine::TableViewCell::create();
        auto* background = engine::LayerColor::create(engine::Color4B(255, 248, 236, 255), 276, 30);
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
    label->setString(std::string(kItems[item]) + "  " + std::to_string((item + 1) * 40) + "G");
    return cell;
}

void CDemoScene::tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) {
    unsigned item = numberOfCellsInTableView(table) - 1 - cell->getIdx();
    mMessage->setString(std::string(kItems[item]) + "を棚に並べましょう。");
}
