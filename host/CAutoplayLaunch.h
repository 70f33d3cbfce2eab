// What the executable does around `--autoplay`: it gives the scripted player a data folder, starts
// the fixed clock from the game kept there, and turns the end of the run into the exit status.
//
// A folder that holds a game (its time record says when it was last updated) is continued, so
// that a run killed at any moment can be started again on the same folder; an empty or missing
// one plays a new game, the test's run.
#pragma once

#include <string>

class CAutoplaySession;
struct CLaunchOptions;

class CAutoplayLaunch final {
public:
    // Game seconds a headless scripted game may take before it is given up: far more than it needs,
    // stepped as fast as the machine goes.
    static constexpr double kHeadlessSeconds = 4 * 3600;

    // Before the data folder is locked: without --data-dir, makes the game a folder of its own
    // under the temporary folder and says where; keeps the game offline (a gift from the server
    // would change its course) and limits a headless run. False (after saying so) when no folder
    // could be made.
    bool prepare(CLaunchOptions& options);

    // With the data folder locked and the writable path set, before the game launches: reads the
    // kept game's last update time as the game loads it, says when a game is continued, and fixes
    // the calendar, the clock and the seed (a new game's as the test's run, CDeterministicRun).
    void fixTheStart() const;

    // The exit status of a run that ended with `runStatus`. One cut short by --seconds (to look at
    // a moment of the game) is no failure; one that hit the scripted game's own limit is a player
    // stuck where it should not be.
    int exitStatus(int runStatus, const CAutoplaySession& session) const;

private:
    std::string mFolder;
    // Whether the run's length is the scripted game's own limit rather than one the player chose.
    bool mCapped = false;
};
