#include "engine/base/FileUtils.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <thread>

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

bool isRegularFile(const std::string& path) {
    std::error_code error;
    return !path.empty() && fs::is_regular_file(path, error);
}

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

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

// Makes the rename itself durable. Some file systems cannot sync a directory (EINVAL); the rename is
// then as durable as that file system allows and there is nothing better to do.
bool syncDirectory(const std::string& directory) {
    int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    bool synced = ::fsync(fd) == 0 || errno == EINVAL;
    ::close(fd);
    return synced;
}

} // namespace

void FileUtils::setDefaults(Defaults defaults) { defaultsSlot() = std::move(defaults); }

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

void FileUtils::resetInstance() { instanceSlot().reset(); }

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    mSearchPaths.clear();
    for (const auto& path : paths) addSearchPath(path);
}

void FileUtils::addSearchPath(const std::string& path, bool front) {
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

FileUtils::DataFile FileUtils::readDataFile(const std::string& path) const {
    DataFile file;
    // Non-blocking, so that a pipe put in the file's place cannot stop the game at start.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        file.status = (errno == ENOENT || errno == ENOTDIR) ? DataFileStatus::kMissing : DataFileStatus::kUnreadable;
        return file;
    }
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

void FileUtils::setWritablePath(const std::string& directory) { mWritablePath = absoluteDirectory(directory); }

bool FileUtils::writeFileAtomically(const std::string& path, const std::string& data) const {
    return writeFilesAtomically({{path, data}});
}

bool FileUtils::writeFilesAtomically(const std::vector<Replacement>& files) const {
    struct Pending {
        std::string target;
        std::string directory;
        std::string temporary;
        int fd = -1;
        bool ok = false;
    };
    std::vector<Pending> pending(files.size());
    for (size_t i = 0; i < files.size(); ++i) {
        const auto& [path, data] = files[i];
        Pending& file = pending[i];
        if (path.empty() || path.back() == '/') continue;
        fs::path target(path);
        file.target = path;
        file.directory = target.has_parent_path() ? target.parent_path().string() : ".";
        // mkstemp picks a name nobody else holds (O_EXCL), so two writers never share a temporary.
        file.temporary = file.directory + "/." + target.filename().string() + ".XXXXXX";
        file.fd = ::mkstemp(file.temporary.data());
        if (file.fd < 0) continue;
        file.ok = writeAll(file.fd, data);
    }
    // Each sync waits for the disk; run side by side, the file system commits them together.
    std::vector<Pending*> toSync;
    for (Pending& file : pending) {
        if (file.ok) toSync.push_back(&file);
    }
    const auto sync = [](Pending* file) { file->ok = ::fsync(file->fd) == 0; };
    if (toSync.size() == 1) {
        sync(toSync.front());
    } else {
        std::vector<std::thread> syncs;
        for (Pending* file : toSync) syncs.emplace_back(sync, file);
        for (std::thread& running : syncs) running.join();
    }

    std::set<std::string> directories;
    bool all = true;
    for (Pending& file : pending) {
        if (file.fd >= 0) file.ok = (::close(file.fd) == 0) && file.ok;
        if (file.ok && mBeforeRename) file.ok = mBeforeRename(file.temporary);
        if (!file.ok || ::rename(file.temporary.c_str(), file.target.c_str()) != 0) {
            if (file.fd >= 0) ::unlink(file.temporary.c_str());
            all = false;
            continue;
        }
        directories.insert(file.directory);
    }
    // The new contents are in place whatever happens now; only their durability is in question.
    for (const std::string& directory : directories) {
        if (!syncDirectory(directory)) ENGINE_LOG_ERROR("cannot sync directory after replacing a file");
    }
    return all;
}

bool FileUtils::removeFile(const std::string& path) const { return ::unlink(path.c_str()) == 0; }

void FileUtils::removeAbandonedTemporaries(const std::string& path) const {
    if (path.empty() || path.back() == '/') return;
    const fs::path target(path);
    const fs::path directory = target.has_parent_path() ? target.parent_path() : fs::path(".");
    // The name writeFilesAtomically gives its temporaries: mkstemp fills the six X with letters
    // and digits.
    std::string prefix(1, '.');
    prefix.append(target.filename().string()).push_back('.');
    constexpr size_t kUniqueLength = 6;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(directory, error)) {
        const std::string name = entry.path().filename().string();
        if (name.size() != prefix.size() + kUniqueLength || name.compare(0, prefix.size(), prefix) != 0) continue;
        const bool unique = std::all_of(name.begin() + static_cast<std::ptrdiff_t>(prefix.size()), name.end(),
                                        [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; });
        std::error_code kind;
        if (unique && entry.is_regular_file(kind)) ::unlink(entry.path().c_str());
    }
}

bool FileUtils::moveFile(const std::string& from, const std::string& to) const {
    if (::rename(from.c_str(), to.c_str()) == 0) return true;
    return errno == ENOENT && readDataFile(from).status == DataFileStatus::kMissing;
}

void FileUtils::setBeforeRenameHook(std::function<bool(const std::string&)> hook) {
    mBeforeRename = std::move(hook);
}

} // namespace engine
