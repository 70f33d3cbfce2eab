// Stored settings: small string and integer values by key, kept in one file in the writable
// directory and written (atomically, through FileUtils) when flush() is called.
//
// The writes of flushInBackground() happen on a thread of their own (BackgroundWriter), in the order
// they were asked for, each one's result kept, oldest first, for takeWriteResults(); flush() writes
// on the calling thread, after them.
//
// A key holds one value: setting a string replaces an integer of the same key and the other way
// round, and asking for the other kind gives the default. Strings may be large and hold any bytes;
// the file is JSON ("settings.json"), so bytes that are not valid UTF-8 are kept hex-encoded there.
// A file that cannot be read or parsed (or is larger than any settings could be) reads as no
// settings; the next flush first moves it aside as "settings.json.unreadable", so that the
// installation's user id and the record copies in it can still be recovered, and writes nothing
// while that move fails.
#pragma once

#include <map>
#include <string>
#include <variant>
#include <vector>

#include "engine/base/BackgroundWriter.h"
#include "engine/base/FileUtils.h"

namespace engine {

class UserDefault final {
public:
    static UserDefault* getInstance();
    // Forgets the values in memory; the next getInstance() reads the file again. Tests only.
    static void resetInstance();

    std::string getStringForKey(const std::string& key, const std::string& defaultValue = "") const;
    void setStringForKey(const std::string& key, const std::string& value);
    int getIntegerForKey(const std::string& key, int defaultValue = 0) const;
    void setIntegerForKey(const std::string& key, int value);
    bool hasKey(const std::string& key) const;
    void removeKey(const std::string& key);
    // Writes every value to disk, after every write asked for before, and returns once it is done;
    // false when the write failed (the previous file stays intact). Also false, writing nothing,
    // while a damaged file cannot be moved aside.
    bool flush();
    // The same with the caller's files in the same batch (FileUtils: all replaced or none), handed
    // to the writer: returns at once. The caller's files are written even while a damaged settings
    // file cannot be moved aside; the batch's result then tells why it could not. `knownError`: a
    // failure the caller met before (BackgroundWriter::write).
    void flushInBackground(std::vector<FileUtils::Replacement> files, int knownError = 0);
    // Every value handed to the writer: written with the save that comes meanwhile or a moment later
    // on their own, and returns at once. No result of its own (takeWriteResults tells saves).
    void flushSoon();
    // Returns once every write asked for is done.
    void finishWrites();
    // How each write ended since the last call, oldest first (see BackgroundWriter).
    std::vector<FileUtils::WriteResult> takeWriteResults();
    // Files the writer replaced since the values were read.
    size_t filesWritten() const { return mWriter.filesWritten(); }

    // The file the values live in (inside the writable directory).
    std::string filePath() const;

private:
    UserDefault();
    void load();
    // The errno of the failed move, 0 when there was nothing to move or it worked.
    int keepDamagedFileAside();
    // Adds the settings' file and text, after keeping a damaged file aside; the errno of that
    // keeping (nothing added), or 0.
    int addSettingsTo(std::vector<FileUtils::Replacement>& files);
    std::map<std::string, std::variant<std::string, int>> mValues;
    // The file on disk was damaged when read; it must not be replaced before it is kept aside.
    bool mDamagedFileOnDisk = false;
    // Last: destroyed first, so that the writes asked for are done before anything else goes.
    BackgroundWriter mWriter;
};

} // namespace engine
