// A picture of every scene and window of the game in a meaningful state, reached through the
// game's own flow and a player's taps from a freshly launched new game, and a contact sheet of
// them all. The pictures are for reviewing the game's look; the stops are played in order, each
// from where the one before left the game.
#pragma once

#include <string>
#include <vector>

class CTourDriver;

class CGameTour final {
public:
    static constexpr const char* kContactSheetName = "contact_sheet.png";

    struct Stop {
        const char* name;
        // Plays from the previous stop's state to this one; false when the state was not reached.
        bool (*reach)(CTourDriver&);
    };

    struct Result {
        std::vector<std::string> pictures;  // written, in order
        std::vector<std::string> failures;  // a line per stop not reached or picture not written
        bool contactSheetWritten = false;
        bool succeeded() const { return failures.empty() && contactSheetWritten; }
    };

    // Every stop, in the order it is played.
    static const std::vector<Stop>& stops();
    // "01_splash.png" ...: the stop's place in the tour and its name.
    static std::vector<std::string> pictureNames();

    // Plays every stop on the launched game (its splash on screen), writes each picture into
    // `folder` at `scale` pixels a design point, then the contact sheet.
    static Result run(const std::string& folder, int scale);
};
