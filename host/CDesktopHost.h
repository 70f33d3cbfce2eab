// The desktop implementation of the host services.
//
// Links and mail open in the user's browser and mail program through xdg-open, started with an
// argument vector (never a shell); when it cannot be started or reports that it opened nothing, the
// game says so on screen. Notifications are held here and shown through the desktop's
// notification service (notify-send) when they fall due while the game runs; without that service
// they are written to standard output. Shared text is copied to the clipboard and the game says so
// on screen. The banner is a strip the window draws over the bottom of the screen while it is shown.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/CPlatformHost.h"

class CDesktopHost final : public CPlatformHost {
public:
    static constexpr const char* kGameTitle = "トロメリア";
    // Said on screen when shared text has gone to the clipboard.
    static constexpr const char* kSharedToClipboard = "コピーしました";
    // Said on screen when no browser or mail program took a link; the mail's names its address.
    static constexpr const char* kLinkNotOpened = "ページを開けませんでした。";
    static constexpr const char* kMailNotOpened = "メールを開けませんでした。\n宛先：%s";

    struct PendingNotification {
        int id;
        int64_t dueAt;  // seconds since 1970, engine clock
        std::string text;
        std::string sound;
    };

    CDesktopHost() = default;
    ~CDesktopHost() override;

    void openUrl(const std::string& url) override;
    std::string getAppVersion() override;
    std::string getDeviceName() override;
    std::string getSystemName() override;
    std::string createUUID() override;
    void setNotification(const std::string& text, int delaySeconds, const std::string& sound, int id) override;
    void removeNotification(int id) override;
    void removeAllNotifications() override;
    void sendMail(const std::string& address, const std::string& subject, const std::string& body) override;
    void shareMessageSimple(const std::string& text) override;
    void showAd() override { mAdShown = true; }
    void dismissAd() override { mAdShown = false; }
    void onBackKeyPushed() override;
    void setSharedValue(const std::string& name, const std::string& key, const std::string& value) override;
    std::string getSharedValue(const std::string& name, const std::string& key,
                               const std::string& defaultValue) override;

    // Called once a frame by the window loop: shows the notices that fell due, reaps finished helpers.
    void update();

    bool isAdShown() const { return mAdShown; }
    const std::vector<PendingNotification>& pendingNotifications() const { return mNotifications; }
    // What the back key does on the desktop when the game has nothing left to close: main asks
    // whether to leave the game.
    void setBackKeyAction(std::function<void()> action) { mBackKeyAction = std::move(action); }
    // How the host says something on screen (the game's talk window); by default a message box.
    void setScreenMessenger(std::function<void(const std::string&)> say) { mSay = std::move(say); }
    // Shows a notice that fell due; by default the desktop's notification service, else stdout.
    void setNotifier(std::function<void(const PendingNotification&)> notifier) { mNotifier = std::move(notifier); }

    // Builds "mailto:address?subject=...&body=..." with every reserved byte percent-encoded.
    static std::string mailtoUrl(const std::string& address, const std::string& subject, const std::string& body);
    // Percent-encodes every byte but the unreserved ones (letters, digits, "-._~").
    static std::string percentEncode(const std::string& text);
    // Only web and mail links leave the game; anything else could start another program.
    static bool isOpenableUrl(const std::string& url);

private:
    // A program started and not yet finished; what to say if it ends in failure ("" for nothing).
    struct Child {
        int pid;
        std::string failure;
    };

    // Hands the link to xdg-open; `failure` is said when that cannot be done.
    void openOutside(const std::string& url, const std::string& failure);
    bool spawnDetached(const std::vector<std::string>& argv, std::string failure);
    void showNotification(const PendingNotification& notification);
    void say(const std::string& text);

    std::vector<PendingNotification> mNotifications;
    std::vector<Child> mChildren;
    bool mAdShown = false;
    std::function<void()> mBackKeyAction;
    std::function<void(const PendingNotification&)> mNotifier;
    std::function<void(const std::string&)> mSay;
};
