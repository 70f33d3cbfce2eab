// The browser's implementation of the host services.
//
// Links open in a new tab of the browser (web and mail links only); mail opens the player's mail
// program through a mailto link. Notifications wait in the page and, when they fall due while the
// page is open (the game in a hidden tab, say), are shown through the browser's notifications
// when the player allowed them, else written to the page's console. Shared text goes to the
// browser's share sheet where there is one, else to the clipboard, and the butler says so.
// Shared values live in the stored settings. The banner is the strip the desktop draws; the back
// key means nothing in a page, whose own back button leaves it.
#pragma once

#include <string>

#include "platform/CPlatformHost.h"

class CWebHost final : public CPlatformHost {
public:
    // Said on screen when shared text has gone to the clipboard.
    static constexpr const char* kSharedToClipboard = "コピーしました";

    void openUrl(const std::string& url) override;
    std::string getAppVersion() override;
    std::string getDeviceName() override { return "browser"; }
    std::string getSystemName() override;
    std::string createUUID() override;
    void setNotification(const std::string& text, int delaySeconds, const std::string& sound, int id) override;
    void removeNotification(int id) override;
    void removeAllNotifications() override;
    void sendMail(const std::string& address, const std::string& subject, const std::string& body) override;
    void shareMessageSimple(const std::string& text) override;
    void showAd() override { mAdShown = true; }
    void dismissAd() override { mAdShown = false; }
    void onBackKeyPushed() override {}
    void setSharedValue(const std::string& name, const std::string& key, const std::string& value) override;
    std::string getSharedValue(const std::string& name, const std::string& key,
                               const std::string& defaultValue) override;

    bool isAdShown() const { return mAdShown; }

private:
    bool mAdShown = false;
};
