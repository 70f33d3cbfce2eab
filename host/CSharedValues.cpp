/*
 * Maps a name and key onto one entry of the stored settings; set and get must both build it
 * through settingsKey, or a stored value would not be found again. Each set also asks for a flush.
 */
#include "host/CSharedValues.h"

#include "engine/base/UserDefault.h"

namespace {

std::string settingsKey(const std::string& name, const std::string& key) { return "shared:" + name + ":" + key; }

} // namespace

void CSharedValues::set(const std::string& name, const std::string& key, const std::string& value) {
    auto* settings = engine::UserDefault::getInstance();
    settings->setStringForKey(settingsKey(name, key), value);
    settings->flushSoon();
}

std::string CSharedValues::get(const std::string& name, const std::string& key, const std::string& defaultValue) {
    return engine::UserDefault::getInstance()->getStringForKey(settingsKey(name, key), defaultValue);
}
