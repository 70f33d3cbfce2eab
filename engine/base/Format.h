// printf-style text into a std::string, for the game's formatted texts ("%u匹", "%s様", "%u%%").
//
// The compiler checks each literal format against its arguments (format warnings are errors in this
// build). The text is measured first and then written into a string of that length, so no text is
// ever cut short or written past its end, however long the arguments make it.
#pragma once

#include <cstdarg>
#include <string>

namespace engine {

// The formatted text; "" for a null format or one the C library refuses.
[[gnu::format(printf, 1, 2)]] std::string format(const char* fmt, ...);
[[gnu::format(printf, 1, 0)]] std::string formatArguments(const char* fmt, va_list args);

// `value` with `decimals` digits after the point (0 to 60), exactly as "%.*f" prints it in the C
// locale, whatever the process's locale says the decimal separator is.
std::string fixedDecimals(double value, int decimals);

} // namespace engine
