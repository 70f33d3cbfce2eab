// The player: shop name, stamina, money, gems, the permanent bonuses, story progress, the server's
// support id and gifts, the one-time dialog flags, and per-dungeon and per-tutorial progress.
#pragma once

#include <array>
#include <string>

#include "save/CSavedataBase.h"
#include "save/TClampedValue.h"

// Holds the player's progress as three kinds of data: clamped values with a fixed ceiling, plain
// strings and flags, and arrays addressed by number. Stamina stands apart, because its ceiling is
// another field that can grow; it is a plain number and its setter reads the current maximum each
// time. Adding and subtracting stamina go through that setter, so an override of it in a subclass
// also applies to them. Saving reads the fields directly, and loading fills them the same way
// before it applies the limits that depend on other values.
class CSavedataUser : public CSavedataBase {
public:
    // Used for the stamina and for its maximum, so a new player starts with full stamina.
    static constexpr unsigned kStaminaDefault = 10;
    static constexpr unsigned kStaminaMaxLimit = 999;
    static constexpr unsigned kMoneyLimit = 99999999;
    static constexpr unsigned kGemLimit = 9999;
    // Shared by the five permanent bonuses; changing it moves the ceiling of all five.
    static constexpr unsigned kBonusLimit = 999;
    static constexpr unsigned kStoryLimit = 9999;
    static constexpr unsigned kSupportGemLimit = 9999;
    // Applies to each dungeon's count separately and not to their sum.
    static constexpr unsigned kQuestRareLimit = 250;
    // Slots of the three per-number arrays, addressed 1 to 16.
    static constexpr unsigned kSlotCount = 16;
    // Only the six dungeons' slots of the two dungeon arrays are saved.
    static constexpr unsigned kSavedQuestSlots = 6;
    // Must not exceed kSlotCount, as the save and load loops index the tutorial array up to this
    // number without a check.
    static constexpr unsigned kSavedTutorialSlots = 16;

    static CSavedataUser* create();

    const char* getFilename() const override { return "user.dat"; }

    // Returns a copy, so changing the result does not change the stored name.
    virtual std::string getName() const { return mName; }
    virtual void setName(const std::string& name) { mName = name; }

    // Stamina is limited by the stamina maximum at the moment of setting; lowering the maximum
    // leaves a stamina already stored as it is.
    virtual unsigned getStamina() const { return mStamina; }
    virtual void setStamina(unsigned value) { mStamina = Clamped::clamp(value, getStaminaMax()); }
    // With a stamina of 8 and a maximum of 10, adding 5 gives 13 and stores 10; the excess is
    // lost.
    virtual void addStamina(unsigned amount) { setStamina(Clamped::sum(getStamina(), amount)); }
    // The ceiling applies here too. If the maximum was lowered to 10 while 20 was stored,
    // subtracting 1 gives 19 and then stores 10.
    virtual void subStamina(unsigned amount) { setStamina(Clamped::difference(getStamina(), amount)); }

    virtual unsigned getStaminaMax() const { return mStaminaMax.get(); }
    virtual void setStaminaMax(unsigned value) { mStaminaMax.set(value); }
    // Raises the ceiling only; a caller that also wants the stamina refilled has to set it
    // afterwards.
    virtual void addStaminaMax(unsigned amount) { mStaminaMax.add(amount); }
    virtual void subStaminaMax(unsigned amount) { mStaminaMax.sub(amount); }

    virtual unsigned getMoney() const { return mMoney.get(); }
    virtual void setMoney(unsigned value) { mMoney.set(value); }
    virtual void addMoney(unsigned amount) { mMoney.add(amount); }
    // Gives no sign of whether the player had enough, so a caller that charges a price must
    // compare with getMoney() first.
    virtual void subMoney(unsigned amount) { mMoney.sub(amount); }

    virtual unsigned getGem() const { return mGem.get(); }
    virtual void setGem(unsigned value) { mGem.set(value); }
    virtual void addGem(unsigned amount) { mGem.add(amount); }
    virtual void subGem(unsigned amount) { mGem.sub(amount); }

    virtual unsigned getBonusSoldierCapacity() const { return mBonusSoldierCapacity.get(); }
    virtual void setBonusSoldierCapacity(unsigned value) { mBonusSoldierCapacity.set(value); }
    virtual void addBonusSoldierCapacity(unsigned amount) { mBonusSoldierCapacity.add(amount); }
    virtual void subBonusSoldierCapacity(unsigned amount) { mBonusSoldierCapacity.sub(amount); }

    virtual unsigned getBonusSoldierOffense() const { return mBonusSoldierOffense.get(); }
    virtual void setBonusSoldierOffense(unsigned value) { mBonusSoldierOffense.set(value); }
    virtual void addBonusSoldierOffense(unsigned amount) { mBonusSoldierOffense.add(amount); }
    virtual void subBonusSoldierOffense(unsigned amount) { mBonusSoldierOffense.sub(amount); }

    virtual unsigned getBonusSoldierCost() const { return mBonusSoldierCost.get(); }
    virtual void setBonusSoldierCost(unsigned value) { mBonusSoldierCost.set(value); }
    virtual void addBonusSoldierCost(unsigned amount) { mBonusSoldierCost.add(amount); }
    virtual void subBonusSoldierCost(unsigned amount) { mBonusSoldierCost.sub(amount); }

    virtual unsigned getBonusFeverTime() const { return mBonusFeverTime.get(); }
    virtual void setBonusFeverTime(unsigned value) { mBonusFeverTime.set(value); }
    virtual void addBonusFeverTime(unsigned amount) { mBonusFeverTime.add(amount); }
    virtual void subBonusFeverTime(unsigned amount) { mBonusFeverTime.sub(amount); }

    virtual unsigned getBonusHealing() const { return mBonusHealing.get(); }
    virtual void setBonusHealing(unsigned value) { mBonusHealing.set(value); }
    virtual void addBonusHealing(unsigned amount) { mBonusHealing.add(amount); }
    virtual void subBonusHealing(unsigned amount) { mBonusHealing.sub(amount); }

    virtual unsigned getStoryProgress() const { return mStoryProgress.get(); }
    virtual void setStoryProgress(unsigned value) { mStoryProgress.set(value); }
    virtual void addStoryProgress(unsigned amount) { mStoryProgress.add(amount); }
    virtual void subStoryProgress(unsigned amount) { mStoryProgress.sub(amount); }

    virtual std::string getSupportID() const { return mSupportID; }
    virtual void setSupportID(const std::string& supportID) { mSupportID = supportID; }

    virtual unsigned getSupportAddGem() const { return mSupportAddGem.get(); }
    virtual void setSupportAddGem(unsigned value) { mSupportAddGem.set(value); }
    // Counts separately from the gems the player owns: adding here leaves getGem() unchanged.
    virtual void addSupportAddGem(unsigned amount) { mSupportAddGem.add(amount); }
    virtual void subSupportAddGem(unsigned amount) { mSupportAddGem.sub(amount); }

    virtual bool getReviewConfirmed() const { return mReviewConfirmed; }
    virtual void setReviewConfirmed(bool confirmed) { mReviewConfirmed = confirmed; }
    virtual bool getNewAppConfirmed() const { return mNewAppConfirmed; }
    virtual void setNewAppConfirmed(bool confirmed) { mNewAppConfirmed = confirmed; }
    virtual bool getJumpConfirmed() const { return mJumpConfirmed; }
    virtual void setJumpConfirmed(bool confirmed) { mJumpConfirmed = confirmed; }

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
    CSavedataUser() = default;

    void _doSave(nlohmann::json& object) const override;
    void _doLoad(const nlohmann::json& object) override;

private:
    using Clamped = TClampedValue<unsigned>;

    // Guards the step from number to array position; both ends matter, since 0 and 17 would fall
    // outside the array.
    static bool isSlot(unsigned number) { return number >= 1 && number <= kSlotCount; }

    std::string mName;
    // A plain number, because a clamped field is built here with a fixed ceiling and this one has
    // to follow mStaminaMax.
    unsigned mStamina = kStaminaDefault;
    // The first number is the current maximum, 10 at the start, and the second is how far it can
    // be raised, 999.
    Clamped mStaminaMax{kStaminaDefault, kStaminaMaxLimit};
    Clamped mMoney{0, kMoneyLimit};
    Clamped mGem{0, kGemLimit};
    Clamped mBonusSoldierCapacity{0, kBonusLimit};
    Clamped mBonusSoldierOffense{0, kBonusLimit};
    Clamped mBonusSoldierCost{0, kBonusLimit};
    Clamped mBonusFeverTime{0, kBonusLimit};
    Clamped mBonusHealing{0, kBonusLimit};
    Clamped mStoryProgress{0, kStoryLimit};
    // A record that has been given no id reads "-" and not an empty string, so testing for empty
    // does not detect it.
    std::string mSupportID = "-";
    Clamped mSupportAddGem{0, kSupportGemLimit};
    bool mReviewConfirmed = false;
    bool mNewAppConfirmed = false;
    bool mJumpConfirmed = false;
    // The empty braces set every slot to 0; without them the array of plain numbers would start
    // with undefined values. The two flag arrays below start as false in the same way.
    std::array<unsigned, kSlotCount> mQuestRareCount{};
    std::array<bool, kSlotCount> mQuestCleared{};
    std::array<bool, kSlotCount> mTutorialFinished{};
};
