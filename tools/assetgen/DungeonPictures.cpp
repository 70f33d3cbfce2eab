/*
 * Paints six little scenes in code and stores each in the icon atlas as a numbered, framed frame.
 * paint() walks a table of painter functions and hands each to picture(), which gives it a blank
 * inner canvas, then copies the result through a rounded mask into a wooden frame. The painters
 * share no state beyond the palette and work back to front: sky first, then the subject, then the
 * ground over its foot. Later strokes overwrite earlier ones, so the order of calls within a
 * painter is part of the picture.
 */
#include "DungeonPictures.h"

#include "Brush.h"

#include <cstdio>
#include <iterator>

namespace assetgen {

namespace {

// 32 less a two-pixel frame on each side gives 28. The painters mix this constant with literal
// positions, such as 14 for the middle and 26 for a two-row ground, so a new size means redrawing
// the scenes.
constexpr int kInner = DungeonPictures::kSize - 4;

// A tree of the forest: a trunk and a round crown lit from the upper left.
void tree(Brush& brush, const Palette& world, int x, int base, int radius)
{
    // base is the lowest trunk row: with base 20 and radius 5 the trunk fills rows 15 to 20. The
    // crown is centred on row 13 and drawn afterwards, hiding the trunk's upper part.
    brush.rect(x - 1, base - radius, 2, radius + 1, world.colour('2'));
    brush.disc(x, base - radius - 2, radius, world.colour('g'));
    brush.disc(x - 1, base - radius - 3, radius - 1, world.colour('h'));
    brush.set(x - radius / 2 - 1, base - radius - radius / 2 - 3, world.colour('i'));
    brush.set(x - radius / 2, base - radius - radius / 2 - 3, world.colour('i'));
}

} // namespace

void DungeonPictures::forest(const Palette& world, Canvas& canvas)
{
    Brush brush(canvas);
    brush.ditherGradient(0, 0, kInner, 14, world.colour('m'), world.colour('n'), 2);
    brush.rect(0, 14, kInner, kInner - 14, world.colour('h'));
    // Repaints the meadow from row 20 down, so the flat tone stays visible in rows 14 to 19 alone,
    // as a band behind the trees.
    brush.ditherGradient(0, 20, kInner, kInner - 20, world.colour('i'), world.colour('h'), 2);
    for (const int x : {4, 24}) {
        tree(brush, world, x, 20, 5);
    }
    // Drawn last, larger and with its foot four rows lower, so it overlaps its neighbours and
    // reads as the nearest tree.
    tree(brush, world, 14, 24, 6);
    // The tart berries that give the wood its name.
    for (const int x : {7, 19, 22}) {
        brush.set(x, 25, world.colour('c'));
        brush.set(x + 1, 25, world.colour('b'));
    }
}

void DungeonPictures::cave(const Palette& world, Canvas& canvas)
{
    Brush brush(canvas);
    brush.ditherGradient(0, 0, kInner, kInner, world.colour('G'), world.colour('F'), 3);
    // Layered custard rock with a caramel crust on top.
    brush.rect(0, 0, kInner, 4, world.colour('3'));
    brush.hline(0, 4, kInner, world.colour('4'));
    // x steps by 3, so x % 2 alternates and the drips are one and two pixels long in turn. They
    // start on row 4 and cut into the lighter line just drawn there, which makes the crust's edge
    // ragged.
    for (int x = 0; x < kInner; x += 3) {
        brush.vline(x, 4, 1 + x % 2, world.colour('3'));
    }
    // The cave mouth is three nested ellipses, largest first. Their centres sink from row 22 to 23
    // to 25, so the rims are thick above and thin out below. What runs past the canvas is dropped,
    // and the floor then covers rows 26 and 27.
    brush.ellipse(14, 22, 9, 10, world.colour('f'));
    brush.ellipse(14, 23, 7, 8, world.colour('1'));
    brush.ellipse(14, 25, 5, 6, world.colour('o'));
    brush.rect(0, 26, kInner, 2, world.colour('4'));
    brush.set(6, 10, world.colour('H'));
    brush.set(21, 13, world.colour('H'));
    // Two eyes glowing in the dark.
    brush.set(12, 24, world.colour('H'));
    brush.set(16, 24, world.colour('H'));
}

void DungeonPictures::waterfall(const Palette& world, Canvas& canvas)
{
    Brush brush(canvas);
    brush.ditherGradient(0, 0, kInner, 10, world.colour('m'), world.colour('n'), 2);
    brush.rect(0, 6, 9, kInner - 6, world.colour('i'));
    brush.rect(19, 4, 9, kInner - 4, world.colour('i'));
    brush.rect(0, 6, 9, 2, world.colour('j'));
    brush.rect(19, 4, 9, 2, world.colour('j'));
    brush.vline(8, 8, 16, world.colour('h'));
    brush.vline(19, 6, 18, world.colour('h'));
    // Fills the ten columns between the cliffs. y / 3 grows every three rows, which moves the
    // streaks one column left: they stand at x 11 and 15 in rows 4 and 5, then at 10, 14 and 18 in
    // rows 6 to 8.
    for (int y = 4; y < 24; ++y) {
        for (int x = 9; x < 19; ++x) {
            const bool streak = (x + y / 3) % 4 == 0;
            brush.set(x, y, streak ? world.colour('W') : x % 3 == 0 ? world.colour('V') : world.colour('U'));
        }
    }
    // The pool covers the last two rows of the fall and the feet of the cliffs, so it has to
    // follow them; the foam pixels then go on top of its bright waterline.
    brush.rect(0, 22, kInner, kInner - 22, world.colour('U'));
    brush.hline(0, 22, kInner, world.colour('V'));
    for (const int x : {6, 11, 16, 21}) {
        brush.set(x, 23, world.colour('W'));
        brush.set(x + 1, 22, world.colour('W'));
    }
    brush.rect(0, 26, kInner, 2, world.colour('T'));
}

void DungeonPictures::mountain(const Palette& world, Canvas& canvas)
{
    Brush brush(canvas);
    brush.ditherGradient(0, 0, kInner, kInner, world.colour('l'), world.colour('n'), 3);
    for (int i = 0; i < 22; ++i) {
        // The chestnut-brown peak with its snow cap.
        const int y = 4 + i;
        // Half the width of the peak in this row: 1 at the top (i = 0) and 13 at the bottom (i =
        // 21, 273 / 22 = 12, plus 1). The full row is laid in the lit tone, then its right half is
        // overdrawn in the shaded one.
        const int half = i * 13 / 22 + 1;
        brush.hline(14 - half, y, half * 2, i < 7 ? world.colour('W') : world.colour('3'));
        brush.hline(14, y, half, i < 7 ? world.colour('8') : world.colour('2'));
    }
    for (const int x : {9, 12, 16, 19}) {
        brush.set(x, 11, world.colour('W'));
    }
    // Two foothills widen from 4 to 13 pixels. The right one passes the canvas edge from i = 3 on,
    // which Canvas clips, and the ground strip below hides their last three rows.
    for (int i = 0; i < 10; ++i) {
        brush.hline(2 - i / 3, 18 + i, i + 4, world.colour('4'));
        brush.hline(22, 18 + i, i + 4, world.colour('4'));
    }
    brush.rect(0, 25, kInner, 3, world.colour('h'));
}

void DungeonPictures::tower(const Palette& world, Canvas& canvas)
{
    Brush brush(canvas);
    brush.ditherGradient(0, 0, kInner, kInner, world.colour('R'), world.colour('e'), 3);
    brush.rect(9, 6, 10, 20, world.colour('2'));
    brush.rect(9, 6, 3, 20, world.colour('3'));
    // Cream filling between the chocolate courses.
    for (const int y : {11, 17, 23}) {
        brush.hline(9, y, 10, world.colour('7'));
    }
    for (int i = 0; i < 6; ++i) {
        brush.hline(14 - i - 1, 1 + i, i * 2 + 2, world.colour('b'));
    }
    // The eaves replace the roof's widest row: at i = 5 the loop above drew exactly these 12
    // pixels, from x 8 on row 6.
    brush.hline(8, 6, 12, world.colour('1'));
    brush.rect(13, 8, 2, 2, world.colour('H'));
    brush.rect(13, 14, 2, 2, world.colour('H'));
    // The door comes after the cream bands because it has to interrupt the one on row 23.
    brush.rect(12, 21, 4, 5, world.colour('1'));
    brush.rect(0, 26, kInner, 2, world.colour('h'));
}

void DungeonPictures::castle(const Palette& world, Canvas& canvas)
{
    Brush brush(canvas);
    brush.ditherGradient(0, 0, kInner, kInner, world.colour('P'), world.colour('Q'), 3);
    brush.set(4, 4, world.colour('H'));
    brush.set(22, 3, world.colour('W'));
    brush.disc(21, 7, 2, world.colour('H'));
    brush.disc(22, 6, 2, world.colour('P').mix(world.colour('Q'), 0.3f));
    brush.rect(3, 14, 22, 12, world.colour('F'));
    brush.rect(3, 14, 22, 2, world.colour('G'));
    // The towers go over the ends of the wall. Each roof grows from 2 to 8 pixels, overhanging its
    // six-pixel tower by one on either side.
    for (const int x : {2, 20}) {
        brush.rect(x, 8, 6, 18, world.colour('G'));
        brush.rect(x, 8, 2, 18, world.colour('H'));
        for (int i = 0; i < 4; ++i) {
            brush.hline(x + 3 - i - 1, 4 + i, i * 2 + 2, world.colour('a'));
        }
    }
    // Battlements two pixels wide with one-pixel gaps, at x 9, 12, 15 and 18, filling the space
    // between the towers right above the wall.
    for (int x = 9; x < 20; x += 3) {
        brush.rect(x, 12, 2, 2, world.colour('F'));
    }
    brush.rect(11, 19, 6, 7, world.colour('1'));
    // One narrower row above the gate rounds off its top.
    brush.rect(12, 18, 4, 1, world.colour('1'));
    brush.set(4, 12, world.colour('o'));
    brush.set(22, 12, world.colour('o'));
    brush.rect(0, 26, kInner, 2, world.colour('q'));
}

Canvas DungeonPictures::picture(const Palette& world, Painter painter)
{
    Canvas inner(kInner, kInner);
    painter(world, inner);
    // A wooden frame with rounded corners; the view is clipped to its opening.
    Canvas canvas(kSize, kSize);
    Brush brush(canvas);
    brush.roundFrame(0, 0, kSize, kSize, 4, world.colour('1'), world.colour('4'));
    // The view will cover the middle of this square, leaving a one-pixel ring and the corners as
    // the frame's inner edge.
    brush.roundRect(1, 1, kSize - 2, kSize - 2, 3, world.colour('5'));
    Canvas mask(kInner, kInner);
    // The colour is irrelevant: the loop below asks only whether a mask pixel is clear.
    Brush(mask).roundRect(0, 0, kInner, kInner, 2, world.colour('W'));
    for (int y = 0; y < kInner; ++y) {
        for (int x = 0; x < kInner; ++x) {
            if (!mask.at(x, y).isClear()) {
                // set() replaces the frame's pixel instead of blending, so anything a painter
                // leaves clear becomes a hole in the icon.
                canvas.set(2 + x, 2 + y, inner.at(x, y));
            }
        }
    }
    return canvas;
}

bool DungeonPictures::paint(const Palette& world, Atlas& icons)
{
    // The position decides the file name: mountain is fourth and becomes quest_icon_04.png. Append
    // new painters at the end, or the existing pictures change numbers.
    const Painter painters[] = {forest, cave, waterfall, mountain, tower, castle};
    for (unsigned quest = 1; quest <= std::size(painters); ++quest) {
        char name[32];
        std::snprintf(name, sizeof name, "quest_icon_%02u.png", quest);
        // add() refuses a name already taken. The pictures added before the failure stay in the
        // atlas.
        if (!icons.add(name, picture(world, painters[quest - 1]))) {
            return false;
        }
    }
    return true;
}

} // namespace assetgen
