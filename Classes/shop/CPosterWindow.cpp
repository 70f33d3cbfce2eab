/*
 * Draws the poster from today's save record and answers its three buttons through the mission
 * rules, the talk messages and the platform's share call. The count and takings labels are hung in
 * nodes the layout supplies, so the layout has to be bound before they are built. After that
 * setup() can run again at any time, since it only rewrites existing widgets. It also notes the
 * play day it drew and whether the bonus could be claimed, and followDay() relies on that note.
 */
#include "shop/CPosterWindow.h"

#include <string>

#include "data/CDatabase.h"
#include "engine/base/Format.h"
#include "engine/render/LabelTTF.h"
#include "engine/render/Sprite.h"
#include "engine/ui/LayoutReader.h"
#include "platform/CPlatformUtility.h"
#include "rules/CMissionRules.h"
#include "rules/CSavedataUtility.h"
#include "shop/CShopWindowDelegate.h"
#include "shop/ShopTexts.h"
#include "sound/CShopSound.h"
#include "widgets/CDappleFontLabel.h"
#include "widgets/CTalkWindow.h"

namespace {

// Joins a layout name and a number: "mpIcon" and 2 give "mpIcon2".
std::string numbered(const char* stem, unsigned mission) { return stem + std::to_string(mission); }

} // namespace

void CPosterWindow::describeLayout(engine::LayoutBinder& binder) {
    for (unsigned i = 0; i < kMissionCount; ++i) {
        // The layout's names count from 1 and the arrays from 0, so mIcons[0] is bound to
        // "mpIcon1".
        binder.member(numbered("mpIcon", i + 1).c_str(), mIcons[i]);
        binder.member(numbered("mpName", i + 1).c_str(), mNames[i]);
        binder.member(numbered("mpCountNode", i + 1).c_str(), mCountNodes[i]);
    }
    binder.member("mpSellsNode", mpSellsNode);
    binder.handler("onCloseButtonPushed", this, &CPosterWindow::onCloseButtonPushed);
    binder.handler("onGetBonusButtonPushed", this, &CPosterWindow::onGetBonusButtonPushed);
    binder.handler("onTweetButtonPushed", this, &CPosterWindow::onTweetButtonPushed);
}

void CPosterWindow::onLayoutLoaded() {
    for (unsigned i = 0; i < kMissionCount; ++i) {
        mCountLabels[i] = CDappleFontLabel::create("", CSpriteFontDapple::kDappleSmall);
        if (mCountLabels[i] && mCountNodes[i]) {
            mCountLabels[i]->setAlignment(CSpriteFontLabel::kAlignCenter);
            mCountNodes[i]->addChild(mCountLabels[i]);
        }
    }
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
        // Stands unless an item is found below, so a broken target shows the error text and not an
        // old count.
        std::string count = shop_texts::kMissionErrorCount;
        if (const CItemData* item = DatabaseItem()->rowWithID(today->getMissionItem(mission))) {
            if (mIcons[i]) mIcons[i]->setSpriteFrame(item->imageName());
            if (mNames[i]) mNames[i]->setString(item->name);
            const unsigned current = today->getMissionCurrent(mission);
            const unsigned norm = today->getMissionNorm(mission);
            // With a norm of 5, a count of 4 shows progress; 5 or more shows the cleared text.
            count = current < norm ? engine::format(shop_texts::kMissionCount, current, norm)
                                   : std::string(shop_texts::kMissionClear);
        } else if (mNames[i]) {
            // A target without an item: the icon keeps whatever it showed.
            mNames[i]->setString(shop_texts::kMissionError);
        }
        if (mCountLabels[i]) mCountLabels[i]->setString(count);
    }
    if (mpSellsLabel) mpSellsLabel->setString(engine::format(shop_texts::kTodaySells, today->getTodaySells()));
    mShownDay = SaveTime()->getPlayDay();
    // Only asks, without claiming. Reading it again after a claim keeps followDay() from reporting
    // a reward already taken as lost.
    mShownBonusDue = Savedata()->missions().canClaimMissionBonus() == nPurchaseResult::kDone;
}

void CPosterWindow::followDay() {
    if (SaveTime()->getPlayDay() == mShownDay) return;
    // Must be read before setup(), which overwrites the flag with the new day's answer.
    const bool lapsed = mShownBonusDue;
    setup();
    if (lapsed) ShowMessage(shop_texts::kBonusLapsed);
}

void CPosterWindow::onCloseButtonPushed(engine::Node*, engine::ControlEvent) {
    if (!isSteady()) return;
    dismiss(true);
    PlaySe(CShopSound::kSeClick);
}

void CPosterWindow::onGetBonusButtonPushed(engine::Node*, engine::ControlEvent) {
    if (!isSteady()) return;
    switch (Savedata()->missions().claimMissionBonus()) {
    case nPurchaseResult::kDone:
        // Redrawn before the message and the delegate call, so both find the poster matching the
        // changed record.
        setup();
        ShowMessage(shop_texts::kBonusClaimed);
        if (CShopWindowDelegate* delegate = getDelegate()) delegate->onGotMissionBonus();
        break;
    case nPurchaseResult::kAlreadyClaimed: ShowMessage(shop_texts::kBonusAlreadyClaimed); break;
    // Any other refusal is reported as targets not met.
    default: ShowMessage(shop_texts::kBonusTargetsNotMet); break;
    }
    PlaySe(CShopSound::kSeClick);
}

void CPosterWindow::onTweetButtonPushed(engine::Node*, engine::ControlEvent) {
    if (!isSteady()) return;
    PlaySe(CShopSound::kSeClick);
    const std::string text =
        engine::format(shop_texts::kShareMessage, SaveUser()->getName().c_str(), SaveToday()->getTodaySells());
    // The links are appended after formatting, so a percent sign in them is not read as a
    // placeholder.
    CPlatformUtility::shareMessageSimple(text + "\n" + shop_texts::kShareStoreLinks);
}
