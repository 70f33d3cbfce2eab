// The settings switches and the item book's "new" marks, each saving the game at once so that a
// choice survives even a game that is killed before the next scene change; and what the game server
// keeps for the player: the support id shown in the settings and the gift gems it sends (those that
// do not fit under the gem maximum held until there is room).
#pragma once

#include <string>

class CSavedataUtility;
class CSavedataConfig;

class CSettingsRules final {
public:
    explicit CSettingsRules(CSavedataUtility& rules) : mRules(rules) {}

    // Each switch flips its setting; the new state.
    bool switchBgmEnable();
    bool switchSeEnable();
    bool switchSellsPushEnable();
    bool switchStaminaPushEnable();
    // The player has looked at the item in the book: its "new" badge goes, in the saved item record
    // at once. False for an id outside the item table.
    bool markItemSeen(unsigned itemID);

    void storeSupportID(const std::string& supportID);
    // The gift gems the server lists as not yet delivered; they replace what was pending.
    void setPendingGift(unsigned gems);
    // A gift delivered: every gem of it is the player's, though `held` gems (this gift's and any
    // earlier one's) wait for room under the gem maximum.
    struct GiftDelivery {
        unsigned gems;
        unsigned held;
    };
    // Adds the pending gift gems to the player's; what does not fit under the gem maximum is held,
    // never dropped (the server counts the whole gift delivered).
    GiftDelivery deliverPendingGift();
    // Hands held gift gems over as far as there is room: at every scene entry and whenever gems
    // are spent.
    void grantHeldGift();

private:
    bool switchConfig(bool (CSavedataConfig::*get)() const, void (CSavedataConfig::*set)(bool));
    // The whole game, like any save point (only the files that changed are written; nothing before
    // the game is loaded): a record written alone would leave the stored settings holding the other
    // records newer than their files, after a save that failed.
    void saveNow() const;

    CSavedataUtility& mRules;
};
