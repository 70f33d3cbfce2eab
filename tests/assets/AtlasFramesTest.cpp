// The four atlases the splash loads hold every frame the game asks for, each in the atlas whose
// sprite batch draws it.
#include "AssetPaths.h"
#include "FramePixels.h"
#include "data/CDatabase.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/base/FileUtils.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"

namespace {

using engine::SpriteFrame;
using engine::SpriteFrameCache;

std::string format(const char* pattern, unsigned a, unsigned b = 0, unsigned c = 0)
{
    char text[64];
    std::snprintf(text, sizeof text, pattern, a, b, c);
    return text;
}

// The picture names of the item table's image column ("item_001" and so on), with ".png".
std::vector<std::string> itemImageNames()
{
    std::ifstream in(asset_test::sourceDir() + "/data/item_list.csv");
    std::vector<std::string> names;
    std::string line;
    int imageColumn = -1;
    while (std::getline(in, line)) {
        std::vector<std::string> fields;
        std::stringstream cells(line);
        for (std::string cell; std::getline(cells, cell, ',');) {
            fields.push_back(cell);
        }
        if (imageColumn < 0) {
            for (std::size_t i = 0; i < fields.size(); ++i) {
                imageColumn = fields[i] == "画像" ? static_cast<int>(i) : imageColumn;
            }
        } else if (static_cast<int>(fields.size()) > imageColumn) {
            names.push_back(fields[static_cast<std::size_t>(imageColumn)] + ".png");
        }
    }
    return names;
}

// The 576 figure frames: sheet S holds figures 8(S-1)+1 to 8S, four across and two down, each
// with three walk frames in four facings (rows counted from the bottom of the sheet).
std::vector<std::string> characterFrameNames()
{
    std::vector<std::string> names;
    for (unsigned n = 1; n <= 48; ++n) {
        const unsigned sheet = (n - 1) / 8 + 1;
        const unsigned figure = (n - 1) % 8;
        for (unsigned d = 0; d < 4; ++d) {
            for (unsigned k = 0; k < 3; ++k) {
                names.push_back(format("chara_%02u_%u_%u.png", sheet, 7 - 4 * (figure / 4) - d, 3 * (figure % 4) + k));
            }
        }
    }
    return names;
}

class AtlasFramesTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        engine::FileUtils::getInstance()->setSearchPaths({asset_test::resourceDir()});
        for (const char* atlas : {"bgAtlas.plist", "iconAtlas.plist", "shopAtlas.plist", "fontAtlas.plist"}) {
            ASSERT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile(atlas)) << atlas;
        }
    }
    static void TearDownTestSuite()
    {
        SpriteFrameCache::resetInstance();
        engine::TextureCache::resetInstance();
        engine::FileUtils::resetInstance();
    }

    static SpriteFrame* frame(const std::string& name)
    {
        return SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    }
    static const engine::Texture* textureOf(const std::string& atlasImage)
    {
        return engine::TextureCache::getInstance()->getTextureForKey(atlasImage);
    }
};

TEST_F(AtlasFramesTest, EveryFrameTheGameNamesIsInTheAtlasWhoseBatchDrawsIt)
{
    // The shop floor's batches draw only from the shop atlas; the shelves' icon batch and the
    // windows from the icon atlas; the pixel-font labels from the font atlas.
    std::vector<std::pair<std::string, std::vector<std::string>>> atlases = {
        {"shopAtlas.png",
         {"floor_01.png", "floor_outer.png", "wall.png", "table_left.png", "table_center.png", "table_right.png",
          "table_frame.png", "shop_dummy.png", "poster.png", "poster_new.png", "money_icon_bronze.png",
          "money_icon_silver.png", "money_icon_gold.png", "money_icon_bill.png", "effect_star.png",
          "chara_emotion.png", "emotion_musicnote.png", "emotion_sweat.png", "emotion_flash.png",
          "emotion_question.png"}},
        {"iconAtlas.png",
         {"tab_icon_shop.png", "tab_icon_shop_selected.png", "tab_icon_quest.png", "tab_icon_quest_selected.png",
          "tab_icon_book.png", "tab_icon_book_selected.png", "tab_icon_info.png", "tab_icon_info_selected.png",
          "icon_box.png", "icon_coin.png", "icon_exit.png", "icon_gem.png", "icon_gj1.png", "icon_gj2.png",
          "icon_hammer.png", "icon_heart.png", "icon_helm.png", "icon_left.png", "icon_light.png",
          "icon_monster.png", "icon_new.png", "icon_power.png", "icon_question.png", "icon_right.png",
          "icon_slash.png", "icon_sword.png", "button_01.png", "button_01_selected.png", "button_segment.png",
          "button_segment_selected.png", "table_cell.png", "tool_bar.png", "progress_base.png",
          "progress_bar.png", "talk_arrow_1.png", "talk_arrow_2.png", "quest_bg.png"}},
        {"bgAtlas.png", {"Default.png", "adbar.png"}},
        {"fontAtlas.png", {"font_dapple.png", "font_dapple_red.png"}},
    };
    auto& icons = atlases[1].second;
    // A picture for each dungeon of the quest table, a treasure for each repayment.
    for (unsigned i = 1; i <= DatabaseQuest()->numData(); ++i) icons.push_back(format("quest_icon_%02u.png", i));
    for (unsigned i = 1; i <= DatabaseGameParameter()->repaymentCount(); ++i) icons.push_back(format("spitem_%02u.png", i));
    for (unsigned rank = 1; rank <= 4; ++rank) {
        icons.push_back(format("frame_%u.png", rank));
    }
    const auto items = itemImageNames();
    ASSERT_EQ(items.size(), 48u);
    icons.insert(icons.end(), items.begin(), items.end());
    const auto figures = characterFrameNames();
    ASSERT_EQ(std::set<std::string>(figures.begin(), figures.end()).size(), 576u);
    atlases[0].second.insert(atlases[0].second.end(), figures.begin(), figures.end());

    for (const auto& [image, names] : atlases) {
        const engine::Texture* texture = textureOf(image);
        ASSERT_NE(texture, nullptr) << image;
        for (const std::string& name : names) {
            const SpriteFrame* f = frame(name);
            ASSERT_NE(f, nullptr) << name;
            EXPECT_EQ(f->getTexture(), texture) << name << " should be in " << image;
        }
    }
}

TEST_F(AtlasFramesTest, FiguresFillTheSizingFrameAndFullScreenPicturesFitTheDesignSize)
{
    const engine::Size figure = frame("shop_dummy.png")->getOriginalSize();
    for (const std::string& name : characterFrameNames()) {
        EXPECT_EQ(frame(name)->getOriginalSize(), figure) << name;
    }
    EXPECT_EQ(frame("Default.png")->getOriginalSize(), engine::Size(320, 480));
    EXPECT_EQ(frame("wall.png")->getOriginalSize().width, 320);
    EXPECT_EQ(frame("floor_01.png")->getOriginalSize(), engine::Size(16, 16));
    EXPECT_EQ(frame("floor_outer.png")->getOriginalSize(), engine::Size(16, 16));
    for (const char* tile : {"table_left.png", "table_center.png", "table_right.png"}) {
        EXPECT_EQ(frame(tile)->getOriginalSize().width, 16) << tile;
    }
}

// The walk plays frames 0, 1, 2, 1; the standing frame 1 against either stepping frame must show a
// stride or a bob, or a figure in a long robe or dress glides along the street.
TEST_F(AtlasFramesTest, EveryWalkCycleStepsOrBobsInEveryDirection)
{
    const auto names = characterFrameNames();
    for (std::size_t cycle = 0; cycle < names.size(); cycle += 3) {
        const asset_test::FramePixels standing(*frame(names[cycle + 1]));
        for (const std::size_t step : {cycle, cycle + 2}) {
            const asset_test::FramePixels stepping(*frame(names[step]));
            int changed = 0;
            for (int y = 0; y < standing.height(); ++y) {
                for (int x = 0; x < standing.width(); ++x) {
                    changed += !(standing.at(x, y) == stepping.at(x, y));
                }
            }
            EXPECT_GE(changed, 10) << names[step] << " against " << names[cycle + 1];
        }
    }
}

// Pixels where two pictures clearly differ: one is clear and the other not, or their colours lie
// far apart (more than a shade of the same cloth).
int clearlyDifferentPixels(const asset_test::FramePixels& a, const asset_test::FramePixels& b)
{
    int count = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const auto p = a.at(x, y);
            const auto q = b.at(x, y);
            if (p.a == 0 && q.a == 0) {
                continue;
            }
            const int distance = std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b);
            count += p.a != q.a || distance > 90;
        }
    }
    return count;
}

// Visitors are told apart at a glance on the street: no two of the 48 figures may share most of
// their picture, standing, from the front and from the side (near twins differed in under 80).
TEST_F(AtlasFramesTest, NoTwoFiguresLookAlike)
{
    const auto names = characterFrameNames();
    // Per figure: 12 names, down first, then left; the standing frame is the middle one.
    const auto standing = [&](unsigned n, unsigned facing) { return names[(n - 1) * 12 + facing * 3 + 1]; };
    for (unsigned a = 1; a <= 48; ++a) {
        for (unsigned b = a + 1; b <= 48; ++b) {
            int apart = 0;
            for (const unsigned facing : {0u, 1u}) {
                apart += clearlyDifferentPixels(asset_test::FramePixels(*frame(standing(a, facing))),
                                                asset_test::FramePixels(*frame(standing(b, facing))));
            }
            EXPECT_GE(apart, 150) << "figures " << a << " and " << b;
        }
    }
}

// A nine-slice stretches the middle row and column of a piece; they must repeat one pixel so
// stretching never smears a detail.
TEST_F(AtlasFramesTest, StretchedPiecesHaveUniformMiddles)
{
    struct Piece {
        const char* name;
        bool acrossUniform; // every column of the middle band alike (stretched sideways)
        bool downUniform;   // every row of the middle band alike (stretched up and down)
    };
    const Piece pieces[] = {
        {"frame_1.png", true, true}, {"frame_2.png", true, true},     {"frame_3.png", true, true},
        {"frame_4.png", true, true}, {"progress_base.png", true, false}, {"progress_bar.png", true, false},
        {"table_cell.png", true, false}, {"button_01.png", true, false}, {"button_01_selected.png", true, false},
        {"button_segment.png", true, false}, {"button_segment_selected.png", true, false},
    };
    for (const Piece& piece : pieces) {
        const SpriteFrame* f = frame(piece.name);
        ASSERT_NE(f, nullptr) << piece.name;
        const asset_test::FramePixels pixels(*f);
        const auto pixel = [&](int x, int y) { return pixels.at(x, y); };
        const int w = pixels.width();
        const int h = pixels.height();
        for (int y = 0; piece.acrossUniform && y < h; ++y) {
            for (int x = w / 2 - 4; x < w / 2 + 4; ++x) {
                ASSERT_EQ(pixel(x, y), pixel(w / 2, y)) << piece.name << " column " << x << " row " << y;
            }
        }
        for (int x = 0; piece.downUniform && x < w; ++x) {
            for (int y = h / 2 - 4; y < h / 2 + 4; ++y) {
                ASSERT_EQ(pixel(x, y), pixel(x, h / 2)) << piece.name << " column " << x << " row " << y;
            }
        }
    }
}

} // namespace
