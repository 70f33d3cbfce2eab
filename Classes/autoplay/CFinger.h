// A finger on the screen: presses, moves and lifts queued on the director's input, as the window
// queues the mouse, each dispatched at the start of the next frame. Every touch gets an id of its
// own, so two taps in one frame are two fingers, as a quick double tap can land.
#pragma once

#include "engine/base/Types.h"

namespace engine {
class Node;
}

class CFinger final {
public:
    // Press and lift at one point, both dispatched in the next frame.
    void tapAt(engine::Vec2 point);
    // A tap at the node's centre when it is on screen (see CScreenReader); false, and no tap, when
    // it is missing or hidden.
    bool tapIfShown(const engine::Node* node);
    // A drag in three parts, one frame or more apart: press, any number of moves, lift.
    void press(engine::Vec2 point);
    void moveTo(engine::Vec2 point);
    void lift(engine::Vec2 point);
    // The mouse wheel turned at the point, towards the player for positive notches: a list under
    // it shows what lies further down.
    static void turnWheel(engine::Vec2 point, float notches);
    // The back key (Esc on the desktop).
    static void pressBackKey();

private:
    int mNextTouchId = 1;
    int mPressedId = 0;
};
