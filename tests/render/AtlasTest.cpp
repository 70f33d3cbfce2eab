/*
 * Checks how atlas property lists become sprite frames, in two stages. The reader tests feed
 * generated XML straight to AtlasPlistReader and look at the parsed values or the refusal. The
 * cache tests write the same XML and small images to the fixture's folder, load them through
 * SpriteFrameCache and look up frames by name. Textures are compared by pointer with what
 * TextureCache holds, which shows that the two caches share them.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "RenderFixture.h"
#include "engine/render/AtlasPlistReader.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"

namespace {

using engine::AtlasPlistReader;
using engine::Rect;
using engine::Size;
using engine::SpriteFrameCache;
using engine::Vec2;
using namespace render_test;

using FrameWriter = std::string (*)(const std::string&, const std::string&, bool, const std::string&);

// An upright frame and a trimmed frame the packer turned clockwise.
std::string twoFrameAtlas(FrameWriter frame, int format, const std::string& texture = "atlas.png") {
    // Both frames fit a 64 x 32 texture. Sizes are given upright, so the turned 8 x 12 frame
    // covers 12 x 8 texels from (16, 0). The spaces in its rect are deliberate input too: the
    // reader has to accept them.
    return atlasPlist({{"plain.png", frame("{{0,0},{16,8}}", "{0,0}", false, "{16,8}")},
                       {"turned.png", frame("{{16, 0}, {8, 12}}", "{1,-2}", true, "{12,16}")}},
                      format, texture);
}

// Each parameter pairs a frame writer with the format number that goes into the metadata; the two
// must match, as the number tells the reader which keys to look for.
class AtlasFormat : public ::testing::TestWithParam<std::pair<FrameWriter, int>> {};

TEST_P(AtlasFormat, ReadsRectsRotationOffsetsAndSourceSizes) {
    auto [writer, format] = GetParam();
    auto atlas = AtlasPlistReader::read(twoFrameAtlas(writer, format));
    ASSERT_TRUE(atlas);
    EXPECT_EQ(atlas->textureFileName, "atlas.png");
    ASSERT_EQ(atlas->frames.size(), 2u);
    const auto& plain = atlas->frames[0];
    EXPECT_EQ(plain.name, "plain.png");
    EXPECT_EQ(plain.rect, Rect(0, 0, 16, 8));
    EXPECT_FALSE(plain.rotated);
    EXPECT_EQ(plain.originalSize, Size(16, 8));
    const auto& turned = atlas->frames[1];
    // The rect comes back as written, 8 x 12, with its sides not swapped for the rotation; whoever
    // uses it has to apply the flag.
    EXPECT_EQ(turned.rect, Rect(16, 0, 8, 12));
    EXPECT_TRUE(turned.rotated);
    EXPECT_EQ(turned.offset, Vec2(1, -2));
    EXPECT_EQ(turned.originalSize, Size(12, 16));
}

INSTANTIATE_TEST_SUITE_P(Layouts, AtlasFormat,
                         ::testing::Values(std::make_pair(&format2Frame, 2), std::make_pair(&format3Frame, 3)));

TEST(AtlasPlistReader, PrefersTheRealTextureNameOfNewerPackers) {
    std::string xml = twoFrameAtlas(format3Frame, 3, "atlas.pvr");
    // The first of these closing tags ends the metadata dict, so the new key lands inside the
    // metadata. The text must match the end of what atlasPlist() writes.
    xml.insert(xml.find("</dict></dict></plist>"), "<key>realTextureFileName</key><string>atlas.png</string>");
    auto atlas = AtlasPlistReader::read(xml);
    ASSERT_TRUE(atlas);
    EXPECT_EQ(atlas->textureFileName, "atlas.png");
}

TEST(AtlasPlistReader, RejectsDamagedFiles) {
    const std::string good = twoFrameAtlas(format2Frame, 2);
    // Changes the first occurrence only. `from` must occur in the good file: otherwise find()
    // gives npos and replace() throws std::out_of_range, so a change to the frame writers' text
    // shows up here.
    auto replaced = [&good](const std::string& from, const std::string& to) {
        std::string xml = good;
        xml.replace(xml.find(from), from.size(), to);
        return xml;
    };
    // Apart from the first three, each case damages one spot of a file that would otherwise load.
    // The numbers 1e39 and -1e300 fit a double but not a float, whose limit is about 3.4e38, so
    // parsing them as doubles is not enough to catch them.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"not xml", "{ frames: [] }"},
        {"cut short", good.substr(0, good.size() / 2)},
        {"no plist root", "<dict><key>frames</key><dict/></dict>"},
        {"no frames", replaced("<key>frames</key>", "<key>pictures</key>")},
        {"no metadata", replaced("<key>metadata</key>", "<key>meta</key>")},
        {"unknown format", replaced("<integer>2</integer>", "<integer>7</integer>")},
        {"three numbers for a rect", replaced("{{0,0},{16,8}}", "{{0,0},{16}}")},
        {"five numbers for a rect", replaced("{{0,0},{16,8}}", "{{0,0},{16,8,1}}")},
        {"words in a rect", replaced("{{0,0},{16,8}}", "{{0,zero},{16,8}}")},
        {"negative size", replaced("{{0,0},{16,8}}", "{{0,0},{-16,8}}")},
        {"beyond a float", replaced("{{0,0},{16,8}}", "{{0,1e39},{16,8}}")},
        {"beyond a float in an offset", replaced("{1,-2}", "{1,-1e300}")},
        {"rotated flag as text", replaced("<key>rotated</key><true/>", "<key>rotated</key><string>yes</string>")},
        {"frame without a dict", replaced("<key>plain.png</key><dict>", "<key>plain.png</key><array>")},
        {"missing offset", replaced("<key>offset</key><string>{0,0}</string>", "")},
    };
    for (const auto& [label, xml] : cases) {
        EXPECT_FALSE(AtlasPlistReader::read(xml)) << label;
    }
}

class FrameCacheTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        writeSolidPng("atlas.png", 64, 32, kRed);
    }
};

TEST_F(FrameCacheTest, LoadsFramesOntoTheTextureTheMetadataNames) {
    // The plist is called ui while its metadata names atlas.png, so the texture can only be found
    // through the metadata.
    writeText("ui.plist", twoFrameAtlas(format2Frame, 2));
    ASSERT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile("ui.plist"));
    auto* turned = SpriteFrameCache::getInstance()->getSpriteFrameByName("turned.png");
    ASSERT_NE(turned, nullptr);
    EXPECT_TRUE(turned->isRotated());
    EXPECT_EQ(turned->getOriginalSize(), Size(12, 16));
    EXPECT_EQ(turned->getTexture(), engine::TextureCache::getInstance()->getTextureForKey("atlas.png"));
    EXPECT_EQ(SpriteFrameCache::getInstance()->getSpriteFrameByName("plain.png")->getTexture(), turned->getTexture());
    EXPECT_EQ(SpriteFrameCache::getInstance()->getSpriteFrameByName("missing.png"), nullptr);
}

TEST_F(FrameCacheTest, WithoutATextureNameUsesThePlistNameAsPng) {
    // An empty name makes atlasPlist() leave the key out altogether. The fallback turns
    // atlas.plist into atlas.png, which SetUp() has written.
    writeText("atlas.plist", twoFrameAtlas(format3Frame, 3, ""));
    EXPECT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile("atlas.plist"));
    EXPECT_NE(SpriteFrameCache::getInstance()->getSpriteFrameByName("plain.png"), nullptr);
}

TEST_F(FrameCacheTest, TextureNamesAreResolvedBesideThePlist) {
    std::filesystem::create_directory(path("sub"));
    // SetUp() has also put an atlas.png in the root folder, so loading would succeed even with the
    // wrong picture. Only the comparison with the texture under "sub/atlas.png" tells the two
    // apart.
    writeSolidPng("sub/atlas.png", 64, 32, kBlue);
    writeText("sub/ui.plist", twoFrameAtlas(format2Frame, 2));
    ASSERT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile("sub/ui.plist"));
    EXPECT_EQ(SpriteFrameCache::getInstance()->getSpriteFrameByName("plain.png")->getTexture(),
              engine::TextureCache::getInstance()->getTextureForKey("sub/atlas.png"));
}

TEST_F(FrameCacheTest, AFileThatCannotBeUsedAddsNothing) {
    writeText("broken.plist", "<plist><dict><key>frames</key>");
    // The plist itself is sound here; it is the picture it names that does not exist.
    writeText("nopicture.plist", twoFrameAtlas(format2Frame, 2, "absent.png"));
    // The turned frame would reach texel 28 x 40 of a 64 x 32 texture.
    writeText("outside.plist", atlasPlist({{"plain.png", format2Frame("{{0,0},{16,8}}", "{0,0}", false, "{16,8}")},
                                           {"turned.png", format2Frame("{{16,0},{40,12}}", "{0,0}", true, "{12,40}")}},
                                          2, "atlas.png"));
    // This picture exists but cannot be decoded, unlike the absent one above.
    writeText("notanimage.png", "definitely not a png");
    writeText("badpicture.plist", twoFrameAtlas(format2Frame, 2, "notanimage.png"));
    // Looking for plain.png checks that loading is all or nothing. In outside.plist that frame is
    // valid and listed first, yet it must not stay behind when the turned one fails. Without the
    // swap for rotation the turned frame would end at 56 x 12 and seem to fit.
    for (const char* file : {"broken.plist", "nopicture.plist", "outside.plist", "badpicture.plist", "absent.plist"}) {
        EXPECT_FALSE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile(file)) << file;
        EXPECT_EQ(SpriteFrameCache::getInstance()->getSpriteFrameByName("plain.png"), nullptr) << file;
    }
}

TEST_F(FrameCacheTest, ResetForgetsEveryFrame) {
    writeText("ui.plist", twoFrameAtlas(format2Frame, 2));
    ASSERT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile("ui.plist"));
    SpriteFrameCache::resetInstance();
    EXPECT_EQ(SpriteFrameCache::getInstance()->getSpriteFrameByName("plain.png"), nullptr);
}

TEST_F(FrameCacheTest, TexturesAreSharedByFileNameAndFiltersCanChangeAnyTime) {
    auto* cache = engine::TextureCache::getInstance();
    engine::Texture* texture = cache->addImage("atlas.png");
    ASSERT_NE(texture, nullptr);
    // The full path and the bare name lead to the same texture object, so a picture is not loaded
    // twice.
    EXPECT_EQ(cache->addImage(path("atlas.png")), texture);
    EXPECT_EQ(texture->getPixelsWide(), 64);
    EXPECT_EQ(texture->getFilter(), engine::Texture::Filter::kLinear);
    texture->setAliasTexParameters();
    // Read back through the cache: the filter belongs to the shared texture, so the change reaches
    // all its users.
    EXPECT_EQ(cache->getTextureForKey("atlas.png")->getFilter(), engine::Texture::Filter::kNearest);
    EXPECT_EQ(cache->addImage("absent.png"), nullptr);
}

} // namespace
