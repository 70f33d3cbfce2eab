// The shop floor: development level, shelf level and size, the coins on the floor, the fever, the
// royal visitor's count, the pending offline sales and the six shelves.
#pragma once

#include "save/CSavedataBase.h"
#include "save/CShelfSavedataUnit.h"
#include "save/TClampedValue.h"
#include "save/TSavedataUnitList.h"

// Limits come in two kinds. A field with a fixed ceiling carries it inside its TClampedValue, so
// its accessors are one-liners here; the shelf values have theirs applied by this class, since the
// stock ceiling is itself a saved field.
class CSavedataShop : public CSavedataBase {
public:
    // Sizes the list in the constructor and bounds the loop in _doLoad, so valid ids run from 1 to
    // this number.
    static constexpr unsigned kShelfCount = 6;
    static constexpr unsigned kGrowLimit = 99;
    // The defaults are starting values, not floors: setShelfLevel(0) stores 0.
    static constexpr unsigned kShelfLevelDefault = 1;
    static constexpr unsigned kShelfLevelLimit = 6;
    static constexpr unsigned kStockMaxDefault = 10;
    // The ceiling of a ceiling: a shelf takes at most mStockMax units, and mStockMax can itself
    // grow from 10 to no more than 30.
    static constexpr unsigned kStockMaxLimit = 30;
    static constexpr unsigned kPoolLimit = 99999999;
    static constexpr unsigned kFeverPointDefault = 900;
    static constexpr unsigned kFeverPointLimit = 1000;
    static constexpr float kFeverTimeLimit = 60.0f;
    static constexpr unsigned kBonusCharacterLimit = 80;
    static constexpr unsigned kCountForSellLimit = 99;

    // The record is autoreleased, so a caller that keeps it has to retain it.
    static CSavedataShop* create();

    const char* getFilename() const override { return "shop.dat"; }

    unsigned getGrowLevel() const { return mGrowLevel.get(); }
    void setGrowLevel(unsigned value) { mGrowLevel.set(value); }
    // Stops at the ceiling: level 97 plus 5 gives 99.
    void addGrowLevel(unsigned amount) { mGrowLevel.add(amount); }

    unsigned getShelfLevel() const { return mShelfLevel.get(); }
    void setShelfLevel(unsigned value) { mShelfLevel.set(value); }
    void addShelfLevel(unsigned amount) { mShelfLevel.add(amount); }

    unsigned getStockMax() const { return mStockMax.get(); }
    // Lowering the maximum does not touch the shelves at once; a shelf above it is cut at its next
    // setStock or when the record is loaded.
    void setStockMax(unsigned value) { mStockMax.set(value); }
    void addStockMax(unsigned amount) { mStockMax.add(amount); }

    unsigned getPoolMoney() const { return mPoolMoney.get(); }
    void setPoolMoney(unsigned value) { mPoolMoney.set(value); }
    void addPoolMoney(unsigned amount) { mPoolMoney.add(amount); }
    // Taking 500 from 300 leaves 0 and reports nothing, so a caller that needs the amount really
    // taken must read the pool first.
    void subPoolMoney(unsigned amount) { mPoolMoney.sub(amount); }

    unsigned getFeverPoint() const { return mFeverPoint.get(); }
    void setFeverPoint(unsigned value) { mFeverPoint.set(value); }
    // A new record starts at 900, so adding 150 stops at 1000 and the extra 50 is lost.
    void addFeverPoint(unsigned amount) { mFeverPoint.add(amount); }

    float getFeverTime() const { return mFeverTime.get(); }
    void setFeverTime(float value) { mFeverTime.set(value); }
    // Ends exactly at 0 when the amount exceeds what is left: 0.5 minus 0.75 gives 0.
    void subFeverTime(float amount) { mFeverTime.sub(amount); }

    unsigned getBonusCharacterPoint() const { return mBonusCharacterPoint.get(); }
    void setBonusCharacterPoint(unsigned value) { mBonusCharacterPoint.set(value); }
    void addBonusCharacterPoint(unsigned amount) { mBonusCharacterPoint.add(amount); }

    unsigned getAutoSellsStartTime() const { return mAutoSellsStartTime; }
    // Both auto-sell times are stored as given, with no ceiling and no comparison between start
    // and finish.
    void setAutoSellsStartTime(unsigned time) { mAutoSellsStartTime = time; }
    unsigned getAutoSellsFinishTime() const { return mAutoSellsFinishTime; }
    void setAutoSellsFinishTime(unsigned time) { mAutoSellsFinishTime = time; }

    // A copy (autoreleased) and the stored shelf itself; null outside 1 to 6.
    CShelfSavedataUnit* unitWithID(unsigned id) const { return mShelves.copy(id); }
    // Const, so that outside code changes a shelf through the setters below, which apply the
    // limits the unit does not know.
    const CShelfSavedataUnit* _unitWithID(unsigned id) const { return mShelves.find(id); }

    // By shelf id 1 to 6; other ids read 0 and store nothing. The stock is limited by the shop's
    // stock maximum at the moment of setting; raising the maximum later does not raise it.
    unsigned getItem(unsigned id) const;
    void setItem(unsigned id, unsigned item);
    unsigned getStock(unsigned id) const;
    void setStock(unsigned id, unsigned stock);
    void addStock(unsigned id, unsigned amount);
    void subStock(unsigned id, unsigned amount);
    unsigned getCountForSell(unsigned id) const;
    void setCountForSell(unsigned id, unsigned count);
    void subCountForSell(unsigned id, unsigned amount);

protected:
    // Builds the shelves with ids 1 to 6 at once, so the accessors work before anything has been
    // loaded.
    CSavedataShop() : mShelves(kShelfCount) {}

    void _doSave(nlohmann::json& object) const override;
    void _doLoad(const nlohmann::json& object) override;

private:
    using Clamped = TClampedValue<unsigned>;

    // In these initializers the first number is the starting value and the second the ceiling; the
    // constructor does not check one against the other.
    Clamped mGrowLevel{0, kGrowLimit};
    Clamped mShelfLevel{kShelfLevelDefault, kShelfLevelLimit};
    Clamped mStockMax{kStockMaxDefault, kStockMaxLimit};
    Clamped mPoolMoney{0, kPoolLimit};
    Clamped mFeverPoint{kFeverPointDefault, kFeverPointLimit};
    TClampedValue<float> mFeverTime{0.0f, kFeverTimeLimit};
    Clamped mBonusCharacterPoint{0, kBonusCharacterLimit};
    unsigned mAutoSellsStartTime = 0;
    unsigned mAutoSellsFinishTime = 0;
    // Its find is const yet returns a changeable unit, so a const record alone does not protect
    // the shelves.
    TSavedataUnitList<CShelfSavedataUnit> mShelves;
};
