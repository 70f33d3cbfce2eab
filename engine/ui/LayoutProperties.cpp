/*
 * Reads one JSON entry key by key, checking a value's shape and range before writing the result.
 * Lookups go through one search that also notes the key as asked for, and bad values are reported
 * into one error string held for the entry. A getter returns false both for an absent key and for
 * a bad value, so callers tell the two apart with failed(). The search for unread keys means
 * something only once the getters have run.
 */
#include "engine/ui/LayoutProperties.h"

#include "engine/ui/PictureLookup.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace engine {

const nlohmann::json* LayoutProperties::find(const char* key) const {
    if (!mEntry.is_object()) return nullptr;
    // Noted even when the entry lacks the key, and only once, since one read may look a key up
    // twice, as numberOrPair does through number or vec2.
    if (std::find(mRead.begin(), mRead.end(), key) == mRead.end()) mRead.emplace_back(key);
    auto it = mEntry.find(key);
    return it == mEntry.end() ? nullptr : &*it;
}

// Counts as reading the key, so firstUnreadKey will not report a key that was merely tested for.
bool LayoutProperties::has(const char* key) const { return find(key) != nullptr; }

void LayoutProperties::fail(const std::string& reason) {
    // The first reason stays; later failures in the same entry do not replace it.
    if (mError.empty()) mError = reason;
}

void LayoutProperties::failKey(const char* key, const std::string& problem) {
    fail(std::string("\"") + key + "\" " + problem);
}

bool LayoutProperties::boolean(const char* key, bool& out) {
    const nlohmann::json* value = find(key);
    if (!value) return false;
    if (!value->is_boolean()) {
        failKey(key, "must be true or false");
        return false;
    }
    out = value->get<bool>();
    return true;
}

bool LayoutProperties::integer(const char* key, int& out) {
    const nlohmann::json* value = find(key);
    if (!value) return false;
    // 2147483648 is refused because it does not fit an int, and 3.0 because JSON parses it as a
    // floating-point value.
    if (!value->is_number_integer() || value->get<int64_t>() < std::numeric_limits<int>::min() ||
        value->get<int64_t>() > std::numeric_limits<int>::max()) {
        failKey(key, "must be an integer");
        return false;
    }
    out = static_cast<int>(value->get<int64_t>());
    return true;
}

bool LayoutProperties::number(const char* key, float& out) {
    const nlohmann::json* value = find(key);
    if (!value) return false;
    if (!value->is_number() || !std::isfinite(value->get<double>())) {
        failKey(key, "must be a number");
        return false;
    }
    out = static_cast<float>(value->get<double>());
    return true;
}

bool LayoutProperties::text(const char* key, std::string& out) {
    const nlohmann::json* value = find(key);
    if (!value) return false;
    if (!value->is_string()) {
        failKey(key, "must be a string");
        return false;
    }
    out = value->get<std::string>();
    return true;
}

bool LayoutProperties::numbers(const char* key, float* out, size_t count) {
    const nlohmann::json* value = find(key);
    if (!value) return false;
    bool valid = value->is_array() && value->size() == count;
    // Testing `valid` first means a value that is no array, or has the wrong length, is never
    // indexed.
    for (size_t i = 0; valid && i < count; ++i) {
        const nlohmann::json& part = (*value)[i];
        valid = part.is_number() && std::isfinite(part.get<double>());
    }
    if (!valid) {
        failKey(key, "must be an array of " + std::to_string(count) + " numbers");
        return false;
    }
    // Copied in a second pass, so an array with one bad part leaves no half-written output.
    for (size_t i = 0; i < count; ++i) out[i] = static_cast<float>((*value)[i].get<double>());
    return true;
}

bool LayoutProperties::vec2(const char* key, Vec2& out) {
    float v[2];
    if (!numbers(key, v, 2)) return false;
    out = {v[0], v[1]};
    return true;
}

bool LayoutProperties::numberOrPair(const char* key, Vec2& out) {
    const nlohmann::json* value = find(key);
    // 5 gives {5, 5} and [2, 3] gives {2, 3}. Anything that is not a number falls through to vec2,
    // so a string is reported as not being an array of 2 numbers.
    if (value && value->is_number()) {
        float number = 0;
        if (!this->number(key, number)) return false;
        out = {number, number};
        return true;
    }
    return vec2(key, out);
}

bool LayoutProperties::size(const char* key, Size& out) {
    float v[2];
    if (!numbers(key, v, 2)) return false;
    if (v[0] < 0 || v[1] < 0) {
        failKey(key, "must not be negative");
        return false;
    }
    out = {v[0], v[1]};
    return true;
}

bool LayoutProperties::rect(const char* key, Rect& out) {
    float v[4];
    if (!numbers(key, v, 4)) return false;
    out = Rect(v[0], v[1], v[2], v[3]);
    return true;
}

bool LayoutProperties::color(const char* key, Color3B& out) {
    float v[3];
    if (!numbers(key, v, 3)) return false;
    for (float part : v) {
        // 12.0 passes, but 128.5 fails because its floor is 128. The range test also keeps the
        // casts below from losing part of the value.
        if (part < 0 || part > 255 || part != std::floor(part)) {
            failKey(key, "parts must be whole numbers from 0 to 255");
            return false;
        }
    }
    out = Color3B(static_cast<uint8_t>(v[0]), static_cast<uint8_t>(v[1]), static_cast<uint8_t>(v[2]));
    return true;
}

bool LayoutProperties::opacity(const char* key, uint8_t& out) {
    int value = 0;
    if (!integer(key, value)) return false;
    // Checked before narrowing: 256 cast to uint8_t would silently become 0.
    if (value < 0 || value > 255) {
        failKey(key, "must be from 0 to 255");
        return false;
    }
    out = static_cast<uint8_t>(value);
    return true;
}

const nlohmann::json* LayoutProperties::object(const char* key) {
    const nlohmann::json* value = find(key);
    if (value && !value->is_object()) {
        failKey(key, "must be an object");
        return nullptr;
    }
    return value;
}

const nlohmann::json* LayoutProperties::array(const char* key) {
    const nlohmann::json* value = find(key);
    if (value && !value->is_array()) {
        failKey(key, "must be an array");
        return nullptr;
    }
    return value;
}

bool LayoutProperties::choice(const char* key, std::initializer_list<const char*> names, int& out) {
    std::string value;
    if (!text(key, value)) return false;
    int index = 0;
    for (const char* name : names) {
        // The position in `names` is the result, so reordering a caller's list changes what its
        // index means. With {"class", "owner"}, "owner" gives 1.
        if (value == name) {
            out = index;
            return true;
        }
        ++index;
    }
    failKey(key, "has an unknown value \"" + value + "\"");
    return false;
}

bool LayoutProperties::picture(const char* key, SpriteFrame*& out) {
    std::string name;
    if (!text(key, name)) return false;
    SpriteFrame* frame = PictureLookup::frameNamed(name);
    if (!frame) {
        failKey(key, "names \"" + name + "\", which is no atlas frame and no image file");
        return false;
    }
    out = frame;
    return true;
}

std::string LayoutProperties::firstUnreadKey() const {
    if (!mEntry.is_object()) return {};
    // nlohmann::json keeps object keys sorted, so the key returned is the first alphabetically,
    // not the first written in the file.
    for (const auto& item : mEntry.items()) {
        if (std::find(mRead.begin(), mRead.end(), item.key()) == mRead.end()) return item.key();
    }
    return {};
}

} // namespace engine
