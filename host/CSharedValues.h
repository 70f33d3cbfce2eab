// The host's shared values where the host has no store of its own (the desktop, the browser): kept
// in the stored settings under "shared:<name>:<key>", written out at once.
#pragma once

#include <string>

class CSharedValues final {
public:
    CSharedValues() = delete;
    static void set(const std::string& name, const std::string& key, const std::string& value);
    static std::string get(const std::string& name, const std::string& key, const std::string& defaultValue);
};
