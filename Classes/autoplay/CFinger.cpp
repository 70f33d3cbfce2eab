/*
 * Turns gestures into touches, wheel turns and back keys queued on the director. Taps and drags
 * draw their ids from the same counter, while mPressedId remembers the one drag under way, so
 * press() must come before moveTo() and lift(), and taps made in between do not disturb it.
 */
#include "autoplay/CFinger.h"

#include "autoplay/CScreenReader.h"
#include "engine/core/Director.h"

void CFinger::tapAt(engine::Vec2 point) {
    auto* director = engine::Director::getInstance();
    const int id = mNextTouchId++;
    director->queueTouch(engine::TouchPhase::Began, id, point);
    director->queueTouch(engine::TouchPhase::Ended, id, point);
}

bool CFinger::tapIfShown(const engine::Node* node) {
    if (!node || !CScreenReader::isShownOnScreen(node)) return false;
    tapAt(CScreenReader::centreOf(node));
    return true;
}

void CFinger::press(engine::Vec2 point) {
    mPressedId = mNextTouchId++;
    engine::Director::getInstance()->queueTouch(engine::TouchPhase::Began, mPressedId, point);
}

void CFinger::moveTo(engine::Vec2 point) {
    engine::Director::getInstance()->queueTouch(engine::TouchPhase::Moved, mPressedId, point);
}

void CFinger::lift(engine::Vec2 point) {
    engine::Director::getInstance()->queueTouch(engine::TouchPhase::Ended, mPressedId, point);
}

void CFinger::turnWheel(engine::Vec2 point, float notches) {
    // The sign is flipped because a turn towards the player is a negative vertical amount in the
    // queue.
    engine::Director::getInstance()->queueWheel(point, {0, -notches});
}

void CFinger::pressBackKey() { engine::Director::getInstance()->queueBackKey(); }
