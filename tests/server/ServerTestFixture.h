// Every server-link test runs against one loopback peer, with a fresh writable directory, fresh
// stored settings, a recording host, a fresh engine HTTP client with short timeouts and a new game
// whose records were loaded (defaults), so that saving works as it does in play.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "server/CServerSettings.h"
#include "../base/TempDirectory.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/FileUtils.h"
#include "engine/base/UserDefault.h"
#include "engine/core/Director.h"
#include "engine/services/HttpClient.h"
#include "engine/services/MessageBox.h"
#include "platform/CPlatformUtility.h"
#include "platform/CRecordingHost.h"
#include "save/CSavedata.h"
#include "save/CSavedataBase.h"
#include "server/COrnexServerSystem.h"
#include "tests/server/GameServerPeer.h"

class ServerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { sPeer = std::make_unique<testing_support::GameServerPeer>(TROMELIA_SERVER_SALT); }
    static void TearDownTestSuite() { sPeer.reset(); }

    void SetUp() override {
        ASSERT_NE(sPeer->port(), 0) << "the loopback peer did not start";
        ASSERT_FALSE(mDirectory.path().empty());
        sPeer->reset();
        engine::FileUtils::resetInstance();
        engine::FileUtils::getInstance()->setWritablePath(mDirectory.path());
        engine::UserDefault::resetInstance();
        auto host = std::make_unique<CRecordingHost>();
        mHost = host.get();
        CPlatformUtility::setHost(std::move(host));
        CServerSettings::setServerUrlOverride(sPeer->baseUrl());
        engine::Director::resetInstance();
        engine::HttpClient::resetInstance();
        engine::HttpClient::getInstance()->setTimeouts(1, 2);
        engine::MessageBox::reset();
        TSingleton<COrnexServerSystem>::resetSharedInstance();
        CSavedata::resetSharedSavedata();
        CSavedata::sharedSavedata()->doLoad();
    }

    void TearDown() override {
        TSingleton<COrnexServerSystem>::resetSharedInstance();
        engine::HttpClient::resetInstance();
        engine::Director::resetInstance();
        sPeer->reset();
        CSavedataBase::setLoadErrorReporter({});
        CSavedata::resetSharedSavedata();
        CServerSettings::setServerUrlOverride("");
        CPlatformUtility::setHost(nullptr);
        engine::UserDefault::resetInstance();
        engine::FileUtils::resetInstance();
        engine::MessageBox::reset();
        mPool.drain();
    }

    // Steps frames until `done` holds. The deadline only keeps a broken client from hanging the
    // test; nothing is measured.
    static bool stepUntil(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            step();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }
    static void step() { engine::Director::getInstance()->step(1.0f / 60); }

    // The paths the peer was asked for, in order.
    static std::vector<std::string> requestedPaths() {
        std::vector<std::string> paths;
        for (const auto& request : sPeer->requests()) paths.push_back(request.value("path", ""));
        return paths;
    }

    // The fields of a recorded request as (key, value) pairs, as the peer decoded them.
    static std::vector<std::pair<std::string, std::string>> fieldsOf(const nlohmann::json& request) {
        std::vector<std::pair<std::string, std::string>> fields;
        if (!request.contains("fields") || !request["fields"].is_array()) return fields;
        for (const auto& pair : request["fields"]) fields.emplace_back(pair[0], pair[1]);
        return fields;
    }

    inline static std::unique_ptr<testing_support::GameServerPeer> sPeer;
    engine::AutoreleasePool mPool;
    testing_support::TempDirectory mDirectory;
    CRecordingHost* mHost = nullptr;
};
