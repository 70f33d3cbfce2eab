/*
 * Grows and shrinks a window by running one tagged scale action on its face, with a callback at
 * the end that settles the state. The window stays visible through the shrinking, so it counts as
 * showing until hide() runs.
 */
#include "widgets/CPopupWindow.h"

#include "engine/core/ActionInstant.h"
#include "engine/core/ActionInterval.h"

namespace {
constexpr int kPopActionTag = 7101;
} // namespace

void CPopupWindow::show(bool animated) {
    if (isShowing()) return;
    willShow();
    engine::Node* node = face();
    if (node) {
        node->stopActionByTag(kPopActionTag);
        node->setScale(0);
    }
    setVisible(true);
    // With no face there is nothing to scale, so an animated call also takes effect at once.
    if (!animated || !node) {
        if (node) node->setScale(1.0f);
        mMoving = false;
        return;
    }
    pop(node, 1.0f, &CPopupWindow::finishMove);
}

void CPopupWindow::dismiss(bool animated) {
    if (!isShowing()) return;
    engine::Node* node = face();
    // A growth cut short here does not reach finishMove(), which would otherwise clear mMoving in
    // the middle of the shrinking.
    if (node) node->stopActionByTag(kPopActionTag);
    if (!animated || !node) {
        if (node) node->setScale(0);
        hide();
        return;
    }
    pop(node, 0.0f, &CPopupWindow::hide);
}

bool CPopupWindow::onBackKey() {
    if (!isShowing()) return false;
    close();
    return true;
}

void CPopupWindow::pop(engine::Node* node, float scale, void (CPopupWindow::*done)()) {
    mMoving = true;
    engine::Action* move = engine::Sequence::create({
        engine::ScaleTo::create(mPopSeconds, scale),
        engine::CallFunc::create([this, done] { (this->*done)(); }),
    });
    move->setTag(kPopActionTag);
    node->runAction(move);
}

void CPopupWindow::hide() {
    setVisible(false);
    mMoving = false;
    didHide();
}
