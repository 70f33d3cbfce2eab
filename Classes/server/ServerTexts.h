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
inline constexpr const char* kGiftTitle = "ホロット サポート";

} // namespace server_texts
