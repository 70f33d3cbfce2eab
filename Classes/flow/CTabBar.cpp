/*
 * Runs the row of tab buttons at the foot of the main screens. init() reads the layer from its
 * layout and points each button at one handler, which turns the button's tag back into a tab
 * number and asks CSceneFlow for that tab's step. Pictures, steps and the tags of buttons,
 * highlights and labels all follow the same tab number, so their orders must agree.
 * setSelectedTab() only redraws the bar and sets which buttons answer; it opens no screen.
 */
#include "flow/CTabBar.h"

#include <array>

#include "engine/core/Layer.h"
#include "engine/render/Sprite.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"
#include "flow/CSceneFlow.h"

namespace {
struct TabPictures {
    const char* normal;
    const char* selected;
};
constexpr std::array<TabPictures, CTabBar::kTabCount> kTabPictures{{
    {"tab_icon_shop.png", "tab_icon_shop_selected.png"},
    {"tab_icon_quest.png", "tab_icon_quest_selected.png"},
    {"tab_icon_book.png", "tab_icon_book_selected.png"},
    {"tab_icon_info.png", "tab_icon_info_selected.png"},
}};
// In the order of the tabs.
constexpr std::array<CFlowStep, CTabBar::kTabCount> kTabSteps{{
    CFlowStep("the shop's tab"),
    CFlowStep("the quest tab"),
    CFlowStep("the book's tab"),
    CFlowStep("the info tab"),
}};
// CBaseScene slides the bar back to this same point (kTabBarShown), so the two must change
// together.
const engine::Vec2 kTabBarPosition(0, 50);
const engine::Color3B kUnselectedIconTint(150, 150, 150);
const engine::Color3B kPressedIconTint(180, 180, 180);
const engine::Color3B kSelectedLabelTint(255, 255, 255);
const engine::Color3B kUnselectedLabelTint(150, 150, 150);

// The button of tab 2 carries the tag kButtonTagBase + 2. Null when no child has the tag or the
// child is another kind of node.
engine::MenuItemSprite* tabButton(engine::Menu* menu, int tab) {
    return dynamic_cast<engine::MenuItemSprite*>(menu->getChildByTag(CTabBar::kButtonTagBase + tab));
}
} // namespace

CTabBar* CTabBar::create() { return engine::createAutoreleased<CTabBar>(); }

// Gives the same object on each call. CSceneFlow matches steps by address, so a tab's row in its
// table has to point at this one.
const CFlowStep& CTabBar::step(nTabKind kind) { return kTabSteps[kind]; }

bool CTabBar::init() {
    auto* layer = dynamic_cast<engine::Layer*>(engine::LayoutReader::read("TabBar"));
    if (!layer) return false;
    // Set before menu() is called, since that searches through mpLayer.
    mpLayer = engine::RefPtr<engine::Layer>(layer);
    mpLayer->setPosition(kTabBarPosition);
    engine::Menu* buttons = menu();
    if (!buttons) return false;
    for (int tab = 0; tab < kTabCount; ++tab) {
        engine::MenuItemSprite* button = tabButton(buttons, tab);
        if (!button) return false;
        button->setTarget(this, &CTabBar::onTabButtonPushed);
    }
    return true;
}

engine::Menu* CTabBar::menu() const { return dynamic_cast<engine::Menu*>(mpLayer->getChildByTag(kMenuTag)); }

// With kind 1, tab 1 gets its selected picture untinted, a visible highlight, a white label and a
// disabled button, so the open tab cannot be opened again. The others get the normal picture in
// grey.
void CTabBar::setSelectedTab(nTabKind kind) {
    engine::Menu* buttons = menu();
    for (int tab = 0; tab < kTabCount; ++tab) {
        const bool selected = tab == kind;
        if (engine::Node* highlight = mpLayer->getChildByTag(kHighlightTagBase + tab)) {
            highlight->setVisible(selected);
        }
        const char* picture = selected ? kTabPictures[tab].selected : kTabPictures[tab].normal;
        // Two sprites from one picture, because the normal and pressed images are tinted
        // differently. If either cannot be made, the button keeps its old images while its enabled
        // state and label are still updated.
        engine::Sprite* normal = engine::Sprite::createWithSpriteFrameName(picture);
        engine::Sprite* pressed = engine::Sprite::createWithSpriteFrameName(picture);
        engine::MenuItemSprite* button = tabButton(buttons, tab);
        if (normal && pressed && button) {
            if (!selected) normal->setColor(kUnselectedIconTint);
            pressed->setColor(kPressedIconTint);
            button->setNormalImage(normal);
            button->setSelectedImage(pressed);
        }
        // A tab whose screen the game does not have yet stays greyed out.
        if (button) button->setEnabled(!selected && CSceneFlow::hasTab(static_cast<nTabKind>(tab)));
        if (engine::Node* label = mpLayer->getChildByTag(kLabelTagBase + tab)) {
            label->setColor(selected ? kSelectedLabelTint : kUnselectedLabelTint);
        }
    }
    mSelectedTab = kind;
}

void CTabBar::onTabButtonPushed(engine::Node* sender) {
    // Undoes the tag: kButtonTagBase + 3 gives tab 3. A null sender becomes -1, which the range
    // check turns away along with foreign tags before the cast to nTabKind.
    const int tab = sender ? sender->getTag() - kButtonTagBase : -1;
    if (tab < 0 || tab >= kTabCount) return;
    CSceneFlow::openTab(static_cast<nTabKind>(tab));
}

// Acts on the menu as a whole, not on the single buttons, whose state is setSelectedTab()'s to
// decide.
void CTabBar::enableButtons() {
    if (engine::Menu* buttons = menu()) buttons->setEnabled(true);
}

void CTabBar::disableButtons() {
    if (engine::Menu* buttons = menu()) buttons->setEnabled(false);
}
