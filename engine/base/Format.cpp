/*
 * Formats in two passes over the same arguments, first to measure and then to write; format() only
 * wraps its variadic arguments for formatArguments().
 */
#include "engine/base/Format.h"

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

} // namespace engine
