// The shop family's Japanese texts, exactly as the butler and the screens say them.
#pragma once

namespace shop_texts {

// --- the shop's windows: the butler's window, upgrades, item selection, the daily poster ---------
inline constexpr const char* kCancel = "キャンセル";

inline constexpr const char* kPayLabel = "返済額: %uG";
inline constexpr const char* kAlreadyRepaid = "お嬢様、もう借金を返済する必要はありませんぞ！";
inline constexpr const char* kRepayShort = "お嬢様、気持ちは分かりますが地道に貯めていきましょう。";
inline constexpr const char* kRepayConfirm = "%uGを返済いたしますか？";
inline constexpr const char* kRepayButton = "返済する";
inline constexpr const char* kFeverRunning = "お嬢様、お店はすでに大人気ですぞ！";
inline constexpr const char* kAdvertiseConfirm = "魔法石を1つ消費して、お店の宣伝を行いますか？\n（フィーバー状態になります）";
inline constexpr const char* kAdvertiseButton = "宣伝する";
inline constexpr const char* kSetItemsConfirm = "お嬢様、%uGほど頂ければ、じいがすべての棚に商品を配置いたしますぞ。";
inline constexpr const char* kSetItemsButton = "頼む";

inline constexpr const char* kShelfExpansionTitle = "商品棚拡大";
inline constexpr const char* kShelfExpansionDetail = "商品を置ける箇所がひとつ増えますぞ。";
inline constexpr const char* kShelfImprovementTitle = "商品棚改良";
inline constexpr const char* kShelfImprovementDetail = "一箇所に置ける商品数がひとつ増えますぞ。";
inline constexpr const char* kUpgradePrice = "%uG";
inline constexpr const char* kMoneyWithUnit = "%uG";
inline constexpr const char* kMoneyWithoutUnit = "%u";
inline constexpr const char* kNotEnoughMoney = "お嬢様、お金が足りませんぞ。";
inline constexpr const char* kUpgradeConfirm = "%uGで改装いたしますか？";
inline constexpr const char* kUpgradeButton = "改装する";

inline constexpr const char* kItemStock = "%uコ";
inline constexpr const char* kItemBonusProgress = "販売数ボーナス[%u/%u]";
inline constexpr const char* kItemBonusDone = "販売数ボーナス[済]";
inline constexpr const char* kItemDetail = "%uG / %s";

inline constexpr const char* kMissionCount = "%u/%u";
inline constexpr const char* kMissionClear = "CLEAR";
inline constexpr const char* kMissionError = "エラー";
inline constexpr const char* kMissionErrorCount = "0/0";
inline constexpr const char* kTodaySells = "%uG";
inline constexpr const char* kBonusAlreadyClaimed = "今日の報酬はすでに獲得いたしましたぞ。また明日頑張りましょう！";
inline constexpr const char* kBonusClaimed = "魔法石を1つ獲得いたしました。明日も頑張りましょう！";
inline constexpr const char* kBonusTargetsNotMet = "まだ販売目標を達成しておりませんぞ。お嬢様、頑張ってくだされ！";
inline constexpr const char* kShareMessage = "トロメリア「%s」を経営中！ 今日の売上は%uGだよ。";
inline constexpr const char* kShareStoreLinks =
    "[iOS] https://apps.tromelia.example/ios [Android] https://apps.tromelia.example/android";

} // namespace shop_texts
