// The texts the rules hand to the host or show through the screens.
#pragma once

namespace rules_texts {

// The butler's words of the two local notices.
inline constexpr const char* kSellOutNotification = "商品がすべて売り切れましたぞ！";
inline constexpr const char* kStaminaNotification = "スタミナが全回復しましたぞ！";
// The one button under a tutorial's pages.
inline constexpr const char* kTutorialButtonTitle = "OK";

} // namespace rules_texts
