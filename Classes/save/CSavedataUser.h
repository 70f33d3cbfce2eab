// The player: shop name, stamina, money, gems, the permanent bonuses, story progress, the server's
// support id and gifts (those waiting for room among them), the one-time dialog flags, and
// per-dungeon and per-tutorial progress.
#pragma once

#include <algorithm>
#include <array>
#include <string>

#include "save/CSavedataBase.h"
#include "save/TClampedValue.h"

class CSavedataUser : public CSavedataBase {
public:
    static constexpr unsigned kStaminaDefault = 10;
    static constexpr unsigned kStaminaMaxLimit = 999;
    static constexpr unsigned kMoneyLimit = 99999999;
    static constexpr unsigned kGemLimit = 9999;
    static constexpr unsigned kBonusLimit = 999;
    static constexpr unsigned kStoryLimit = 9999;
    // Gift gems waiting: those the server listed and the game has not yet taken, and those taken
    // that did not fit under the gem maximum. Far more than one gift holds (9999), so that several
    // gifts listed at once, or gifts that come while the purse is full, are never cut.
    static constexpr unsigned kSupportGemLimit = 99999999;
    // A dungeon's finds count up to its rare item, every this many.
    static constexpr unsigned kQuestRareLimit = 250;
    // Slots of the three per-number arrays, addressed 1 to 16.
    static constexpr unsigned kSlotCount = 16;
    // Must not exceed kSlotCount, as the save and load loops index the tutorial array up to this
    // number without a check.
    static constexpr unsigned kSavedTutorialSlots = 16;

    // Of the two dungeon arrays, only the slots of the dungeon table's rows (at most 16) are saved.
    static CSavedataUser* create(unsigned dungeonCount);

    const char* getFilename() const override { return "user.dat"; }

    std::string getName() const { return mName; }
    void setName(const std::string& name) { mName = name; }

    // Stamina is limited by the stamina maximum at the moment of setting; lowering the maximum
    // leaves a stamina already stored as it is.
    unsigned getStamina() const { return mStamina; }
    void setStamina(unsigned value) { mStamina = Clamped::clamp(value, getStaminaMax()); }
    void addStamina(unsigned amount) { setStamina(Clamped::sum(getStamina(), amount)); }
    void subStamina(unsigned amount) { setStamina(Clamped::difference(getStamina(), amount)); }

    unsigned getStaminaMax() const { return mStaminaMax.get(); }
    void setStaminaMax(unsigned value) { mStaminaMax.set(value); }
    void addStaminaMax(unsigned amount) { mStaminaMax.add(amount); }

    unsigned getMoney() const { return mMoney.get(); }
    void setMoney(unsigned value) { mMoney.set(value); }
    void addMoney(unsigned amount) { mMoney.add(amount); }
    void subMoney(unsigned amount) { mMoney.sub(amount); }

    unsigned getGem() const { return mGem.get(); }
    void setGem(unsigned value) { mGem.set(value); }
    void addGem(unsigned amount) { mGem.add(amount); }
    void subGem(unsigned amount) { mGem.sub(amount); }

    unsigned getBonusSoldierCapacity() const { return mBonusSoldierCapacity.get(); }
    void setBonusSoldierCapacity(unsigned value) { mBonusSoldierCapacity.set(value); }
    void addBonusSoldierCapacity(unsigned amount) { mBonusSoldierCapacity.add(amount); }

    unsigned getBonusSoldierOffense() const { return mBonusSoldierOffense.get(); }
    void setBonusSoldierOffense(unsigned value) { mBonusSoldierOffense.set(value); }
    void addBonusSoldierOffense(unsigned amount) { mBonusSoldierOffense.add(amount); }

    unsigned getBonusSoldierCost() const { return mBonusSoldierCost.get(); }
    void setBonusSoldierCost(unsigned value) { mBonusSoldierCost.set(value); }
    void addBonusSoldierCost(unsigned amount) { mBonusSoldierCost.add(amount); }

    unsigned getBonusFeverTime() const { return mBonusFeverTime.get(); }
    void setBonusFeverTime(unsigned value) { mBonusFeverTime.set(value); }
    void addBonusFeverTime(unsigned amount) { mBonusFeverTime.add(amount); }

    unsigned getBonusHealing() const { return mBonusHealing.get(); }
    void setBonusHealing(unsigned value) { mBonusHealing.set(value); }
    void addBonusHealing(unsigned amount) { mBonusHealing.add(amount); }

    unsigned getStoryProgress() const { return mStoryProgress.get(); }
    void setStoryProgress(unsigned value) { mStoryProgress.set(value); }
    void addStoryProgress(unsigned amount) { mStoryProgress.add(amount); }

    std::string getSupportID() const { return mSupportID; }
    void setSupportID(const std::string& supportID) { mSupportID = supportID; }

    unsigned getSupportAddGem() const { return mSupportAddGem.get(); }
    void setSupportAddGem(unsigned value) { mSupportAddGem.set(value); }

    // Gift gems delivered by the server that did not fit under the gem maximum; they go into the
    // gems as room is made.
    unsigned getHeldGiftGem() const { return mHeldGiftGem.get(); }
    void setHeldGiftGem(unsigned value) { mHeldGiftGem.set(value); }
    void addHeldGiftGem(unsigned amount) { mHeldGiftGem.add(amount); }
    void subHeldGiftGem(unsigned amount) { mHeldGiftGem.sub(amount); }

    bool getReviewConfirmed() const { return mReviewConfirmed; }
    void setReviewConfirmed(bool confirmed) { mReviewConfirmed = confirmed; }
    bool getNewAppConfirmed() const { return mNewAppConfirmed; }
    void setNewAppConfirmed(bool confirmed) { mNewAppConfirmed = confirmed; }
    bool getJumpConfirmed() const { return mJumpConfirmed; }
    void setJumpConfirmed(bool confirmed) { mJumpConfirmed = confirmed; }

    // Per dungeon and per tutorial, by number 1 to 16; other numbers read 0 / false and store
    // nothing.
    unsigned getQuestRareCount(unsigned number) const;
    void setQuestRareCount(unsigned number, unsigned value);
    // Adds to the stored count and then uses the setter, so 245 plus 10 ends at 250.
    void addQuestRareCount(unsigned number, unsigned amount);
    bool getQuestCleared(unsigned number) const;
    // Takes the flag as given, so a cleared dungeon can also be set back.
    void setQuestCleared(unsigned number, bool cleared);
    bool getTutorialFinished(unsigned number) const;
    void setTutorialFinished(unsigned number, bool finished);

protected:
    explicit CSavedataUser(unsigned dungeonCount) : mSavedQuestSlots(std::min(dungeonCount, kSlotCount)) {}

    void _doSave(nlohmann::json& object) const override;
    void _doLoad(const nlohmann::json& object) override;

private:
    using Clamped = TClampedValue<unsigned>;

    // Guards the step from number to array position; both ends matter, since 0 and 17 would fall
    // outside the array.
    static bool isSlot(unsigned number) { return number >= 1 && number <= kSlotCount; }

    unsigned mSavedQuestSlots;
    std::string mName;
    unsigned mStamina = kStaminaDefault;
    Clamped mStaminaMax{kStaminaDefault, kStaminaMaxLimit};
    Clamped mMoney{0, kMoneyLimit};
    Clamped mGem{0, kGemLimit};
    Clamped mBonusSoldierCapacity{0, kBonusLimit};
    Clamped mBonusSoldierOffense{0, kBonusLimit};
    Clamped mBonusSoldierCost{0, kBonusLimit};
    Clamped mBonusFeverTime{0, kBonusLimit};
    Clamped mBonusHealing{0, kBonusLimit};
    Clamped mStoryProgress{0, kStoryLimit};
    std::string mSupportID = "-";
    Clamped mSupportAddGem{0, kSupportGemLimit};
    Clamped mHeldGiftGem{0, kSupportGemLimit};
    bool mReviewConfirmed = false;
    bool mNewAppConfirmed = false;
    bool mJumpConfirmed = false;
    // The empty braces set every slot to 0; without them the array of plain numbers would start
    // with undefined values. The two flag arrays below start as false in the same way.
    std::array<unsigned, kSlotCount> mQuestRareCount{};
    std::array<bool, kSlotCount> mQuestCleared{};
    std::array<bool, kSlotCount> mTutorialFinished{};
};
