// The player's settings: music and effects on or off, the two notification switches and volumes.
#pragma once

#include "save/CSavedataBase.h"
#include "save/TClampedValue.h"

// Keeps the player's sound and notification choices and offers them to the save base class as one
// record. The switches are plain flags, while the two volumes sit in clamped values that carry
// their own ceiling, so callers can step a volume without checking it first. Switch and volume are
// independent: turning the music off leaves its volume as it was, so turning it on again brings
// back the old level.
class CSavedataConfig : public CSavedataBase {
public:
    static constexpr float kVolumeLimit = 1.0f;

    static CSavedataConfig* create();

    const char* getFilename() const override { return "config.dat"; }

    virtual bool getBgmEnable() const { return mBgmEnable; }
    virtual void setBgmEnable(bool enable) { mBgmEnable = enable; }
    virtual bool getSeEnable() const { return mSeEnable; }
    virtual void setSeEnable(bool enable) { mSeEnable = enable; }
    virtual bool getSellsPushEnable() const { return mSellsPushEnable; }
    virtual void setSellsPushEnable(bool enable) { mSellsPushEnable = enable; }
    virtual bool getStaminaPushEnable() const { return mStaminaPushEnable; }
    virtual void setStaminaPushEnable(bool enable) { mStaminaPushEnable = enable; }

    virtual float getBgmVolume() const { return mBgmVolume.get(); }
    virtual void setBgmVolume(float value) { mBgmVolume.set(value); }
    // With the volume at its starting 1.0, adding 0.1 leaves it at 1.0, the ceiling given to the
    // field.
    virtual void addBgmVolume(float amount) { mBgmVolume.add(amount); }
    virtual void subBgmVolume(float amount) { mBgmVolume.sub(amount); }
    virtual float getSeVolume() const { return mSeVolume.get(); }
    virtual void setSeVolume(float value) { mSeVolume.set(value); }
    virtual void addSeVolume(float amount) { mSeVolume.add(amount); }
    virtual void subSeVolume(float amount) { mSeVolume.sub(amount); }

protected:
    CSavedataConfig() = default;

    void _doSave(nlohmann::json& object) const override;
    void _doLoad(const nlohmann::json& object) override;

private:
    bool mBgmEnable = true;
    bool mSeEnable = true;
    bool mSellsPushEnable = true;
    bool mStaminaPushEnable = true;
    // The first number is the starting value and the second the ceiling, so a new record begins at
    // full volume.
    TClampedValue<float> mBgmVolume{kVolumeLimit, kVolumeLimit};
    TClampedValue<float> mSeVolume{kVolumeLimit, kVolumeLimit};
};
