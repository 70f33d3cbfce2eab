/*
 * Makes and removes scratch folders, reporting a failure as an empty string instead of an
 * exception.
 */
#include "host/CTemporaryDataFolder.h"

#include <stdlib.h>

#include <filesystem>

std::string CTemporaryDataFolder::make(const std::string& purpose) {
    std::error_code error;
    std::string pattern = (std::filesystem::temp_directory_path(error) / ("tromelia-" + purpose + "-XXXXXX")).string();
    // mkdtemp writes the random characters over the X's, so pattern then holds the folder's real
    // path.
    if (error || !::mkdtemp(pattern.data())) return "";
    return pattern;
}

void CTemporaryDataFolder::remove(const std::string& folder) {
    std::error_code ignored;
    if (!folder.empty()) std::filesystem::remove_all(folder, ignored);
}
