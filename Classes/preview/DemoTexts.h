// Every word the preview shows, in one place, until the game's own scenes bring theirs.
#pragma once

namespace demo_texts {

inline constexpr const char* kShopName = "トロメリア商店";
inline constexpr const char* kListCaption = "本日の品ぞろえ";
inline constexpr const char* kTalkButton = "じいと話す";
inline constexpr const char* kGreetingClose = "OK";
inline constexpr const char* kGreeting[] = {
    "お嬢様、おはようございます。\n本日も開店の支度は、この\nじいがすっかり整えておきましたぞ。",
    "お客様がお買い上げになったら、\n床に落ちたお金を拾ってくだされ。\nさあ、よき商いの一日を！",
};

} // namespace demo_texts
