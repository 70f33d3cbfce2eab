// Splits the game's table texts into lines and fields.
//
// The tables never quote or escape: a comma always separates fields, spaces stay in the field, and
// a carriage return before a line break stays at the end of the line's last field.
#pragma once

#include <string>
#include <vector>

class CCSVReader final {
public:
    using Fields = std::vector<std::string>;

    CCSVReader() = delete;

    // The pieces between occurrences of `separator`, empty pieces included; always at least one.
    // An empty separator does not split.
    static std::vector<std::string> splitString(const std::string& text, const std::string& separator);
    // Lines at `lineSeparator`, then fields at ",".
    static std::vector<Fields> getLines(const std::string& text, const std::string& lineSeparator);
    // getLines over a whole file (a resource name or a path); an unreadable file reads as the empty
    // text, i.e. one line with one empty field.
    static std::vector<Fields> getLinesFromFile(const std::string& path, const std::string& lineSeparator);

    // The field at `index`, or the empty text when the line is shorter.
    static const std::string& fieldAt(const Fields& fields, size_t index);
    // The leading decimal digits after any leading white space; 0 when there are none, the largest
    // value when they overflow 32 bits.
    static unsigned toUnsigned(const std::string& field);
    // toUnsigned of the field at `index`; 0 when the line is shorter.
    static unsigned unsignedAt(const Fields& fields, size_t index) { return toUnsigned(fieldAt(fields, index)); }
};
