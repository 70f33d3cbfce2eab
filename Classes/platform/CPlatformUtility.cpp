/*
 * Owns the current host in one static slot and passes the game's platform calls on to it. The slot
 * starts empty and is filled on demand, so calls work before a host is installed. A singleton
 * reset empties it again, and the next call then starts with a fresh recording host.
 */
#include "platform/CPlatformUtility.h"

#include "engine/base/SingletonResets.h"
#include "platform/CRecordingHost.h"

namespace {
// The reset entry is registered on first use, along with the slot it clears. Its lambda calls this
// function again, so it must not run while these statics are still being set up.
std::unique_ptr<CPlatformHost>& installedHost() {
    static std::unique_ptr<CPlatformHost> host;
    static const engine::SingletonResets::Entry entry([] { installedHost() = nullptr; });
    return host;
}
} // namespace

// The reference lasts only until the next setHost or reset, which destroys the host; fetch it anew
// for each call rather than keeping it.
CPlatformHost& CPlatformUtility::host() {
    auto& host = installedHost();
    if (!host) host = std::make_unique<CRecordingHost>();
    return *host;
}

// Destroys the previous host at once. Null just leaves the slot empty until host() next fills it.
void CPlatformUtility::setHost(std::unique_ptr<CPlatformHost> host) { installedHost() = std::move(host); }


void CPlatformUtility::openUrl(const std::string& url) { host().openUrl(url); }
std::string CPlatformUtility::getAppVersion() { return host().getAppVersion(); }
std::string CPlatformUtility::getDeviceName() { return host().getDeviceName(); }
std::string CPlatformUtility::getSystemName() { return host().getSystemName(); }
std::string CPlatformUtility::createUUID() { return host().createUUID(); }

void CPlatformUtility::setNotification(const std::string& text, int delaySeconds, const std::string& sound,
                                       int id) {
    // Removal comes first, or it would cancel the new notice. It is sent even when nothing is
    // pending, so hosts must accept an unknown id.
    host().removeNotification(id);
    host().setNotification(text, delaySeconds, sound, id);
}

void CPlatformUtility::removeNotification(int id) { host().removeNotification(id); }
void CPlatformUtility::removeAllNotifications() { host().removeAllNotifications(); }

void CPlatformUtility::sendMail(const std::string& address, const std::string& subject,
                                const std::string& body) {
    host().sendMail(address, subject, body);
}

void CPlatformUtility::shareMessageSimple(const std::string& text) { host().shareMessageSimple(text); }
void CPlatformUtility::showAd() { host().showAd(); }
void CPlatformUtility::dismissAd() { host().dismissAd(); }
void CPlatformUtility::onBackKeyPushed() { host().onBackKeyPushed(); }

void CPlatformUtility::setSharedValue(const std::string& name, const std::string& key, const std::string& value) {
    host().setSharedValue(name, key, value);
}

std::string CPlatformUtility::getSharedValue(const std::string& name, const std::string& key,
                                             const std::string& defaultValue) {
    return host().getSharedValue(name, key, defaultValue);
}
