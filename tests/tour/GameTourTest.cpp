// The tour from a new game: a real picture of every stop, each reached, and the contact sheet; on a
// damaged layout, one line naming the screen and the node it could not find.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <unordered_set>
#include <vector>

#include "base/TempDirectory.h"
#include "engine/base/FileUtils.h"
#include "engine/render/Texture.h"
#include "support/DamagedLayout.h"
#include "support/SceneHarness.h"
#include "tour/CGameTour.h"
#include "tour/CTourContactSheet.h"

namespace {

// Each design point becomes two pixels each way, so a 320 by 480 screen must come out as 640 by
// 960.
constexpr int kScale = 2;
// A flat colour, a fade to black or a screen of one panel has far fewer.
constexpr size_t kFewestColours = 24;

// The zeros stand for a picture that could not be read: the size and colour checks then fail with
// plain numbers instead of a crash.
struct Picture {
    int width = 0;
    int height = 0;
    size_t colours = 0;
};

// Decodes the file through the engine's own texture loader, then walks the surface pixel by pixel.
// A file that cannot be read or decoded gives the zero Picture.
Picture readPicture(const std::string& path) {
    Picture picture;
    const auto bytes = engine::FileUtils::getInstance()->readFile(path);
    if (!bytes) return picture;
    engine::Texture* texture = engine::Texture::createWithImageData(*bytes);
    if (!texture) return picture;
    const SDL_Surface* surface = texture->getSurface();
    picture.width = surface->w;
    picture.height = surface->h;
    std::unordered_set<uint32_t> colours;
    for (int y = 0; y < surface->h; ++y) {
        // Rows lie `pitch` bytes apart, which can be more than width times four, so the offset is
        // taken in bytes before the cast to 32-bit pixels.
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface->pixels) +
                                                            y * surface->pitch);
        // The whole 32-bit value is the key, so pixels that differ in a single channel count as
        // two colours.
        colours.insert(row, row + surface->w);
    }
    picture.colours = colours.size();
    return picture;
}

// Sorted because directory iteration has no fixed order and the result is compared as a whole
// list. Subfolders would be listed by name but not entered.
std::vector<std::string> filesIn(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(GameTourTest, EveryStopIsReachedAndLeavesARealPictureOfTheDesignSize) {
    scene_test::SceneHarness game;
    testing_support::TempDirectory pictures;
    ASSERT_TRUE(game.launch());

    const CGameTour::Result result = CGameTour::run(pictures.path(), kScale);
    // ADD_FAILURE does not stop the test, so one run reports every failed stop and still checks
    // the pictures.
    for (const std::string& failure : result.failures) ADD_FAILURE() << failure;
    EXPECT_TRUE(result.contactSheetWritten);
    for (const std::string& error : game.errors()) ADD_FAILURE() << error;

    std::vector<std::string> expected = CGameTour::pictureNames();
    expected.push_back(CGameTour::kContactSheetName);
    std::sort(expected.begin(), expected.end());
    // Comparing the full lists catches a stray file as well as an absent one.
    EXPECT_EQ(filesIn(pictures.path()), expected);

    for (const std::string& name : CGameTour::pictureNames()) {
        SCOPED_TRACE(name);
        const Picture picture = readPicture(pictures.file(name));
        EXPECT_EQ(picture.width, 320 * kScale);
        EXPECT_EQ(picture.height, 480 * kScale);
        EXPECT_GE(picture.colours, kFewestColours);
    }
    const Picture sheet = readPicture(pictures.file(CGameTour::kContactSheetName));
    EXPECT_GE(sheet.colours, kFewestColours);
}

TEST(GameTourTest, EveryStopHasAPictureOfItsOwnNumberedInPlayingOrder) {
    const std::vector<std::string> names = CGameTour::pictureNames();
    ASSERT_EQ(names.size(), CGameTour::stops().size());
    // The set drops duplicates, so equal sizes mean that no name occurs twice.
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size()) << "no picture overwrites another";
    EXPECT_EQ(names.front(), "01_splash.png");
    for (const std::string& name : names) {
        EXPECT_EQ(name.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789_."), std::string::npos) << name;
    }
}

TEST(GameTourTest, TheSheetHasARowPerSixPicturesAndKeepsThePlaceOfOneThatCannotBeRead) {
    scene_test::SceneHarness game;
    testing_support::TempDirectory folder;
    ASSERT_TRUE(game.launch());
    // One real screenshot serves every case; the sheet is given its bare name and the folder
    // separately.
    ASSERT_TRUE(game.screenshot(folder.file("a.png"), 1));
    struct Case {
        std::vector<std::string> pictures;
        int rows;
    };
    // Seven is the smallest count that spills over a row of six, hence two rows.
    const std::vector<std::string> seven(7, "a.png");
    // The last case names a file that does not exist: writing must still succeed, with the sheet
    // the size of one full row.
    for (const Case& c : {Case{{"a.png"}, 1}, Case{seven, 2}, Case{{"a.png", "missing.png"}, 1}}) {
        SCOPED_TRACE(c.pictures.size());
        ASSERT_TRUE(CTourContactSheet::write(folder.path(), c.pictures, folder.file("sheet.png")));
        const Picture sheet = readPicture(folder.file("sheet.png"));
        const float cellHeight =
            CTourContactSheet::kThumbnailHeight + CTourContactSheet::kCaptionHeight + CTourContactSheet::kGap;
        // Each cell carries one gap and the sheet one more, so two rows have three gaps in height.
        EXPECT_EQ(sheet.height, static_cast<int>(c.rows * cellHeight + CTourContactSheet::kGap));
        // The width depends on the column count alone: a sheet of one picture is as wide as a
        // sheet of seven.
        EXPECT_EQ(sheet.width, static_cast<int>(CTourContactSheet::kColumns *
                                                    (CTourContactSheet::kThumbnailWidth + CTourContactSheet::kGap) +
                                                CTourContactSheet::kGap));
    }
}

// A window whose layout was refused, or a button whose tag is gone: the tour ends at the stop that
// needed it, with the picture of where it stood, the contact sheet and one line naming both.
TEST(GameTourTest, ANodeMissingFromADamagedLayoutEndsTheTourWithOneLineNamingTheScreenAndTheNode) {
    using Damage = scene_test::DamagedLayout::Damage;
    // A damage to one layout and the exact failure line it must lead to: picture name, running
    // scene, then the node. Where a tag is changed, the number in the spec is the tag the line
    // reports after the slash.
    struct Case {
        scene_test::DamagedLayout::Spec damage;
        std::string line;
    };
    const Case cases[] = {
        {{"AdviserWindow.layout", Damage::kTagChanged, 9},
         "25_shop_daily_poster.png: on CShopScene, CAdviserWindow/9 is missing"},
        {{"QuestList.layout", Damage::kCut}, "08_quest_party.png: on CQuestScene, CQuestList is missing"},
        {{"NameEntryLayer.layout", Damage::kCut},
         "03_talk_window_message.png: on CNameEntryScene, engine::ControlButton is missing"},
        {{"InfoMenu.layout", Damage::kTagChanged, 202},
         "17_info_settings.png: on CInfoScene, InfoMenu/202 is missing"},
    };
    // Each case gets a fresh game and picture folder, so nothing from an earlier damage carries
    // over. The damaged layout is put in place before launch, ahead of any screen the game opens.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.damage.layout);
        scene_test::SceneHarness game;
        const scene_test::DamagedLayout damaged(c.damage);
        ASSERT_TRUE(damaged.putFirst());
        testing_support::TempDirectory pictures;
        ASSERT_TRUE(game.launch());

        const CGameTour::Result result = CGameTour::run(pictures.path(), 1);
        // Only the last failure has to match, since the tour stops there; the count below makes
        // sure no other line reports a missing node.
        EXPECT_EQ(result.failures.back(), c.line);
        EXPECT_EQ(std::count_if(result.failures.begin(), result.failures.end(),
                                [](const std::string& line) { return line.find(" is missing") != std::string::npos; }),
                  1);
        // Fatal, because back() on an empty list is undefined.
        ASSERT_FALSE(result.pictures.empty());
        // Compares the start of the line up to and including the colon and space. For
        // "08_quest_party.png", 18 characters long, that is the first 20 characters, so a name
        // that is merely a prefix does not pass.
        EXPECT_EQ(result.pictures.back() + ": ", c.line.substr(0, result.pictures.back().size() + 2))
            << "the picture of the stop it ended on";
        EXPECT_TRUE(result.contactSheetWritten);
    }
}

} // namespace
