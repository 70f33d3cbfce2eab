/*
 * Places a window, ranks its buttons for touches and hides it.
 */
#include "shop/CShopPopupWindow.h"

#include "engine/ui/ControlButton.h"

void CShopPopupWindow::prepare(float x, float y) {
    setPosition(x, y);
    engine::ControlButton::setTouchPriorityOfButtonsIn(this, kButtonTouchPriority);
    dismiss(false);
}
