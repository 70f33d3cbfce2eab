// Turns a JSON value into the one text form the save files (and the progress summary handed to the
// host) use: no white space at all, object keys in byte order, every number as a double printed
// with six decimals (100 is 100.000000), strings with the escapes below and UTF-8 copied as is
// (bytes that are not well-formed UTF-8 become U+FFFD, so that the text always reads back).
//
// The form is fixed because the files must stay readable by every version of the game, so it is
// written here rather than left to a library's own printer.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

class CCompactJsonWriter final {
public:
    static std::string write(const nlohmann::json& value);

private:
    static void appendValue(std::string& out, const nlohmann::json& value);
    static void appendNumber(std::string& out, double number);
    static void appendString(std::string& out, const std::string& text);
};
