// The texts the server link sends or shows. "%u" marks where a number goes.
#pragma once

namespace server_texts {

// The "application" field every request carries.
inline constexpr const char* kApplication = "トロメリアA";
// The login's "info" field: the story progress.
inline constexpr const char* kLoginInfoFormat = "シナリオ: %u";
// The message box of a gift from support: the number of gems.
inline constexpr const char* kGiftMessageFormat =
    "ホロット サポートより、魔法石%uコが贈られました。画面を切り替えると反映されます。";
// Said after it when gems of the gift (or of an earlier one) did not fit under the gem maximum:
// how many wait.
inline constexpr const char* kGiftHeldFormat = "持ちきれない%uコはお預かりし、魔法石を使って空きができたときにお渡しします。";
inline constexpr const char* kGiftTitle = "ホロット サポート";

} // namespace server_texts
