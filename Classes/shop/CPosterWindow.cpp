#include "shop/CPosterWindow.h"

#include <string>

#include "data/CDatabase.h"
#include "engine/base/Format.h"
#include "engine/render/LabelTTF.h"
#include "engine/render/Sprite.h"
#include "engine/ui/LayoutBinding.h"
#include "engine/ui/LayoutReader.h"
#include "platform/CPlatformUtility.h"
#include "rules/CSavedataUtility.h"
#include "shop/CShopWindowDelegate.h"
#include "shop/ShopTexts.h"
#include "sound/CShopSound.h"
#include "widgets/CDappleFontLabel.h"
#include "widgets/CTalkWindow.h"

namespace {

constexpr float kCountScale = 0.75f;

std::string numbered(const char* stem, unsigned mission) { return stem + std::to_string(mission); }

} // namespace

CPosterWindow* CPosterWindow::create() { return engine::createAutoreleased<CPosterWindow>(); }

CPosterWindow* CPosterWindow::createFromLayout() {
    engine::LayoutReader::registerLoader(kClassName, [] { return static_cast<engine::Node*>(CPosterWindow::create()); });
    return dynamic_cast<CPosterWindow*>(engine::LayoutReader::read(kLayoutName));
}

bool CPosterWindow::onAssignMember(engine::Ref*, const char* name, engine::Node* node) {
    using engine::bindLayoutMember;
    const std::string member = name ? name : "";
    for (unsigned i = 0; i < kMissionCount; ++i) {
        if (member == numbered("mpIcon", i + 1)) return bindLayoutMember(name, member.c_str(), node, mIcons[i]);
        if (member == numbered("mpName", i + 1)) return bindLayoutMember(name, member.c_str(), node, mNames[i]);
        if (member == numbered("mpCountNode", i + 1)) {
            return bindLayoutMember(name, member.c_str(), node, mCountNodes[i]);
        }
    }
    return bindLayoutMember(name, "mpSellsNode", node, mpSellsNode);
}

engine::LayoutHandler CPosterWindow::onResolveHandler(engine::Ref*, const char* name) {
    const std::string handler = name ? name : "";
    if (handler == "onCloseButtonPushed") return engine::bindHandler(this, &CPosterWindow::onCloseButtonPushed);
    if (handler == "onGetBonusButtonPushed") return engine::bindHandler(this, &CPosterWindow::onGetBonusButtonPushed);
    if (handler == "onTweetButtonPushed") return engine::bindHandler(this, &CPosterWindow::onTweetButtonPushed);
    return {};
}

void CPosterWindow::onLayoutLoaded() {
    using engine::requireLayoutMember;
    for (unsigned i = 0; i < kMissionCount; ++i) {
        requireLayoutMember(mIcons[i], numbered("mpIcon", i + 1).c_str());
        requireLayoutMember(mNames[i], numbered("mpName", i + 1).c_str());
        requireLayoutMember(mCountNodes[i], numbered("mpCountNode", i + 1).c_str());
        mCountLabels[i] = CDappleFontLabel::create("", CSpriteFontDapple::kDappleNormal);
        if (mCountLabels[i] && mCountNodes[i]) {
            mCountLabels[i]->setScale(kCountScale);
            mCountLabels[i]->setAlignment(CSpriteFontLabel::kAlignCenter);
            mCountNodes[i]->addChild(mCountLabels[i]);
        }
    }
    requireLayoutMember(mpSellsNode, "mpSellsNode");
    mpSellsLabel = CDappleFontLabel::create("", CSpriteFontDapple::kDappleNormal);
    if (mpSellsLabel && mpSellsNode) {
        mpSellsLabel->setAlignment(CSpriteFontLabel::kAlignLeft);
        mpSellsNode->addChild(mpSellsLabel);
    }
    prepare(kPositionX, kPositionY);
}

void CPosterWindow::setup() {
    const CSavedataToday* today = SaveToday();
    for (unsigned i = 0; i < kMissionCount; ++i) {
        const unsigned mission = i + 1;
        std::string count = shop_texts::kMissionErrorCount;
        if (const CItemData* item = DatabaseItem()->rowWithID(today->getMissionItem(mission))) {
            if (mIcons[i]) mIcons[i]->setSpriteFrame(item->imageName());
            if (mNames[i]) mNames[i]->setString(item->name);
            const unsigned current = today->getMissionCurrent(mission);
            const unsigned norm = today->getMissionNorm(mission);
            count = current < norm ? engine::format(shop_texts::kMissionCount, current, norm)
                                   : std::string(shop_texts::kMissionClear);
        } else if (mNames[i]) {
            // A target without an item: the icon keeps whatever it showed.
            mNames[i]->setString(shop_texts::kMissionError);
        }
        if (mCountLabels[i]) mCountLabels[i]->setString(count);
    }
    if (mpSellsLabel) mpSellsLabel->setString(engine::format(shop_texts::kTodaySells, today->getTodaySells()));
}

void CPosterWindow::onCloseButtonPushed(engine::Node*, engine::ControlEvent) {
    if (!isSteady()) return;
    dismiss(true);
    PlaySe(CShopSound::kSeClick);
}

void CPosterWindow::onGetBonusButtonPushed(engine::Node*, engine::ControlEvent) {
    if (!isSteady()) return;
    switch (Savedata()->purchases().claimMissionBonus()) {
    case CShopPurchases::kResultDone:
        ShowMessage(shop_texts::kBonusClaimed);
        if (CShopWindowDelegate* delegate = getDelegate()) delegate->onGotMissionBonus();
        break;
    case CShopPurchases::kResultAlreadyClaimed: ShowMessage(shop_texts::kBonusAlreadyClaimed); break;
    default: ShowMessage(shop_texts::kBonusTargetsNotMet); break;
    }
    PlaySe(CShopSound::kSeClick);
}

void CPosterWindow::onTweetButtonPushed(engine::Node*, engine::ControlEvent) {
    if (!isSteady()) return;
    PlaySe(CShopSound::kSeClick);
    const std::string text =
        engine::format(shop_texts::kShareMessage, SaveUser()->getName().c_str(), SaveToday()->getTodaySells());
    CPlatformUtility::shareMessageSimple(text + "\n" + shop_texts::kShareStoreLinks);
}
