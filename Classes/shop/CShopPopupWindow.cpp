#include "shop/CShopPopupWindow.h"

#include "engine/ui/ControlButton.h"

void CShopPopupWindow::prepare(float x, float y) {
    setPosition(x, y);
    for (const auto& child : getChildren()) {
        if (auto* button = dynamic_cast<engine::ControlButton*>(child.get())) {
            button->setTouchPriority(kButtonTouchPriority);
        }
    }
    dismiss(false);
}
