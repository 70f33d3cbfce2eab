// The desktop host starts other programs (xdg-open, notify-send). These tests put stand-ins for them
// on PATH, each writing the arguments it got into a file, or leave PATH empty to see the fall-back.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "../base/TempDirectory.h"
#include "engine/base/Clock.h"
#include "host/CDesktopHost.h"

namespace {

class DesktopPrograms : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(mDir.path().empty());
        const char* path = std::getenv("PATH");
        mOldPath = path ? path : "";
        setenv("PATH", mDir.path().c_str(), 1);
        engine::Clock::setFixed(1'000'000);
        host.setScreenMessenger([this](const std::string& text) { said.push_back(text); });
    }
    void TearDown() override {
        setenv("PATH", mOldPath.c_str(), 1);
        engine::Clock::useSystemClock();
    }

    // A program that writes each argument as <argument> into <name>.args, in one rename so that the
    // file is never seen half written.
    void installStandIn(const std::string& name) const {
        const std::string script = mDir.file(name);
        const std::string out = mDir.file(name + ".args");
        std::ofstream(script) << "#!/bin/sh\n"
                              << "printf '<%s>' \"$@\" > '" << out << ".part'\n"
                              << "/bin/mv '" << out << ".part' '" << out << "'\n";
        ASSERT_EQ(chmod(script.c_str(), 0755), 0);
    }

    // What the stand-in got, once it has run; nullopt if it never did.
    std::optional<std::string> argumentsOf(const std::string& name) {
        const std::string file = mDir.file(name + ".args");
        // The program runs on its own; this only waits for it, it does not measure it.
        for (int tries = 0; tries < 2000; ++tries) {
            host.update();
            std::ifstream in(file);
            if (in) {
                std::stringstream text;
                text << in.rdbuf();
                std::remove(file.c_str());
                return text.str();
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return std::nullopt;
    }

    // A program that ends at once with the status, as xdg-open does when no program takes a link.
    void installFailingStandIn(const std::string& name, int status) const {
        const std::string script = mDir.file(name);
        std::ofstream(script) << "#!/bin/sh\nexit " << status << "\n";
        ASSERT_EQ(chmod(script.c_str(), 0755), 0);
    }

    // What the host said on screen, once it has; waits for a program started before to end.
    std::vector<std::string> saidAfterPrograms() {
        for (int tries = 0; tries < 2000 && said.empty(); ++tries) {
            host.update();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return said;
    }

    testing_support::TempDirectory mDir;
    std::string mOldPath;
    CDesktopHost host;
    std::vector<std::string> said;
};

TEST_F(DesktopPrograms, LinksAndMailReachXdgOpenAsOneUntouchedArgument) {
    installStandIn("xdg-open");
    struct Case {
        const char* what;
        std::function<void(CDesktopHost&)> call;
        std::string arguments;
    };
    const std::string tricky = "https://example.com/a b?q=1;touch pwned&x=$(touch pwned)|`touch pwned`'\"";
    const Case cases[] = {
        {"a link full of shell syntax", [&](CDesktopHost& h) { h.openUrl(tricky); }, "<" + tricky + ">"},
        {"mail", [](CDesktopHost& h) { h.sendMail("help@example.com", "トロメリア", "ID 42; rm -rf ~"); },
         "<mailto:help%40example.com?subject=%E3%83%88%E3%83%AD%E3%83%A1%E3%83%AA%E3%82%A2&body=ID%2042%3B%20rm%20-rf%20~>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.call(host);
        EXPECT_EQ(argumentsOf("xdg-open"), c.arguments);
    }
    EXPECT_FALSE(std::filesystem::exists("pwned"));
    EXPECT_FALSE(std::filesystem::exists(mDir.file("pwned")));
}

TEST_F(DesktopPrograms, ADueNoticeGoesToTheNotificationServiceWithTheGamesTitle) {
    installStandIn("notify-send");
    host.setNotification("お店の商品が売り切れました", 60, "se_register.wav", 1);
    host.update();
    engine::Clock::advance(60);
    EXPECT_EQ(argumentsOf("notify-send"), "<トロメリア><お店の商品が売り切れました>");
}

TEST_F(DesktopPrograms, WithoutTheProgramsLinksAndNoticesAreWrittenOutAndTheLinkFailureIsSaid) {
    ::testing::internal::CaptureStdout();
    host.openUrl("https://example.com/store");
    host.setNotification("スタミナが全回復しました", 0, "se_heal.wav", 2);
    host.update();
    EXPECT_EQ(::testing::internal::GetCapturedStdout(),
              "[open] https://example.com/store\n[notification 2] スタミナが全回復しました\n");
    EXPECT_EQ(said, std::vector<std::string>{"ページを開けませんでした。"});
}

TEST_F(DesktopPrograms, AProgramThatOpensNothingIsSaidOnScreenAndMailNamesItsAddress) {
    struct Case {
        const char* what;
        int status;
        std::function<void(CDesktopHost&)> call;
        std::vector<std::string> said;
    };
    const Case cases[] = {
        {"a link nothing takes", 3, [](CDesktopHost& h) { h.openUrl("https://example.com/store"); },
         {"ページを開けませんでした。"}},
        {"mail without a mail program", 4,
         [](CDesktopHost& h) { h.sendMail("help@example.com", "トロメリア", "ID"); },
         {"メールを開けませんでした。\n宛先：help@example.com"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        said.clear();
        installFailingStandIn("xdg-open", c.status);
        c.call(host);
        EXPECT_EQ(saidAfterPrograms(), c.said);
    }
}

} // namespace
