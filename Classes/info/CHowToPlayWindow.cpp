#include "info/CHowToPlayWindow.h"

#include <string>

#include "engine/ui/ControlButton.h"
#include "engine/ui/LayoutBinding.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/ScrollView.h"
#include "flow/CSceneFlow.h"
#include "sound/CShopSound.h"
#include "widgets/CCharacter.h"
#include "widgets/CCharacterFactory.h"

CHowToPlayWindow* CHowToPlayWindow::create() { return engine::createAutoreleased<CHowToPlayWindow>(); }

CHowToPlayWindow* CHowToPlayWindow::createFromLayout() {
    engine::LayoutReader::registerLoader(kClassName,
                                         [] { return static_cast<engine::Node*>(CHowToPlayWindow::create()); });
    return dynamic_cast<CHowToPlayWindow*>(engine::LayoutReader::read(kLayoutName));
}

bool CHowToPlayWindow::onAssignMember(engine::Ref*, const char* name, engine::Node* node) {
    return engine::bindLayoutMember(name, "mpCharacterNode", node, mpCharacterNode) ||
           engine::bindLayoutMember(name, "mpScroll", node, mpScroll);
}

engine::LayoutHandler CHowToPlayWindow::onResolveHandler(engine::Ref*, const char* name) {
    const std::string handler = name ? name : "";
    if (handler == "onBackButtonPushed") return engine::bindHandler(this, &CHowToPlayWindow::onBackButtonPushed);
    return {};
}

void CHowToPlayWindow::onLayoutLoaded() {
    engine::requireLayoutMember(mpCharacterNode, "mpCharacterNode");
    engine::requireLayoutMember(mpScroll, "mpScroll");
    for (const auto& child : getChildren()) {
        if (auto* button = dynamic_cast<engine::ControlButton*>(child.get())) button->setTouchPriority(kButtonTouchPriority);
    }
    if (mpCharacterNode) {
        if (CCharacter* butler = CCharacterFactory::sharedInstance()->characterWithNo(kButlerNo)) {
            butler->turn(CCharacter::kDirectionDown);
            mpCharacterNode->addChild(butler);
        }
    }
    // The first page is at the top of the column.
    if (mpScroll) mpScroll->setContentOffset(mpScroll->minContainerOffset());
}

void CHowToPlayWindow::onBackButtonPushed(engine::Node*, engine::ControlEvent) {
    CSceneFlow::popWindowScene();
    PlaySe(CShopSound::kSeClick);
}
