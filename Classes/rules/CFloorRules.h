// The shop floor's own rules over the records: the rush clock and the rush bought with a gem, the
// royal visitors' turn, the calls that bring a visitor in, the floor pool shown as coins, and the
// prompts due when the shop opens.
//
// The shop scene calls one of these per event and shows the result; it never changes a record
// itself.
#pragma once

#include "rules/CPurchaseResult.h"
#include "save/CSavedataShop.h"

class CCharaData;
class CSavedataUtility;

class CFloorRules final {
public:
    // Fever points at which the shop's next frame starts a rush: the points full.
    static constexpr unsigned kFeverPointsToStart = CSavedataShop::kFeverPointLimit;
    static constexpr unsigned kAdvertiseGems = 1;
    // Every this many visitors at a stocked shelf, a royal one comes.
    static constexpr unsigned kRoyalVisitorPoints = 80;
    // The shelf a royal visitor buys at.
    static constexpr unsigned kRoyalTargetShelf = 1;
    // At most this much of the floor pool is dropped as coins when the shop opens; the rest goes to
    // the purse at once, so that a long absence does not bury the floor.
    static constexpr unsigned kFloorPoolShown = 50000;

    enum nFeverStep {
        kFeverIdle = 0,  // no rush, none due
        kFeverRunning,   // the rush clock ran on
        kFeverStarted,   // a rush has just begun
        kFeverEnded,     // the rush has just ended
    };

    // Who comes in next: the character, and the shelf he comes to buy at (0: he only passes by).
    struct Arrival {
        CCharaData* chara = nullptr;
        unsigned shelf = 0;
    };

    enum nStoryPrompt {
        kPromptNone = 0,
        kPromptFirstStory,      // the story to play first; its number is 0
        kPromptSequel,          // the recommendation shown once the story is over
        kPromptSequelReviewed,  // the same, for a player who already reviewed the game
        kPromptNewApp,          // the recommendation shown once to a player under way
    };

    explicit CFloorRules(CSavedataUtility& rules) : mRules(rules) {}

    // How long a rush lasts, with the earned bonuses.
    float getFeverTimeMax() const;
    // Runs the rush clock by dt, or starts a rush when the points are full.
    nFeverStep advanceFever(float dt);
    nPurchaseResult canAdvertise() const;
    // One gem for a rush: the fever points are filled, the rush itself starts in the shop's frame.
    nPurchaseResult advertise();

    // What the shop must announce first when it opens; records that it has been announced.
    nStoryPrompt takeStoryPrompt();
    // Moves whatever the floor pool holds above kFloorPoolShown into the purse; the amount left to
    // drop as coins.
    unsigned settleFloorPool();
    // The next visitor, for a shelf drawn at random: for a stocked one a kind of customer who wants
    // its item, or a royal one (of the table's royal category) when his turn has come; for an empty
    // one anyone but the royals, passing by. No character when nobody fits.
    Arrival chooseVisitor();
    // One more visitor for a stocked shelf; true when this one is a royal visitor.
    bool takeVisitorTurn();
    // The player called a visitor in from the street.
    void countVisitorCall();
    // Time spent in a window pushed over the shop earns no away sales.
    void cancelAutoSells();
    // The pending away sales start this many seconds later: time the game spent shown, in a window
    // over the shop, between its trips to the background.
    void postponeAutoSells(unsigned seconds);

private:
    Arrival chooseBuyer(unsigned shelf, unsigned itemID);
    static CCharaData* choosePasserBy();

    CSavedataUtility& mRules;
};
