// A step of the game's flow: what a screen asks for when the game moves on ("the shop after a
// story", "the book's tab"), and the row of the flow's table that says which scene it opens. A
// step is known by its object, not by a number: the family whose scene stands behind it defines
// it beside that row (<Family>Screens.cpp) and declares it in its table's header, the tab bar
// defines its four tabs' own, so the flow lists none and a new scene adds nothing outside its
// family.
#pragma once

class CFlowStep final {
public:
    // The name is for the log and for a failing test's message.
    explicit constexpr CFlowStep(const char* name) : mName(name) {}
    CFlowStep(const CFlowStep&) = delete;
    CFlowStep& operator=(const CFlowStep&) = delete;

    const char* name() const { return mName; }

private:
    const char* mName;
};
