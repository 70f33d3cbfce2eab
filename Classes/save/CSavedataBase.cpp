#include "save/CSavedataBase.h"

#include <algorithm>
#include <cerrno>
#include <cfloat>
#include <limits>
#include <string_view>
#include <utility>

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/base/SingletonResets.h"
#include "engine/base/UserDefault.h"
#include "engine/base/Utf8.h"
#include "frame/CUtility.h"
#include "save/CCompactJsonWriter.h"
#include "save/SaveTextConversion.h"

namespace {

using Json = nlohmann::json;

CSavedataBase::LoadErrorReporter& loadErrorReporter() {
    static CSavedataBase::LoadErrorReporter reporter;
    static const engine::SingletonResets::Entry entry([] { loadErrorReporter() = nullptr; });
    return reporter;
}

// The report codes the server understands.
constexpr const char* kReportUnreadable = "1";
// Sent when the text given to doLoadFromRawStr() has no characters and yields no object. A file of
// nothing but white space is such a case, since its first token is empty.
constexpr const char* kReportEmpty = "2";

// White space as the C locale knows it; written out so that no locale can widen it.
bool isWhiteSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// A save is one white-space-free token: anything after the first white space (a pretty-printed
// text, say) is not part of it.
std::string firstToken(std::string_view text) {
    // With two spaces followed by "abc def", begin stops at 2 and end at 5, which gives "abc".
    size_t begin = 0;
    while (begin < text.size() && isWhiteSpace(text[begin])) ++begin;
    size_t end = begin;
    while (end < text.size() && !isWhiteSpace(text[end])) ++end;
    return std::string(text.substr(begin, end - begin));
}

// Bad input gives a discarded value instead of an exception. is_object() is false for that value
// too, so a single check can refuse both garbage and other kinds of JSON.
Json parseWithoutThrowing(const std::string& text) { return Json::parse(text, nullptr, /*allow_exceptions=*/false); }

// The pointer leads into object and is good only while object lives unchanged. A key holding JSON
// null still gives a pointer; the type checks in the loaders refuse it.
const Json* member(const Json& object, const char* key) {
    if (!object.is_object()) return nullptr;
    auto found = object.find(key);
    return found == object.end() ? nullptr : &*found;
}

} // namespace

void CSavedataBase::setLoadErrorReporter(LoadErrorReporter reporter) { loadErrorReporter() = std::move(reporter); }

// Calling an empty std::function would throw, hence the test.
void CSavedataBase::reportLoadError(const char* code) {
    if (loadErrorReporter()) loadErrorReporter()(code);
}

// --- writing ----------------------------------------------------------------------------------

std::string CSavedataBase::makeSaveText() const {
    // What the record read but does not know goes back as it came; its own keys are written over.
    Json object = mKeptMembers;
    _doSave(object);
    return convertString2(replaceString(CCompactJsonWriter::write(object), " ", kSpaceMarker));
}

bool CSavedataBase::doSave() {
    int error = 0;
    const std::optional<std::string> text = prepareSave(error);
    if (!text) return false;
    const bool fileWritten = fileHolds(*text) || doSave(getSaveFilePath().c_str(), *text);
    const bool preferenceWritten = doSavePreference(getFilename(), *text);
    return fileWritten && preferenceWritten;
}

std::optional<std::string> CSavedataBase::prepareSave(int& error) {
    error = keepAsideUnreadable();
    if (error != 0) {
        ENGINE_LOG_ERROR("%s: the unreadable save cannot be kept aside, so it is not replaced", getFilename());
        return std::nullopt;
    }
    return makeSaveText();
}

int CSavedataBase::keepAsideUnreadable() {
    const std::string path = getSaveFilePath();
    const std::string aside = path + kUnreadableSuffix;
    if (mMainFileUnreadable) {
        // Kept for the next save when it fails, so the file is not lost with this one.
        if (!engine::FileUtils::getInstance()->moveFile(path, aside)) return errno;
        mMainFileUnreadable = false;
        mPendingUnreadable.reset();
        return 0;
    }
    if (!mPendingUnreadable) return 0;
    if (const engine::FileUtils::WriteResult kept = doSave(aside.c_str(), *mPendingUnreadable); !kept) return kept.error;
    mPendingUnreadable.reset();
    return 0;
}

engine::FileUtils::WriteResult CSavedataBase::doSave(const char* path, const std::string& text) {
    // Replaced as one step: a game stopped mid-write leaves the previous save, never a torn one.
    return engine::FileUtils::getInstance()->writeFileAtomically(path, text);
}

bool CSavedataBase::doSavePreference(const char* key, const std::string& text) {
    storePreference(key, text);
    return engine::UserDefault::getInstance()->flush();
}

// The caller has to flush. Saving several records this way costs one write of the settings instead
// of one for each record.
void CSavedataBase::storePreference(const char* key, const std::string& text) {
    engine::UserDefault::getInstance()->setStringForKey(key, text);
}

bool CSavedataBase::fileHolds(const std::string& text) const {
    const std::string path = getSaveFilePath();
    if (path.empty()) return false;
    const engine::FileUtils::DataFile file = engine::FileUtils::getInstance()->readDataFile(path);
    // A missing or unreadable file counts as different, so the caller goes on to write it.
    return file.status == engine::FileUtils::DataFileStatus::kRead && file.content == text;
}

// The two parts are joined without a separator, so the writable path has to end with one.
std::string CSavedataBase::getSaveFilePath() const {
    const std::string directory = engine::FileUtils::getInstance()->getWritablePath();
    // Without a data folder there is no file: never one in whatever the current directory is.
    return directory.empty() ? std::string() : directory + getFilename();
}

// --- reading ----------------------------------------------------------------------------------

bool CSavedataBase::parseTest(const std::string& text) { return !parseWithoutThrowing(text).is_discarded(); }

bool CSavedataBase::doLoadFromRawStr(const std::string& raw) {
    // Bytes that are not UTF-8 (no game writes them: an edited or damaged save) are read as U+FFFD,
    // as the writer would have written them, so that one bad byte in the shop's name does not cost
    // the whole record.
    const auto readable = [](const std::string& text) { return engine::Utf8::withReplacements(text); };
    std::string chosen;
    if (parseTest(readable(raw))) {
        chosen = raw;
    } else {
        chosen = convertString2(raw);
        if (!parseTest(readable(chosen))) chosen = convertString(raw);
    }
    const Json object = parseWithoutThrowing(replaceString(readable(chosen), kSpaceMarker, " "));
    // Only an object holds a record; any other JSON value is as unreadable as garbage.
    if (!object.is_object()) {
        reportLoadError(raw.empty() ? kReportEmpty : kReportUnreadable);
        return false;
    }
    if (!engine::Utf8::isValid(chosen)) {
        ENGINE_LOG_ERROR("%s: bytes that are not UTF-8 were read as U+FFFD", getFilename());
    }
    _doLoad(object);
    keepMembers(object);
    return true;
}

void CSavedataBase::keepMembers(const Json& object) {
    mKeptMembers = Json::object();
    // A record's entries are plain values; anything nested was never written by a game.
    for (const auto& [key, value] : object.items()) {
        if (value.is_primitive()) mKeptMembers[key] = value;
    }
}

CSavedataBase::nSource CSavedataBase::applyText(const std::string& raw, const std::string& source) {
    if (doLoadFromRawStr(raw)) return nSource::kApplied;
    // Only the first failure is remembered, so a settings text wins over the main file's, and that
    // over the second file's. An empty source has nothing worth keeping.
    if (!source.empty() && !mFirstUnreadable) mFirstUnreadable = source;
    return nSource::kUnreadable;
}

CSavedataBase::nSource CSavedataBase::loadFile(const std::string& path, bool isMainFile) {
    const engine::FileUtils::DataFile file = engine::FileUtils::getInstance()->readDataFile(path);
    switch (file.status) {
    // A missing file is normal for a new game, so nothing is reported and doLoad() does not count
    // it as a failure.
    case engine::FileUtils::DataFileStatus::kMissing:
        return nSource::kMissing;
    case engine::FileUtils::DataFileStatus::kUnreadable:
        ENGINE_LOG_ERROR("%s: the save file exists but cannot be read", getFilename());
        reportLoadError(kReportUnreadable);
        // Only the main file is ever replaced, so only it needs moving aside.
        if (isMainFile) mMainFileUnreadable = true;
        return nSource::kUnreadable;
    case engine::FileUtils::DataFileStatus::kRead:
        break;
    }
    // The whole file is what is kept aside when it fails, not only its first token.
    return applyText(firstToken(file.content), file.content);
}

bool CSavedataBase::doLoad(const char* path) {
    // The right side is a std::string, so this compares the characters and not the pointers.
    return loadFile(path, path == getSaveFilePath()) != nSource::kUnreadable;
}

bool CSavedataBase::doLoadPreference(const char* key) {
    const std::string text = engine::UserDefault::getInstance()->getStringForKey(key);
    // An empty setting is treated like a missing one and passes without a report; the caller then
    // turns to the files.
    return !text.empty() && applyText(text, text) == nSource::kApplied;
}

bool CSavedataBase::doLoad() {
    mFirstUnreadable.reset();
    mMainFileUnreadable = false;
    // Left by a game killed inside a save; the loads come before any save of this run.
    engine::FileUtils::getInstance()->settleInterruptedWrites(getSaveFilePath());
    nSource last = nSource::kMissing;
    bool result = true;
    if (doLoadPreference(getFilename())) {
        last = nSource::kApplied;
    } else {
        const std::string path = getSaveFilePath();
        last = loadFile(path, true);
        if (last == nSource::kUnreadable) {
            last = loadFile(path + kSecondFileSuffix, false);
            result = last != nSource::kUnreadable;
        }
    }
    if (last != nSource::kApplied && mFirstUnreadable) mPendingUnreadable = std::move(mFirstUnreadable);
    mFirstUnreadable.reset();
    return result;
}

// --- field codecs -----------------------------------------------------------------------------

std::string CSavedataBase::indexedKey(const char* key, unsigned index) {
    return std::string(key) + "_" + std::to_string(index);
}

// A double holds every 32-bit unsigned value exactly, so nothing is lost on the way through JSON.
void CSavedataBase::saveUint(Json& object, unsigned value, const char* key) { object[key] = static_cast<double>(value); }
void CSavedataBase::saveBool(Json& object, bool value, const char* key) { object[key] = value; }
void CSavedataBase::saveFloat(Json& object, float value, const char* key) { object[key] = static_cast<double>(value); }
void CSavedataBase::saveDouble(Json& object, double value, const char* key) { object[key] = value; }
void CSavedataBase::saveString(Json& object, const std::string& value, const char* key) { object[key] = value; }

// A stored 3.9 loads as 3, -5 as 0 and 5000000000 as 4294967295.
void CSavedataBase::loadUint(const Json& object, unsigned* field, const char* key) {
    const Json* value = member(object, key);
    if (value == nullptr || !value->is_number()) return;
    const double number = value->get<double>();
    // Truncated towards zero; out of the 32-bit range the nearest end (a cast would be undefined).
    if (!(number > 0)) {
        *field = 0;
    } else if (number >= static_cast<double>(std::numeric_limits<unsigned>::max())) {
        *field = std::numeric_limits<unsigned>::max();
    } else {
        *field = static_cast<unsigned>(number);
    }
}

// Starts from the present value, so a missing or mistyped key sets the same value again; set()
// then applies the field's limit to whatever was read.
void CSavedataBase::loadUint(const Json& object, TClampedValue<unsigned>* field, const char* key) {
    unsigned value = field->get();
    loadUint(object, &value, key);
    field->set(value);
}

void CSavedataBase::loadFloat(const Json& object, TClampedValue<float>* field, const char* key) {
    float value = field->get();
    loadFloat(object, &value, key);
    field->set(value);
}

void CSavedataBase::loadBool(const Json& object, bool* field, const char* key) {
    const Json* value = member(object, key);
    if (value != nullptr && value->is_boolean()) *field = value->get<bool>();
}

void CSavedataBase::loadFloat(const Json& object, float* field, const char* key) {
    const Json* value = member(object, key);
    if (value == nullptr || !value->is_number()) return;
    // Narrowed within the float range: a larger number would make the conversion undefined.
    *field = static_cast<float>(std::clamp<double>(value->get<double>(), -FLT_MAX, FLT_MAX));
}

void CSavedataBase::loadDouble(const Json& object, double* field, const char* key) {
    const Json* value = member(object, key);
    if (value != nullptr && value->is_number()) *field = value->get<double>();
}

void CSavedataBase::loadString(const Json& object, std::string* field, const char* key) {
    const Json* value = member(object, key);
    if (value != nullptr && value->is_string()) *field = value->get<std::string>();
}

void CSavedataBase::saveUintIndex(Json& object, unsigned value, const char* key, unsigned index) {
    saveUint(object, value, indexedKey(key, index).c_str());
}
void CSavedataBase::saveBoolIndex(Json& object, bool value, const char* key, unsigned index) {
    saveBool(object, value, indexedKey(key, index).c_str());
}
void CSavedataBase::loadUintIndex(const Json& object, unsigned* field, const char* key, unsigned index) {
    loadUint(object, field, indexedKey(key, index).c_str());
}
void CSavedataBase::loadBoolIndex(const Json& object, bool* field, const char* key, unsigned index) {
    loadBool(object, field, indexedKey(key, index).c_str());
}
