/*
 * Keeps the map of pending notifications in step with the calls: setting an id replaces its entry,
 * and removals are logged even when nothing was pending.
 */
#include "platform/CRecordingHost.h"

void CRecordingHost::setNotification(const std::string& text, int delaySeconds, const std::string& sound, int id) {
    notifications[id] = {text, delaySeconds, sound, id};
    record("setNotification " + std::to_string(id));
}

void CRecordingHost::removeNotification(int id) {
    notifications.erase(id);
    record("removeNotification " + std::to_string(id));
}

void CRecordingHost::removeAllNotifications() {
    notifications.clear();
    record("removeAllNotifications");
}
