// The shop floor's own rules over the records: the rush clock, the royal visitors' turn, the calls
// that bring a visitor in, the floor pool shown as coins, and the prompts due when the shop opens.
//
// The shop scene calls one of these per event and shows the result; it never changes a record
// itself.
#pragma once

class CShopRules final {
public:
    // From this many points a rush starts.
    static constexpr unsigned kFeverPointsToStart = 1000;
    // Every this many visitors at a stocked shelf, a royal one comes.
    static constexpr unsigned kRoyalVisitorPoints = 80;
    // At most this much of the floor pool is dropped as coins when the shop opens; the rest goes to
    // the purse at once, so that a long absence does not bury the floor.
    static constexpr unsigned kFloorPoolShown = 50000;

    enum nFeverStep {
        kFeverIdle = 0,  // no rush, none due
        kFeverRunning,   // the rush clock ran on
        kFeverStarted,   // a rush has just begun
        kFeverEnded,     // the rush has just ended
    };

    enum nStoryPrompt {
        kPromptNone = 0,
        kPromptFirstStory,      // the story to play first; its number is 0
        kPromptSequel,          // the recommendation shown once the story is over
        kPromptSequelReviewed,  // the same, for a player who already reviewed the game
        kPromptNewApp,          // the recommendation shown once to a player under way
    };

    CShopRules() = delete;

    // Runs the rush clock by dt, or starts a rush when the points are full.
    static nFeverStep advanceFever(float dt);
    // What the shop must announce first when it opens; records that it has been announced.
    static nStoryPrompt takeStoryPrompt();
    // Moves whatever the floor pool holds above kFloorPoolShown into the purse; the amount left to
    // drop as coins.
    static unsigned settleFloorPool();
    // One more visitor for a stocked shelf; true when this one is a royal visitor.
    static bool takeVisitorTurn();
    // The player called a visitor in from the street.
    static void countVisitorCall();
    // The player has looked at today's missions.
    static void markMissionsSeen();
    // Time spent in a window pushed over the shop earns no away sales.
    static void cancelAutoSells();
};
