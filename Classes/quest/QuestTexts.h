// Every text of the quest tab: the butler's words, the buttons, the list rows and the log.
#pragma once

namespace quest_texts {

// The butler.
inline constexpr const char* kNoStaminaForDungeon = "お嬢様、無理はいけません。スタミナは時間経過で回復しますぞ。";
inline constexpr const char* kNoParty = "お嬢様、安全のため傭兵を雇ってくだされ！";
inline constexpr const char* kNoMoneyForWages = "お金が足りないようですぞ。傭兵の人数を調整してくだされ。";
inline constexpr const char* kNoStaminaToContinue =
    "お嬢様、スタミナが足りませんぞ。一度戻って休憩するか、「スタミナ回復」ボタンで回復してくだされ！";
inline constexpr const char* kStaminaAlreadyFull = "お嬢様、回復の必要はありませんぞ！";
inline constexpr const char* kRefillQuestion = "魔法石を1つ消費して、スタミナを全回復いたしますか？";
inline constexpr const char* kFirstClearPage1 = "お嬢様、だいぶ傭兵の指揮に慣れてまいりましたな！";
inline constexpr const char* kFirstClearPage2 = "効率化のため、傭兵の人数を増やしてみてはいかがでしょうか？\n【雇える傭兵+1】獲得！";
inline constexpr const char* kOk = "OK";
inline constexpr const char* kCancel = "キャンセル";
inline constexpr const char* kRefill = "回復する";

// Buttons.
inline constexpr const char* kRefillButton = "スタミナ回復";
inline constexpr const char* kHireButton = "一人雇う";
inline constexpr const char* kDismissButton = "解雇";

// Rows and read-outs.
inline constexpr const char* kUnlockFormat = "開放条件: 王国発展度%u";
inline constexpr const char* kLockedWage = "-";
inline constexpr const char* kMoneyFormat = "%uG";
inline constexpr const char* kWageFormat = "-%uG";
inline constexpr const char* kCostFormat = "-%u";
inline constexpr const char* kRatioFormat = "%u/%u";
inline constexpr const char* kNumberFormat = "%u";
// Split so that "??/" is not read as a trigraph.
inline constexpr const char* kHiddenHp = "???" "/???";
inline constexpr const char* kQuestIconFormat = "quest_icon_%02u.png";

// The log.
inline constexpr const char* kTitleExploring = "探索中…";
inline constexpr const char* kTitleFinished = "探索終了";
inline constexpr const char* kItemTitle = "アイテム発見！";
inline constexpr const char* kItemDetailFormat = "%s x %u";
inline constexpr const char* kCriticalTitle = "魔物の群れに大打撃！";
inline constexpr const char* kAttackTitle = "魔物を蹴散らしながら前進！";
inline constexpr const char* kAttackDetailFormat = "%u匹の魔物を倒した！";
inline constexpr const char* kDamageTitle = "魔物が襲いかかってきた！";
inline constexpr const char* kDamageDetailFormat = "%sに%uダメージ！";
inline constexpr const char* kRunAwayTitleFormat = "%sは%s";
inline constexpr const char* kRunAwayDetail = "ダンジョンから撤退した。";
inline constexpr const char* kSuccessTitle = "クエスト大成功！";
inline constexpr const char* kSuccessDetail = "多くのアイテムを発見し、帰還した！";
inline constexpr const char* kFailTitle = "クエスト終了！";
inline constexpr const char* kFailDetail = "いくつかのアイテムを発見し、帰還した！";

} // namespace quest_texts
