// What the game asks of the application that hosts it: links, identity, notifications, mail,
// sharing, the banner, the back key and shared values.
//
// CPlatformUtility forwards each call to the installed host. The desktop host (CDesktopHost) is the
// default; tests install a CRecordingHost to see what the game asked for.
#pragma once

#include <string>

class CPlatformHost {
public:
    virtual ~CPlatformHost() = default;

    virtual void openUrl(const std::string& url) = 0;
    virtual std::string getAppVersion() = 0;
    virtual std::string getDeviceName() = 0;
    virtual std::string getSystemName() = 0;
    virtual std::string createUUID() = 0;
    // Schedules one local notification `delaySeconds` from now; an id has at most one pending notice.
    virtual void setNotification(const std::string& text, int delaySeconds, const std::string& sound,
                                 int id) = 0;
    virtual void removeNotification(int id) = 0;
    virtual void removeAllNotifications() = 0;
    virtual void sendMail(const std::string& address, const std::string& subject, const std::string& body) = 0;
    virtual void shareMessageSimple(const std::string& text) = 0;
    virtual void showAd() = 0;
    virtual void dismissAd() = 0;
    virtual void onBackKeyPushed() = 0;
    virtual void setSharedValue(const std::string& name, const std::string& key, const std::string& value) = 0;
    virtual std::string getSharedValue(const std::string& name, const std::string& key,
                                       const std::string& defaultValue) = 0;
};
