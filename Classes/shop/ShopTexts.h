// The shop family's Japanese texts, exactly as the butler and the screens say them.
#pragma once

namespace shop_texts {

// --- the shop's windows: the butler's window, upgrades, item selection, the daily poster ---------
inline constexpr const char* kCancel = "キャンセル";

// The placeholder takes an unsigned amount; 500 turns this into 返済額: 500G.
inline constexpr const char* kPayLabel = "返済額: %uG";
inline constexpr const char* kAlreadyRepaid = "お嬢様、もう借金を返済する必要はありませんぞ！";
inline constexpr const char* kRepayShort = "お嬢様、気持ちは分かりますが地道に貯めていきましょう。";
inline constexpr const char* kRepayConfirm = "%uGを返済いたしますか？";
inline constexpr const char* kRepayButton = "返済する";
inline constexpr const char* kFeverRunning = "お嬢様、お店はすでに大人気ですぞ！";
// The one stone is spelled out in the text, not filled in, so a change of cost has to be made here
// too.
inline constexpr const char* kAdvertiseConfirm = "魔法石を1つ消費して、お店の宣伝を行いますか？\n（フィーバー状態になります）";
inline constexpr const char* kAdvertiseButton = "宣伝する";
inline constexpr const char* kSetItemsConfirm = "お嬢様、%uGほど頂ければ、じいがすべての棚に商品を配置いたしますぞ。";
inline constexpr const char* kSetItemsButton = "頼む";

// Title and detail go together: tableCellAtIndex shows this pair for kUpgradeShelfCount and the
// improvement pair for the other kind.
inline constexpr const char* kShelfExpansionTitle = "商品棚拡大";
inline constexpr const char* kShelfExpansionDetail = "商品を置ける箇所がひとつ増えますぞ。";
inline constexpr const char* kShelfImprovementTitle = "商品棚改良";
inline constexpr const char* kShelfImprovementDetail = "一箇所に置ける商品数がひとつ増えますぞ。";
// Same pattern as kMoneyWithUnit, but used for a row's price, which keeps its G at any size; only
// the balance switches to a form without it.
inline constexpr const char* kUpgradePrice = "%uG";
inline constexpr const char* kMoneyWithUnit = "%uG";
inline constexpr const char* kMoneyWithoutUnit = "%u";
// The upgrade window shows this both when a row is tapped without enough money and when the
// purchase itself comes back with that result.
inline constexpr const char* kNotEnoughMoney = "お嬢様、お金が足りませんぞ。";
inline constexpr const char* kUpgradeConfirm = "%uGで改装いたしますか？";
inline constexpr const char* kUpgradeButton = "改装する";

inline constexpr const char* kItemStock = "%uコ";
// Two numbers fill this, 3 and 10 giving 販売数ボーナス[3/10]; the finished form below takes none.
inline constexpr const char* kItemBonusProgress = "販売数ボーナス[%u/%u]";
inline constexpr const char* kItemBonusDone = "販売数ボーナス[済]";
// The number comes first and the string second, the reverse of kShareMessage; arguments have to
// follow the placeholders' order.
inline constexpr const char* kItemDetail = "%uG / %s";

inline constexpr const char* kMissionCount = "%u/%u";
inline constexpr const char* kMissionClear = "CLEAR";
inline constexpr const char* kMissionError = "エラー";
inline constexpr const char* kMissionErrorCount = "0/0";
inline constexpr const char* kTodaySells = "%uG";
inline constexpr const char* kBonusAlreadyClaimed = "今日の報酬はすでに獲得いたしましたぞ。また明日頑張りましょう！";
inline constexpr const char* kBonusClaimed = "魔法石を1つ獲得いたしました。明日も頑張りましょう！";
inline constexpr const char* kBonusTargetsNotMet = "まだ販売目標を達成しておりませんぞ。お嬢様、頑張ってくだされ！";
inline constexpr const char* kBonusLapsed =
    "日付が変わり、本日の販売目標に切り替わりましたぞ。昨日の報酬は、受け取る前に期限が過ぎてしまいましたな。";
inline constexpr const char* kShareMessage = "トロメリア「%s」を経営中！ 今日の売上は%uGだよ。";
inline constexpr const char* kShareStoreLinks =
    "[iOS] https://apps.tromelia.example/ios [Android] https://apps.tromelia.example/android";

// --- the floor: the butler's announcements, one per closed message ---------------------------------
// The away sales are dropped as coins like any sale, so the purse grows only as they are picked up.
inline constexpr const char* kAwaySales =
    "お嬢様が留守の間に、%uGを売り上げましたぞ！\n売上は床のコインになっております。拾ってくださいませ。";
// Both placeholders are strings: the first falls in the sentence about selling, the second just
// before 獲得.
inline constexpr const char* kBonusEarned = "「%s」をたくさん売り、王国の発展に貢献いたしましたぞ！\n【%s】獲得！";
inline constexpr const char* kNewSoldier = "王国が発展し、より強い傭兵を雇えるようになりましたぞ！";
inline constexpr const char* kFeverStarted =
    "いま王国で%sが話題になっているようです。少しの間、お客様が大量に訪れますぞ！";

// The recommendations of our other games, each shown at most once.
inline constexpr const char* kNewAppMessage =
    "お嬢様、じいの古い友人が新しい遊びを\n作ったそうですぞ。\n息抜きにいかがですかな？";
inline constexpr const char* kSequelMessage =
    "お嬢様、借金の返済おめでとうございます！\n続きの物語が別の遊びで待っておりますぞ。\nのぞいてみませんかな？";
// Differs from kSequelMessage only in its first line, which gives thanks for support in place of
// congratulations on the repaid debt.
inline constexpr const char* kSequelMessageReviewed =
    "お嬢様、いつも応援ありがとうございます！\n続きの物語が別の遊びで待っておりますぞ。\nのぞいてみませんかな？";
inline constexpr const char* kCancelTitle = "やめておく";
inline constexpr const char* kPlayTitle = "遊ぶ";
inline constexpr const char* kStoreTitle = "ストアへ";

// The shelf window.
inline constexpr const char* kEmptyShelf = "空の棚";
inline constexpr const char* kBonusComplete = "COMPLETE";

} // namespace shop_texts
