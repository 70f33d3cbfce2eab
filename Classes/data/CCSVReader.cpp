/*
 * Cuts text into lines, then each line at its commas, and reads numbers from the fields. Short
 * lines and bad numbers yield empty text or 0 instead of an error, so callers need no checks of
 * their own.
 */
#include "data/CCSVReader.h"

#include <charconv>
#include <cctype>
#include <limits>

#include "engine/base/FileUtils.h"

std::vector<std::string> CCSVReader::splitString(const std::string& text, const std::string& separator) {
    std::vector<std::string> pieces;
    size_t start = 0;
    if (!separator.empty()) {
        for (size_t found = text.find(separator); found != std::string::npos;
             found = text.find(separator, start)) {
            pieces.push_back(text.substr(start, found - start));
            start = found + separator.size();
        }
    }
    // The rest after the last separator is a piece even when empty: "a,,b" gives three pieces, and
    // text ending in a line break gives a final empty line.
    pieces.push_back(text.substr(start));
    return pieces;
}

std::vector<CCSVReader::Fields> CCSVReader::getLines(const std::string& text, const std::string& lineSeparator) {
    std::vector<Fields> lines;
    for (const std::string& line : splitString(text, lineSeparator)) lines.push_back(splitString(line, ","));
    return lines;
}

std::vector<CCSVReader::Fields> CCSVReader::getLinesFromFile(const std::string& path,
                                                             const std::string& lineSeparator) {
    return getLines(engine::FileUtils::getInstance()->readFile(path).value_or(""), lineSeparator);
}

const std::string& CCSVReader::fieldAt(const Fields& fields, size_t index) {
    // Static because the function returns a reference, which must outlive the call.
    static const std::string kEmpty;
    return index < fields.size() ? fields[index] : kEmpty;
}

// from_chars skips no white space and takes no sign, hence the loop before it: " 42 G" reads as
// 42, "-5" as 0 and "4294967296" as 4294967295.
unsigned CCSVReader::toUnsigned(const std::string& field) {
    const char* begin = field.data();
    const char* end = begin + field.size();
    while (begin != end && std::isspace(static_cast<unsigned char>(*begin))) ++begin;
    unsigned value = 0;
    std::errc error = std::from_chars(begin, end, value).ec;
    if (error == std::errc::result_out_of_range) return std::numeric_limits<unsigned>::max();
    return error == std::errc() ? value : 0;
}
