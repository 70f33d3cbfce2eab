// The generator's pieces: the property lists it writes read back through the engine's reader,
// packed frames never overlap, scores are checked bar by bar, loops fold their tails, pixel maps
// mirror and take variants, and a second run reproduces the build's files byte for byte.
#include "AssetPaths.h"

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <map>
#include <set>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "ArtGenerator.h"
#include "Atlas.h"
#include "DesktopIcon.h"
#include "FigureParts.h"
#include "FramePacker.h"
#include "PixelSprites.h"
#include "SoundGenerator.h"
#include "TextBlocks.h"
#include "TuneRenderer.h"
#include "TuneScore.h"
#include "engine/render/AtlasPlistReader.h"

namespace {

using namespace assetgen;

TEST(AtlasPlistTest, ThePropertyListReadsBackThroughTheEngineUnchanged)
{
    const std::vector<PackedRect> rects = {{"b.png", 2, 2, 16, 24}, {"a.png", 20, 2, 320, 480}, {"c.png", 2, 30, 1, 1}};
    const auto atlas = engine::AtlasPlistReader::read(Atlas::plistText(rects, "shopAtlas.png", 512, 512));
    ASSERT_TRUE(atlas);
    EXPECT_EQ(atlas->textureFileName, "shopAtlas.png");
    ASSERT_EQ(atlas->frames.size(), rects.size());
    // Looked up by name, so the order in which the frames come back does not matter. With equal
    // counts and distinct names, each one found means none was lost or added.
    for (const PackedRect& r : rects) {
        const auto it = std::find_if(atlas->frames.begin(), atlas->frames.end(),
                                     [&](const engine::AtlasFrameInfo& f) { return f.name == r.name; });
        ASSERT_NE(it, atlas->frames.end()) << r.name;
        EXPECT_EQ(it->rect, engine::Rect(r.x, r.y, r.w, r.h)) << r.name;
        // Frames are stored upright and untrimmed: no rotation, no offset, and the original size
        // is that of the packed rectangle.
        EXPECT_FALSE(it->rotated);
        EXPECT_EQ(it->offset, engine::Vec2(0, 0));
        EXPECT_EQ(it->originalSize, engine::Size(r.w, r.h));
    }
}

TEST(FramePackerTest, FramesKeepTheirGapInsideAPowerOfTwoTexture)
{
    // Three loads: 600 equal figures, a few extreme shapes from a single dot to a full screen, and
    // 40 mixed sizes.
    std::vector<std::vector<PackedRect>> cases(3);
    for (int i = 0; i < 600; ++i) {
        cases[0].push_back({"figure" + std::to_string(i), 0, 0, 16, 24});
    }
    cases[1] = {{"wide", 0, 0, 320, 38}, {"screen", 0, 0, 320, 480}, {"dot", 0, 0, 1, 1}, {"tall", 0, 0, 4, 300}};
    for (int i = 0; i < 40; ++i) {
        // The remainders spread the sizes without a random source, so each run packs the same:
        // widths from 8 to 47, heights from 6 to 35.
        cases[2].push_back({"mixed" + std::to_string(i), 0, 0, 8 + (i * 7) % 40, 6 + (i * 11) % 30});
    }
    for (auto& rects : cases) {
        int width = 0, height = 0;
        FramePacker::pack(rects, width, height);
        // A power of two has a single bit set, so it shares none with the number below it: 512 &
        // 511 is 0, while 320 & 319 is 256.
        EXPECT_EQ(width & (width - 1), 0) << width;
        for (std::size_t i = 0; i < rects.size(); ++i) {
            const PackedRect& a = rects[i];
            // The gap is kept to the texture's edges as well as between frames, on all four sides.
            EXPECT_GE(a.x, FramePacker::kGap);
            EXPECT_GE(a.y, FramePacker::kGap);
            EXPECT_LE(a.x + a.w + FramePacker::kGap, width) << a.name;
            EXPECT_LE(a.y + a.h + FramePacker::kGap, height) << a.name;
            for (std::size_t j = i + 1; j < rects.size(); ++j) {
                const PackedRect& b = rects[j];
                // Two frames are apart when at least one of the four sides clears the other frame
                // by the gap; being level on one axis is fine if the other separates them.
                const bool apart = a.x + a.w + FramePacker::kGap <= b.x || b.x + b.w + FramePacker::kGap <= a.x ||
                                   a.y + a.h + FramePacker::kGap <= b.y || b.y + b.h + FramePacker::kGap <= a.y;
                ASSERT_TRUE(apart) << a.name << " and " << b.name;
            }
        }
    }
}

// Takes a score from its text through both parsers; nullopt when the score is refused.
std::optional<TuneScore> score(const std::string& text)
{
    return TuneScore::parse(TextBlocks::parse(text), "test.tune");
}

TEST(TuneScoreTest, RejectsScoresThatWouldNotLoopInTime)
{
    // Four beats of four steps make a bar of 16. The next test parses this same head with good
    // tracks, so a refusal here comes from the lines added to it: the first case, for one, adds up
    // to 4+4+4+3 = 15.
    const std::string head = "tune tempo=120 beats=4 steps=4\n\nvoice lead wave=pulse25\nvoice bass wave=triangle\n\n";
    const std::pair<const char*, std::string> bad[] = {
        {"a bar one step short", "track lead\n| C5/4 D5/4 E5/4 F5/3 |\n"},
        {"a bar one step long", "track lead\n| C5/4 D5/4 E5/4 F5/5 |\n"},
        {"no closing bar line", "track lead\n| C5/16 | C5/16\n"},
        {"an unknown voice", "track drums\n| x/16 |\n"},
        {"a note that is no note", "track lead\n| H5/16 |\n"},
        {"a note without a length", "track lead\n| C5 |\n"},
        {"a bad repeat count", "track lead\n| C5/16 |\nrepeat 0\n"},
        {"tracks of unequal length", "track lead\n| C5/16 | C5/16 |\n\ntrack bass\n| C3/16 |\n"},
        {"an unknown wave", "voice odd wave=organ\n\ntrack lead\n| C5/16 |\n"},
    };
    for (const auto& [label, tracks] : bad) {
        EXPECT_FALSE(score(head + tracks)) << label;
    }
}

TEST(TuneScoreTest, RepeatsAndHeldNotesMakeTheLoopLength)
{
    const auto parsed = score("tune tempo=120 beats=4 steps=4\n\nvoice lead wave=pulse25\nvoice bass wave=triangle\n\n"
                              "track lead\n| C5/4 ~/4 E5+G5/8 |\nrepeat 3\n| -/16 |\n\n"
                              "track bass\n| C3/16 |\nrepeat 4\n");
    ASSERT_TRUE(parsed);
    // Lead: one bar played three times and a bar of rest; bass: one bar four times. Both come to 4
    // bars of 16 steps, as tracks must be equally long.
    EXPECT_EQ(parsed->loopSteps(), 64);
    // At tempo 120 a beat lasts half a second, shared by four steps.
    EXPECT_FLOAT_EQ(parsed->secondsPerStep(), 0.125f);
    const ScoreTrack& lead = parsed->tracks().front();
    // Two notes a bar, the held C5 and the chord, three times over. The hold and the closing rest
    // add no entries of their own.
    ASSERT_EQ(lead.notes.size(), 6u);
    EXPECT_EQ(lead.notes[0].steps, 8) << "the hold lengthens the note before it";
    EXPECT_EQ(lead.notes[1].frequencies.size(), 2u) << "a chord";
    // Entry 4 opens the third round, after two bars of 16 steps.
    EXPECT_EQ(lead.notes[4].startStep, 32) << "the third time round";
}

TEST(TuneRendererTest, ALoopIsExactlyItsBarsAndCarriesItsTailsOverToItsStart)
{
    // One bar of silence but for a note on the very last step whose release rings past the end.
    const auto parsed = score("tune tempo=120 beats=4 steps=4\n\nvoice lead wave=triangle vol=0.5 release=0.3\n\n"
                              "track lead\n| -/15 A4/1 |\n");
    ASSERT_TRUE(parsed);
    const std::vector<float> samples = TuneRenderer::render(*parsed);
    // 16 steps of 0.125 seconds are 2 seconds. The length stays exact although the note, starting
    // at 1.875 seconds, rings on past the end: its tail is added to the beginning and does not
    // lengthen the loop.
    ASSERT_EQ(samples.size(), static_cast<std::size_t>(Synth::kSampleRate * 2));
    float start = 0.0f;
    for (std::size_t i = 0; i < 2000; ++i) {
        // The peak, not a single sample, because a wave crosses zero again and again and one
        // sample could be silent by chance.
        start = std::max(start, std::fabs(samples[i]));
    }
    EXPECT_GT(start, 0.01f) << "the tail is heard at the start of the next time round";
    // Well before the note nothing sounds.
    EXPECT_LT(std::fabs(samples[Synth::kSampleRate]), 0.01f);
}

TEST(PixelSpritesTest, MirroredMapsAreSymmetricAndVariantsUseTheirOwnPalette)
{
    // Mirroring doubles the three columns: "ab." becomes "ab..ba" and ".aa" becomes ".aaaa.". The
    // variant uses the same map with the palette "lit", and its suffix goes in before ".png".
    const auto blocks = TextBlocks::parse("palette plain\na #ff0000\nb #00ff00\n\npalette lit\na #0000ff\nb #ffffff\n\n"
                                          "sprite icon.png plain mirror variant=_selected:lit\nab.\n.aa\n");
    std::map<std::string, Palette> palettes;
    ASSERT_TRUE(Palette::loadAll(blocks, "test", palettes));
    std::vector<NamedCanvas> sprites;
    ASSERT_TRUE(PixelSprites::loadAll(blocks, "test", palettes, sprites));
    ASSERT_EQ(sprites.size(), 2u);
    EXPECT_EQ(sprites[0].name, "icon.png");
    EXPECT_EQ(sprites[1].name, "icon_selected.png");
    const Canvas& plain = sprites[0].canvas;
    // Has to stop the test on failure, since the loop below mirrors x as 5 - x and would otherwise
    // compare the wrong columns.
    ASSERT_EQ(plain.width(), 6);
    for (int y = 0; y < plain.height(); ++y) {
        for (int x = 0; x < plain.width(); ++x) {
            EXPECT_EQ(plain.at(x, y), plain.at(5 - x, y)) << x << "," << y;
        }
    }
    EXPECT_EQ(plain.at(0, 0), (Rgba{255, 0, 0, 255}));
    // The same keys in the other palette: "a" turns from red to blue, "b" from green to white.
    EXPECT_EQ(sprites[1].canvas.at(0, 0), (Rgba{0, 0, 255, 255}));
    EXPECT_EQ(sprites[1].canvas.at(1, 0), (Rgba{255, 255, 255, 255}));
}

TEST(PixelSpritesTest, RejectsKeysTheirPaletteLacks)
{
    // The key "z" stands in the map but not in the palette. The palette itself is sound and loads,
    // so the refusal comes from the sprite.
    const auto blocks = TextBlocks::parse("palette plain\na #ff0000\n\nsprite icon.png plain\naz\n");
    std::map<std::string, Palette> palettes;
    ASSERT_TRUE(Palette::loadAll(blocks, "test", palettes));
    std::vector<NamedCanvas> sprites;
    EXPECT_FALSE(PixelSprites::loadAll(blocks, "test", palettes, sprites));
}

// A hat drawn only from the front vanished whenever its wearer turned to walk along the street.
TEST(FigurePartsTest, APieceMustShowFromTheFrontAndTheSide)
{
    const std::string hat = "part hat crown down row=0\n..gg..\n\n";
    const std::string side = "part hat crown left row=0\n.gg...\n\n";
    FigureParts parts;
    EXPECT_FALSE(parts.load(TextBlocks::parse(hat), "test"));
    // A fresh object, so that nothing from the refused load can help the second one to pass.
    FigureParts complete;
    // Front and left are enough: no map faces right or up, and the load still succeeds.
    EXPECT_TRUE(complete.load(TextBlocks::parse(hat + side), "test"));
    EXPECT_TRUE(complete.hasStyle("hat", "crown"));
    EXPECT_EQ(complete.maps("hat", "crown", Facing::Up, 1).size(), 1u) << "up borrows the front";
}

// Reads a whole file as raw bytes. One that cannot be opened reads as empty, which is why the test
// below checks separately that the built file exists.
std::string bytesOf(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The build made the resources from the same sources; making them again must give the very
// same bytes, or the assets would change from one build to the next.
TEST(GeneratorTest, ASecondRunReproducesTheBuildsFilesExactly)
{
    // The process id keeps test programs that run at the same time out of each other's files.
    const auto directory = std::filesystem::temp_directory_path() / ("assetgen_test_" + std::to_string(::getpid()));
    std::filesystem::create_directories(directory);
    ASSERT_TRUE(ArtGenerator().run(asset_test::sourceDir(), directory.string(), ""));
    ASSERT_TRUE(SoundGenerator().run(asset_test::sourceDir(), directory.string()));
    // The loop below only sees what this run wrote, so a run that wrote too little would pass it;
    // the count checked at the end catches that.
    int compared = 0;
    for (const auto& entry : std::filesystem::directory_iterator(directory)) {
        const auto built = std::filesystem::path(asset_test::resourceDir()) / entry.path().filename();
        EXPECT_TRUE(std::filesystem::exists(built)) << built;
        // Compared inside EXPECT_TRUE so that a difference prints the file's name and not the
        // contents of two binary files.
        EXPECT_TRUE(bytesOf(entry.path()) == bytesOf(built)) << entry.path().filename() << " differs";
        ++compared;
    }
    // Four atlases of two files each, the desktop icon's sizes, seventeen tunes and effects, two
    // notice sounds.
    EXPECT_EQ(compared, 4 * 2 + DesktopIcon::kSides.size() + 17 + 2);
    std::filesystem::remove_all(directory);
}

// Each size of the desktop icon is its size, and the small one is laid out for itself: not a
// shrunk copy of a larger one, and with no colour a blend would make.
TEST(GeneratorTest, TheDesktopIconComesInEverySizeTheSmallOneDrawnForItself) {
    // Holds the converted surfaces, which are freed at the end. The sides 24, 32 and 128 must be
    // among kSides: indexing the map with a missing one would insert a null surface that the pixel
    // reader then dereferences.
    std::map<int, SDL_Surface*> icons;
    for (const int side : DesktopIcon::kSides) {
        SDL_Surface* loaded = IMG_Load((asset_test::resourceDir() + "/" + DesktopIcon::fileName(side)).c_str());
        ASSERT_NE(loaded, nullptr) << side;
        // One format for all, four bytes a pixel, so that pixels can be read as whole numbers and
        // compared between icons however the files store them.
        icons[side] = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        EXPECT_EQ(icons[side]->w, side);
        EXPECT_EQ(icons[side]->h, side);
    }
    const auto pixel = [](SDL_Surface* surface, int x, int y) {
        // The pitch is the length of a row in bytes, padding included, so it is divided by four to
        // count in pixels.
        return static_cast<const uint32_t*>(surface->pixels)[y * surface->pitch / 4 + x];
    };
    // The colours of the size-32 icon are the ones allowed in the size-24 one; smooth shrinking
    // would mix neighbours into colours outside this set.
    std::set<uint32_t> tileColours;
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) tileColours.insert(pixel(icons[32], x, y));
    }
    bool shrunkCopy = true;
    for (int y = 0; y < 24; ++y) {
        for (int x = 0; x < 24; ++x) {
            EXPECT_TRUE(tileColours.count(pixel(icons[24], x, y))) << "a blended colour at " << x << "," << y;
            // Stays true only if every pixel equals the one a plain shrink would pick from the
            // size-128 icon, column 12 taking column 64 and column 23 taking 122. A single
            // difference is enough to clear it.
            shrunkCopy = shrunkCopy && pixel(icons[24], x, y) == pixel(icons[128], x * 128 / 24, y * 128 / 24);
        }
    }
    EXPECT_FALSE(shrunkCopy);
    for (auto& [side, surface] : icons) SDL_FreeSurface(surface);
}

} // namespace
