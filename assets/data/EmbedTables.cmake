# Run as a script: cmake -DTABLES=<csv;...> -DOUTPUT=<file.cpp> -DRESOURCE_DIR=<dir> -P EmbedTables.cmake
# Writes builtinTableText() with every table as a byte array (so no byte of the text can be
# misread as C++ syntax) and copies each table into the resource directory.
set(arrays "")
set(entries "")
set(index 0)
foreach(table ${TABLES})
  get_filename_component(name ${table} NAME)
  file(READ ${table} hex HEX)
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  # A terminating zero keeps the array non-empty even for an empty table.
  string(APPEND arrays "const unsigned char kTable${index}[] = {${bytes}0x00};\n")
  string(APPEND entries "        {\"${name}\", {reinterpret_cast<const char*>(kTable${index}), sizeof kTable${index} - 1}},\n")
  file(COPY_FILE ${table} ${RESOURCE_DIR}/${name})
  math(EXPR index "${index} + 1")
endforeach()

file(WRITE ${OUTPUT} "// Generated at build time from assets/data by EmbedTables.cmake; edit the CSV files instead.
#include \"data/BuiltinTableText.h\"

#include <utility>

namespace {

${arrays}
} // namespace

std::string_view builtinTableText(std::string_view filename) {
    static const std::pair<std::string_view, std::string_view> kTables[] = {
${entries}    };
    for (const auto& [name, text] : kTables) {
        if (name == filename) return text;
    }
    return {};
}
")
