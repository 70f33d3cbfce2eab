// Feeds arbitrary bytes to what reads a stored save text: applying a raw text to each of the seven
// records, the whole reading order with the text as stored setting and as file, the JSON reading
// behind it, the compact writer and the scramble.
//
// Beyond "no crash, no hang, no sanitizer report" it checks what must hold for any input:
// - a rejected text leaves the record exactly as it was;
// - read through the whole order, an accepted stored setting is used, and a text kept aside for
//   recovery is the stored setting itself, the first source read;
// - an accepted text, saved again and applied to a fresh record, gives the same save text (what the
//   game reads back is what it wrote);
// - the current scramble undoes itself on a text without spaces and DEL;
// - any JSON value read, written in the compact form, reads back and writes the same again.
#include <cstddef>
#include <cstdint>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/FileUtils.h"
#include "engine/base/UserDefault.h"
#include "save/CCompactJsonWriter.h"
#include "save/CSavedataConfig.h"
#include "save/CSavedataItem.h"
#include "save/CSavedataLog.h"
#include "save/CSavedataShop.h"
#include "save/CSavedataTime.h"
#include "save/CSavedataToday.h"
#include "save/CSavedataUser.h"
#include "save/SaveTextConversion.h"

namespace {

using Json = nlohmann::json;

// As many units as the item table has rows.
constexpr unsigned kItemCount = 48;
// The compact writer recurses into nested values; the game only writes flat records, so deeply
// nested inputs are left to the reading checks.
constexpr size_t kWriterNestingLimit = 256;
// The user records read here save every dungeon slot they have, the widest record there can be.
constexpr unsigned kDungeonSlots = CSavedataUser::kSlotCount;

void check(bool condition) {
    if (!condition) std::abort();
}

// Applies raw to a fresh record; true when it was accepted.
template <class Record, class... Args>
bool applyToRecord(const std::string& raw, Args... args) {
    engine::RefPtr<Record> record(Record::create(args...));
    const std::string before = record->makeSaveText();
    if (!record->doLoadFromRawStr(raw)) {
        check(record->makeSaveText() == before);
        return false;
    }
    const std::string saved = record->makeSaveText();
    engine::RefPtr<Record> reread(Record::create(args...));
    check(reread->doLoadFromRawStr(saved));
    check(reread->makeSaveText() == saved);
    return true;
}

// The writable directory of the run, removed at exit.
std::string& writableDirectory() {
    static std::string directory;
    return directory;
}

void removeWritableDirectory() {
    std::error_code ignored;
    std::filesystem::remove_all(writableDirectory(), ignored);
}

void checkReadingOrder(const std::string& raw, bool accepted) {
    engine::UserDefault::getInstance()->setStringForKey("user.dat", raw);
    std::ofstream(writableDirectory() + "/user.dat", std::ios::binary | std::ios::trunc) << raw;
    engine::RefPtr<CSavedataUser> record(CSavedataUser::create(kDungeonSlots));
    // The second file never exists, so the last step always succeeds.
    check(record->doLoad());
    const auto& kept = record->pendingUnreadableText();
    if (accepted) check(!kept);
    if (kept) check(*kept == raw);
}

void checkScramble(const std::string& raw) {
    std::string text;
    for (char c : raw) {
        if (c != ' ' && c != '\x7f') text += c;
    }
    check(convertString2(convertString2(text)) == text);
}

size_t bracketCount(const std::string& raw) {
    size_t count = 0;
    for (char c : raw) count += (c == '[' || c == '{');
    return count;
}

void checkWriter(const std::string& raw) {
    if (bracketCount(raw) > kWriterNestingLimit) return;
    const Json value = Json::parse(raw, nullptr, /*allow_exceptions=*/false);
    if (value.is_discarded()) return;
    const std::string written = CCompactJsonWriter::write(value);
    const Json reread = Json::parse(written, nullptr, /*allow_exceptions=*/false);
    check(!reread.is_discarded());
    check(CCompactJsonWriter::write(reread) == written);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    std::string pattern = (std::filesystem::temp_directory_path() / "tromelia-fuzz-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    writableDirectory() = pattern;
    std::atexit(removeWritableDirectory);
    engine::FileUtils::getInstance()->setWritablePath(pattern);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string raw(reinterpret_cast<const char*>(data), size);
    engine::AutoreleasePool pool;
    // Whether a text is accepted does not depend on the record, so the others only see texts that
    // the first one accepted.
    const bool accepted = applyToRecord<CSavedataUser>(raw, kDungeonSlots);
    if (accepted) {
        check(applyToRecord<CSavedataItem>(raw, kItemCount));
        check(applyToRecord<CSavedataShop>(raw));
        check(applyToRecord<CSavedataTime>(raw));
        check(applyToRecord<CSavedataToday>(raw));
        check(applyToRecord<CSavedataLog>(raw));
        check(applyToRecord<CSavedataConfig>(raw));
    }
    checkReadingOrder(raw, accepted);
    checkScramble(raw);
    checkWriter(raw);
    return 0;
}
