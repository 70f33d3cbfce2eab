// Every Japanese text of the shop floor and its shelf window.
#pragma once

namespace shop_texts {

// The butler's announcements, one per closed message.
inline constexpr const char* kAwaySales = "お嬢様が留守の間に、%uGを売り上げましたぞ！";
inline constexpr const char* kBonusEarned = "「%s」をたくさん売り、王国の発展に貢献いたしましたぞ！\n【%s】獲得！";
inline constexpr const char* kNewSoldier = "王国が発展し、より強い傭兵を雇えるようになりましたぞ！";
inline constexpr const char* kFeverStarted =
    "いま王国で%sが話題になっているようです。少しの間、お客様が大量に訪れますぞ！";

// The recommendations of our other games, each shown at most once.
inline constexpr const char* kNewAppMessage =
    "お嬢様、じいの古い友人が新しい遊びを\n作ったそうですぞ。\n息抜きにいかがですかな？";
inline constexpr const char* kSequelMessage =
    "お嬢様、借金の返済おめでとうございます！\n続きの物語が別の遊びで待っておりますぞ。\nのぞいてみませんかな？";
inline constexpr const char* kSequelMessageReviewed =
    "お嬢様、いつも応援ありがとうございます！\n続きの物語が別の遊びで待っておりますぞ。\nのぞいてみませんかな？";
inline constexpr const char* kCancelTitle = "やめておく";
inline constexpr const char* kPlayTitle = "遊ぶ";
inline constexpr const char* kStoreTitle = "ストアへ";

// The shelf window.
inline constexpr const char* kEmptyShelf = "空の棚";
inline constexpr const char* kBonusComplete = "COMPLETE";

} // namespace shop_texts
