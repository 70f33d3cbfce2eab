/*
 * Answers price and tutorial questions from constant tables and one formula, keeping no state
 * between calls. Numbers outside a table's range give 0 or an empty list, so callers can pass a
 * level or progress unchecked. Repayments and tutorials count from 1 and are shifted by one for
 * the lookup, while shelf prices are indexed by the level itself.
 */
#include "data/CDatabaseGameParameter.h"

#include <array>

namespace {

// The repayments of the debt in order, at story progress 1, 2 ...
constexpr auto kPayPrices = std::to_array<unsigned>({1000, 10000, 30000, 100000, 300000, 1000000});
// The leading 0 fills the slot of level 0 and the last one marks the top level; level 3 reads
// 10000.
constexpr std::array<unsigned, 7> kShelfPrices = {0, 500, 2000, 10000, 50000, 150000, 0};

constexpr unsigned kStockPricePerUnit = 400;
constexpr unsigned kStockPriceOffset = 3600;
constexpr unsigned kTopStock = 30;

// The butler's words, by tutorial number - 1.
const std::array<std::vector<const char*>, 13> kTutorialPages = {{
    {"ここがお嬢様のお店ですぞ！\n倉庫にいくつか商品を入れておきましたので、さっそく販売してみましょう。",
     "商品棚をタッチすると詳細が見られますぞ。\nまずは目の前の商品棚から見てみましょう。"},
    {"お嬢様、棚の商品を変えたいときは「変更」を押すか、選んだ棚をもう一度タッチしてくだされ。"},
    {"こちらが倉庫にある商品の一覧ですぞ。宝箱マークの横の数字が在庫の数でございます。",
     "同じ商品をたくさん販売すると、販売ボーナスが獲得できますぞ。",
     "販売ボーナスを獲得すると、王国発展度が上がるのでございます。",
     "王国発展度はクエストにも関わりますので、お嬢様、よく覚えておいてくだされ。"},
    {"商品を並べたら、あとはお客様が来るのを待つだけですぞ。",
     "お嬢様がお出かけの間も、じいが店番をしておきますのでご安心くだされ。",
     "商品はクエストに出かけて手に入れるのでございます。",
     "下のメニューの「クエスト」をタッチしてみてくだされ、お嬢様。"},
    {"お金が貯まりましたら、じいをタッチしてくだされ、お嬢様。",
     "「返済する」を押せば、借金を返済できますぞ。"},
    {"ここではお店の設備を改良できますぞ、お嬢様。",
     "まずは「商品棚拡大」がおすすめでございます。"},
    {"お嬢様、毎日「本日の販売目標」が出されますぞ。",
     "報酬として魔法石を1つ獲得できますので、ぜひ達成を目指してくだされ！"},
    {"お父上は「商品は自分の足で仕入れるものだ」とよくおっしゃっておりましたな。",
     "お嬢様も、定期的にクエストへ出かけてくだされ。",
     "まずは初心者向けのダンジョン「タルトの森」から始めましょうぞ。"},
    {"クエストは危険ですので、傭兵を雇っておくと安心ですぞ、お嬢様。",
     "準備ができましたら「出発」を押してくだされ。"},
    {"ダンジョンか傭兵の耐久力が0になると、クエストは終わりでございます。",
     "お嬢様、「続けて探索」を押せば、今の状態のまま探索を続けられますぞ。"},
    {"初めての商品を持ち帰られましたな、お見事ですぞ、お嬢様！",
     "クエストにはスタミナを使いますぞ。\nほどほどに休みながら出かけてくだされ。"},
    {"新しいダンジョンの魔物は手強いですぞ、お嬢様。",
     "販売ボーナスで王国発展度を上げて、強い傭兵を雇えるようにしましょう。"},
    {"クエストで見つけた商品は、じいがこの図鑑に記録しておきますぞ。",
     "お嬢様、ぜひ図鑑の完成を目指してくだされ！"},
}};

} // namespace

// Progress 3 gives 30000 and progress 7 gives 0. Testing for 1 first keeps progress 0 from
// wrapping round in the subtraction.
unsigned CDatabaseGameParameter::payPriceWithStoryProgress(unsigned progress) const {
    return progress >= 1 && progress <= kPayPrices.size() ? kPayPrices[progress - 1] : 0;
}

unsigned CDatabaseGameParameter::repaymentCount() const { return static_cast<unsigned>(kPayPrices.size()); }

unsigned CDatabaseGameParameter::shelfUpgradePriceWithCurrentShelfLevel(unsigned level) const {
    return level < kShelfPrices.size() ? kShelfPrices[level] : 0;
}

unsigned CDatabaseGameParameter::stockUpgradePriceWithCurrentStock(unsigned stock) const {
    // The values are unsigned, so the product is compared before subtracting: stock 9 gives 3600
    // and returns 0, while stock 8 would wrap to a huge price. Stock 12 costs 4800 - 3600 = 1200.
    if (stock >= kTopStock || stock * kStockPricePerUnit <= kStockPriceOffset) return 0;
    return stock * kStockPricePerUnit - kStockPriceOffset;
}

// The page table must keep the order of nTutorial, as n - 1 is its index. The caller gets its own
// copies of the strings.
std::vector<std::string> CDatabaseGameParameter::getTutorial(nTutorial n) const {
    if (n < 1 || n > kTutorialPages.size()) return {};
    const auto& pages = kTutorialPages[n - 1];
    return {pages.begin(), pages.end()};
}
