/*
 * Places a loaded info panel on the screen and carries the button behaviour the panels share.
 * Going back, by button or by key, asks the delegate for the menu; without a delegate only the
 * click is played.
 */
#include "info/CInfoPanel.h"

#include "engine/ui/ControlButton.h"
#include "frame/CUtility.h"
#include "info/CInfoDelegate.h"
#include "platform/CPlatformUtility.h"
#include "sound/CShopSound.h"

namespace {
// Walks the whole subtree, so buttons nested inside other nodes are reached too.
void raiseButtons(engine::Node* node, int priority) {
    for (const auto& child : node->getChildren()) {
        if (auto* button = dynamic_cast<engine::ControlButton*>(child.get())) button->setTouchPriority(priority);
        raiseButtons(child.get(), priority);
    }
}
} // namespace

void CInfoPanel::onLayoutLoaded() {
    raiseButtons(this, kButtonTouchPriority);
    // Layers ignore their anchor unless told otherwise; the panel hangs from its top-left corner.
    setIgnoreAnchorPointForPosition(false);
    setAnchorPoint({0, 1});
    setPosition({0, ScreenHeight()});
}

void CInfoPanel::openLinkOfButton(const engine::Node* sender, int firstTag, unsigned count,
                                  std::string (*link)(unsigned index)) {
    // A null sender gives -1. The sign is tested before the cast, which would turn -1 into a huge
    // index. With firstTag 100, tag 103 gives 3 and tag 99 opens nothing.
    const int index = sender ? sender->getTag() - firstTag : -1;
    if (index >= 0 && static_cast<unsigned>(index) < count) CPlatformUtility::openUrl(link(static_cast<unsigned>(index)));
    PlaySe(CShopSound::kSeClick);
}

void CInfoPanel::onBackButtonPushed(engine::Node*, engine::ControlEvent) {
    if (mpDelegate) mpDelegate->showMenu();
    PlaySe(CShopSound::kSeClick);
}

bool CInfoPanel::onBackKey() {
    onBackButtonPushed(nullptr, engine::ControlEvent::TouchUpInside);
    return true;
}
