// The table texts compiled into the program, byte for byte the CSV files of assets/data that the
// build also installs as resources. The definition is generated from those files at build time.
#pragma once

#include <string_view>

// The built-in text of the table file `filename` ("item_list.csv", ...); empty for any other name.
std::string_view builtinTableText(std::string_view filename);
