/*
 * Tables of inputs and expected results for free helper functions: the screen size, counting
 * characters, formatting a time and replacing text.
 */
#include <gtest/gtest.h>

#include <string>

#include "frame/CUtility.h"

namespace {

TEST(CUtility, ScreenIsTheDesignResolution) {
    EXPECT_EQ(ScreenWidth(), 320.0f);
    EXPECT_EQ(ScreenHeight(), 480.0f);
    EXPECT_EQ(ScreenWidthHalf(), 160.0f);
    EXPECT_EQ(ScreenHeightHalf(), 240.0f);
}

// A stray byte counts as one character by itself, so "\x80\x80" gives 2. A sequence cut short
// counts once for all the bytes it has, so "a\xE3\x81" also gives 2.
TEST(CUtility, UtfLengthCountsCharacters) {
    struct Case {
        const char* text;
        int length;
    };
    for (const Case& c : {
             Case{"", 0},
             Case{"abc", 3},
             Case{"お嬢様", 3},
             Case{"\xEF\xBB\xBFお嬢様", 3},    // byte-order mark not counted
             Case{"\xEF\xBB\xBF", 0},
             Case{"a\xC3\xA9z", 3},             // two-byte character
             Case{"\xF0\x9F\x98\x80!", 2},      // four-byte character
             Case{"\x80\x80", 2},               // stray continuation bytes
             Case{"a\xE3\x81", 2},              // cut short by the end of the text
             Case{"\xEF\xBB", 1},               // too short to be a byte-order mark
             Case{"\xFF", 1},
         }) {
        EXPECT_EQ(utfLength(c.text), c.length) << c.text;
    }
    // Kept out of the table, whose failure message streams the text and must not be given a null
    // pointer.
    EXPECT_EQ(utfLength(nullptr), 0);
}

// 3725 = 3600 + 2 * 60 + 5 gives "1:02:05". Minutes are padded to two digits only behind an hour,
// and hours run on past 24.
TEST(CUtility, TimeStringShowsHoursOnlyFromAnHourOn) {
    struct Case {
        int seconds;
        const char* text;
    };
    for (const Case& c : {
             Case{0, "0:00"},
             Case{59, "0:59"},
             Case{600, "10:00"},
             Case{3599, "59:59"},
             Case{3600, "1:00:00"},
             Case{3725, "1:02:05"},
             Case{360000, "100:00:00"},
         }) {
        EXPECT_EQ(timeStringWithSecond(c.seconds), c.text) << c.seconds;
    }
}

// The search goes on behind the inserted text; otherwise replacing "a" with "aa" would never end.
// An empty search text would match everywhere and leaves the input as it is.
TEST(CUtility, ReplaceStringReplacesLeftToRightWithoutRescanning) {
    struct Case {
        const char* text;
        const char* from;
        const char* to;
        const char* result;
    };
    for (const Case& c : {
             Case{"a  b", " ", "[[space]]", "a[[space]][[space]]b"},
             Case{"aa", "a", "aa", "aaaa"},             // inserted text is not searched again
             Case{"aaa", "aa", "b", "ba"},              // matches do not overlap
             Case{"お嬢様のお店", "お店", "店", "お嬢様の店"},
             Case{"abc", "x", "y", "abc"},
             Case{"a-b-c", "-", "", "abc"},
             Case{"", "a", "b", ""},
             Case{"abc", "", "x", "abc"},               // nothing to look for
         }) {
        EXPECT_EQ(replaceString(c.text, c.from, c.to), c.result) << c.text << " / " << c.from;
    }
}

} // namespace
