#include "host/web/CWebHost.h"

#include <emscripten.h>

#include <cstdlib>

#include "host/CSharedValues.h"
#include "widgets/CTalkWindow.h"

namespace {

// Only web and mail links leave the game.
EM_JS(void, openLink, (const char* address), {
    const url = UTF8ToString(address);
    if (!["http://", "https://", "mailto:"].some((scheme) => url.startsWith(scheme))) {
        console.warn("a link that is not web or mail was not opened");
        return;
    }
    window.open(url, "_blank", "noopener");
});

EM_JS(void, openMail, (const char* address, const char* subject, const char* body), {
    const url = "mailto:" + encodeURIComponent(UTF8ToString(address)) + "?subject=" +
                encodeURIComponent(UTF8ToString(subject)) + "&body=" + encodeURIComponent(UTF8ToString(body));
    window.open(url, "_blank", "noopener");
});

EM_JS(char*, systemName, (), {
    const name = (navigator.userAgentData && navigator.userAgentData.platform) || navigator.platform || "web";
    return stringToNewUTF8("web " + name);
});

EM_JS(char*, newUUID, (), { return stringToNewUTF8(crypto.randomUUID()); });

EM_JS(void, scheduleNotice, (const char* message, int delaySeconds, int id), {
    const text = UTF8ToString(message);
    const notices = Module.hostNotices || (Module.hostNotices = new Map());
    clearTimeout(notices.get(id));
    notices.set(id, setTimeout(() => {
        notices.delete(id);
        if (window.Notification && Notification.permission === "granted") new Notification("トロメリア", {body: text});
        else console.info("[notice] " + text);
    }, Math.max(delaySeconds, 0) * 1000));
});

EM_JS(void, cancelNotice, (int id), {
    const notices = Module.hostNotices;
    if (!notices) return;
    clearTimeout(notices.get(id));
    notices.delete(id);
});

EM_JS(void, cancelAllNotices, (), {
    const notices = Module.hostNotices;
    if (!notices) return;
    for (const timer of notices.values()) clearTimeout(timer);
    notices.clear();
});

// True when the share sheet took the text; otherwise the clipboard is tried.
EM_JS(bool, shareOrCopy, (const char* message), {
    const text = UTF8ToString(message);
    if (navigator.share) {
        navigator.share({text: text}).catch(() => {});
        return true;
    }
    if (navigator.clipboard) navigator.clipboard.writeText(text).catch(() => {});
    return false;
});

std::string takeText(char* text) {
    std::string taken = text ? text : "";
    std::free(text);
    return taken;
}

} // namespace

void CWebHost::openUrl(const std::string& url) { openLink(url.c_str()); }

std::string CWebHost::getAppVersion() { return TROMELIA_VERSION; }

std::string CWebHost::getSystemName() { return takeText(systemName()); }

std::string CWebHost::createUUID() { return takeText(newUUID()); }

void CWebHost::setNotification(const std::string& text, int delaySeconds, const std::string&, int id) {
    scheduleNotice(text.c_str(), delaySeconds, id);
}

void CWebHost::removeNotification(int id) { cancelNotice(id); }

void CWebHost::removeAllNotifications() { cancelAllNotices(); }

void CWebHost::sendMail(const std::string& address, const std::string& subject, const std::string& body) {
    openMail(address.c_str(), subject.c_str(), body.c_str());
}

void CWebHost::shareMessageSimple(const std::string& text) {
    if (!shareOrCopy(text.c_str())) ShowMessage(kSharedToClipboard);
}

void CWebHost::setSharedValue(const std::string& name, const std::string& key, const std::string& value) {
    CSharedValues::set(name, key, value);
}

std::string CWebHost::getSharedValue(const std::string& name, const std::string& key,
                                     const std::string& defaultValue) {
    return CSharedValues::get(name, key, defaultValue);
}
