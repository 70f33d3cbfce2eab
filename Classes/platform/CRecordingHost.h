// A host for tests: remembers every call the game made, answers with fixed values, opens nothing.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/CPlatformHost.h"

// Requests for an action add a line to calls, and those that change something also update a public
// field, so a test can check either the sequence or the outcome. The version, device, system and
// shared value getters answer from the fields without adding a line.
class CRecordingHost final : public CPlatformHost {
public:
    // The arguments exactly as given. No clock runs here, so an entry stays until its id is
    // removed, replaced or cleared, whatever its delay.
    struct Notification {
        std::string text;
        int delaySeconds;
        std::string sound;
        int id;
    };

    void openUrl(const std::string& url) override { record("openUrl " + url); }
    std::string getAppVersion() override { return appVersion; }
    std::string getDeviceName() override { return deviceName; }
    std::string getSystemName() override { return systemName; }
    std::string createUUID() override {
        // The same uuid is returned each time; the log line tells how often one was asked for.
        record("createUUID");
        return uuid;
    }
    void setNotification(const std::string& text, int delaySeconds, const std::string& sound, int id) override;
    void removeNotification(int id) override;
    void removeAllNotifications() override;
    void sendMail(const std::string& address, const std::string& subject, const std::string& body) override {
        record("sendMail " + address + " " + subject + " " + body);
    }
    void shareMessageSimple(const std::string& text) override { record("share " + text); }
    void showAd() override {
        // A second showAd adds another line but leaves the flag as it was.
        adShown = true;
        record("showAd");
    }
    void dismissAd() override {
        adShown = false;
        record("dismissAd");
    }
    void onBackKeyPushed() override { record("onBackKeyPushed"); }
    void setSharedValue(const std::string& name, const std::string& key, const std::string& value) override {
        // Name "a" and key "b" are stored under "a/b". The log line leaves the value out; it is
        // read from sharedValues.
        sharedValues[name + "/" + key] = value;
        record("setSharedValue " + name + " " + key);
    }
    std::string getSharedValue(const std::string& name, const std::string& key,
                               const std::string& defaultValue) override {
        // Searching with find keeps a read from creating an entry. A stored empty string counts as
        // found and is returned instead of the default.
        auto it = sharedValues.find(name + "/" + key);
        return it == sharedValues.end() ? defaultValue : it->second;
    }

    // Every call in order, as "name arguments".
    std::vector<std::string> calls;
    // The notifications pending now, by id.
    std::map<int, Notification> notifications;
    std::map<std::string, std::string> sharedValues;
    bool adShown = false;
    std::string appVersion = "1.0.0";
    std::string deviceName = "test device";
    std::string systemName = "test system";
    std::string uuid = "00000000-0000-4000-8000-000000000000";

private:
    void record(std::string call) { calls.push_back(std::move(call)); }
};
