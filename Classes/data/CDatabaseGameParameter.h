// The fixed numbers of the economy that the CSV tables do not hold (the debt repayments and the
// upgrade prices) and the pages of the butler's thirteen tutorials.
#pragma once

#include <string>
#include <vector>

class CDatabaseGameParameter final {
public:
    // The tutorials, each shown once per save the first time the player reaches its screen.
    enum nTutorial : unsigned {
        kTutorialShopWelcome = 1,
        kTutorialChangeItem,
        kTutorialStockList,
        kTutorialWaitForCustomers,
        kTutorialRepayment,
        kTutorialUpgrade,
        kTutorialDailyTarget,
        kTutorialFirstQuest,
        kTutorialMercenaries,
        kTutorialQuestEnd,
        kTutorialFirstHaul,
        kTutorialNewDungeon,
        kTutorialItemBook,
    };

    // The next repayment at story progress 1 to repaymentCount(); 0 before the story starts (0) and
    // once the debt is repaid, and for anything larger.
    unsigned payPriceWithStoryProgress(unsigned progress) const;
    // The steps in which the debt is repaid.
    unsigned repaymentCount() const;
    // The price of the next shelf level from level 1 to 5; 0 at the top level 6 and outside 1 to 6.
    unsigned shelfUpgradePriceWithCurrentShelfLevel(unsigned level) const;
    // 400 G per unit of the current maximum stock less 3600 G (400 G at 10, 8000 G at 29); 0 from
    // 30, the top. A stock too small for the formula to give a price also gives 0.
    unsigned stockUpgradePriceWithCurrentStock(unsigned stock) const;
    // The pages of tutorial n in order; empty for a number outside 1 to 13.
    std::vector<std::string> getTutorial(nTutorial n) const;
};
