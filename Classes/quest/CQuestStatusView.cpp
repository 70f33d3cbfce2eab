/*
 * Shows money, wages, stamina, recovery time and gems at the top of the quest tab. The update
 * methods read the saved values anew and take off the pending stamina cost, while the wages stand
 * beside the money. Whoever sets a cost or a wage total must call the matching update for it to
 * show, as the scene does.
 */
#include "quest/CQuestStatusView.h"

#include "engine/base/Format.h"
#include "frame/CUtility.h"
#include "quest/CQuestPieces.h"
#include "quest/QuestTexts.h"
#include "rules/CClockRules.h"
#include "rules/CSavedataUtility.h"

namespace {
constexpr float kIconX = 12;
constexpr float kLabelX = 23;
// Rows are measured down from the screen's top edge.
constexpr float kMoneyRow = 12;
constexpr float kStaminaRow = 31;
constexpr float kTimeRow = 46;
constexpr float kGemIconX = 102;
constexpr float kGemLabelX = 114;
// The wages stand this far right of the money's end.
constexpr float kWageGap = 9;

} // namespace

CQuestStatusView* CQuestStatusView::create() { return engine::createAutoreleased<CQuestStatusView>(); }

bool CQuestStatusView::init() {
    if (!engine::Node::init()) return false;
    const float h = ScreenHeight();
    if (!CQuestPieces::addIcon(this, "icon_coin.png", {kIconX, h - kMoneyRow})) return false;
    mpMoneyLabel = CQuestPieces::addNumber(this, CSpriteFontDapple::kDappleNormal, {kLabelX, h - kMoneyRow});
    mpWageLabel = CQuestPieces::addNumber(this, CSpriteFontDapple::kDappleRed, {kLabelX, h - kMoneyRow});
    if (!CQuestPieces::addIcon(this, "icon_power.png", {kIconX, h - kStaminaRow})) return false;
    mpStaminaLabel = CQuestPieces::addNumber(this, CSpriteFontDapple::kDappleNormal, {kLabelX, h - kStaminaRow});
    mpTimeLabel = CQuestPieces::addNumber(this, CSpriteFontDapple::kDappleSmall, {kLabelX, h - kTimeRow});
    if (!CQuestPieces::addIcon(this, "icon_gem.png", {kGemIconX, h - kStaminaRow})) return false;
    mpGemLabel = CQuestPieces::addNumber(this, CSpriteFontDapple::kDappleNormal, {kGemLabelX, h - kStaminaRow});
    // All labels must exist before updateAll, which uses them unchecked.
    if (!mpMoneyLabel || !mpWageLabel || !mpStaminaLabel || !mpTimeLabel || !mpGemLabel) return false;
    updateAll();
    return true;
}

void CQuestStatusView::updateMoney() {
    mpMoneyLabel->setString(engine::format(quest_texts::kMoneyFormat, SaveUser()->getMoney()));
    // The money's text is set first, since its width places the wages: a width of 40 puts them at
    // 23 + 40 + 9 = 72.
    mpWageLabel->setPosition({kLabelX + mpMoneyLabel->getWidth() + kWageGap, ScreenHeight() - kMoneyRow});
    mpWageLabel->setVisible(mWageTotal > 0);
    if (mWageTotal > 0) mpWageLabel->setString(engine::format(quest_texts::kWageFormat, mWageTotal));
}

void CQuestStatusView::updateStamina() {
    const unsigned stamina = SaveUser()->getStamina();
    const unsigned staminaMax = SaveUser()->getStaminaMax();
    // Never a negative remainder: the line waits until the stamina covers the cost.
    if (stamina < mStaminaCost) return;
    // Shows what a departure would leave: 30 stamina with a cost of 12 and a maximum of 50 gives
    // 18 and 50.
    mpStaminaLabel->setString(engine::format(quest_texts::kRatioFormat, stamina - mStaminaCost, staminaMax));
    if (!mpTimeLabel->isVisible()) return;
    // Counts the time to full stamina, regardless of the pending cost; at zero the line is left
    // empty.
    const unsigned seconds = Savedata()->clock().getHealTimeToStamina(staminaMax);
    mpTimeLabel->setString(seconds == 0 ? std::string() : timeStringWithSecond(static_cast<int>(seconds)));
}

void CQuestStatusView::updateGem() {
    mpGemLabel->setString(engine::format(quest_texts::kNumberFormat, SaveUser()->getGem()));
}

void CQuestStatusView::updateAll() {
    updateMoney();
    updateStamina();
    updateGem();
}

void CQuestStatusView::setStaminaTimeVisible(bool visible) {
    // Visibility is set first, because updateStamina skips a hidden time line and would leave an
    // old time on it.
    mpTimeLabel->setVisible(visible);
    updateStamina();
}
