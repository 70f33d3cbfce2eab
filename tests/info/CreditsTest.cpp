// The credits against the system the game runs on: the fonts' licence is the one the Debian package
// of the font files the game loads gives them, and each site button opens its project's own page
// as that project's Debian package names it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "InfoTestFixture.h"
#include "engine/render/FontCache.h"
#include "engine/render/LabelTTF.h"
#include "host/CGameIdentity.h"
#include "info/CInfoRights.h"
#include "platform/CRecordingHost.h"

namespace {

constexpr const char* kPackageStatus = "/var/lib/dpkg/status";
constexpr const char* kPackageLists = "/var/lib/dpkg/info";

// The fields of a Debian control paragraph ("Name: value" lines; continuation lines skipped).
using Paragraph = std::map<std::string, std::string>;

// The paragraphs of a control-style file, in order.
std::vector<Paragraph> readParagraphs(const std::string& path) {
    std::vector<Paragraph> paragraphs(1);
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        if (line.empty()) {
            if (!paragraphs.back().empty()) paragraphs.emplace_back();
            continue;
        }
        const size_t colon = line.find(':');
        if (line[0] == ' ' || line[0] == '\t' || colon == std::string::npos) continue;
        const size_t value = line.find_first_not_of(' ', colon + 1);
        paragraphs.back()[line.substr(0, colon)] = value == std::string::npos ? "" : line.substr(value);
    }
    return paragraphs;
}

std::string homepageOf(const std::string& package) {
    for (const Paragraph& paragraph : readParagraphs(kPackageStatus)) {
        const auto name = paragraph.find("Package");
        if (name != paragraph.end() && name->second == package && paragraph.count("Homepage")) {
            return paragraph.at("Homepage");
        }
    }
    return "";
}

struct Copyright {
    std::string source;
    // The licence of the package's own files ("Files: *").
    std::string licence;
};

Copyright copyrightOf(const std::string& package) {
    const std::vector<Paragraph> paragraphs = readParagraphs("/usr/share/doc/" + package + "/copyright");
    Copyright copyright;
    if (paragraphs.empty()) return copyright;
    if (paragraphs.front().count("Source")) copyright.source = paragraphs.front().at("Source");
    for (const Paragraph& paragraph : paragraphs) {
        const auto files = paragraph.find("Files");
        if (files != paragraph.end() && files->second == "*" && paragraph.count("License")) {
            copyright.licence = paragraph.at("License");
        }
    }
    return copyright;
}

// The installed package one of whose files is `path`; "" when none is.
std::string packageOwning(const std::string& path) {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(kPackageLists, error)) {
        if (entry.path().extension() != ".list") continue;
        std::ifstream list(entry.path());
        for (std::string line; std::getline(list, line);) {
            if (line != path) continue;
            const std::string stem = entry.path().stem().string();
            return stem.substr(0, stem.find(':'));
        }
    }
    return "";
}

// The same page whichever of the two schemes names it.
std::string overHttps(const std::string& url) {
    constexpr std::string_view kPlain = "http://";
    return url.rfind(kPlain, 0) == 0 ? "https://" + url.substr(kPlain.size()) : url;
}

class CreditsTest : public InfoTest {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(kPackageStatus)) GTEST_SKIP() << "not a Debian system";
        InfoTest::SetUp();
        ASSERT_NE(openInfo(), nullptr);
        ASSERT_TRUE(game.tap("InfoMenu/203"));
        ASSERT_NE(game.find("InfoRights"), nullptr);
    }

    // Every package that holds a font file the game's labels are drawn with.
    static std::vector<std::string> fontPackages() {
        std::vector<std::string> packages;
        for (const char* font : {CGameIdentity::kRegularFontName, CGameIdentity::kBoldFontName}) {
            const std::string path = engine::FontCache::getInstance()->pathFor(font);
            EXPECT_FALSE(path.empty()) << font;
            const std::string package = packageOwning(path);
            EXPECT_FALSE(package.empty()) << path << " belongs to no installed package";
            if (!package.empty() && std::find(packages.begin(), packages.end(), package) == packages.end()) {
                packages.push_back(package);
            }
        }
        return packages;
    }

    std::vector<std::string> creditTexts() const {
        std::vector<std::string> texts;
        for (const auto& child : game.find("InfoRights")->getChildren()) {
            if (auto* label = dynamic_cast<engine::LabelTTF*>(child.get())) texts.push_back(label->getString());
        }
        return texts;
    }
};

TEST_F(CreditsTest, TheFontsLicenceIsTheOneTheirPackageGivesTheFilesTheGameLoads) {
    const std::vector<std::string> packages = fontPackages();
    ASSERT_FALSE(packages.empty());
    const std::vector<std::string> texts = creditTexts();
    for (const std::string& package : packages) {
        const std::string licence = copyrightOf(package).licence;
        ASSERT_FALSE(licence.empty()) << package;
        EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [&](const std::string& text) {
            return text.find("(" + licence + ")") != std::string::npos;
        })) << package << " gives its fonts " << licence << "; the credits do not say so";
    }
}

TEST_F(CreditsTest, EachSiteButtonOpensItsProjectsOwnPage) {
    const std::vector<std::string> fonts = fontPackages();
    ASSERT_EQ(fonts.size(), 1u) << "one font package, the first row of the credits";
    // In the credits' order, by the package that brings the part to this system.
    const std::vector<std::string> packages{fonts.front(),         "libsdl2-dev", "nlohmann-json3-dev",
                                            "libcurl4-openssl-dev", "libssl-dev",  "libtinyxml2-dev"};
    for (size_t row = 0; row < packages.size(); ++row) {
        SCOPED_TRACE(packages[row]);
        ASSERT_TRUE(game.tap("InfoRights/" + std::to_string(CInfoRights::kFirstSiteTag + row)));
        const std::vector<std::string>& calls = game.host().calls;
        ASSERT_FALSE(calls.empty());
        const std::string opened = calls.back().substr(calls.back().find(' ') + 1);
        const std::string homepage = overHttps(homepageOf(packages[row]));
        const std::string source = overHttps(copyrightOf(packages[row]).source);
        ASSERT_FALSE(homepage.empty() && source.empty()) << "the package names no page";
        EXPECT_TRUE(opened == homepage || opened == source)
            << opened << " is neither " << homepage << " nor " << source;
        game.run(0.15f);
    }
}

} // namespace
