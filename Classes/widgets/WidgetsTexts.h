// The shared widgets' texts: the butler's question before the game is left.
#pragma once

namespace widgets_texts {

inline constexpr const char* kQuitQuestion = "ゲームを終了しますか？";
inline constexpr const char* kQuitYes = "はい";
inline constexpr const char* kQuitNo = "いいえ";

} // namespace widgets_texts
