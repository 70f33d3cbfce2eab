/*
 * Carries out the host services with what a desktop offers: helper programs, the SDL clipboard,
 * the system's random bytes and the stored settings. Links and mail meet in openOutside, which
 * starts a helper through spawnDetached, while notifications wait in a list. The frame loop has to
 * keep calling update, which shows what fell due, reaps ended helpers and reports failures, so a
 * failure may reach the screen some frames after the call that caused it.
 */
#include "host/CDesktopHost.h"

#include <SDL.h>
#include <spawn.h>
#include <sys/random.h>
#include <sys/utsname.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "engine/base/Clock.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/services/MessageBox.h"
#include "host/CSharedValues.h"

extern char** environ;

namespace {

// Walks PATH entry by entry; the <= lets an empty last entry count too. With "/bin:/usr/bin" (13
// characters) start goes 0, 5, 14 and the loop ends. An empty entry leaves the bare name, which
// access looks up in the current directory.
bool programOnPath(const char* name) {
    const char* path = std::getenv("PATH");
    if (!path) return false;
    std::string paths(path);
    size_t start = 0;
    while (start <= paths.size()) {
        size_t end = paths.find(':', start);
        if (end == std::string::npos) end = paths.size();
        std::filesystem::path candidate = std::filesystem::path(paths.substr(start, end - start)) / name;
        if (!candidate.empty() && access(candidate.c_str(), X_OK) == 0) return true;
        start = end + 1;
    }
    return false;
}

} // namespace

CDesktopHost::~CDesktopHost() {
    // WNOHANG collects helpers that have ended without making the game's exit wait for one still
    // running.
    for (const Child& child : mChildren) waitpid(child.pid, nullptr, WNOHANG);
}

bool CDesktopHost::isOpenableUrl(const std::string& url) {
    // rfind from position 0 can match only at the very start, so a scheme further inside the text
    // does not count. The comparison is case-sensitive.
    for (const char* scheme : {"http://", "https://", "mailto:"}) {
        if (url.rfind(scheme, 0) == 0) return true;
    }
    return false;
}

void CDesktopHost::openUrl(const std::string& url) { openOutside(url, kLinkNotOpened); }

// The failure is said once: here when no helper could be started, or from update when a started
// one ends badly. A refused link is only logged, by its size and not its text.
void CDesktopHost::openOutside(const std::string& url, const std::string& failure) {
    if (!isOpenableUrl(url)) {
        ENGINE_LOG_ERROR("refusing to open a link that is not web or mail: %zu bytes", url.size());
        return;
    }
    // PATH is checked first because posix_spawnp may report success for a missing program and show
    // the error only as the child's exit status.
    if (!programOnPath("xdg-open") || !spawnDetached({"xdg-open", url}, failure)) {
        std::printf("[open] %s\n", url.c_str());
        say(failure);
    }
}

std::string CDesktopHost::getAppVersion() { return TROMELIA_VERSION; }

std::string CDesktopHost::getDeviceName() {
    // The machine type, not the host name: the name of a person's computer is theirs to keep.
    utsname info{};
    if (uname(&info) != 0) return "desktop";
    return std::string("desktop ") + info.machine;
}

std::string CDesktopHost::getSystemName() {
    utsname info{};
    if (uname(&info) != 0) return "unknown";
    return std::string(info.sysname) + " " + info.release;
}

std::string CDesktopHost::createUUID() {
    std::array<unsigned char, 16> bytes{};
    size_t filled = 0;
    // getrandom may deliver fewer bytes than asked, so the rest is requested again. An error gives
    // "" rather than an id with unfilled bytes.
    while (filled < bytes.size()) {
        ssize_t got = getrandom(bytes.data() + filled, bytes.size() - filled, 0);
        if (got <= 0) return "";
        filled += static_cast<size_t>(got);
    }
    // Only the marked bits are replaced and the others stay random: 0xab becomes 0x4b here, and
    // 0xff becomes 0xbf in byte 8.
    bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0f) | 0x40);  // version 4
    bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3f) | 0x80);  // RFC 4122 variant
    // 32 hex digits, 4 hyphens and the closing zero.
    char text[37];
    std::snprintf(text, sizeof text,
                  "%02x%02x%02x%02x-%02x%02x-%02x%02x-%02x%02x-%02x%02x%02x%02x%02x%02x", bytes[0],
                  bytes[1], bytes[2], bytes[3], bytes[4], bytes[5], bytes[6], bytes[7], bytes[8], bytes[9],
                  bytes[10], bytes[11], bytes[12], bytes[13], bytes[14], bytes[15]);
    return text;
}

void CDesktopHost::setNotification(const std::string& text, int delaySeconds, const std::string& sound, int id) {
    // Removing first keeps at most one notice per id, so a repeated call replaces both text and
    // due time. A negative delay counts as 0, which makes the notice due at the next update.
    removeNotification(id);
    mNotifications.push_back({id, engine::Clock::now() + std::max(delaySeconds, 0), text, sound});
}

void CDesktopHost::removeNotification(int id) {
    std::erase_if(mNotifications, [id](const PendingNotification& n) { return n.id == id; });
}

void CDesktopHost::removeAllNotifications() { mNotifications.clear(); }

std::string CDesktopHost::percentEncode(const std::string& text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    // The bytes must be unsigned: a negative char would be invalid for isalnum and would index
    // before the start of hex. A space (0x20) gives digits 2 and 0, so "%20".
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

std::string CDesktopHost::mailtoUrl(const std::string& address, const std::string& subject,
                                    const std::string& body) {
    // Each part is encoded by itself, so an & in the subject becomes %26 and cannot begin another
    // field.
    return "mailto:" + percentEncode(address) + "?subject=" + percentEncode(subject) +
           "&body=" + percentEncode(body);
}

void CDesktopHost::sendMail(const std::string& address, const std::string& subject, const std::string& body) {
    // Without a mail program the player can still write from elsewhere, to the address said.
    openOutside(mailtoUrl(address, subject, body), engine::format(kMailNotOpened, address.c_str()));
}

void CDesktopHost::shareMessageSimple(const std::string& text) {
    // The desktop has no share sheet: the text goes to the clipboard, ready to paste anywhere.
    if (SDL_WasInit(SDL_INIT_VIDEO) && SDL_SetClipboardText(text.c_str()) == 0) {
        say(kSharedToClipboard);
        return;
    }
    // No clipboard to hold it (a headless run): the text itself is shown, so it is not lost.
    say(text);
}

void CDesktopHost::say(const std::string& text) {
    if (mSay) {
        mSay(text);
        return;
    }
    engine::showMessageBox(text, kGameTitle);
}

void CDesktopHost::onBackKeyPushed() {
    if (mBackKeyAction) mBackKeyAction();
}

void CDesktopHost::setSharedValue(const std::string& name, const std::string& key, const std::string& value) {
    CSharedValues::set(name, key, value);
}

std::string CDesktopHost::getSharedValue(const std::string& name, const std::string& key,
                                         const std::string& defaultValue) {
    return CSharedValues::get(name, key, defaultValue);
}

void CDesktopHost::update() {
    int64_t now = engine::Clock::now();
    // Due notices leave the list before any is shown, since a notifier may set or remove
    // notifications and would otherwise change the list during the walk.
    std::vector<PendingNotification> due;
    std::erase_if(mNotifications, [&](const PendingNotification& n) {
        if (n.dueAt > now) return false;
        due.push_back(n);
        return true;
    });
    for (const auto& notification : due) showNotification(notification);
    // Failures are gathered first and said after the walk, so a messenger that opens another link
    // cannot add to mChildren while it is being filtered.
    std::vector<std::string> failures;
    std::erase_if(mChildren, [&failures](const Child& child) {
        int status = 0;
        const pid_t ended = waitpid(child.pid, &status, WNOHANG);
        // 0 means the helper still runs and stays listed. On an error (-1) the entry is dropped
        // without a message.
        if (ended == 0) return false;
        // xdg-open says by its status when no program took the link.
        if (ended == child.pid && !(WIFEXITED(status) && WEXITSTATUS(status) == 0) && !child.failure.empty()) {
            failures.push_back(child.failure);
        }
        return true;
    });
    for (const auto& failure : failures) say(failure);
}

void CDesktopHost::showNotification(const PendingNotification& notification) {
    if (mNotifier) {
        mNotifier(notification);
        return;
    }
    // The empty failure text means a notify-send that starts but ends badly is reaped without a
    // word; the printed line covers only one that could not start.
    if (!programOnPath("notify-send") || !spawnDetached({"notify-send", kGameTitle, notification.text}, "")) {
        std::printf("[notification %d] %s\n", notification.id, notification.text.c_str());
    }
}

// True says only that the process started; how it ended is learned in update. A child is recorded
// only on success, so update never waits on a pid that was not set.
bool CDesktopHost::spawnDetached(const std::vector<std::string>& argv, std::string failure) {
    std::vector<char*> args;
    // The pointers borrow the strings of argv, which outlive the spawn call; the list must end
    // with a null pointer.
    for (const auto& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0) return false;
    mChildren.push_back({pid, std::move(failure)});
    return true;
}
