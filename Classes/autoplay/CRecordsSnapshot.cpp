/*
 * Reads the saves back from disk and reduces them to comparable JSON. The records in memory supply
 * the file names and nothing else, so a change not yet saved does not show. Each file is decoded,
 * stripped of its clock fields and stored under its name, and toText then prints the result.
 */
#include "autoplay/CRecordsSnapshot.h"

#include <array>

#include "engine/base/FileUtils.h"
#include "save/CSavedata.h"
#include "save/CSavedataBase.h"
#include "save/SaveTextConversion.h"

namespace {

std::string replaceAll(std::string text, const std::string& from, const std::string& to) {
    // The search resumes behind the inserted text, so replacing "a" with "aa" still ends. `from`
    // must not be empty.
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return text;
}

// The fields that hold a moment of the wall clock (a second or a day number), not an amount.
struct ClockField {
    const char* file;
    const char* key;
    bool indexed;  // "time_0", "time_1" ... one per item
};
constexpr ClockField kClockFields[] = {
    {"item.dat", "time", true},    {"shop.dat", "start", false}, {"shop.dat", "finish", false},
    {"time.dat", "start", false},  {"time.dat", "update", false},
};

bool isClockField(const std::string& file, const std::string& key) {
    for (const ClockField& field : kClockFields) {
        if (file != field.file) continue;
        if (!field.indexed && key == field.key) return true;
        const std::string prefix = std::string(field.key) + "_";
        // For the key "time", "time_0" and "time_12" match, while "time_" and "time_x" do not and
        // stay in the snapshot.
        if (field.indexed && key.rfind(prefix, 0) == 0 && key.size() > prefix.size() &&
            key.find_first_not_of("0123456789", prefix.size()) == std::string::npos) {
            return true;
        }
    }
    return false;
}

nlohmann::json decode(const std::string& stored) {
    // The data ends at the first whitespace; without any, the whole text is taken. Parsing has
    // exceptions turned off, so bad text yields a discarded value, which the caller's is_object
    // test turns into null.
    const std::string token = stored.substr(0, stored.find_first_of(" \t\r\n"));
    return nlohmann::json::parse(replaceAll(convertString2(token), CSavedataBase::kSpaceMarker, " "), nullptr, false);
}

} // namespace

nlohmann::json CRecordsSnapshot::takeFromDataFolder() {
    CSavedata* records = CSavedata::sharedSavedata();
    const std::array<const CSavedataBase*, 7> all{records->getUser(), records->getItem(),  records->getShop(),
                                                   records->getTime(), records->getToday(), records->getLog(),
                                                   records->getConfig()};
    auto* files = engine::FileUtils::getInstance();
    nlohmann::json snapshot = nlohmann::json::object();
    for (const CSavedataBase* record : all) {
        // A null record leaves no entry at all, unlike a file that cannot be read, which is
        // entered as null.
        if (!record) continue;
        const auto file = files->readDataFile(files->getWritablePath() + record->getFilename());
        nlohmann::json decoded = nullptr;
        if (file.status == engine::FileUtils::DataFileStatus::kRead) decoded = decode(file.content);
        if (decoded.is_object()) {
            for (auto field = decoded.begin(); field != decoded.end();) {
                // Erasing invalidates the iterator, so the loop goes on from the one erase
                // returns. Top-level keys alone are checked.
                field = isClockField(record->getFilename(), field.key()) ? decoded.erase(field) : std::next(field);
            }
        }
        snapshot[record->getFilename()] = decoded.is_object() ? decoded : nullptr;
    }
    return snapshot;
}

// nlohmann::json keeps object keys sorted, so equal snapshots give equal text whatever order the
// fields were saved in.
std::string CRecordsSnapshot::toText(const nlohmann::json& snapshot) { return snapshot.dump(2) + "\n"; }
