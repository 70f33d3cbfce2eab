#include "engine/base/Format.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>

namespace engine {

std::string format(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    std::string text = formatArguments(fmt, args);
    va_end(args);
    return text;
}

std::string formatArguments(const char* fmt, va_list args) {
    if (!fmt) return {};
    // vsnprintf uses up the list it is given, so measuring works on a copy and args stays fresh
    // for the second pass.
    va_list measure;
    va_copy(measure, args);
    const int length = std::vsnprintf(nullptr, 0, fmt, measure);
    va_end(measure);
    if (length <= 0) return {};
    // One more for the terminator vsnprintf always writes; dropped again afterwards.
    std::string text(static_cast<size_t>(length) + 1, '\0');
    std::vsnprintf(text.data(), text.size(), fmt, args);
    text.resize(static_cast<size_t>(length));
    return text;
}

std::string fixedDecimals(double value, int decimals) {
    decimals = std::clamp(decimals, 0, 60);
#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000
    // This standard library (the browser build's) has no to_chars for floating point; its C
    // library never changes the decimal point, whatever the locale.
    return format("%.*f", decimals, value);
#else
    // The largest double needs 309 digits before the point.
    std::array<char, 400> buffer{};
    const auto result =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed, decimals);
    return std::string(buffer.data(), result.ptr);
#endif
}

} // namespace engine
