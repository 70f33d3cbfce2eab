/*
 * Turns property list XML into an AtlasDescription, or into nullopt at the first fault. A dict is
 * a flat run of key elements, each followed by its value, so dictValue searches by sibling order
 * and the typed helpers above it check the value's element name before converting. read checks the
 * outer structure and the format number, then hands each frame's dict to readFrame, which picks
 * the key names by format. Element pointers live only as long as the document inside read, so
 * results are copied out.
 */
#include "engine/render/AtlasPlistReader.h"

#include <tinyxml2.h>

#include <cctype>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace engine {

namespace {

using tinyxml2::XMLElement;

// The value element that follows <key>name</key> in a <dict>, or null.
const XMLElement* dictValue(const XMLElement* dict, const char* name) {
    // The first match wins when a key is repeated, and a key with nothing after it gives null just
    // like a missing one.
    for (const XMLElement* key = dict->FirstChildElement("key"); key; key = key->NextSiblingElement("key")) {
        const char* text = key->GetText();
        if (text && std::strcmp(text, name) == 0) return key->NextSiblingElement();
    }
    return nullptr;
}

// Gives null both for a missing key and for a value of another kind, so callers need one check.
const XMLElement* dictChild(const XMLElement* dict, const char* name) {
    const XMLElement* value = dictValue(dict, name);
    return value && std::strcmp(value->Name(), "dict") == 0 ? value : nullptr;
}

std::optional<std::string> stringValue(const XMLElement* dict, const char* name) {
    const XMLElement* value = dictValue(dict, name);
    if (!value || std::strcmp(value->Name(), "string") != 0) return std::nullopt;
    const char* text = value->GetText();
    // GetText returns null for an element without text, which counts here as an empty string and
    // not as a missing value.
    return std::string(text ? text : "");
}

std::optional<bool> boolValue(const XMLElement* dict, const char* name) {
    const XMLElement* value = dictValue(dict, name);
    if (!value) return std::nullopt;
    // A property list boolean has no text: the element's name is the value.
    if (std::strcmp(value->Name(), "true") == 0) return true;
    if (std::strcmp(value->Name(), "false") == 0) return false;
    return std::nullopt;
}

std::optional<double> numberValue(const XMLElement* dict, const char* name) {
    const XMLElement* value = dictValue(dict, name);
    if (!value || (std::strcmp(value->Name(), "integer") != 0 && std::strcmp(value->Name(), "real") != 0)) {
        return std::nullopt;
    }
    const char* text = value->GetText();
    if (!text) return std::nullopt;
    char* end = nullptr;
    double number = std::strtod(text, &end);
    // strtod also accepts words such as inf and nan, so a successful parse still has to be tested
    // for being finite.
    if (end == text || !std::isfinite(number)) return std::nullopt;
    return number;
}

// Reads exactly `count` numbers out of text such as "{{1,2},{3,4}}"; braces and spaces are
// separators, anything else is a fault.
bool parseNumbers(const std::string& text, float* out, int count) {
    int found = 0;
    const char* p = text.c_str();
    while (*p) {
        if (*p == '{' || *p == '}' || *p == ',' || std::isspace(static_cast<unsigned char>(*p))) {
            ++p;
            continue;
        }
        char* end = nullptr;
        // strtod stops at the first character that is not part of the number, where the scan
        // resumes. The range test below is a negated comparison so that NaN, which compares false,
        // is refused too, and the test on found keeps a surplus number from being written past the
        // end of out.
        double number = std::strtod(p, &end);
        // Frames are held in floats: a number beyond their range has no float value at all.
        if (end == p || !(std::fabs(number) <= FLT_MAX) || found == count) return false;
        out[found++] = static_cast<float>(number);
        p = end;
    }
    // Surplus numbers have already failed in the loop, so this catches too few, including empty
    // text.
    return found == count;
}

std::optional<Rect> rectValue(const XMLElement* dict, const char* name) {
    auto text = stringValue(dict, name);
    float n[4];
    // n is filled only when parseNumbers succeeds, so the size tests must come after it. A
    // negative origin is let through; a negative width or height is not.
    if (!text || !parseNumbers(*text, n, 4) || n[2] < 0 || n[3] < 0) return std::nullopt;
    return Rect(n[0], n[1], n[2], n[3]);
}

// Either coordinate may be negative, as an offset can point both ways; sizeValue adds the stricter
// test.
std::optional<Vec2> pointValue(const XMLElement* dict, const char* name) {
    auto text = stringValue(dict, name);
    float n[2];
    if (!text || !parseNumbers(*text, n, 2)) return std::nullopt;
    return Vec2(n[0], n[1]);
}

std::optional<Size> sizeValue(const XMLElement* dict, const char* name) {
    auto point = pointValue(dict, name);
    if (!point || point->x < 0 || point->y < 0) return std::nullopt;
    return Size(point->x, point->y);
}

// The key names of the two layouts that store the same four facts.
struct FrameKeys {
    const char* rect;
    const char* offset;
    const char* rotated;
    const char* sourceSize;
};
constexpr FrameKeys kFormat2Keys{"frame", "offset", "rotated", "sourceSize"};
constexpr FrameKeys kFormat3Keys{"textureRect", "spriteOffset", "textureRotated", "spriteSourceSize"};

std::optional<AtlasFrameInfo> readFrame(const std::string& name, const XMLElement* dict, int format) {
    // Formats 1 and 2 share their key names.
    const FrameKeys& keys = format == 3 ? kFormat3Keys : kFormat2Keys;
    auto rect = rectValue(dict, keys.rect);
    auto offset = pointValue(dict, keys.offset);
    auto original = sizeValue(dict, keys.sourceSize);
    if (!rect || !offset || !original) return std::nullopt;
    AtlasFrameInfo frame;
    frame.name = name;
    frame.rect = *rect;
    frame.offset = *offset;
    frame.originalSize = *original;
    // Format 1 predates rotation; in the later ones a missing flag means upright.
    if (format >= 2 && dictValue(dict, keys.rotated)) {
        auto rotated = boolValue(dict, keys.rotated);
        // A flag that is present but not a boolean is damage, unlike a missing one, and rejects
        // the frame.
        if (!rotated) return std::nullopt;
        frame.rotated = *rotated;
    }
    return frame;
}

} // namespace

std::optional<AtlasDescription> AtlasPlistReader::read(const std::string& xml) {
    tinyxml2::XMLDocument document;
    if (document.Parse(xml.data(), xml.size()) != tinyxml2::XML_SUCCESS) return std::nullopt;
    const XMLElement* plist = document.FirstChildElement("plist");
    const XMLElement* top = plist ? plist->FirstChildElement("dict") : nullptr;
    if (!top) return std::nullopt;
    const XMLElement* frames = dictChild(top, "frames");
    const XMLElement* metadata = dictChild(top, "metadata");
    if (!frames || !metadata) return std::nullopt;

    auto format = numberValue(metadata, "format");
    // The comparison is made on the double, so 2.5 is refused here instead of being cut to 2 by
    // the later cast.
    if (!format || (*format != 1 && *format != 2 && *format != 3)) return std::nullopt;

    AtlasDescription atlas;
    // An empty realTextureFileName counts as absent and lets textureFileName be used. Having
    // neither is no error.
    if (auto real = stringValue(metadata, "realTextureFileName"); real && !real->empty()) {
        atlas.textureFileName = *real;
    } else if (auto named = stringValue(metadata, "textureFileName")) {
        atlas.textureFileName = *named;
    }

    // Each round takes a key and its value: the body ends by stepping onto the value, and the
    // loop's own step then reaches the next key.
    for (const XMLElement* key = frames->FirstChildElement(); key; key = key->NextSiblingElement()) {
        const XMLElement* value = key->NextSiblingElement();
        const char* name = key->GetText();
        // The loop visits elements of every name, so a stray element or a key without a dict after
        // it is caught here.
        if (std::strcmp(key->Name(), "key") != 0 || !name || !value || std::strcmp(value->Name(), "dict") != 0) {
            return std::nullopt;
        }
        auto frame = readFrame(name, value, static_cast<int>(*format));
        if (!frame) return std::nullopt;
        atlas.frames.push_back(std::move(*frame));
        key = value;
    }
    return atlas;
}

} // namespace engine
