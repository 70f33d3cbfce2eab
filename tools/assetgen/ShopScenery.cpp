#include "ShopScenery.h"

#include "Brush.h"
#include "StreetFacades.h"

namespace assetgen {

namespace {

// The doorway sits between the entrance lane (x = 140) and the exit lane (x = 180).
constexpr int kDoorLeft = 116;
constexpr int kDoorRight = 204;
constexpr int kWallWidth = 320;
constexpr int kWallHeight = 38;
// The scene hangs the wall picture by its middle at the wall's middle (y = 291); the street view
// reaches up from the wall's top (y = 310) to the screen's (480): the paving where the visitors
// walk (66 rows, left clear for the street tiles) and the houses across it. The picture keeps as
// many clear rows under the wall, so that its middle stays the wall's.
constexpr int kPavingRows = 66;
constexpr int kViewRows = StreetFacades::kHeight + kPavingRows;
constexpr int kPictureHeight = kViewRows + kWallHeight + kViewRows;

} // namespace

Canvas ShopScenery::wall(const Palette& world)
{
    Canvas picture(kWallWidth, kPictureHeight);
    picture.draw(StreetFacades::paint(world), 0, 0);
    picture.draw(wallBand(world), 0, kViewRows);
    return picture;
}

Canvas ShopScenery::wallBand(const Palette& world)
{
    auto c = [&](char key) { return world.colour(key); };
    Canvas canvas(kWallWidth, kWallHeight);
    Brush brush(canvas);
    // Plaster above a wooden wainscot, a beam along the top and a dark skirting board.
    brush.ditherGradient(0, 4, kWallWidth, 20, c('7'), c('8'), 3);
    brush.rect(0, 0, kWallWidth, 4, c('2'));
    brush.hline(0, 1, kWallWidth, c('3'));
    brush.hline(0, 3, kWallWidth, c('1'));
    brush.rect(0, 24, kWallWidth, 12, c('4'));
    brush.hline(0, 24, kWallWidth, c('5'));
    brush.hline(0, 25, kWallWidth, c('3'));
    brush.rect(0, 35, kWallWidth, 3, c('2'));
    brush.hline(0, 35, kWallWidth, c('1'));
    for (int x = 6; x < kWallWidth; x += 22) {
        // Raised panels of the wainscot.
        brush.rect(x, 27, 16, 6, c('3'));
        brush.rect(x + 1, 28, 14, 4, c('4'));
        brush.hline(x + 1, 28, 14, c('5'));
    }
    for (const int x : {0, 64, 252, 316}) {
        brush.rect(x, 4, 4, 20, c('3'));
        brush.vline(x, 4, 20, c('4'));
        brush.vline(x + 3, 4, 20, c('2'));
    }
    // Two windows on the right look out onto the street.
    for (const int x : {222, 270}) {
        brush.rect(x - 1, 6, 28, 16, c('2'));
        brush.ditherGradient(x + 1, 8, 24, 12, c('n'), c('m'), 2);
        brush.vline(x + 13, 8, 12, c('3'));
        brush.hline(x + 1, 13, 24, c('3'));
        brush.line(x + 3, 17, x + 8, 10, c('W'));
        brush.rect(x - 2, 21, 30, 2, c('4'));
        brush.hline(x - 2, 21, 30, c('5'));
        for (int i = 0; i < 5; ++i) {
            // Flower box under the sill.
            brush.rect(x + 1 + i * 5, 19, 3, 2, c(i % 2 == 0 ? 'c' : 'G'));
        }
    }
    // A shelf with jars between the poster and the door.
    brush.rect(74, 18, 34, 2, c('3'));
    brush.hline(74, 18, 34, c('5'));
    const char jars[] = {'U', 'p', 'G', 'i', 'Q'};
    for (int i = 0; i < 5; ++i) {
        brush.rect(76 + i * 6, 12, 4, 6, c(jars[i]));
        brush.rect(77 + i * 6, 11, 2, 1, c('9'));
    }
    // The doorway: posts and lintel, open to the street behind.
    brush.rect(kDoorLeft - 5, 0, 5, kWallHeight, c('2'));
    brush.rect(kDoorRight, 0, 5, kWallHeight, c('2'));
    brush.vline(kDoorLeft - 4, 0, kWallHeight, c('3'));
    brush.vline(kDoorRight + 1, 0, kWallHeight, c('3'));
    brush.rect(kDoorLeft, 0, kDoorRight - kDoorLeft, 5, c('2'));
    brush.hline(kDoorLeft, 1, kDoorRight - kDoorLeft, c('3'));
    brush.rect(kDoorLeft, 5, kDoorRight - kDoorLeft, kWallHeight - 5, Rgba{});
    // The two door leaves stand open against the posts, and a stone sill lies across the foot of
    // the doorway; between them the street shows.
    for (const int side : {0, 1}) {
        const int x = side == 0 ? kDoorLeft : kDoorRight - 7;
        brush.rect(x, 5, 7, kWallHeight - 9, c('3'));
        brush.vline(side == 0 ? x + 6 : x, 5, kWallHeight - 9, c('2'));
        brush.vline(side == 0 ? x : x + 6, 5, kWallHeight - 9, c('4'));
        for (const int y : {8, 20}) {
            brush.rect(x + 2, y, 3, 9, c('2'));
            brush.vline(x + 2, y, 9, c('4'));
        }
        brush.rect(side == 0 ? x + 5 : x + 1, 18, 1, 2, c('G'));
    }
    brush.rect(kDoorLeft, kWallHeight - 4, kDoorRight - kDoorLeft, 4, c('9'));
    brush.hline(kDoorLeft, kWallHeight - 4, kDoorRight - kDoorLeft, c('7'));
    brush.hline(kDoorLeft, kWallHeight - 1, kDoorRight - kDoorLeft, c('9').shade(0.3f));
    // A lantern on each post.
    for (const int x : {kDoorLeft - 9, kDoorRight + 5}) {
        brush.rect(x, 8, 4, 6, c('H'));
        brush.rect(x, 8, 4, 1, c('1'));
        brush.rect(x, 13, 4, 1, c('1'));
    }
    return canvas;
}

Canvas ShopScenery::shelfCursor(const Palette& world)
{
    // Corner brackets around one 48-point shelf; the middle stays clear so the item shows.
    Canvas canvas(52, 48);
    Brush brush(canvas);
    const Rgba edge = world.colour('f');
    const Rgba fill = world.colour('H');
    for (const int x : {0, 52 - 12}) {
        for (const int y : {0, 48 - 12}) {
            // The bar along the edge of the frame, then the one down (or up) its side.
            const int barY = y == 0 ? y : y + 8;
            const int postX = x == 0 ? x : x + 8;
            brush.rect(x, barY, 12, 4, edge);
            brush.rect(postX, y, 4, 12, edge);
            brush.rect(x + 1, barY + 1, 10, 2, fill);
            brush.rect(postX + 1, y + 1, 2, 10, fill);
        }
    }
    return canvas;
}

bool ShopScenery::paint(const Palette& world, Atlas& shop)
{
    return shop.add("wall.png", wall(world)) && shop.add("table_frame.png", shelfCursor(world)) &&
           shop.add("shop_dummy.png", Canvas(kDummyWidth, kDummyHeight));
}

} // namespace assetgen
