// The shop's name, the story and the debt's repayments that move it on, and the butler's tutorials.
//
// The name reaches the save records only through renameShop, which refuses what a player could not
// have typed. A name read from a save that renameShop would refuse (an edited or damaged save: more
// than kNameMaxLength characters, control characters, NUL; bytes that are not UTF-8 arrive as
// U+FFFD) is cut to what could have been typed when the game is loaded, so that no screen shows
// more than a typed name, nor text a label cannot lay out.
#pragma once

#include <string>

#include "data/CDatabaseGameParameter.h"
#include "rules/CPurchaseResult.h"

class CSavedataUtility;

class CStoryRules final {
public:
    enum nNameResult {
        kNameStored,
        kNameEmpty,      // no character (a byte-order mark alone counts as none)
        kNameTooLong,    // more than kNameMaxLength characters
        kNameMalformed,  // not well-formed UTF-8, or holds a control character
    };

    static constexpr unsigned kNameMaxLength = 12;

    explicit CStoryRules(CSavedataUtility& rules) : mRules(rules) {}

    // Stores the name as given (no trimming) when it can be stored; otherwise changes nothing.
    nNameResult renameShop(const std::string& name);
    // A new game's first story is due once the shop has its name: raises the progress to 1 before
    // the story plays, so quitting in the middle never plays it again. False, and nothing changed,
    // when it is not due.
    bool beginFirstStory();
    // After a load: the stored name cut to what could have been typed (its control characters
    // dropped, then its first kNameMaxLength characters kept), logged with what was read. The cut
    // name is the one saved from then on: every screen and the next save agree on it.
    void holdNameToWhatCanBeTyped();

    // The story progress of the last repayment, from the table of repayments; above it the debt is
    // repaid. Each repayment plays the story of its number, so it is the last story's number too.
    static unsigned lastRepaymentProgress();
    static unsigned lastStoryNo() { return lastRepaymentProgress(); }
    // The progress once the last story has played: the game's story is over.
    static unsigned finishedProgress() { return lastRepaymentProgress() + 1; }

    // The next repayment; 0 once the debt is repaid.
    unsigned repaymentPrice() const;
    // Tells the butler's window beforehand which refusal to show instead of a confirmation.
    nPurchaseResult canRepay() const;
    // Pays the next repayment and moves the story on; storyNo receives the story the repayment
    // plays (the progress before it). Untouched on a refusal.
    nPurchaseResult repay(unsigned& storyNo);

    // Shows the tutorial's pages through the installed presenter the first time it is asked for in
    // this save; true when shown.
    bool showTutorialIfNeeded(CDatabaseGameParameter::nTutorial tutorial);

private:
    CSavedataUtility& mRules;
};
