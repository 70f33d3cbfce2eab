// Small free functions shared across the game: the design screen size, UTF-8 length, the clock
// text of a duration and plain string replacement.
#pragma once

#include <string>

// The design resolution in points (320 x 480), and its halves.
float ScreenWidth();
float ScreenHeight();
float ScreenWidthHalf();
float ScreenHeightHalf();

// Number of UTF-8 characters in a NUL-terminated text; 0 for null. A leading byte-order mark is
// not counted. Each character's length comes from its first byte; a stray continuation byte counts
// as one character, and a sequence cut short by the end of the text counts once.
int utfLength(const char* text);

// "m:ss" below an hour, "h:mm:ss" from an hour on (59 -> "0:59", 3725 -> "1:02:05").
std::string timeStringWithSecond(int seconds);

// Every occurrence of `from`, left to right; the inserted text is never searched again. An empty
// `from` leaves the text as it is.
std::string replaceString(std::string text, const std::string& from, const std::string& to);
