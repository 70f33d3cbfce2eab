// A fresh writable directory, fresh stored settings and a recorder of load-error reports for every
// test of the save records.
#pragma once

#include <gtest/gtest.h>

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
