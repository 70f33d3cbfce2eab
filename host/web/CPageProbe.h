// What a program driving the page (the browser test) can read of the game, the way the scripted
// player reads the screen: the running scene's class, whether an input box has the focus, whether
// the saves are in the browser's storage, and where a node is on screen. It only reads; the driver taps and types through the browser like a person.
//
// From the page: Module.ccall('tromelia_probe', 'string', ['string'], [query]) with the query
//   "scene"               the running scene's class name ("CShopScene"), "" when none runs
//   "focus"               "1" while an input box has the focus, else "0"
//   "stored"              "1" once the last change of the writable folder is known to be in the
//                         browser's storage (what a save's result waits for), else "0"
//   "class:ControlButton" the centre of the scene's first button, as below
//   any other text        a CScreenReader path; "x,y", the centre in design points (origin lower
//                         left) when the node is shown on screen, else ""
#pragma once

class CPageProbe final {
public:
    CPageProbe() = delete;
    static const char* answer(const char* query);
};
