// A fresh writable directory, fresh stored settings and a recorder of load-error reports for every
// test of the save records.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "../base/TempDirectory.h"
#include "data/CDatabase.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Clock.h"
#include "engine/base/FileUtils.h"
#include "engine/base/UserDefault.h"
#include "save/CSavedata.h"
#include "save/CSavedataBase.h"
#include "save/SaveTextConversion.h"
#include "support/RecordWriter.h"

// Saves told apart: each stamps every record with its generation number, so that a load shows
// which save each record came from.
namespace save_generations {

inline constexpr size_t kRecordCount = 7;
using Generations = std::array<unsigned, kRecordCount>;

// The config record only has volumes to carry a number; a step of 1/64 survives the six decimals
// exactly, and two neighbouring generations always differ.
inline constexpr unsigned kVolumeSteps = 64;

inline void stamp(CSavedata& savedata, unsigned generation) {
    using scene_test::RecordWriter;
    RecordWriter::user(savedata)->setMoney(generation);
    RecordWriter::item(savedata)->setLastGetTime(48, generation);
    RecordWriter::shop(savedata)->setAutoSellsStartTime(generation);
    RecordWriter::time(savedata)->setLastUpdateTime(generation);
    RecordWriter::today(savedata)->setMissionNorm(3, generation);
    RecordWriter::log(savedata)->setSells(generation);
    RecordWriter::config(savedata)->setSeVolume(static_cast<float>(generation % kVolumeSteps) / kVolumeSteps);
}

inline Generations generationsOf(const CSavedata& savedata) {
    return {savedata.getUser()->getMoney(),
            savedata.getItem()->getLastGetTime(48),
            savedata.getShop()->getAutoSellsStartTime(),
            savedata.getTime()->getLastUpdateTime(),
            savedata.getToday()->getMissionNorm(3),
            savedata.getLog()->getSells(),
            static_cast<unsigned>(std::lround(savedata.getConfig()->getSeVolume() * kVolumeSteps))};
}

inline bool sameGeneration(size_t record, unsigned stored, unsigned generation) {
    return record == kRecordCount - 1 ? stored == generation % kVolumeSteps : stored == generation;
}

// What every record holds after a save of this generation.
inline Generations allOf(unsigned generation) {
    Generations all;
    all.fill(generation);
    all[kRecordCount - 1] = generation % kVolumeSteps;
    return all;
}

} // namespace save_generations

// A save as the game makes one, waited for as the game waits going to the background: true when
// every record was encoded and the writes worked.
inline bool saveAndWait(CSavedata& savedata) {
    const bool encoded = savedata.doSave();
    savedata.finishWrites();
    return encoded && !savedata.lastSaveFailure();
}

class SaveTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(mDirectory.path().empty());
        engine::FileUtils::resetInstance();
        engine::FileUtils::getInstance()->setWritablePath(mDirectory.path());
        engine::UserDefault::resetInstance();
        CSavedataBase::setLoadErrorReporter([this](const char* code) { mReports.emplace_back(code); });
    }

    void TearDown() override {
        CSavedataBase::setLoadErrorReporter({});
        CSavedata::resetSharedSavedata();
        engine::UserDefault::resetInstance();
        engine::FileUtils::resetInstance();
        engine::Clock::useSystemClock();
        mPool.drain();
    }

    // A new process: the stored settings are read again from disk.
    static void restart() { engine::UserDefault::resetInstance(); }

    std::string path(const std::string& name) const { return mDirectory.file(name); }

    void writeFile(const std::string& name, const std::string& bytes) const {
        std::ofstream(path(name), std::ios::binary) << bytes;
    }

    bool exists(const std::string& name) const { return engine::FileUtils::getInstance()->isFileExist(path(name)); }

    std::string readFile(const std::string& name) const {
        return engine::FileUtils::getInstance()->readFile(path(name)).value_or("<missing>");
    }

    // The JSON text of a stored record, unscrambled (the space marker left in place).
    std::string decodedFile(const std::string& name) const { return convertString2(readFile(name)); }

    static void storeSetting(const std::string& key, const std::string& value) {
        engine::UserDefault::getInstance()->setStringForKey(key, value);
        engine::UserDefault::getInstance()->flush();
    }

    engine::AutoreleasePool mPool;
    testing_support::TempDirectory mDirectory;
    std::vector<std::string> mReports;
};
