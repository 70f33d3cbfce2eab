// The texts the frame every screen stands on shows. "%s" marks where a text goes.
#pragma once

namespace flow_texts {

// The game's name, over the splash's picture.
inline constexpr const char* kGameTitle = "トロメリア";

// The butler's word when a save did not reach the disk: why, then that it will be tried again.
inline constexpr const char* kSaveFailedFormat =
    "ゲームをセーブできませんでした。\n%s\n次に画面が切り替わるときに、もう一度セーブいたします。";
inline constexpr const char* kSaveFailedDiskFull = "ディスクの空きがありません。";
inline constexpr const char* kSaveFailedReadOnly = "データフォルダに書き込めません。";
inline constexpr const char* kSaveFailedFolderMissing = "データフォルダが見つかりません。";
inline constexpr const char* kSaveFailedOther = "ファイルに書き込めませんでした。";

} // namespace flow_texts
