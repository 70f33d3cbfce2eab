/*
 * Fills and runs the how-to-play window once its layout has been read. describeLayout ties the
 * layout's names to the members and the back handler; onLayoutLoaded then raises the buttons'
 * touch priority, stands the butler in his node, fits the page texts and scrolls to the first
 * page. The back button and the back key end in the same handler, which pops the scene the window
 * stands on.
 */
#include "info/CHowToPlayWindow.h"

#include <string>

#include "engine/render/LabelTTF.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/ScrollView.h"
#include "flow/CSceneFlow.h"
#include "sound/CShopSound.h"
#include "widgets/CCharacter.h"
#include "widgets/CCharacterFactory.h"
#include "widgets/CTextBoxFit.h"

void CHowToPlayWindow::describeLayout(engine::LayoutBinder& binder) {
    binder.member("mpCharacterNode", mpCharacterNode);
    binder.member("mpScroll", mpScroll);
    binder.handler("onBackButtonPushed", this, &CHowToPlayWindow::onBackButtonPushed);
}

void CHowToPlayWindow::onLayoutLoaded() {
    engine::ControlButton::setTouchPriorityOfButtonsIn(this, kButtonTouchPriority);
    if (mpCharacterNode) {
        if (CCharacter* butler = CCharacterFactory::sharedInstance()->characterWithNo(kButlerNo)) {
            butler->turn(CCharacter::kDirectionDown);
            mpCharacterNode->addChild(butler);
        }
    }
    fitPageTexts();
    // The first page is at the top of the column.
    if (mpScroll) mpScroll->setContentOffset(mpScroll->minContainerOffset());
}

// Looks only at direct children of the scroll container. A label without a fixed width has no box
// to fit and is left as it is.
void CHowToPlayWindow::fitPageTexts() {
    if (!mpScroll || !mpScroll->getContainer()) return;
    for (const auto& child : mpScroll->getContainer()->getChildren()) {
        auto* text = dynamic_cast<engine::LabelTTF*>(child.get());
        if (!text || text->getDimensions().width <= 0) continue;
        const std::string words = text->getString();
        CTextBoxFit(text->getDimensions(), text->getFontSize()).apply(*text, words);
    }
}

void CHowToPlayWindow::onBackButtonPushed(engine::Node*, engine::ControlEvent) {
    CSceneFlow::popWindowScene();
    PlaySe(CShopSound::kSeClick);
}

bool CHowToPlayWindow::onBackKey() {
    onBackButtonPushed(nullptr, engine::ControlEvent::TouchUpInside);
    return true;
}
