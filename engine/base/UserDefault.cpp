/*
 * Holds the settings in a map that load() fills once, when the single instance is made; getters
 * and setters touch only that map. The flush calls meet in addSettingsTo(), which first gets a
 * damaged file out of the way and then turns the whole map into one JSON text. That text goes to
 * mWriter, on the calling thread or in the background. decodeValue() and encodeValue() mirror each
 * other, so what one writes the other must be able to read.
 */
#include "engine/base/UserDefault.h"

#include <cerrno>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/base/SingletonResets.h"
#include "engine/base/Utf8.h"

namespace engine {

namespace {

using Json = nlohmann::json;

// The member under which a string that is not valid UTF-8 is stored, as {"hex": "..."}.
constexpr const char* kHexMember = "hex";
constexpr const char* kDamagedSuffix = ".unreadable";

// Made on first use, so it does not depend on the initialisation order of other files' statics.
std::unique_ptr<UserDefault>& instanceSlot() {
    static std::unique_ptr<UserDefault> instance;
    return instance;
}

std::string toHex(const std::string& bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex(bytes.size() * 2, '0');
    for (size_t i = 0; i < bytes.size(); ++i) {
        // char may be signed: without the cast a byte such as 0xE9 could turn negative and index
        // before kDigits.
        auto byte = static_cast<unsigned char>(bytes[i]);
        hex[2 * i] = kDigits[byte >> 4];
        hex[2 * i + 1] = kDigits[byte & 0x0F];
    }
    return hex;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Undoes toHex(): "4a" gives 4 * 16 + 10 = 74, the letter J. An odd length or one bad digit
// rejects the whole text; an empty one gives empty bytes.
std::optional<std::string> fromHex(const std::string& hex) {
    if (hex.size() % 2 != 0) return std::nullopt;
    std::string bytes(hex.size() / 2, '\0');
    for (size_t i = 0; i < bytes.size(); ++i) {
        int high = hexDigit(hex[2 * i]);
        int low = hexDigit(hex[2 * i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        bytes[i] = static_cast<char>(high * 16 + low);
    }
    return bytes;
}

// Gives nothing for a value of another kind (fraction, boolean, null, array) or out of int's
// range; load() then skips that entry alone.
std::optional<std::variant<std::string, int>> decodeValue(const Json& value) {
    if (value.is_string()) return value.get<std::string>();
    // Must come before the signed test, since is_number_integer() is true for unsigned numbers too
    // and the largest of them would wrap in an int64_t. 2147483648 is one too many and is refused.
    if (value.is_number_unsigned()) {
        auto number = value.get<uint64_t>();
        if (number > uint64_t(std::numeric_limits<int>::max())) return std::nullopt;
        return static_cast<int>(number);
    }
    if (value.is_number_integer()) {
        auto number = value.get<int64_t>();
        if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()) {
            return std::nullopt;
        }
        return static_cast<int>(number);
    }
    // The contains() test has to come first: operator[] on a const Json must not be asked for a
    // missing member.
    if (value.is_object() && value.size() == 1 && value.contains(kHexMember) && value[kHexMember].is_string()) {
        if (auto bytes = fromHex(value[kHexMember].get<std::string>())) return *bytes;
    }
    return std::nullopt;
}

Json encodeValue(const std::variant<std::string, int>& value) {
    if (const int* number = std::get_if<int>(&value)) return *number;
    const auto& text = std::get<std::string>(value);
    if (Utf8::isValid(text)) return text;
    // The double braces make an object with one member; bytes FF 41 become {"hex": "ff41"}.
    return Json{{kHexMember, toHex(text)}};
}

} // namespace

UserDefault::UserDefault() { load(); }

UserDefault* UserDefault::getInstance() {
    auto& instance = instanceSlot();
    if (!instance) {
        instance.reset(new UserDefault());
        // Runs once per instance made, so again after a reset.
        SingletonResets::add(&UserDefault::resetInstance);
    }
    return instance.get();
}

// Values not flushed go with the object, and pointers from getInstance() dangle.
void UserDefault::resetInstance() { instanceSlot().reset(); }

std::string UserDefault::filePath() const {
    const std::string directory = FileUtils::getInstance()->getWritablePath();
    // Without a data folder there is no file: never one in whatever the current directory is.
    return directory.empty() ? std::string() : directory + "settings.json";
}

void UserDefault::load() {
    // Left by a game killed inside a flush; nothing else writes in the data folder now.
    FileUtils::getInstance()->settleInterruptedWrites(filePath());
    const FileUtils::DataFile file = FileUtils::getInstance()->readDataFile(filePath());
    if (file.status == FileUtils::DataFileStatus::kMissing) return;
    // A failed read gives a null value and a failed parse a discarded one, so the is_object() test
    // below catches both, as well as valid JSON with another root, such as an array.
    Json root = file.status == FileUtils::DataFileStatus::kRead
                    ? Json::parse(file.content, nullptr, /*allow_exceptions=*/false)
                    : Json();
    if (!root.is_object()) {
        ENGINE_LOG_ERROR("stored settings are unreadable; starting without them, the file is kept aside");
        mDamagedFileOnDisk = true;
        return;
    }
    for (const auto& [key, value] : root.items()) {
        if (auto decoded = decodeValue(value)) mValues.emplace(key, std::move(*decoded));
    }
}

std::string UserDefault::getStringForKey(const std::string& key, const std::string& defaultValue) const {
    auto found = mValues.find(key);
    if (found == mValues.end()) return defaultValue;
    const auto* text = std::get_if<std::string>(&found->second);
    return text ? *text : defaultValue;
}

void UserDefault::setStringForKey(const std::string& key, const std::string& value) { mValues[key] = value; }

int UserDefault::getIntegerForKey(const std::string& key, int defaultValue) const {
    auto found = mValues.find(key);
    if (found == mValues.end()) return defaultValue;
    const int* number = std::get_if<int>(&found->second);
    return number ? *number : defaultValue;
}

void UserDefault::setIntegerForKey(const std::string& key, int value) { mValues[key] = value; }

bool UserDefault::hasKey(const std::string& key) const { return mValues.count(key) != 0; }

void UserDefault::removeKey(const std::string& key) { mValues.erase(key); }

int UserDefault::keepDamagedFileAside() {
    if (!mDamagedFileOnDisk) return 0;
    const FileUtils* files = FileUtils::getInstance();
    const std::string path = filePath();
    if (!files->moveFile(path, path + kDamagedSuffix)) {
        // Copied before logging, which may change errno.
        const int error = errno;
        ENGINE_LOG_ERROR("damaged stored settings cannot be moved aside; they are not replaced");
        return error;
    }
    // Cleared only after a successful move, so after a failure the next flush tries again.
    mDamagedFileOnDisk = false;
    return 0;
}

bool UserDefault::flush() {
    std::vector<FileUtils::Replacement> files;
    return addSettingsTo(files) == 0 && mWriter.writeNow(std::move(files));
}

void UserDefault::flushInBackground(std::vector<FileUtils::Replacement> files, int knownError) {
    // When the move fails, `files` still holds just the caller's files, and that error takes
    // precedence over `knownError`.
    const int moveError = addSettingsTo(files);
    mWriter.write(std::move(files), moveError != 0 ? moveError : knownError);
}

int UserDefault::addSettingsTo(std::vector<FileUtils::Replacement>& files) {
    // Has to precede adding the replacement, which would otherwise overwrite the damaged file.
    const int moveError = keepDamagedFileAside();
    if (moveError != 0) return moveError;
    Json root = Json::object();
    // Copies the values as they are now; a later set waits for the next flush.
    for (const auto& [key, value] : mValues) root[key] = encodeValue(value);
    // Keys are arbitrary bytes too; `replace` keeps a malformed key from throwing (it is stored as
    // U+FFFD, the value stays intact).
    files.emplace_back(filePath(), root.dump(-1, ' ', false, Json::error_handler_t::replace));
    return 0;
}

void UserDefault::flushSoon() {
    std::vector<FileUtils::Replacement> files;
    // If the move fails, nothing is handed over and the values stay in memory for a later flush.
    if (addSettingsTo(files) == 0) mWriter.writeAlong(std::move(files));
}

void UserDefault::finishWrites() { mWriter.finish(); }

std::vector<FileUtils::WriteResult> UserDefault::takeWriteResults() { return mWriter.takeResults(); }

} // namespace engine
