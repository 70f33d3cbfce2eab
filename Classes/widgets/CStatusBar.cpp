#include "widgets/CStatusBar.h"

#include "engine/base/Format.h"
#include "engine/render/LabelTTF.h"
#include "engine/ui/LayoutBinding.h"
#include "engine/ui/LayoutReader.h"
#include "frame/CUtility.h"
#include "widgets/CDappleFontLabel.h"
#include "rules/CSavedataUtility.h"

namespace {

// The gauge's pictures are grey and take these tints. The empty part becomes the strip's inset
// walnut (46, 28, 18), not a hole of flat black; the fill a deep amber, dark enough that the
// cream percentage reads on it (a pale fill left the label cream on cream).
const engine::Color3B kFeverBaseColor(78, 48, 31);
const engine::Color3B kFeverBarColor(196, 108, 24);

CSpriteFontLabel* leftAlignedLabel(const char* text, engine::Node* parent) {
    CSpriteFontLabel* label = CDappleFontLabel::create(text, CSpriteFontDapple::kDappleNormal);
    if (!label) return nullptr;
    label->setAlignment(CSpriteFontLabel::kAlignLeft);
    parent->addChild(label);
    return label;
}

} // namespace

CStatusBar* CStatusBar::create() { return engine::createAutoreleased<CStatusBar>(); }

CStatusBar* CStatusBar::createFromLayout() {
    engine::LayoutReader::registerLoader(kClassName, [] { return static_cast<engine::Node*>(CStatusBar::create()); });
    return dynamic_cast<CStatusBar*>(engine::LayoutReader::read(kLayoutName));
}

bool CStatusBar::onAssignMember(engine::Ref*, const char* name, engine::Node* node) {
    using engine::bindLayoutMember;
    return bindLayoutMember(name, "mpName", node, mpName) ||
           bindLayoutMember(name, "mpGrowLevel", node, mpGrowLevel) ||
           bindLayoutMember(name, "mpFeverNode", node, mpFeverNode) ||
           bindLayoutMember(name, "mpMoneyNode", node, mpMoneyNode) ||
           bindLayoutMember(name, "mpGemNode", node, mpGemNode);
}

void CStatusBar::onLayoutLoaded() {
    using engine::requireLayoutMember;
    requireLayoutMember(mpName, "mpName");
    requireLayoutMember(mpGrowLevel, "mpGrowLevel");
    // The layout hangs down from the top edge of the screen.
    setPosition(0, ScreenHeight());
    if (requireLayoutMember(mpMoneyNode, "mpMoneyNode")) mpMoneyLabel = leftAlignedLabel("12345678", mpMoneyNode);
    if (requireLayoutMember(mpGemNode, "mpGemNode")) mpGemLabel = leftAlignedLabel("999", mpGemNode);
    if (requireLayoutMember(mpFeverNode, "mpFeverNode")) {
        mpFeverBar = CProgressBar::create();
        if (mpFeverBar) {
            mpFeverBar->setWidth(kFeverBarWidth);
            mpFeverBar->setBaseColor(kFeverBaseColor);
            mpFeverBar->setBarColor(kFeverBarColor);
            mpFeverNode->addChild(mpFeverBar);
        }
    }
}

void CStatusBar::updateName() {
    if (mpName) mpName->setString(SaveUser()->getName());
}

void CStatusBar::updateMoney() {
    if (!mpMoneyLabel) return;
    const unsigned money = SaveUser()->getMoney();
    mpMoneyLabel->setString(engine::format(money < kMoneyWithoutUnit ? "%uG" : "%u", money));
}

void CStatusBar::updateGem() {
    if (mpGemLabel) mpGemLabel->setString(engine::format("%u", SaveUser()->getGem()));
}

void CStatusBar::updateGrow() {
    if (mpGrowLevel) mpGrowLevel->setString(engine::format("王国発展度 %u", SaveShop()->getGrowLevel()));
}

void CStatusBar::updateFever() {
    if (!mpFeverBar) return;
    const unsigned points = SaveShop()->getFeverPoint();
    const float progress = static_cast<float>(points) / static_cast<float>(kFeverPointsFull);
    if (progress < 1.0f) {
        // In whole numbers: the float product shows 530 points as 52%.
        const unsigned percent = static_cast<unsigned>(static_cast<unsigned long long>(points) * 100 / kFeverPointsFull);
        mpFeverBar->setString(engine::format("%u%%", percent).c_str());
        mpFeverBar->setProgressRate(progress);
        return;
    }
    // A rush is running (or about to begin): the gauge empties as it runs out.
    mpFeverBar->setString("FEVER!");
    mpFeverBar->setProgressRate(SaveShop()->getFeverTime() / Savedata()->getFeverTimeMax());
}

void CStatusBar::updateAll() {
    updateName();
    updateMoney();
    updateGem();
    updateGrow();
    updateFever();
}
