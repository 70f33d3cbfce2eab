// Every text the info screens build in code; the fixed captions and the how-to-play pages are in
// their layouts.
#pragma once

namespace info_texts {

inline constexpr const char* kAppInfo = "トロメリア v%s";
inline constexpr const char* kMailSubject = "トロメリア";

inline constexpr const char* kSwitchOn = "ON";
inline constexpr const char* kSwitchOff = "OFF";

inline constexpr const char* kMoney = "%uG";
inline constexpr const char* kUnits = "%uコ";
inline constexpr const char* kPeople = "%u人";
inline constexpr const char* kTimes = "%u回";

} // namespace info_texts
