// A fresh game for every rules test: an empty writable directory and stored settings, the clock
// fixed at a known instant in UTC, the random generator seeded, and a host that records what the
// game asked of it.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <memory>

#include "../base/TempDirectory.h"
#include "data/CDatabase.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Clock.h"
#include "engine/base/FileUtils.h"
#include "engine/base/UserDefault.h"
#include "frame/CDate.h"
#include "frame/CRandom.h"
#include "platform/CPlatformUtility.h"
#include "platform/CRecordingHost.h"
#include "rules/CSalesRules.h"
#include "rules/CSavedataUtility.h"
#include "save/CSavedataBase.h"
#include "support/RecordWriter.h"

class RulesTest : public ::testing::Test {
public:
    // 2026-06-15 12:00:00 UTC, well inside one local year in either direction of a few days.
    static constexpr int64_t kNoon = 1781524800;
    static constexpr unsigned kDay = 24 * 60 * 60;

protected:

    void SetUp() override {
        ASSERT_FALSE(mDirectory.path().empty());
        ::setenv("TZ", "UTC", 1);
        ::tzset();
        engine::Clock::setFixed(kNoon);
        CRandom::setSeed(20261222);
        engine::FileUtils::resetInstance();
        engine::FileUtils::getInstance()->setWritablePath(mDirectory.path());
        engine::UserDefault::resetInstance();
        CSavedataBase::setLoadErrorReporter({});
        auto host = std::make_unique<CRecordingHost>();
        mpHost = host.get();
        CPlatformUtility::setHost(std::move(host));
        CSavedata::resetSharedSavedata();
        mpRules = Savedata();
    }

    void TearDown() override {
        CSavedata::resetSharedSavedata();
        CPlatformUtility::setHost(nullptr);
        engine::UserDefault::resetInstance();
        engine::FileUtils::resetInstance();
        engine::Clock::useSystemClock();
        mPool.drain();
    }

    static void advanceClock(int64_t seconds) { engine::Clock::advance(seconds); }

    // Owned units of the item, all on the shelf, with the countdown as a fresh placement leaves it.
    void stockShelf(unsigned shelf, unsigned item, unsigned units) {
        WriteItem()->addStock(item, units);
        WriteItem()->setVisible(item, true);
        mpRules->sales().setItemToShelf(shelf, item, units);
    }

    engine::AutoreleasePool mPool;
    testing_support::TempDirectory mDirectory;
    CRecordingHost* mpHost = nullptr;
    CSavedataUtility* mpRules = nullptr;
};
