/*
 * Checks the fixed values held by CDatabaseGameParameter: the price of a stock upgrade and the
 * pages of the thirteen tutorials. One const object serves the whole file, so the tests are
 * independent and can run in any order. Two tutorial pages are compared in full; the rest are
 * checked by rules on line breaks, length and key words.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/CDatabaseGameParameter.h"
#include "frame/CUtility.h"

namespace {

using nTutorial = CDatabaseGameParameter::nTutorial;

const CDatabaseGameParameter kParameters;

TEST(CDatabaseGameParameter, StockUpgradeByCurrentStock) {
    struct Case {
        unsigned stock, price;
    };
    // The listed prices inside the range 10 to 29 fit (stock - 9) * 400: 11 gives 800, 20 gives
    // 4400, 29 gives 8000. Outside it, on either side, the price is 0, and the value near the top
    // of unsigned shows that a huge stock does not wrap round into a price.
    for (const Case& c : {Case{10, 400}, Case{11, 800}, Case{20, 4400}, Case{29, 8000}, Case{30, 0}, Case{31, 0},
                          Case{4000000000u, 0}, Case{9, 0}, Case{0, 0}}) {
        EXPECT_EQ(kParameters.stockUpgradePriceWithCurrentStock(c.stock), c.price) << c.stock;
    }
}

TEST(CDatabaseGameParameter, QuotedPagesStandAsGiven) {
    EXPECT_EQ(kParameters.getTutorial(CDatabaseGameParameter::kTutorialShopWelcome)[0],
              "ここがお嬢様のお店ですぞ！\n倉庫にいくつか商品を入れておきましたので、さっそく販売してみましょう。");
    EXPECT_EQ(kParameters.getTutorial(CDatabaseGameParameter::kTutorialDailyTarget)[1],
              "報酬として魔法石を1つ獲得できますので、ぜひ達成を目指してくだされ！");
}

TEST(CDatabaseGameParameter, OnlyTheThreePagesMeantToBreakCarryALineBreak) {
    for (unsigned n = 1; n <= 13; ++n) {
        std::vector<std::string> pages = kParameters.getTutorial(static_cast<nTutorial>(n));
        for (size_t page = 0; page < pages.size(); ++page) {
            // Pages count from 0, so this asks for a break on every page of tutorial 1 and on the
            // second page of tutorial 11, and for none elsewhere.
            bool breaks = n == 1 || (n == 11 && page == 1);
            EXPECT_EQ(pages[page].find('\n') != std::string::npos, breaks) << n << "/" << page;
        }
    }
}

TEST(CDatabaseGameParameter, EachTutorialSpeaksToTheYoungLadyAboutItsScreen) {
    // A word each tutorial cannot do without; it catches pages filed under the wrong number.
    const std::vector<std::string> keys = {"商品棚", "「変更」", "宝箱", "「クエスト」", "「返済する」", "「商品棚拡大」",
                                           "「本日の販売目標」", "「タルトの森」", "「出発」", "「続けて探索」",
                                           "スタミナ", "傭兵", "図鑑"};
    for (unsigned n = 1; n <= 13; ++n) {
        std::string all;
        for (const std::string& page : kParameters.getTutorial(static_cast<nTutorial>(n))) {
            // The limit of 52 is in utfLength's units, not bytes: these Japanese characters take
            // three bytes each in UTF-8, so size() would already pass 52 at 18 of them.
            int length = utfLength(page.c_str());
            EXPECT_GT(length, 0) << n;
            EXPECT_LE(length, 52) << n << ": " << page;
            // The pages are joined because the two words looked for may stand on any page. A
            // tutorial with no pages leaves this empty and fails both searches, which the page
            // loops alone would not notice.
            all += page;
        }
        EXPECT_NE(all.find("お嬢様"), std::string::npos) << n;
        // Tutorials count from 1 and the list from 0, so tutorial 13 is checked against keys[12].
        // A new tutorial needs its word added at the matching place.
        EXPECT_NE(all.find(keys[n - 1]), std::string::npos) << n << " lacks " << keys[n - 1];
    }
}

} // namespace
