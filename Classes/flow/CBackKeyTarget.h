// A part of a screen that the back key (Esc on the desktop) can close or step back from: a window
// with a close or cancel button, a panel with a back button, a screen pushed over another.
//
// The scene offers the key to its parts from the topmost down; the first that takes it ends the
// search. A modal window takes it whatever it can do, so nothing under it is closed instead.
#pragma once

class CBackKeyTarget {
public:
    virtual ~CBackKeyTarget() = default;
    // True when the key was taken here; false lets the parts beneath have it.
    virtual bool onBackKey() = 0;
};
