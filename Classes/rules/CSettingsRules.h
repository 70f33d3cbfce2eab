// The settings switches and the item book's "new" marks, each saving the game at once so that a
// choice survives even a game that is killed before the next scene change; and what the game server
// keeps for the player: the support id shown in the settings and the gift gems it sends.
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
    // Adds the pending gift gems to the player's; the gems delivered.
    unsigned deliverPendingGift();

private:
    bool switchConfig(bool (CSavedataConfig::*get)() const, void (CSavedataConfig::*set)(bool));
    // The whole game, like any save point (only the files that changed are written; nothing before
    // the game is loaded): a record written alone would leave the stored settings holding the other
    // records newer than their files, after a save that failed.
    void saveNow() const;

    CSavedataUtility& mRules;
};
