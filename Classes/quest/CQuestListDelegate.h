// What the quest tab's lists report to the scene they stand in: a dungeon chosen, a mercenary hired
// or dismissed, the party sent off, and the expedition's end read. The lists know the scene only as
// this.
#pragma once

class CQuestListDelegate {
public:
    virtual ~CQuestListDelegate() = default;

    virtual void onQuestSelected(unsigned questID) = 0;
    virtual void onSoldierSelectCancelled() = 0;
    virtual void onSoldierHired(unsigned soldierID) = 0;
    virtual void onSoldierFired(unsigned soldierID) = 0;
    virtual void onGoButtonPushed() = 0;
    virtual void onFinishButtonPushed() = 0;
    virtual void onContinueButtonPushed() = 0;
    // Whether the party is being hired: the mercenary list's back key acts only then.
    virtual bool isHiringParty() const = 0;
};
