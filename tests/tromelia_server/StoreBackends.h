// The store tests' two back ends: a fresh SQLite file in a temporary folder, or the emptied
// database of this program's throwaway PostgreSQL cluster. A test suite parameterised with
// kBackends runs every test on both.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../base/TempDirectory.h"
#include "GameStore.h"
#include "PostgresCluster.h"
#include "StorageUrl.h"

namespace server_test {

inline const auto kBackends = testing::Values(std::string("sqlite"), std::string("postgresql"));

class BackendTest : public testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        ASSERT_FALSE(mDirectory.path().empty());
        if (GetParam() == "sqlite") {
            mUrl = "sqlite:" + mDirectory.file("store.db");
            return;
        }
        std::string whyNot;
        bool missing = false;
        mCluster = PostgresCluster::shared(whyNot, missing);
        if (mCluster == nullptr && missing) GTEST_SKIP() << whyNot;
        ASSERT_NE(mCluster, nullptr) << whyNot;
        mCluster->clear();
        mUrl = mCluster->url();
    }

    std::unique_ptr<gameserver::GameStore> openStore() const {
        std::string error;
        const auto url = gameserver::StorageUrl::parse(mUrl, error);
        return std::make_unique<gameserver::GameStore>(url->open(8));
    }

    testing_support::TempDirectory mDirectory;
    PostgresCluster* mCluster = nullptr;
    std::string mUrl;
};

} // namespace server_test
