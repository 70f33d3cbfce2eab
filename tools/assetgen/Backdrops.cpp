/*
 * Paints the splash screen and the quest backdrop from palette colours and simple brush shapes,
 * and adds them to the background and icon atlases. Both pictures are built from back to front on
 * a single canvas: sky, clouds and hills first, then buildings or road, then small details. Later
 * strokes cover earlier ones, so the order of the calls is part of the picture. The helpers for
 * clouds, ridges, cobbles and houses draw on the canvas they are given and keep no state.
 */
#include "Backdrops.h"

#include "Brush.h"

#include <cmath>

namespace assetgen {

namespace {

void cloud(Brush& brush, int x, int y, int size, Rgba body, Rgba shadow)
{
    // The shadow goes first and two pixels lower, so the body covers most of it and leaves a
    // shaded underside. The rectangle at the end joins the three discs into one shape.
    brush.ellipse(x, y + 2, size * 2, size, shadow);
    brush.disc(x - size, y, size, body);
    brush.disc(x + size / 2, y - size / 2, size + 2, body);
    brush.disc(x + size * 2 - 2, y + 1, size - 1, body);
    brush.rect(x - size * 2, y, size * 4, size / 2 + 1, body);
}

// A rolling ridge: heights from a few sines, so the same call always draws the same hills.
void ridge(Canvas& canvas, int base, int amplitude, float phase, Rgba fill, Rgba rim)
{
    for (int x = 0; x < canvas.width(); ++x) {
        const float fx = static_cast<float>(x);
        // The weights 0.6, 0.3 and 0.1 add up to 1, so h stays between -1 and 1 and the crest
        // within `amplitude` of `base`: base 228 with amplitude 16 gives rows 212 to 244. The fill
        // runs to the bottom of the canvas, so nearer things must be drawn afterwards.
        const float h = std::sin(fx * 0.021f + phase) * 0.6f + std::sin(fx * 0.057f + phase * 2.0f) * 0.3f +
                        std::sin(fx * 0.13f + phase) * 0.1f;
        const int top = base - static_cast<int>(h * static_cast<float>(amplitude));
        for (int y = top; y < canvas.height(); ++y) {
            canvas.set(x, y, y == top ? rim : fill);
        }
    }
}

void cobbles(Canvas& canvas, int top, int bottom, const Palette& world)
{
    Brush brush(canvas);
    brush.rect(0, top, canvas.width(), bottom - top, world.colour('r'));
    // Rows are 7 pixels high and odd ones start 6 pixels further left, half a stone, so the joints
    // are staggered. Stones of 11 x 6 in cells of 12 x 7 leave one pixel of the base colour as
    // mortar. The first and last stones may reach past the canvas or past `bottom`.
    for (int row = 0; top + row * 7 < bottom; ++row) {
        const int y = top + row * 7;
        for (int x = (row % 2) * -6; x < canvas.width(); x += 12) {
            const float n = Brush::noise(x, row, 11u);
            const Rgba stone = n < 0.3f ? world.colour('s') : world.colour('t');
            brush.roundRect(x + 1, y + 1, 11, 6, 2, stone);
            brush.hline(x + 3, y + 1, 6, world.colour('u'));
            brush.hline(x + 3, y + 6, 7, stone.shade(0.25f));
        }
    }
}

void house(Brush& brush, const Palette& world, int x, int top, int w, int h, char roof)
{
    auto c = [&](char key) { return world.colour(key); };
    brush.rect(x, top, w, h, c('7'));
    brush.rect(x, top + h - 3, w, 3, c('8'));
    // Each row is two pixels wider than the one above. With w = 70 there are 38 rows, from top -
    // 37 down to top, and the last is 74 wide, two pixels beyond each wall.
    for (int i = 0; i < w / 2 + 3; ++i) {
        // A steep gable roof overhanging both walls.
        brush.hline(x + w / 2 - i, top - w / 2 - 2 + i, i * 2, c(roof));
    }
    brush.hline(x - 3, top - 1, w + 6, world.colour(roof).shade(0.3f));
    brush.rect(x, top, 2, h, c('3'));
    brush.rect(x + w - 2, top, 2, h, c('3'));
    brush.hline(x, top + h / 2, w, c('3'));
    // Windows repeat every 14 pixels while a whole one still fits before the right wall; a house
    // 70 wide gets five on each of its two floors.
    for (int wx = x + 5; wx + 8 < x + w; wx += 14) {
        brush.rect(wx, top + 6, 8, 9, c('2'));
        brush.rect(wx + 1, top + 7, 6, 7, c('m'));
        brush.vline(wx + 4, top + 7, 7, c('2'));
        brush.rect(wx + 1, top + h / 2 + 5, 6, 8, c('H'));
        brush.rect(wx, top + h / 2 + 4, 8, 1, c('2'));
    }
}

} // namespace

Canvas Backdrops::splash(const Palette& world, const Canvas& lady, const Canvas& butler)
{
    auto c = [&](char key) { return world.colour(key); };
    Canvas canvas(320, 480);
    Brush brush(canvas);
    // The two sky gradients share colour 'n' at row 180, so no seam shows where they meet.
    brush.ditherGradient(0, 0, 320, 180, c('l'), c('n'), 5);
    brush.ditherGradient(0, 180, 320, 90, c('n'), c('e').light(0.5f), 3);
    cloud(brush, 60, 60, 9, c('W'), c('n'));
    cloud(brush, 250, 40, 7, c('W'), c('n'));
    cloud(brush, 180, 110, 5, c('W'), c('n'));
    // Far hills with the castle on the right, nearer hills in green.
    ridge(canvas, 228, 16, 1.0f, c('R').mix(c('n'), 0.4f), c('R').mix(c('W'), 0.5f));
    // The castle's colours are mixed towards 'n', the tone of the sky near the horizon, which
    // makes it look distant. The middle tower stands 18 pixels higher than the others.
    for (const int tx : {236, 252, 270}) {
        const int towerTop = tx == 252 ? 168 : 186;
        brush.rect(tx, towerTop, 10, 40, c('Q').mix(c('n'), 0.35f));
        for (int i = 0; i < 7; ++i) {
            brush.hline(tx + 5 - i, towerTop - 8 + i, i * 2, c('b').mix(c('n'), 0.3f));
        }
        brush.rect(tx + 4, towerTop + 8, 2, 4, c('P'));
    }
    brush.rect(240, 200, 38, 30, c('Q').mix(c('n'), 0.35f));
    ridge(canvas, 252, 10, 3.0f, c('h'), c('i'));
    ridge(canvas, 268, 6, 5.0f, c('g').mix(c('h'), 0.5f), c('h'));
    // Neighbouring houses on both sides of the shop.
    house(brush, world, -10, 200, 70, 120, 'k');
    // Both houses run off the edge of the canvas. They come before the shop because its roof
    // spreads past its walls and overlaps them.
    house(brush, world, 262, 196, 70, 124, 'b');
    // The shop: timber-framed front, tiled roof, striped awning, sign and open door.
    const int left = 64;
    const int width = 192;
    brush.rect(left, 170, width, 160, c('7'));
    brush.ditherGradient(left, 290, width, 40, c('7'), c('8'), 2);
    for (int i = 0; i < 64; ++i) {
        // Half the roof's width in this row, growing from 0 at the ridge to 107 in the last row
        // (108 - 108 / 64). Centred on x = 160, that row reaches from 53 to 267.
        const int span = width / 2 + 12 - (64 - i) * (width / 2 + 12) / 64;
        brush.hline(left + width / 2 - span, 106 + i, span * 2, i % 6 == 5 ? c('1') : c('2'));
    }
    // Sets short tile joints in the row below each dark course line: the lines lie at 111, 117 and
    // so on, the joints at 112, 118. y / 6 % 2 shifts every other course by 4 pixels. The test for
    // colour '2' at the unshifted x ties the joints to the tiles.
    for (int y = 112; y < 170; y += 6) {
        for (int x = 0; x < 320; x += 8) {
            if (!canvas.at(x + (y / 6 % 2) * 4, y).isClear() && canvas.at(x, y) == c('2')) {
                canvas.set(x + (y / 6 % 2) * 4, y, c('3'));
            }
        }
    }
    brush.rect(left - 8, 168, width + 16, 4, c('1'));
    brush.rect(left, 172, 4, 158, c('2'));
    brush.rect(left + width - 4, 172, 4, 158, c('2'));
    brush.rect(left, 240, width, 4, c('2'));
    // Upper windows with flower boxes.
    for (const int wx : {left + 22, left + 136}) {
        brush.rect(wx, 186, 34, 40, c('2'));
        brush.ditherGradient(wx + 2, 188, 30, 36, c('n'), c('m'), 2);
        brush.vline(wx + 17, 188, 36, c('2'));
        brush.hline(wx + 2, 204, 30, c('2'));
        brush.rect(wx - 2, 226, 38, 6, c('3'));
        for (int f = 0; f < 6; ++f) {
            brush.disc(wx + 2 + f * 6, 224, 2, c(f % 3 == 0 ? 'c' : f % 3 == 1 ? 'G' : 'p'));
        }
    }
    // Hanging sign with a coin.
    brush.rect(left + width / 2 - 28, 180, 56, 40, c('1'));
    brush.rect(left + width / 2 - 26, 182, 52, 36, c('4'));
    brush.hline(left + width / 2 - 26, 182, 52, c('5'));
    // The discs shrink from rim to face to highlight, so they must be drawn in this order or the
    // larger would hide the smaller.
    brush.disc(left + width / 2, 200, 11, c('F'));
    brush.disc(left + width / 2, 200, 9, c('G'));
    brush.disc(left + width / 2 - 2, 198, 4, c('H'));
    brush.rect(left + width / 2 - 1, 193, 2, 14, c('F'));
    // Awning over the ground floor.
    for (int x = left - 10; x < left + width + 10; ++x) {
        // Counting from the awning's left end keeps the value at zero or above. A negative one
        // would round towards zero and make the first stripe too wide.
        const bool red = ((x - left + 10) / 12) % 2 == 0;
        brush.vline(x, 246, 18, red ? c('c') : c('W'));
        brush.set(x, 264, red ? c('b') : c('8'));
        // The first six columns of each twelve pixel stripe hang lower and cover the dark edge
        // pixel just set, which gives the awning its notched hem.
        if ((x - left + 10) % 12 < 6) {
            brush.vline(x, 264, 3, red ? c('c') : c('W'));
        }
    }
    // Drawn after the stripes, which start on this same row and would hide it.
    brush.hline(left - 10, 246, width + 20, c('a'));
    // Display windows and the open door with warm light inside.
    for (const int wx : {left + 12, left + 132}) {
        brush.rect(wx, 274, 48, 40, c('2'));
        brush.ditherGradient(wx + 2, 276, 44, 36, c('H'), c('G'), 2);
        for (int s = 0; s < 3; ++s) {
            brush.rect(wx + 2, 286 + s * 10, 44, 2, c('3'));
            for (int j = 0; j < 5; ++j) {
                // Each shelf starts one colour further along, so no jar stands directly above one
                // of its own colour. The remainder keeps the index within the five letters.
                const char jar = "pUciQ"[(j + s) % 5];
                // A jar is 6 pixels high and starts 6 above its shelf, so it stands exactly on the
                // board.
                brush.rect(wx + 5 + j * 8, 280 + s * 10, 4, 6, c(jar));
                brush.set(wx + 6 + j * 8, 281 + s * 10, c('W'));
            }
        }
    }
    brush.rect(left + width / 2 - 22, 266, 44, 64, c('1'));
    brush.ditherGradient(left + width / 2 - 19, 269, 38, 61, c('H'), c('G'), 3);
    brush.rect(left + width / 2 - 19, 269, 6, 61, c('3'));
    brush.rect(left + width / 2 + 13, 269, 6, 61, c('3'));
    // Street and the two of them in front of their shop.
    cobbles(canvas, 330, 480, world);
    brush.rect(0, 330, 320, 3, c('q'));
    // A mat in front of the door, 60 pixels wide at the top and 46 in its eighth row. It has to
    // follow cobbles(), which fills the whole street.
    for (int y = 0; y < 8; ++y) {
        brush.hline(left + width / 2 - 30 + y, 333 + y, 60 - y * 2, c('b').mix(c('a'), 0.3f));
    }
    auto drawLarge = [&](const Canvas& figure, int x, int y) {
        const int scale = 3;
        // The shadow lies under the feet and is drawn before the figure, so the figure covers part
        // of it.
        brush.ellipse(x + figure.width() * scale / 2, y + figure.height() * scale - 2, 20, 5, c('r'));
        for (int j = 0; j < figure.height(); ++j) {
            for (int i = 0; i < figure.width(); ++i) {
                const Rgba p = figure.at(i, j);
                // Clear pixels are skipped to let the street show through. The others become 3 x 3
                // blocks: pixel (2, 5) of a figure placed at (104, 356) starts at (110, 371).
                if (!p.isClear()) {
                    brush.rect(x + i * scale, y + j * scale, scale, scale, p);
                }
            }
        }
    };
    drawLarge(lady, 104, 356);
    drawLarge(butler, 172, 352);
    return canvas;
}

Canvas Backdrops::questBackdrop(const Palette& world)
{
    // The picture hangs from the top of the screen (174 of its 480 points): sky and hills behind
    // the gauges, then the road the party stands on (its rows of figures have their feet between
    // 319 and 359 points up the screen) leading to the dungeon on the right.
    auto c = [&](char key) { return world.colour(key); };
    Canvas canvas(320, 174);
    Brush brush(canvas);
    constexpr int kRoadTop = 110;
    constexpr int kRoadBottom = 166;
    brush.ditherGradient(0, 0, 320, 100, c('l'), c('n'), 4);
    cloud(brush, 150, 22, 6, c('W'), c('n'));
    cloud(brush, 290, 48, 5, c('W'), c('n'));
    ridge(canvas, 88, 14, 2.0f, c('R').mix(c('n'), 0.45f), c('R').mix(c('W'), 0.6f));
    ridge(canvas, 100, 8, 4.0f, c('h'), c('i'));
    brush.ditherGradient(0, 104, 320, 70, c('i'), c('h'), 3);
    for (int y = kRoadTop; y <= kRoadBottom; ++y) {
        const bool edge = y == kRoadTop || y == kRoadBottom;
        // With edges at rows 110 and 166, the verge covers rows 111, 112, 164 and 165.
        const bool verge = y < kRoadTop + 3 || y > kRoadBottom - 3;
        brush.hline(0, y, 320, edge ? c('h') : verge ? c('4') : c('5'));
    }
    for (int x = 0; x < 320; ++x) {
        // Specks stay within rows 114 to 162, clear of the verge on both sides.
        for (int y = kRoadTop + 4; y < kRoadBottom - 3; ++y) {
            const float n = Brush::noise(x, y, 3u);
            if (n > 0.96f) {
                canvas.set(x, y, c('4'));
            } else if (n < 0.02f) {
                canvas.set(x, y, c('6'));
            }
        }
        // Grass tufts along both edges of the road.
        if (Brush::noise(x, 0, 5u) > 0.7f) {
            // A single noise value decides both tufts, so they appear in pairs at the same x, just
            // outside the road.
            canvas.set(x, kRoadTop - 1, c('j'));
            canvas.set(x, kRoadBottom + 1, c('j'));
        }
    }
    for (int i = 0; i < 18; ++i) {
        // The factor 316 keeps the flower and the leaf one pixel to its right inside the 320 pixel
        // canvas, for noise values from 0 to 1.
        const int fx = static_cast<int>(Brush::noise(i, 1, 9u) * 316.0f);
        const int fy = kRoadBottom + 3 + static_cast<int>(Brush::noise(i, 2, 9u) * 4.0f);
        brush.set(fx, fy, c(i % 2 == 0 ? 'W' : 'G'));
        brush.set(fx + 1, fy + 1, c('g'));
    }
    return canvas;
}

bool Backdrops::paint(const Palette& world, const Canvas& lady, const Canvas& butler, Atlas& backgrounds,
                      Atlas& icons)
{
    // The quest backdrop is not drawn if the splash could not be added.
    return backgrounds.add("Default.png", splash(world, lady, butler)) &&
           icons.add("quest_bg.png", questBackdrop(world));
}

} // namespace assetgen
