#include "shop/CShopPopupWindow.h"

#include "engine/core/ActionInstant.h"
#include "engine/core/ActionInterval.h"
#include "engine/ui/ControlButton.h"

namespace {
constexpr int kPopActionTag = 7101;
} // namespace

void CShopPopupWindow::prepare(float x, float y) {
    setPosition(x, y);
    for (const auto& child : getChildren()) {
        if (auto* button = dynamic_cast<engine::ControlButton*>(child.get())) {
            button->setTouchPriority(kButtonTouchPriority);
        }
    }
    dismiss(false);
}

void CShopPopupWindow::show(bool animated) {
    if (isShowing()) return;
    setup();
    stopActionByTag(kPopActionTag);
    setScale(0);
    setVisible(true);
    if (!animated) {
        setScale(1.0f);
        mMoving = false;
        return;
    }
    mMoving = true;
    engine::Action* grow = engine::Sequence::create({
        engine::ScaleTo::create(kPopSeconds, 1.0f),
        engine::CallFunc::create([this] { finishMove(); }),
    });
    grow->setTag(kPopActionTag);
    runAction(grow);
}

void CShopPopupWindow::dismiss(bool animated) {
    if (!isShowing()) return;
    stopActionByTag(kPopActionTag);
    if (!animated) {
        setScale(0);
        setVisible(false);
        mMoving = false;
        return;
    }
    mMoving = true;
    engine::Action* shrink = engine::Sequence::create({
        engine::ScaleTo::create(kPopSeconds, 0.0f),
        engine::CallFunc::create([this] {
            setVisible(false);
            finishMove();
        }),
    });
    shrink->setTag(kPopActionTag);
    runAction(shrink);
}

void CShopPopupWindow::finishMove() { mMoving = false; }
