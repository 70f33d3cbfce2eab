// Files: where the game's resources are found and where it may write.
//
// Resources (atlases, sounds, layouts, data tables) are looked up by name in the search paths, in
// order. The writable directory holds the saves and the stored settings; by default it is
// $XDG_DATA_HOME/<folder>/ or ~/.local/share/<folder>/, created on first use. The resource directory
// and the folder name are the game's, handed over once at start (setDefaults).
//
// Every write goes through writeFilesAtomically: the bytes go to a temporary file in the same
// directory, which is flushed to disk, renamed over the target and followed by an fsync of the
// directory. A crash at any moment leaves either the old or the new content, never a torn file.
//
// Several files written together are one batch, replaced all or not at all: every temporary is
// written and synced first, and any failure then removes them all and replaces nothing. A batch of
// more than one file is committed by a journal in the folder before its first rename; a process
// killed between the renames leaves the journal, and the next settleInterruptedWrites() of that
// folder finishes the renames. So the folder always comes back with the whole of one batch or the
// whole of the one before it.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/MappedFile.h"

namespace engine {

class FileUtils final {
public:
    // What the game tells the engine at start, before the first getInstance(). Kept across
    // resetInstance(): they are the game's names, not state of a run.
    struct Defaults {
        // The first search path; none when empty.
        std::string resourceDirectory;
        // The writable directory's folder under the user's data home; no default directory when empty.
        std::string dataFolderName;
    };
    static void setDefaults(Defaults defaults);
    static const Defaults& getDefaults();
    // Where the writable directory is only a copy of the real storage (a browser's IndexedDB), the
    // back end's way of writing the copy back, called after every change in the directory (a
    // batch of replacements, a removal, a move) once the change is in place. Kept across
    // resetInstance(), like the defaults.
    static void setPersistence(std::function<void()> persistence);
    // The changes of the writable directory so far, counted from 1: the number of the last one.
    static uint64_t changesMade();
    // The back end's word that a write-back ended: it held every change up to `changes`; `error`
    // is 0 when they reached the storage, else an errno.
    static void notePersisted(uint64_t changes, int error);
    // Whether change `change` is in the storage: nullopt while no write-back that holds it has
    // ended, else the error of the last write-back that ended (0: stored; each write-back takes
    // everything not yet stored, so the last one speaks for every change it holds). 0 at once
    // where the writable directory is the storage itself (no persistence set).
    static std::optional<int> persistenceOf(uint64_t change);

    static FileUtils* getInstance();
    // Forgets overrides and search paths. Tests only.
    static void resetInstance();

    // --- resources ----------------------------------------------------------------------------
    // The default search path is the defaults' resource directory.
    void setSearchPaths(const std::vector<std::string>& paths);
    void addSearchPath(const std::string& path, bool front = false);
    const std::vector<std::string>& getSearchPaths() const { return mSearchPaths; }
    // The full path of a resource, or "" when no search path has it. Absolute names are checked as is.
    std::string fullPathForFilename(const std::string& name) const;

    // --- reading ------------------------------------------------------------------------------
    // The whole file (a resource name or a path); nullopt when it cannot be read.
    std::optional<std::string> readFile(const std::string& nameOrPath) const;
    // The whole file mapped, read as it is touched (MappedFile); nothing mapped when it cannot be.
    MappedFile mapFile(const std::string& nameOrPath) const;
    bool isFileExist(const std::string& path) const;

    // --- the player's data (saves and stored settings) -----------------------------------------
    // They are a few kilobytes; anything larger is damage, not data, and is never read into memory.
    static constexpr size_t kDataFileLimit = 1 << 20;
    enum class DataFileStatus { kRead, kMissing, kUnreadable };
    struct DataFile {
        DataFileStatus status = DataFileStatus::kMissing;
        std::string content;
    };
    // The file at exactly this path, never through the search paths. Missing only when nothing is
    // there; a folder, a device, a pipe, a file this process may not read or one larger than
    // kDataFileLimit is unreadable.
    DataFile readDataFile(const std::string& path) const;

    // --- writing ------------------------------------------------------------------------------
    // Absolute, ends with '/'; "" when there is none (no data folder given and no home folder).
    // Created on first use.
    std::string getWritablePath() const;
    // A relative folder is taken from the current directory at the time of the call.
    void setWritablePath(const std::string& directory);

    // How a write ended: the errno of the first failure (ENOSPC for a full disk, EROFS or EACCES
    // for a folder that cannot be written, ENOENT for one that is gone), 0 when it worked.
    struct WriteResult {
        int error = 0;
        explicit operator bool() const { return error == 0; }
    };
    // Replaces the file as one step (see above); on any failure the old file is untouched.
    WriteResult writeFileAtomically(const std::string& path, const std::string& data) const;
    // The path and the new content of one file.
    using Replacement = std::pair<std::string, std::string>;
    // Replaces the files as one batch (see above), their syncs overlapped. The files of a batch of
    // more than one share one folder (else EXDEV, nothing written). A failure before the commit
    // leaves every file as it was; a rename failing after it (the folder taken away meanwhile)
    // leaves the journal for the next settling.
    WriteResult writeFilesAtomically(const std::vector<Replacement>& files) const;
    // The journal of a batch in progress, in the batch's folder.
    static constexpr const char* kBatchJournalName = ".replacing";
    bool removeFile(const std::string& path) const;
    // Finishes a batch whose process was killed after its commit, in the folder of this file, then
    // removes the temporaries this file's replacements left behind when they were killed before
    // renaming them (".<name>.XXXXXX" beside the file); nothing else. Only for a folder no other
    // process writes in, before the first write of this file.
    void settleInterruptedWrites(const std::string& path) const;
    // rename(2): replaces `to` as one step and needs no read permission on the file itself. True
    // also when nothing is at `from` (nothing to move).
    bool moveFile(const std::string& from, const std::string& to) const;

    // Tests only, forgotten by resetInstance(). The fault is asked before each temporary of a batch
    // is written, with the target's path; an errno it returns fails that write as the system would
    // (ENOSPC: the disk filled up at this file). The hook is called with the temporary's path after
    // it is complete and synced (and the batch committed), just before its rename; returning false
    // makes that rename fail. A test may also end the process in either to play a crash there.
    void setWriteFault(std::function<int(const std::string& targetPath)> fault);
    void setBeforeRenameHook(std::function<bool(const std::string& temporaryPath)> hook);

private:
    struct PendingFile;
    FileUtils();
    static void persist();
    // A resource name through the search paths, else the path as given; "" when neither is a file.
    std::string resolve(const std::string& nameOrPath) const;
    // Makes, writes and syncs the temporaries; the first errno, or 0 when all are ready.
    int writeTemporaries(std::vector<PendingFile>& pending) const;
    int renameTemporaries(std::vector<PendingFile>& pending) const;
    std::vector<std::string> mSearchPaths;
    std::string mWritablePath;
    std::function<int(const std::string&)> mWriteFault;
    std::function<bool(const std::string&)> mBeforeRename;
};

} // namespace engine
