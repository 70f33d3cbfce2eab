// Feeds arbitrary bytes to the table reader as a table text, split at both line separators the
// tables use. Beyond "no crash, no sanitizer report": joining the pieces again gives the text back,
// every line has at least one field, and reading a number never fails whatever the field holds.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "data/CCSVReader.h"

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

std::string joined(const std::vector<std::string>& pieces, const std::string& separator) {
    std::string text;
    for (size_t i = 0; i < pieces.size(); ++i) {
        if (i > 0) text += separator;
        text += pieces[i];
    }
    return text;
}

void checkLines(const std::string& text, const std::string& lineSeparator) {
    const std::vector<CCSVReader::Fields> lines = CCSVReader::getLines(text, lineSeparator);
    check(!lines.empty());
    std::vector<std::string> rebuilt;
    for (const CCSVReader::Fields& fields : lines) {
        check(!fields.empty());
        rebuilt.push_back(joined(fields, ","));
        for (size_t i = 0; i < fields.size(); ++i) (void)CCSVReader::unsignedAt(fields, i);
        check(CCSVReader::fieldAt(fields, fields.size()).empty());
    }
    check(joined(rebuilt, lineSeparator) == text);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    checkLines(text, "\n");
    checkLines(text, "\r\n");
    check(CCSVReader::splitString(text, "").size() == 1);
    return 0;
}
