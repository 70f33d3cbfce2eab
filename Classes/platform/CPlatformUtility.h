// The game's one door to the hosting application. Every function forwards to the installed
// CPlatformHost; all calls come from the main thread.
#pragma once

#include <memory>
#include <string>

class CPlatformHost;

class CPlatformUtility final {
public:
    CPlatformUtility() = delete;

    static void openUrl(const std::string& url);
    static std::string getAppVersion();
    static std::string getDeviceName();
    static std::string getSystemName();
    static std::string createUUID();
    // Removes any pending notice with the same id first, so an id has at most one.
    static void setNotification(const std::string& text, int delaySeconds, const std::string& sound, int id);
    static void removeNotification(int id);
    static void removeAllNotifications();
    static void sendMail(const std::string& address, const std::string& subject, const std::string& body);
    static void shareMessageSimple(const std::string& text);
    static void showAd();
    static void dismissAd();
    static void onBackKeyPushed();
    static void setSharedValue(const std::string& name, const std::string& key, const std::string& value);
    static std::string getSharedValue(const std::string& name, const std::string& key,
                                      const std::string& defaultValue = "");

    // The host in use. Until the executable installs its own, a recording host that opens nothing
    // answers, so headless runs and tests never reach the desktop.
    static CPlatformHost& host();
    // Installs a host; null goes back to a fresh recording host.
    static void setHost(std::unique_ptr<CPlatformHost> host);
};
