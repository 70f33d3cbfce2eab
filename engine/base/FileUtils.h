// Files: where the game's resources are found and where it may write.
//
// Resources (atlases, sounds, layouts, data tables) are looked up by name in the search paths, in
// order. The writable directory holds the saves and the stored settings; by default it is
// $XDG_DATA_HOME/<folder>/ or ~/.local/share/<folder>/, created on first use. The resource directory
// and the folder name are the game's, handed over once at start (setDefaults).
//
// Every write goes through writeFileAtomically: the bytes go to a temporary file in the same
// directory, which is flushed to disk, renamed over the target and followed by an fsync of the
// directory. A crash at any moment leaves either the old or the new content, never a torn file.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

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
    bool isFileExist(const std::string& path) const;

    // --- writing ------------------------------------------------------------------------------
    // Ends with '/'. Created on first use.
    std::string getWritablePath() const;
    void setWritablePath(const std::string& directory);
    // Replaces the file as one step (see above). False, with the old file untouched, on any failure.
    bool writeFileAtomically(const std::string& path, const std::string& data) const;
    bool removeFile(const std::string& path) const;

    // Tests only: called with the temporary's path after it is complete and synced, just before the
    // rename. Returning false abandons the write as a failure; a test may also end the process here
    // to play a crash at the worst moment. Forgotten by resetInstance().
    void setBeforeRenameHook(std::function<bool(const std::string& temporaryPath)> hook);

private:
    FileUtils();
    // A resource name through the search paths, else the path as given; "" when neither is a file.
    std::string resolve(const std::string& nameOrPath) const;
    std::vector<std::string> mSearchPaths;
    std::string mWritablePath;
    std::function<bool(const std::string&)> mBeforeRename;
};

} // namespace engine
