// Tells the player in the butler's talk window that the game could not be saved, and why, once per
// failure the rules hand out (the first of a run of failed saves, or a new cause). Asked by every
// steady scene each frame, so the word comes over whatever screen is up once nothing else talks.
#pragma once

#include <string>

#include "save/CSaveFailure.h"

class CSaveFailureNotice {
public:
    // Shows the message when a failure is waiting to be told; true when it did.
    static bool showIfDue();
    static std::string messageFor(const CSaveFailure& failure);
};
