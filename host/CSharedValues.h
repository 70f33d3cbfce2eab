// The host's shared values where the host has no store of its own (the desktop, the browser): kept
// in the stored settings under "shared:<name>:<key>", handed to their writer at once: on disk a
// moment later, with a save that comes meanwhile, and always before the game goes to the
// background or quits.
#pragma once

#include <string>

class CSharedValues final {
public:
    CSharedValues() = delete;
    static void set(const std::string& name, const std::string& key, const std::string& value);
    static std::string get(const std::string& name, const std::string& key, const std::string& defaultValue);
};
