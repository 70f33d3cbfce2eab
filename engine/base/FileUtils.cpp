#include "engine/base/FileUtils.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "engine/base/Log.h"
#include "engine/base/SingletonResets.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

std::unique_ptr<FileUtils>& instanceSlot() {
    static std::unique_ptr<FileUtils> instance;
    return instance;
}

FileUtils::Defaults& defaultsSlot() {
    static FileUtils::Defaults defaults;
    return defaults;
}

std::string withTrailingSlash(std::string directory) {
    if (!directory.empty() && directory.back() != '/') directory += '/';
    return directory;
}

// The error_code overload keeps a missing or inaccessible path from throwing; it simply counts as
// no file.
bool isRegularFile(const std::string& path) {
    std::error_code error;
    return !path.empty() && fs::is_regular_file(path, error);
}

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// Normalising is purely textual, so the folder need not exist yet: "/a/b/../c" becomes "/a/c/".
// Empty input stays empty instead of turning into the current directory.
std::string absoluteDirectory(const std::string& directory) {
    if (directory.empty()) return {};
    std::error_code error;
    fs::path absolute = fs::absolute(directory, error);
    if (error) return {};
    return withTrailingSlash(absolute.lexically_normal().string());
}

std::string defaultWritablePath() {
    const std::string& folder = defaultsSlot().dataFolderName;
    if (folder.empty()) return {};
    // XDG says a relative XDG_DATA_HOME is invalid and must be ignored.
    std::string dataHome = environment("XDG_DATA_HOME");
    if (dataHome.empty() || dataHome.front() != '/') {
        std::string home = environment("HOME");
        if (home.empty()) return {};
        dataHome = withTrailingSlash(home) + ".local/share";
    }
    // With HOME=/home/u, no XDG_DATA_HOME and the folder name "game" this gives
    // "/home/u/.local/share/game/".
    return absoluteDirectory(withTrailingSlash(withTrailingSlash(dataHome) + folder));
}

// write(2) may store fewer bytes than asked or be interrupted; both are retried.
bool writeAll(int fd, const std::string& data) {
    const char* cursor = data.data();
    size_t left = data.size();
    while (left > 0) {
        ssize_t written = ::write(fd, cursor, left);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        cursor += written;
        left -= static_cast<size_t>(written);
    }
    return true;
}

struct Persistence {
    std::function<void()> writeBack;
    std::atomic<uint64_t> changes{0};
    // What the last write-back that ended held, and how it ended.
    std::atomic<uint64_t> stored{0};
    std::atomic<int> error{0};
};

Persistence& persistence() {
    static Persistence state;
    return state;
}

// Makes the rename itself durable. Some file systems cannot sync a directory (EINVAL); the rename is
// then as durable as that file system allows and there is nothing better to do.

bool syncDirectory(const std::string& directory) {
    int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    // The result is taken before close(), which may itself change errno.
    bool synced = ::fsync(fd) == 0 || errno == EINVAL;
    ::close(fd);
    return synced;
}

std::string folderOf(const std::string& path) {
    const fs::path target(path);
    return target.has_parent_path() ? target.parent_path().string() : std::string(".");
}

// ".<name>." beside the file: the temporaries of a replacement are this and six letters or digits
// that mkstemp picks.
std::string temporaryPrefix(const std::string& path) {
    const fs::path target(path);
    return withTrailingSlash(folderOf(path)) + "." + target.filename().string() + ".";
}

constexpr size_t kUniqueLength = 6;

bool isTemporaryOf(const std::string& candidate, const std::string& name) {
    const std::string prefix = "." + name + ".";
    if (candidate.size() != prefix.size() + kUniqueLength || candidate.compare(0, prefix.size(), prefix) != 0) {
        return false;
    }
    return std::all_of(candidate.begin() + static_cast<std::ptrdiff_t>(prefix.size()), candidate.end(),
                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; });
}

// The pairs of names a journal lists, temporary then target; empty when it is damaged or lists
// anything but temporaries of the files beside them.
std::vector<std::pair<std::string, std::string>> journalEntries(const std::string& text) {
    std::vector<std::string> names;
    size_t begin = 0;
    for (size_t end = text.find('\0'); end != std::string::npos; end = text.find('\0', begin)) {
        names.push_back(text.substr(begin, end - begin));
        begin = end + 1;
    }
    std::vector<std::pair<std::string, std::string>> entries;
    if (begin != text.size() || names.size() % 2 != 0) return entries;
    for (size_t i = 0; i < names.size(); i += 2) {
        const std::string& target = names[i + 1];
        if (target.find('/') != std::string::npos || !isTemporaryOf(names[i], target)) return {};
        entries.emplace_back(names[i], target);
    }
    return entries;
}

// Finishes the renames of a batch whose process was killed after committing it: every temporary it
// lists that is still there replaces its target. The journal goes once they are all in place.
void completeCommittedBatch(const std::string& folder) {
    const std::string journal = withTrailingSlash(folder) + FileUtils::kBatchJournalName;
    const FileUtils::DataFile file = FileUtils::getInstance()->readDataFile(journal);
    if (file.status == FileUtils::DataFileStatus::kMissing) return;
    int error = file.status == FileUtils::DataFileStatus::kRead ? 0 : EISDIR;
    const auto entries = journalEntries(file.content);
    if (error == 0 && entries.empty()) ENGINE_LOG_ERROR("a damaged journal of a batch of writes is dropped");
    for (const auto& [temporary, target] : entries) {
        const std::string from = withTrailingSlash(folder) + temporary;
        struct stat info {};
        if (::lstat(from.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) continue;
        if (::rename(from.c_str(), (withTrailingSlash(folder) + target).c_str()) != 0) error = errno;
    }
    if (error != 0) {
        ENGINE_LOG_ERROR("an interrupted batch of writes cannot be finished: %s", std::strerror(error));
        return;
    }
    syncDirectory(folder);
    ::unlink(journal.c_str());
}

} // namespace

// The folder name is read afresh on each use of the default path, but the resource directory is
// read only when the instance is constructed, so a later change of it needs resetInstance() to
// take effect.
void FileUtils::setDefaults(Defaults defaults) { defaultsSlot() = std::move(defaults); }

void FileUtils::setPersistence(std::function<void()> writeBack) { persistence().writeBack = std::move(writeBack); }

uint64_t FileUtils::changesMade() { return persistence().changes; }

void FileUtils::notePersisted(uint64_t changes, int error) {
    persistence().error = error;
    persistence().stored = std::max(persistence().stored.load(), changes);
}

std::optional<int> FileUtils::persistenceOf(uint64_t change) {
    const Persistence& state = persistence();
    if (!state.writeBack) return 0;
    if (change > state.stored) return std::nullopt;
    return state.error.load();
}

void FileUtils::persist() {
    ++persistence().changes;
    if (persistence().writeBack) persistence().writeBack();
}

const FileUtils::Defaults& FileUtils::getDefaults() { return defaultsSlot(); }

FileUtils::FileUtils() { addSearchPath(defaultsSlot().resourceDirectory); }

FileUtils* FileUtils::getInstance() {
    auto& instance = instanceSlot();
    if (!instance) {
        instance.reset(new FileUtils());
        SingletonResets::add(&FileUtils::resetInstance);
    }
    return instance.get();
}

// Destroys the object; pointers obtained earlier from getInstance() must not be used afterwards.
void FileUtils::resetInstance() { instanceSlot().reset(); }

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    mSearchPaths.clear();
    for (const auto& path : paths) addSearchPath(path);
}

void FileUtils::addSearchPath(const std::string& path, bool front) {
    // An empty path is dropped, since with no prefix it would make names resolve against the
    // current directory. This is also how an unset resource directory adds no search path.
    if (path.empty()) return;
    std::string directory = withTrailingSlash(path);
    if (front) {
        mSearchPaths.insert(mSearchPaths.begin(), directory);
    } else {
        mSearchPaths.push_back(directory);
    }
}

std::string FileUtils::fullPathForFilename(const std::string& name) const {
    if (name.empty()) return {};
    if (name.front() == '/') return isRegularFile(name) ? name : std::string();
    for (const auto& directory : mSearchPaths) {
        std::string candidate = directory + name;
        if (isRegularFile(candidate)) return candidate;
    }
    return {};
}

std::string FileUtils::resolve(const std::string& nameOrPath) const {
    std::string full = fullPathForFilename(nameOrPath);
    // The fallback serves paths relative to the current directory; a file of the same name in a
    // search path wins over it.
    if (full.empty() && isRegularFile(nameOrPath)) full = nameOrPath;
    return full;
}

std::optional<std::string> FileUtils::readFile(const std::string& nameOrPath) const {
    std::string path = resolve(nameOrPath);
    if (path.empty()) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream contents;
    contents << in.rdbuf();
    // An empty file leaves the stream's failbit set by operator<<; that is not a read error.
    if (in.bad()) return std::nullopt;
    return std::move(contents).str();
}

MappedFile FileUtils::mapFile(const std::string& nameOrPath) const {
    const std::string path = resolve(nameOrPath);
    return path.empty() ? MappedFile() : MappedFile(path);
}

FileUtils::DataFile FileUtils::readDataFile(const std::string& path) const {
    DataFile file;
    // Non-blocking, so that a pipe put in the file's place cannot stop the game at start.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        // ENOTDIR means that a parent in the path is not a folder, so nothing can exist there.
        // Other errors, such as a refused permission, may hide an existing file and must not be
        // reported as missing.
        file.status = (errno == ENOENT || errno == ENOTDIR) ? DataFileStatus::kMissing : DataFileStatus::kUnreadable;
        return file;
    }
    // From here on each early way out leaves this status; only a complete read within the limit
    // changes it.
    file.status = DataFileStatus::kUnreadable;
    struct stat info {};
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size >= 0 &&
        static_cast<uint64_t>(info.st_size) <= kDataFileLimit) {
        // One byte more than its size is asked for, so that a file grown since fstat beyond the
        // limit is caught too.
        std::string content(static_cast<size_t>(info.st_size) + 1, '\0');
        size_t length = 0;
        bool failed = false;
        while (length <= kDataFileLimit) {
            // A 100-byte file gets a 101-byte buffer: the first read can fill 100 and the next
            // returns 0, the end. If the file grew and filled all 101, the buffer doubles to 202,
            // capped at one byte over the limit. Reaching that extra byte ends the loop and
            // rejects the file.
            if (length == content.size()) content.resize(std::min(content.size() * 2, kDataFileLimit + 1));
            const ssize_t got = ::read(fd, content.data() + length, content.size() - length);
            if (got < 0 && errno == EINTR) continue;
            if (got < 0) failed = true;
            if (got <= 0) break;
            length += static_cast<size_t>(got);
        }
        if (!failed && length <= kDataFileLimit) {
            content.resize(length);
            file.content = std::move(content);
            file.status = DataFileStatus::kRead;
        }
    }
    ::close(fd);
    return file;
}

bool FileUtils::isFileExist(const std::string& path) const { return !resolve(path).empty(); }

std::string FileUtils::getWritablePath() const {
    const std::string directory = mWritablePath.empty() ? defaultWritablePath() : mWritablePath;
    if (directory.empty()) return {};
    std::error_code error;
    fs::create_directories(directory, error);
    if (error) ENGINE_LOG_NOTICE("cannot create the data folder: %s", error.message().c_str());
    return directory;
}

// An empty folder clears the override, and getWritablePath() goes back to the default directory.
void FileUtils::setWritablePath(const std::string& directory) { mWritablePath = absoluteDirectory(directory); }

FileUtils::WriteResult FileUtils::writeFileAtomically(const std::string& path, const std::string& data) const {
    return writeFilesAtomically({{path, data}});
}

struct FileUtils::PendingFile {
    std::string target;
    const std::string* data = nullptr;
    std::string temporary;
    int fd = -1;
    int error = 0;
};

FileUtils::WriteResult FileUtils::writeFilesAtomically(const std::vector<Replacement>& files) const {
    if (files.empty()) return {};
    std::vector<PendingFile> pending(files.size());
    for (size_t i = 0; i < files.size(); ++i) {
        const std::string& path = files[i].first;
        if (path.empty() || path.back() == '/') return {EINVAL};
        if (folderOf(path) != folderOf(files.front().first)) return {EXDEV};
        pending[i].target = path;
        pending[i].data = &files[i].second;
    }
    const std::string folder = folderOf(files.front().first);
    // A batch killed after its commit is finished first, so that this one starts from one whole save.
    completeCommittedBatch(folder);
    if (const int error = writeTemporaries(pending)) {
        for (const PendingFile& file : pending) {
            if (file.fd >= 0) ::unlink(file.temporary.c_str());
        }
        return {error};
    }
    const std::string journal = withTrailingSlash(folder) + kBatchJournalName;
    if (pending.size() > 1) {
        std::string entries;
        for (const PendingFile& file : pending) {
            entries.append(fs::path(file.temporary).filename().string()).push_back('\0');
            entries.append(fs::path(file.target).filename().string()).push_back('\0');
        }
        // The commit: from here on the batch is finished, by this process or by the next settling.
        if (const WriteResult committed = writeFileAtomically(journal, entries); !committed) {
            for (const PendingFile& file : pending) ::unlink(file.temporary.c_str());
            return committed;
        }
    }
    const int error = renameTemporaries(pending);
    // The new contents are in place whatever happens now; only their durability is in question.
    if (!syncDirectory(folder)) ENGINE_LOG_ERROR("cannot sync directory after replacing a file");
    // Kept after a failed rename, so that the next settling finishes the batch.
    if (error == 0 && pending.size() > 1) ::unlink(journal.c_str());
    persist();
    return {error};
}

int FileUtils::writeTemporaries(std::vector<PendingFile>& pending) const {
    for (PendingFile& file : pending) {
        // A folder in the target's place would refuse the rename only after the commit.
        struct stat info {};
        if (::lstat(file.target.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) return EISDIR;
        // mkstemp picks a name nobody else holds (O_EXCL), so two writers never share a temporary.
        file.temporary = temporaryPrefix(file.target) + "XXXXXX";
        file.fd = ::mkstemp(file.temporary.data());
        if (file.fd < 0) return errno;
        file.error = mWriteFault ? mWriteFault(file.target) : 0;
        if (file.error == 0 && !writeAll(file.fd, *file.data)) file.error = errno;
        if (file.error != 0) return file.error;
    }
    // One after another: the game's saves are written on a thread of their own (BackgroundWriter),
    // where the wait costs no frame, and the first sync's commit mostly carries the others' data.
    for (PendingFile& file : pending) {
        if (::fsync(file.fd) != 0) file.error = errno;
    }
    int first = 0;
    for (PendingFile& file : pending) {
        if (::close(file.fd) != 0 && file.error == 0) file.error = errno;
        if (first == 0) first = file.error;
    }
    return first;
}

int FileUtils::renameTemporaries(std::vector<PendingFile>& pending) const {
    int first = 0;
    for (PendingFile& file : pending) {
        int error = 0;
        if (mBeforeRename && !mBeforeRename(file.temporary)) {
            error = EIO;
        } else if (::rename(file.temporary.c_str(), file.target.c_str()) != 0) {
            error = errno;
        }
        if (error != 0 && first == 0) first = error;
    }
    // A single file has no journal to finish it: its temporary is of no use to anybody.
    if (first != 0 && pending.size() == 1) ::unlink(pending.front().temporary.c_str());
    return first;
}

bool FileUtils::removeFile(const std::string& path) const {
    const bool removed = ::unlink(path.c_str()) == 0;
    if (removed) persist();
    return removed;
}

void FileUtils::settleInterruptedWrites(const std::string& path) const {
    if (path.empty() || path.back() == '/') return;
    completeCommittedBatch(folderOf(path));
    // The journal's own temporaries too: a batch killed while committing was never committed.
    const std::string name = fs::path(path).filename().string();
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folderOf(path), error)) {
        const std::string candidate = entry.path().filename().string();
        std::error_code kind;
        if ((isTemporaryOf(candidate, name) || isTemporaryOf(candidate, kBatchJournalName)) &&
            entry.is_regular_file(kind)) {
            ::unlink(entry.path().c_str());
        }
    }
}

bool FileUtils::moveFile(const std::string& from, const std::string& to) const {
    if (::rename(from.c_str(), to.c_str()) == 0) {
        persist();
        return true;
    }
    return errno == ENOENT && readDataFile(from).status == DataFileStatus::kMissing;
}

void FileUtils::setWriteFault(std::function<int(const std::string&)> fault) { mWriteFault = std::move(fault); }

void FileUtils::setBeforeRenameHook(std::function<bool(const std::string&)> hook) {
    mBeforeRename = std::move(hook);
}

} // namespace engine
