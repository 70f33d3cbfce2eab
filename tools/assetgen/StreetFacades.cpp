#include "StreetFacades.h"

#include "Brush.h"

namespace assetgen {

namespace {

// Rows of the picture: the houses stand on the pavement, which ends in the kerb.
constexpr int kPavementTop = 94;
constexpr int kKerb = 102;
// The ground floors begin here; the status bar hides what lies above row 54.
constexpr int kGroundFloorTop = 68;

class Street {
public:
    Street(Canvas& canvas, const Palette& world) : mBrush(canvas), mWorld(world) {}

    Rgba c(char key) const { return mWorld.colour(key); }

    void sky()
    {
        mBrush.ditherGradient(0, 0, kWidth, kGroundFloorTop, c('m'), c('n'), 3);
        // A far tower and roofs, pale with distance.
        const Rgba far = c('y').mix(c('n'), 0.4f);
        mBrush.rect(73, 50, 8, kGroundFloorTop - 50, far);
        mBrush.rect(75, 46, 4, 4, far);
        mBrush.rect(236, 52, 40, kGroundFloorTop - 52, far);
        mBrush.rect(244, 48, 10, 4, far);
    }

    // A house front from `top` to the pavement, plaster in `wall` with a darker plinth.
    void front(int x, int w, int top, Rgba wall)
    {
        mBrush.rect(x, top, w, kPavementTop - top, wall);
        mBrush.vline(x, top, kPavementTop - top, wall.shade(0.25f));
        mBrush.vline(x + w - 1, top, kPavementTop - top, wall.shade(0.25f));
        mBrush.rect(x, kPavementTop - 3, w, 3, wall.shade(0.35f));
    }

    // Timber framing of a tall house: posts, a rail under the eaves and braces.
    void timber(int x, int w, int top)
    {
        const Rgba beam = c('3');
        mBrush.hline(x, top, w, beam);
        mBrush.hline(x, kGroundFloorTop - 2, w, beam);
        mBrush.hline(x, kGroundFloorTop - 1, w, c('2'));
        for (int px = x; px < x + w; px += 16) {
            mBrush.vline(px, top, kGroundFloorTop - top, beam);
        }
        for (int px = x; px + 16 <= x + w; px += 16) {
            mBrush.line(px + 1, kGroundFloorTop - 3, px + 8, top + 1, beam);
        }
    }

    // A roof seen from the street: courses of tiles narrowing to the ridge.
    void roof(int x, int w, int ridge, int eaves, Rgba tile)
    {
        for (int y = ridge; y <= eaves; ++y) {
            const int inset = (eaves - y) / 2;
            const Rgba course = (eaves - y) % 3 == 0 ? tile.shade(0.3f) : tile;
            mBrush.hline(x + inset, y, w - 2 * inset, course);
        }
        mBrush.hline(x + (eaves - ridge) / 2, ridge, w - (eaves - ridge), tile.light(0.3f));
        mBrush.hline(x - 1, eaves + 1, w + 2, tile.shade(0.5f));
    }

    void window(int x, int y, int w, int h)
    {
        mBrush.rect(x - 1, y - 1, w + 2, h + 2, c('2'));
        mBrush.ditherGradient(x, y, w, h, c('y'), c('x'), 2);
        mBrush.line(x + 1, y + h - 3, x + 4, y + 1, c('z'));
        mBrush.vline(x + w / 2, y, h, c('2'));
        mBrush.hline(x - 2, y + h + 1, w + 4, c('4'));
    }

    // A shop window: wide glass with goods behind it (a few coloured blocks on a shelf).
    void shopWindow(int x, int y, int w, int h, const char* goods)
    {
        window(x, y, w, h);
        mBrush.hline(x, y + h - 4, w, c('3'));
        int px = x + 2;
        for (const char* g = goods; *g != '\0' && px + 3 < x + w; ++g, px += 5) {
            if (px + 1 >= x + w / 2 - 1 && px <= x + w / 2) {
                px = x + w / 2 + 2;
            }
            mBrush.rect(px, y + h - 8, 3, 4, c(*g));
            mBrush.set(px, y + h - 8, c(*g).light(0.4f));
        }
    }

    void door(int x, int w, Rgba wood)
    {
        const int top = kPavementTop - 20;
        mBrush.rect(x - 1, top - 1, w + 2, 21, c('1'));
        mBrush.rect(x, top, w, 20, wood);
        mBrush.vline(x + w / 2, top, 20, wood.shade(0.35f));
        mBrush.rect(x + 2, top + 3, w / 2 - 3, 5, wood.shade(0.2f));
        mBrush.rect(x + w / 2 + 2, top + 3, w / 2 - 3, 5, wood.shade(0.2f));
        mBrush.set(x + w / 2 - 2, top + 11, c('G'));
        mBrush.set(x + w / 2 + 2, top + 11, c('G'));
    }

    // A striped cloth awning with a scalloped hem and its shadow on the wall.
    void awning(int x, int y, int w, Rgba stripe, Rgba wall)
    {
        for (int px = x; px < x + w; ++px) {
            const Rgba colour = ((px - x) / 4) % 2 == 0 ? stripe : c('W');
            mBrush.vline(px, y, 5, colour);
            mBrush.set(px, y, colour.shade(0.2f));
            if ((px - x) % 4 != 3) {
                mBrush.set(px, y + 5, colour.shade(0.15f));
            }
            mBrush.set(px, y + 6, wall.shade(0.3f));
        }
    }

    // A sign on a bracket, with a small emblem in `mark`.
    void sign(int x, int y, char mark)
    {
        mBrush.hline(x - 2, y - 2, 10, c('1'));
        mBrush.vline(x, y - 1, 1, c('1'));
        mBrush.vline(x + 6, y - 1, 1, c('1'));
        mBrush.rect(x - 1, y, 9, 7, c('2'));
        mBrush.rect(x, y + 1, 7, 5, c('6'));
        mBrush.rect(x + 2, y + 2, 3, 3, c(mark));
    }

    void flowerBox(int x, int y, int w)
    {
        mBrush.rect(x, y + 2, w, 2, c('3'));
        for (int px = x; px < x + w; px += 2) {
            mBrush.set(px, y + 1, c('h'));
            mBrush.set(px + 1, y, c(px % 4 == 0 ? 'c' : 'G'));
        }
    }

    // Flagstones along the houses and the kerb that drops to the street.
    void pavement()
    {
        mBrush.rect(0, kPavementTop, kWidth, kKerb - kPavementTop, c('8'));
        mBrush.hline(0, kPavementTop, kWidth, c('9'));
        for (int x = 0; x < kWidth; x += 14) {
            mBrush.vline(x, kPavementTop + 1, kKerb - kPavementTop - 1, c('9'));
        }
        for (int x = 0; x < kWidth; ++x) {
            if (Brush::noise(x, 3, 11u) > 0.9f) {
                mBrush.set(x, kPavementTop + 2 + x % 5, c('7'));
            }
        }
        mBrush.hline(0, kKerb, kWidth, c('7'));
        mBrush.hline(0, kKerb + 1, kWidth, c('9').shade(0.3f));
    }

private:
    static constexpr int kWidth = StreetFacades::kWidth;
    Brush mBrush;
    const Palette& mWorld;
};

} // namespace

Canvas StreetFacades::paint(const Palette& world)
{
    Canvas canvas(kWidth, kHeight);
    Street street(canvas, world);
    const auto c = [&](char key) { return world.colour(key); };
    street.sky();

    // A tall timbered house with a grocer's window under a green awning.
    constexpr int g = kGroundFloorTop;
    street.front(0, 72, 0, c('7'));
    street.timber(0, 72, 16);
    street.window(10, 38, 12, 12);
    street.window(44, 38, 12, 12);
    street.shopWindow(6, g + 10, 36, 12, "cjiGdh");
    street.door(50, 14, c('3'));
    street.awning(2, g + 2, 44, c('h'), c('7'));

    // The alley beside it, in shadow.
    canvas.fillRect(72, g, 10, kPavementTop - g, c('r').mix(c('q'), 0.3f));

    // A low bakery with a tiled roof and the sky over it.
    street.roof(80, 72, g - 10, g + 2, c('b'));
    street.front(82, 68, g + 3, c('6'));
    street.door(90, 14, c('2'));
    street.shopWindow(110, g + 10, 32, 12, "55F5d5");
    street.sign(128, g + 5, 'F');

    // A tall rose-plastered draper's with a red and white awning.
    street.front(152, 78, 0, c('e'));
    street.window(162, 34, 12, 14);
    street.window(204, 34, 12, 14);
    canvas.fillRect(152, g - 1, 78, 1, c('a'));
    street.shopWindow(158, g + 10, 40, 12, "QpUkRb");
    street.door(208, 14, c('b').shade(0.3f));
    street.awning(154, g + 2, 48, c('c'), c('e'));

    // A little teal cottage with flower boxes.
    street.roof(230, 52, g - 8, g + 2, c('3'));
    street.front(232, 48, g + 3, c('V'));
    street.window(238, g + 10, 10, 9);
    street.flowerBox(236, g + 20, 14);
    street.door(260, 14, c('T'));

    // A tall cream house with a lantern at its door.
    street.front(280, 40, 0, c('8'));
    street.window(290, 36, 10, 12);
    street.window(290, g + 6, 10, 10);
    street.door(304, 12, c('2'));
    canvas.fillRect(298, g + 8, 3, 4, c('H'));
    canvas.fillRect(298, g + 7, 3, 1, c('1'));

    street.pavement();
    return canvas;
}

} // namespace assetgen
