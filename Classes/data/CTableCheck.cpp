/*
 * Checks a table's text against its built-in counterpart and returns the first fault found, in
 * words, or an empty string. Both texts are split the same way; the built-in one supplies the
 * column count, from its last header line, and the columns that must be numeric. The checks go
 * from the file's end to its headers and then row by row, and the later ones index into lines and
 * fields on the strength of the earlier ones.
 */
#include "data/CTableCheck.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "data/CCSVReader.h"
#include "engine/base/Format.h"

namespace {

// Digits only, so "-1" and "1.5" do not count. The cast is needed because isdigit is undefined for
// negative values, which the bytes of non-ASCII text can be.
bool isNumber(const std::string& field) {
    return !field.empty() &&
           std::all_of(field.begin(), field.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; });
}

// The columns that hold a number in every row of the built-in table.
std::vector<bool> numericColumns(const std::vector<CCSVReader::Fields>& lines, size_t headerLines, size_t columns) {
    // Columns start as numeric only if there is a row to judge by: with one header line, a header,
    // a row and the empty last piece make 3 > 2. One failing row then clears a column for good.
    std::vector<bool> numeric(columns, lines.size() > headerLines + 1);
    for (size_t line = headerLines; line + 1 < lines.size(); ++line) {
        for (size_t column = 0; column < columns; ++column) {
            if (column >= lines[line].size() || !isNumber(lines[line][column])) numeric[column] = false;
        }
    }
    return numeric;
}

} // namespace

std::string CTableCheck::faultOf(const std::string& text, const std::string& builtin, size_t headerLines,
                                 const std::string& lineSeparator) {
    const std::vector<CCSVReader::Fields> lines = CCSVReader::getLines(text, lineSeparator);
    const std::vector<CCSVReader::Fields> reference = CCSVReader::getLines(builtin, lineSeparator);
    // Every line ends with the separator, so the piece after the last one is empty in a whole file.
    if (text.size() < lineSeparator.size() || text.compare(text.size() - lineSeparator.size(), lineSeparator.size(), lineSeparator) != 0) {
        return engine::format("line %zu: the file ends inside a line (cut short)", lines.size());
    }
    if (lines.size() <= headerLines || reference.size() <= headerLines) return "the file has no rows";
    // The last header line names the columns, so headerLines must be at least 1; 0 would wrap the
    // index around.
    const size_t columns = reference[headerLines - 1].size();
    if (lines[headerLines - 1].size() != columns) {
        return engine::format("line %zu: %zu column headers, the table has %zu", headerLines, lines[headerLines - 1].size(),
                              columns);
    }
    const std::vector<bool> numeric = numericColumns(reference, headerLines, columns);
    for (size_t line = headerLines; line + 1 < lines.size(); ++line) {
        const CCSVReader::Fields& fields = lines[line];
        const size_t lineNumber = line + 1;
        if (fields.size() != columns) {
            return engine::format("line %zu: %zu fields, the table has %zu columns", lineNumber, fields.size(), columns);
        }
        // With one header line, the row at index 1 must have id 1 - 1 + 1 = 1. The ids are
        // compared as text, so "01" is refused.
        const std::string expectedId = std::to_string(line - headerLines + 1);
        if (fields[0] != expectedId) {
            return engine::format("line %zu: id \"%s\" where %s comes next", lineNumber, fields[0].c_str(), expectedId.c_str());
        }
        for (size_t column = 0; column < columns; ++column) {
            if (numeric[column] && !fields[column].empty() && !isNumber(fields[column])) {
                return engine::format("line %zu: \"%s\" in column %zu, which holds numbers", lineNumber,
                                      fields[column].c_str(), column + 1);
            }
        }
    }
    return {};
}
