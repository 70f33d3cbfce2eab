// The common base of the seven save records: how a record's fields become one JSON object, the
// text form and scramble written to disk, the two places a record is kept (a file in the writable
// directory and the stored settings) and the order in which it is read back.
//
// A record only lists its keys in _doSave and _doLoad; everything else happens here. Reading
// never fails loudly: a source that cannot be applied is reported through the load-error reporter
// and the next source is tried; a record whose every source is broken keeps its defaults.
//
// Nothing a player may still want is destroyed by a save: the text that made a load fall back to
// defaults is written beside the record first, and a main file that could not be read at all (a
// folder in its place, no permission, far too large) is moved aside whole. Until that has worked
// the record is not replaced.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/base/FileUtils.h"
#include "engine/base/Ref.h"
#include "save/TClampedValue.h"

class CSavedataBase : public engine::Ref {
public:
    // Receives "1" when a stored text was found but cannot be read, "2" when the text was empty.
    using LoadErrorReporter = std::function<void(const char* code)>;
    // Installed at start-up by the server session; tests install a recorder. An empty reporter
    // drops the reports.
    static void setLoadErrorReporter(LoadErrorReporter reporter);

    // Marks the spaces of the text form, so that a save holds no white space at all and can be
    // read back as a single token.
    static constexpr const char* kSpaceMarker = "[[space]]";
    // Where the unreadable text of a record goes before the next save replaces it.
    static constexpr const char* kUnreadableSuffix = ".unreadable";
    // The last fall-back is this suffix after the main file; the game only ever reads it.
    static constexpr const char* kSecondFileSuffix = "2";

    // Writes the record to its file and to the stored settings; true when both were written. A file
    // that already holds the text is left as it is.
    virtual bool doSave();
    // The first half of a save, for an owner that saves several records with one write of the
    // stored settings: keeps an unreadable source aside and gives the text to store, or nullopt
    // (after an error-log line, with the errno in `error`) when the source could not be kept and
    // nothing may be replaced.
    std::optional<std::string> prepareSave(int& error);
    // Reads the record back: the stored setting, then the main file, then the second file.
    virtual bool doLoad();
    virtual const char* getFilename() const = 0;

    // The scrambled text doSave() writes.
    std::string makeSaveText() const;
    // Decodes, parses and applies a stored text; false (after a report) leaves the record as it was.
    bool doLoadFromRawStr(const std::string& raw);
    // Applies the file's first white-space-free token; true also when the file cannot be opened.
    bool doLoad(const char* path);
    // Applies the stored setting; false when it is missing, empty or unreadable.
    bool doLoadPreference(const char* key);
    std::string getSaveFilePath() const;
    // Whether the record's file already holds exactly this text, so that writing it again (and
    // waiting for the disk) would change nothing.
    bool fileHolds(const std::string& text) const;
    // The text that made the last load fall back to defaults, until a save has put it aside.
    const std::optional<std::string>& pendingUnreadableText() const { return mPendingUnreadable; }

    static engine::FileUtils::WriteResult doSave(const char* path, const std::string& text);
    // Stores and flushes at once.
    static bool doSavePreference(const char* key, const std::string& text);
    // Stores without flushing; the caller flushes the stored settings.
    static void storePreference(const char* key, const std::string& text);
    static bool parseTest(const std::string& text);

    // Field codecs. A load changes the field only when the key is present and holds a value of the
    // field's JSON type; anything else leaves the field as it was. A field with a maximum is held
    // at it, as its setter would.
    static void saveUint(nlohmann::json& object, unsigned value, const char* key);
    static void saveBool(nlohmann::json& object, bool value, const char* key);
    static void saveFloat(nlohmann::json& object, float value, const char* key);
    static void saveDouble(nlohmann::json& object, double value, const char* key);
    static void saveString(nlohmann::json& object, const std::string& value, const char* key);
    static void loadUint(const nlohmann::json& object, unsigned* field, const char* key);
    static void loadBool(const nlohmann::json& object, bool* field, const char* key);
    static void loadFloat(const nlohmann::json& object, float* field, const char* key);
    static void loadDouble(const nlohmann::json& object, double* field, const char* key);
    static void loadString(const nlohmann::json& object, std::string* field, const char* key);
    static void loadUint(const nlohmann::json& object, TClampedValue<unsigned>* field, const char* key);
    static void loadFloat(const nlohmann::json& object, TClampedValue<float>* field, const char* key);

    // The same under the key "<key>_<index>" (key "tutorial", index 3: tutorial_3).
    static void saveUintIndex(nlohmann::json& object, unsigned value, const char* key, unsigned index);
    static void saveBoolIndex(nlohmann::json& object, bool value, const char* key, unsigned index);
    static void loadUintIndex(const nlohmann::json& object, unsigned* field, const char* key, unsigned index);
    static void loadBoolIndex(const nlohmann::json& object, bool* field, const char* key, unsigned index);

protected:
    CSavedataBase() = default;

    virtual void _doSave(nlohmann::json& object) const = 0;
    virtual void _doLoad(const nlohmann::json& object) = 0;

private:
    enum class nSource { kMissing, kApplied, kUnreadable };

    static std::string indexedKey(const char* key, unsigned index);
    void keepMembers(const nlohmann::json& object);
    static void reportLoadError(const char* code);

    // Applies raw; on failure remembers `source` (the whole text it came from) for keeping aside.
    nSource applyText(const std::string& raw, const std::string& source);
    nSource loadFile(const std::string& path, bool isMainFile);
    // The errno of a failed keeping, 0 when it worked or there was nothing to keep.
    int keepAsideUnreadable();

    // Set by a load that ended on defaults although a source held text; the next save writes it to
    // the file beside the record before replacing the record.
    std::optional<std::string> mPendingUnreadable;
    // The first unreadable text met during the load in progress.
    std::optional<std::string> mFirstUnreadable;
    // The main file could not be read at all; it is moved aside before the next save. It goes
    // before a pending text: its content is the one nobody has seen.
    bool mMainFileUnreadable = false;
    // Every plain member of the last text applied. A save writes them back beneath the record's
    // own, so that entries this game cannot use (the units of ids its tables do not list, keys of
    // another version) are kept as read, never dropped.
    nlohmann::json mKeptMembers = nlohmann::json::object();
};
