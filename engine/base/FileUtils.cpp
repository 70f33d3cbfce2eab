#include "engine/base/FileUtils.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "engine/base/Log.h"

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
    return withTrailingSlash(withTrailingSlash(dataHome) + folder);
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
    if (!instance) instance.reset(new FileUtils());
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

bool FileUtils::isFileExist(const std::string& path) const { return !resolve(path).empty(); }

std::string FileUtils::getWritablePath() const {
    std::string directory = mWritablePath.empty() ? defaultWritablePath() : mWritablePath;
    if (directory.empty()) return {};
    std::error_code error;
    fs::create_directories(directory, error);
    if (error) ENGINE_LOG_ERROR("cannot create the writable directory: %s", error.message().c_str());
    return directory;
}

void FileUtils::setWritablePath(const std::string& directory) { mWritablePath = withTrailingSlash(directory); }

bool FileUtils::writeFileAtomically(const std::string& path, const std::string& data) const {
    if (path.empty() || path.back() == '/') return false;
    fs::path target(path);
    std::string directory = target.has_parent_path() ? target.parent_path().string() : ".";
    // mkstemp picks a name nobody else holds (O_EXCL), so two writers never share a temporary.
    std::string temporary = directory + "/." + target.filename().string() + ".XXXXXX";
    int fd = ::mkstemp(temporary.data());
    if (fd < 0) return false;

    bool written = writeAll(fd, data) && ::fsync(fd) == 0;
    written = (::close(fd) == 0) && written;
    if (written && mBeforeRename) written = mBeforeRename(temporary);
    if (!written || ::rename(temporary.c_str(), path.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return false;
    }
    // The new content is in place whatever happens now; only its durability is in question.
    if (!syncDirectory(directory)) ENGINE_LOG_ERROR("cannot sync directory after replacing a file");
    return true;
}

bool FileUtils::removeFile(const std::string& path) const { return ::unlink(path.c_str()) == 0; }

void FileUtils::setBeforeRenameHook(std::function<bool(const std::string&)> hook) {
    mBeforeRename = std::move(hook);
}

} // namespace engine
