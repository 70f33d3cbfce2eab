// The light scrambles applied to a save text before it is stored, so that a casual look at a save
// file does not show the player's numbers.
//
// Both conversions undo themselves: applying one twice gives the text back (for the current one,
// any text without the bytes 0x20 and 0x7F, which the save writer guarantees).
#pragma once

#include <string>

// The current scramble: used for writing and reading.
std::string convertString2(const std::string& text);

// The earlier scramble: only read, for saves made before convertString2 existed.
std::string convertString(const std::string& text);
