// The shop's name and the start of the story in the user record. (The repayments that move the
// story on are paid in the butler's window: CShopPurchases.)
//
// The name reaches the save records only through renameShop: a save writer turns the name into
// JSON text, and bytes that are not well-formed UTF-8 there would make the whole user record
// unreadable at the next start, so such a name is refused rather than stored.
#pragma once

#include <string>

class CSavedataUser;

class CStoryRules final {
public:
    enum nNameResult {
        kNameStored,
        kNameEmpty,      // no character (a byte-order mark alone counts as none)
        kNameTooLong,    // more than kNameMaxLength characters
        kNameMalformed,  // not well-formed UTF-8, or holds a control character
    };

    static constexpr unsigned kNameMaxLength = 12;
    static constexpr unsigned kLastStoryNo = 6;

    explicit CStoryRules(CSavedataUser& user);

    // Stores the name as given (no trimming) when it can be stored; otherwise changes nothing.
    nNameResult renameShop(const std::string& name) const;
    // A new game's first story is due once the shop has its name: raises the progress to 1 before
    // the story plays, so quitting in the middle never plays it again. False, and nothing changed,
    // when it is not due.
    bool beginFirstStory() const;

private:
    CSavedataUser& mUser;
};
