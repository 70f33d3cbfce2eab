/*
 * Turns the argument list into a CLaunchOptions or a reason for refusing it. The loop reads flags
 * first, then options that consume the following argument; rules that span several options are
 * checked after it, so their order on the command line does not matter. A repeated option keeps
 * its last value.
 */
#include "host/CLaunchOptions.h"

#include <charconv>
#include <cmath>

namespace {

template <class T>
bool parseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    // The whole text must be used up: for "5x" ptr stops at the x and the number is refused. Empty
    // text fails through ec.
    return ec == std::errc() && ptr == end;
}

} // namespace

const char* CLaunchOptions::usage() {
    return "usage: tromelia [--headless] [--seconds S] [--screenshot FILE.png] [--data-dir DIR]\n"
           "                [--scale N] [--server URL] [--autoplay [--autoplay-records FILE.json]]\n"
           "       tromelia --tour DIR [--scale N] [--data-dir DIR]\n";
}

std::optional<CLaunchOptions> CLaunchOptions::parse(const std::vector<std::string>& arguments, std::string& error) {
    CLaunchOptions options;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& option = arguments[i];
        if (option == "--headless") {
            options.headless = true;
            continue;
        }
        if (option == "--autoplay") {
            options.autoplay = true;
            continue;
        }
        // Comes before the option is recognised, so a misspelt "--foo" in last place is told that
        // it needs a value, while a last "foo" is an unknown argument.
        if (i + 1 >= arguments.size()) {
            error = option.rfind("--", 0) == 0 ? option + " needs a value" : "unknown argument " + option;
            return std::nullopt;
        }
        // The next argument is taken whatever it looks like: "--screenshot --headless" names a
        // file "--headless".
        const std::string& value = arguments[++i];
        if (option == "--seconds") {
            double seconds = 0;
            // from_chars also reads "inf" and "nan", and "nan" would pass the test for negative
            // numbers.
            if (!parseNumber(value, seconds) || !std::isfinite(seconds) || seconds < 0) {
                error = "--seconds takes a number of seconds, not " + value;
                return std::nullopt;
            }
            options.seconds = seconds;
        } else if (option == "--screenshot") {
            options.screenshotPath = value;
        } else if (option == "--data-dir") {
            options.dataDirectory = value;
        } else if (option == "--scale") {
            // scale is an int, so "1.5" stops at the point and is refused. The default 0 cannot be
            // asked for explicitly.
            if (!parseNumber(value, options.scale) || options.scale < 1 || options.scale > 8) {
                error = "--scale takes a whole number from 1 to 8, not " + value;
                return std::nullopt;
            }
        } else if (option == "--autoplay-records") {
            options.autoplayRecordsPath = value;
        } else if (option == "--server") {
            if (value.rfind("http://", 0) != 0 && value.rfind("https://", 0) != 0) {
                error = "--server takes an http:// or https:// address";
                return std::nullopt;
            }
            options.serverUrl = value;
        } else if (option == "--tour") {
            options.tourDirectory = value;
        } else {
            error = "unknown option " + option;
            return std::nullopt;
        }
    }
    // Tests whether --seconds was given, not its value, so "--seconds 0" is enough for a
    // screenshot.
    if (!options.screenshotPath.empty() && !options.seconds) {
        error = "--screenshot goes with --seconds";
        return std::nullopt;
    }
    // The tour plays its own game from start to end; a length or a last frame make no sense for it.
    if (!options.tourDirectory.empty() && (options.seconds || !options.screenshotPath.empty())) {
        error = "--tour takes neither --seconds nor --screenshot";
        return std::nullopt;
    }
    if (!options.autoplayRecordsPath.empty() && !options.autoplay) {
        error = "--autoplay-records goes with --autoplay";
        return std::nullopt;
    }
    return options;
}
