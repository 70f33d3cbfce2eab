// The settings switches and the item book's "new" marks. Each change writes its record at once, so
// a choice survives even a game that is killed before the next scene change.
#pragma once

class CSavedataUtility;
class CSavedataBase;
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

private:
    bool switchConfig(bool (CSavedataConfig::*get)() const, void (CSavedataConfig::*set)(bool));
    // Writes one record, and only once the game has been loaded, so defaults never replace a save.
    void saveRecord(CSavedataBase* record) const;

    CSavedataUtility& mRules;
};
