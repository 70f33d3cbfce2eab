// The state a game ended in, as the saves on disk hold it: the seven records decoded to JSON,
// one object per file name, with every field that holds a moment of the wall clock left out, so
// that two runs of the same course compare equal whatever day they ran.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

class CRecordsSnapshot final {
public:
    CRecordsSnapshot() = delete;

    // The records in the data folder; a record that is missing or cannot be decoded shows as null.
    static nlohmann::json takeFromDataFolder();
    // Two spaces of indent and a final line break, so that an expectation file diffs line by line.
    static std::string toText(const nlohmann::json& snapshot);
};
