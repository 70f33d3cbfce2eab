// Whether an installed table file may stand for its built-in table. A file is taken only whole: it
// ends with its line separator (a file cut short does not), its column headers are as many as the
// built-in table's, every row has that many fields, its ids count up from 1 with no gap and no
// repeat, and a column that holds numbers in every built-in row holds numbers (or nothing) in
// every row of the file. A file that fails is named with the line at fault, and the built-in
// table is used instead.
#pragma once

#include <string>

class CTableCheck {
public:
    // "" when the file may be used; otherwise where and why it may not ("line 27: 13 fields, the
    // columns are 15").
    static std::string faultOf(const std::string& text, const std::string& builtin, size_t headerLines,
                               const std::string& lineSeparator);
};
