// Typed reading of one entry of a layout file.
//
// Each getter fills its output and returns true only when the key is present with a value of the
// right shape. A key that is present with a wrong value marks the entry as failed, so a malformed
// file is refused as a whole instead of being half applied; an absent key leaves the output alone.
// Every key asked for is remembered, so that a key nobody read (a misspelling, a property of another
// type) can be found afterwards. Nothing here throws.
//
// Keys are the readers' string literals and are remembered as they are, not copied: a layout's
// entries are read by the dozen each time a window is made from it.
#pragma once

#include "engine/core/SceneGraphGuard.h"

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Types.h"

namespace engine {

class SpriteFrame;

class LayoutProperties final {
public:
    explicit LayoutProperties(const nlohmann::json& entry) : mEntry(entry) {}

    bool has(const char* key) const;
    bool boolean(const char* key, bool& out);
    bool integer(const char* key, int& out);
    bool number(const char* key, float& out);
    bool text(const char* key, std::string& out);
    bool vec2(const char* key, Vec2& out);
    // One number n (read as [n, n]) or a pair.
    bool numberOrPair(const char* key, Vec2& out);
    bool size(const char* key, Size& out);
    bool rect(const char* key, Rect& out);
    // [r, g, b] with each part 0 to 255.
    bool color(const char* key, Color3B& out);
    // 0 to 255.
    bool opacity(const char* key, uint8_t& out);
    // A JSON object under the key (or null when absent or not an object; the latter fails).
    const nlohmann::json* object(const char* key);
    // A JSON array under the key (or null when absent or not an array; the latter fails).
    const nlohmann::json* array(const char* key);
    // One of `names`; out is the index. Unknown values fail.
    bool choice(const char* key, std::initializer_list<const char*> names, int& out);
    // A picture by name (see PictureLookup); a name that finds no picture fails.
    bool picture(const char* key, SpriteFrame*& out);

    // The first key of the entry that no getter asked for; empty when every key was read.
    std::string firstUnreadKey() const;

    // Marks the entry as failed with a reason (for checks the getters cannot make).
    void fail(const std::string& reason);
    bool failed() const { return !mError.empty(); }
    const std::string& error() const { return mError; }

private:
    const nlohmann::json* find(const char* key) const;
    bool numbers(const char* key, float* out, size_t count);
    // Fails with a reason that names the key first, the way every getter reports a bad value.
    void failKey(const char* key, const std::string& problem);

    const nlohmann::json& mEntry;
    std::string mError;
    // A handful per entry: a list is quicker to search than a tree is to fill.
    mutable std::vector<std::string_view> mRead;
};

} // namespace engine
