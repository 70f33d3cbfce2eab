// A data folder of a run's own under the system's temporary folder, for a game that must not play
// on the player's saves (the tour's, the scripted player's without --data-dir).
#pragma once

#include <string>

class CTemporaryDataFolder final {
public:
    // Makes a new folder named "tromelia-<purpose>-" and six random characters; "" when none could
    // be made.
    static std::string make(const std::string& purpose);
    // Removes the folder and everything in it; nothing happens for "".
    static void remove(const std::string& folder);
};
