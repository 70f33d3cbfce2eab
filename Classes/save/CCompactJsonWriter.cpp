#include "save/CCompactJsonWriter.h"

#include <array>
#include <cmath>
#include <cstdio>

#include "engine/base/Format.h"
#include "engine/base/Utf8.h"

std::string CCompactJsonWriter::write(const nlohmann::json& value) {
    std::string out;
    appendValue(out, value);
    return out;
}

void CCompactJsonWriter::appendValue(std::string& out, const nlohmann::json& value) {
    switch (value.type()) {
    case nlohmann::json::value_t::object: {
        out += '{';
        bool first = true;
        // The default object map of the library is a std::map<std::string, ...>, whose order is
        // the byte order of the keys.
        for (const auto& [key, member] : value.items()) {
            if (!first) out += ',';
            first = false;
            appendString(out, key);
            out += ':';
            appendValue(out, member);
        }
        out += '}';
        return;
    }
    case nlohmann::json::value_t::array: {
        out += '[';
        bool first = true;
        for (const auto& element : value) {
            if (!first) out += ',';
            first = false;
            appendValue(out, element);
        }
        out += ']';
        return;
    }
    case nlohmann::json::value_t::string:
        appendString(out, value.get_ref<const std::string&>());
        return;
    case nlohmann::json::value_t::boolean:
        out += value.get<bool>() ? "true" : "false";
        return;
    case nlohmann::json::value_t::number_integer:
    case nlohmann::json::value_t::number_unsigned:
    case nlohmann::json::value_t::number_float:
        appendNumber(out, value.get<double>());
        return;
    case nlohmann::json::value_t::null:
    case nlohmann::json::value_t::binary:
    case nlohmann::json::value_t::discarded:
        out += "null";
        return;
    }
}

void CCompactJsonWriter::appendNumber(std::string& out, double number) {
    // JSON has no spelling for NaN or infinity; printing one would make the whole record unreadable
    // on the next start, so such a value is written as null and the field keeps its default.
    if (!std::isfinite(number)) {
        out += "null";
        return;
    }
    // Six decimals in fixed notation, exactly what "%f" prints, but independent of the C locale's
    // decimal separator.
    out += engine::fixedDecimals(number, 6);
}

void CCompactJsonWriter::appendString(std::string& out, const std::string& text) {
    out += '"';
    // A reader rejects the whole text for one ill-formed byte, so a record that held one (a name
    // cut in the middle of a character, say) would be lost on the next start.
    for (const char c : engine::Utf8::withReplacements(text)) {
        const auto byte = static_cast<unsigned char>(c);
        switch (byte) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '/': out += "\\/"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (byte < 0x20 || byte == 0x7F) {
                std::array<char, 8> escape{};
                std::snprintf(escape.data(), escape.size(), "\\u%04x", byte);
                out += escape.data();
            } else {
                out += c;
            }
        }
    }
    out += '"';
}
