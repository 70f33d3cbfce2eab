// The credits against the system the game runs on: every font file the game loads has its row, whose
// licence is the one the file's Debian package gives it, and each site button opens its project's
// own page as that project's Debian package names it.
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
#include "info/CInfoLinks.h"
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

// The same page whichever of the two schemes names it, at the project's present home: a project
// that has moved since its package named it is found at the new address, to which the old leads.
std::string currentPage(const std::string& url) {
    static const std::map<std::string, std::string> kMoved{
        {"https://github.com/googlefonts/noto-cjk", "https://github.com/notofonts/noto-cjk"},
    };
    constexpr std::string_view kPlain = "http://";
    std::string https = url;
    if (https.rfind(kPlain, 0) == 0) https.replace(0, kPlain.size(), "https://");
    const auto moved = kMoved.find(https);
    return moved == kMoved.end() ? https : moved->second;
}

// Debian's copyright files name the SIL Open Font License 1.1 by its SPDX name or by the older
// SIL-1.1; the credits give the SPDX name.
std::string spdxName(const std::string& licence) { return licence == "SIL-1.1" ? "OFL-1.1" : licence; }

// The libraries of the credits after the fonts, in their order, by the package that brings each to
// this system.
const std::vector<std::string> kLibraryPackages{"libsdl2-dev", "nlohmann-json3-dev", "libcurl4-openssl-dev", "libssl-dev",
                                                "libtinyxml2-dev"};

class CreditsTest : public InfoTest {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(kPackageStatus)) GTEST_SKIP() << "not a Debian system";
        InfoTest::SetUp();
        ASSERT_NE(openInfo(), nullptr);
        ASSERT_TRUE(game.tap("InfoMenu/203"));
        ASSERT_NE(game.find("InfoRights"), nullptr);
    }

    // Every package that holds a font file the game's labels are drawn from, the fallbacks
    // included, in the order the game reaches for them.
    static std::vector<std::string> fontPackages() {
        std::vector<std::string> packages;
        for (const char* font : {CGameIdentity::kRegularFontName, CGameIdentity::kBoldFontName}) {
            const std::vector<std::string> files = engine::FontCache::getInstance()->filesFor(font);
            EXPECT_FALSE(files.empty()) << font;
            for (const std::string& path : files) {
                const std::string package = packageOwning(path);
                EXPECT_FALSE(package.empty()) << path << " belongs to no installed package";
                if (!package.empty() && std::find(packages.begin(), packages.end(), package) == packages.end()) {
                    packages.push_back(package);
                }
            }
        }
        return packages;
    }

    engine::Node* siteButton(size_t row) const {
        return game.find("InfoRights/" + std::to_string(CInfoRights::kFirstSiteTag + row));
    }

    // The lower of the two lines beside a row's site button: the part's licence.
    std::string licenceBeside(const engine::Node* button) const {
        const float top = button->getPosition().y + button->getContentSize().height / 2;
        const float bottom = button->getPosition().y - button->getContentSize().height / 2;
        const engine::LabelTTF* lowest = nullptr;
        for (const auto& child : game.find("InfoRights")->getChildren()) {
            auto* label = dynamic_cast<engine::LabelTTF*>(child.get());
            if (!label || label->getPosition().x >= button->getPosition().x) continue;
            const float y = label->getPosition().y;
            if (y < bottom || y > top) continue;
            if (!lowest || y < lowest->getPosition().y) lowest = label;
        }
        return lowest ? lowest->getString() : "";
    }
};

// Each package of font files the game loads has its row, the first rows of the credits, and the
// row gives the licence the package's copyright file gives its files.
TEST_F(CreditsTest, EveryFontFileTheGameLoadsHasItsRowWithThePackagesLicence) {
    const std::vector<std::string> fonts = fontPackages();
    ASSERT_GE(fonts.size(), 2u) << "the fonts and their fallback";
    ASSERT_EQ(fonts.size() + kLibraryPackages.size(), CInfoLinks::kCreditSiteCount) << "a row for every font package";
    for (size_t row = 0; row < fonts.size(); ++row) {
        SCOPED_TRACE(fonts[row]);
        const std::string licence = copyrightOf(fonts[row]).licence;
        ASSERT_FALSE(licence.empty());
        const engine::Node* button = siteButton(row);
        ASSERT_NE(button, nullptr);
        const std::string shown = licenceBeside(button);
        std::string named = "(";
        named.append(spdxName(licence)).append(")");
        EXPECT_NE(shown.find(named), std::string::npos) << "the package gives its fonts " << licence << "; the row says " << shown;
    }
}

TEST_F(CreditsTest, EachSiteButtonOpensItsProjectsOwnPage) {
    std::vector<std::string> packages = fontPackages();
    packages.insert(packages.end(), kLibraryPackages.begin(), kLibraryPackages.end());
    ASSERT_EQ(packages.size(), CInfoLinks::kCreditSiteCount);
    for (size_t row = 0; row < packages.size(); ++row) {
        SCOPED_TRACE(packages[row]);
        ASSERT_TRUE(game.tap("InfoRights/" + std::to_string(CInfoRights::kFirstSiteTag + row)));
        const std::vector<std::string>& calls = game.host().calls;
        ASSERT_FALSE(calls.empty());
        const std::string opened = calls.back().substr(calls.back().find(' ') + 1);
        const std::string homepage = currentPage(homepageOf(packages[row]));
        const std::string source = currentPage(copyrightOf(packages[row]).source);
        ASSERT_FALSE(homepage.empty() && source.empty()) << "the package names no page";
        EXPECT_TRUE(opened == homepage || opened == source)
            << opened << " is neither " << homepage << " nor " << source;
        game.run(0.15f);
    }
}

} // namespace
