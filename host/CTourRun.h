// `--tour DIR`: the game's tour played headless in a game of its own, never on the player's saves.
//
// Like a scene test, it runs from a fresh data folder (a temporary one, removed afterwards, unless
// --data-dir names one) on the deterministic run (CDeterministicRun: the fixed clock and seed, the
// recording platform host, silent sound and no server), so every run draws the same pictures.
#pragma once

#include <string>

struct CLaunchOptions;

class CTourRun final {
public:
    static constexpr int kDefaultScale = 2;

    CTourRun() = default;
    CTourRun(const CTourRun&) = delete;
    CTourRun& operator=(const CTourRun&) = delete;
    // The temporary data folder goes with the tour.
    ~CTourRun();

    // Without --data-dir, makes the tour a temporary data folder and puts it in `options`; false
    // (after saying so) when none could be made. Before the data folder is locked.
    bool chooseDataFolder(CLaunchOptions& options);

    // Plays the tour into `pictureFolder` (made when missing) at `scale` (0: the default) and says
    // on standard output where the pictures went. The exit status: 0 when every stop was reached
    // and every picture written, 1 otherwise.
    static int run(const std::string& pictureFolder, int scale);

private:
    std::string mTemporaryFolder;
};
