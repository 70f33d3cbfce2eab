// The player's settings: music and effects on or off, the two notification switches and volumes.
#pragma once

#include "save/CSavedataBase.h"
#include "save/TClampedValue.h"

// Holds the player's switches and volumes in memory, on top of the save and load steps of
// CSavedataBase. A setter only changes the field here; the change reaches the disk with the next
// doSave().
class CSavedataConfig : public CSavedataBase {
public:
    static constexpr float kVolumeLimit = 1.0f;

    static CSavedataConfig* create();

    // The base class uses this both as the file name and as the key in the stored settings, so
    // another name would leave existing saves unfound.
    const char* getFilename() const override { return "config.dat"; }

    bool getBgmEnable() const { return mBgmEnable; }
    void setBgmEnable(bool enable) { mBgmEnable = enable; }
    bool getSeEnable() const { return mSeEnable; }
    void setSeEnable(bool enable) { mSeEnable = enable; }
    bool getSellsPushEnable() const { return mSellsPushEnable; }
    void setSellsPushEnable(bool enable) { mSellsPushEnable = enable; }
    bool getStaminaPushEnable() const { return mStaminaPushEnable; }
    void setStaminaPushEnable(bool enable) { mStaminaPushEnable = enable; }

    float getBgmVolume() const { return mBgmVolume.get(); }
    // A value above kVolumeLimit is held at it: 1.5 is stored as 1.0.
    void setBgmVolume(float value) { mBgmVolume.set(value); }
    float getSeVolume() const { return mSeVolume.get(); }
    void setSeVolume(float value) { mSeVolume.set(value); }

protected:
    CSavedataConfig() = default;

    void _doSave(nlohmann::json& object) const override;
    void _doLoad(const nlohmann::json& object) override;

private:
    // These initial values stand when no source can be applied, because _doLoad is then not
    // called.
    bool mBgmEnable = true;
    bool mSeEnable = true;
    bool mSellsPushEnable = true;
    bool mStaminaPushEnable = true;
    TClampedValue<float> mBgmVolume{kVolumeLimit, kVolumeLimit};
    TClampedValue<float> mSeVolume{kVolumeLimit, kVolumeLimit};
};
