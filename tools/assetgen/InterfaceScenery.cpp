#include "InterfaceScenery.h"

#include "Brush.h"

#include <algorithm>

namespace assetgen {

Canvas InterfaceScenery::button(const Palette& world, ButtonLook look)
{
    // Warm paper in a walnut rim, like the windows it sits in. Every detail runs across the whole
    // width, so the nine-slice can stretch the middle columns freely; pressed, the face drops a
    // point and darkens. Greyed, rim and face are stone; switched on, the face is leaf green.
    Canvas canvas(40, 28);
    Brush brush(canvas);
    const bool pressed = look == ButtonLook::kPressed;
    const int drop = pressed ? 1 : 0;
    const Rgba rim = look == ButtonLook::kGreyed ? world.colour('s') : world.colour('1');
    brush.roundRect(0, 2, 40, 26, 6, rim.shade(0.3f));
    brush.roundRect(0, drop, 40, 26, 6, rim);
    Rgba face = world.colour('7').light(0.3f);
    Rgba lower = world.colour('8');
    switch (look) {
    case ButtonLook::kRaised: break;
    case ButtonLook::kPressed: face = world.colour('8'); lower = world.colour('9'); break;
    case ButtonLook::kGreyed: face = world.colour('u'); lower = world.colour('t'); break;
    case ButtonLook::kSwitchedOn: face = world.colour('j'); lower = world.colour('i'); break;
    }
    Canvas inner(36, 22);
    Brush innerBrush(inner);
    innerBrush.rect(0, 0, 36, 22, face);
    innerBrush.rect(0, 14, 36, 8, lower);
    innerBrush.hline(0, 1, 36, pressed ? face : world.colour('W'));
    Canvas mask(36, 22);
    Brush(mask).roundRect(0, 0, 36, 22, 4, world.colour('W'));
    for (int y = 0; y < 22; ++y) {
        for (int x = 0; x < 36; ++x) {
            if (!mask.at(x, y).isClear()) {
                canvas.set(2 + x, 2 + drop + y, inner.at(x, y));
            }
        }
    }
    return canvas;
}

Canvas InterfaceScenery::segment(const Palette& world, bool selected)
{
    Canvas canvas(40, 26);
    Brush brush(canvas);
    brush.roundFrame(0, 0, 40, 26, 4, world.colour('2'), selected ? world.colour('G') : world.colour('7'));
    brush.hline(3, 1, 34, selected ? world.colour('H') : world.colour('W'));
    brush.hline(3, 24, 34, selected ? world.colour('F') : world.colour('8'));
    return canvas;
}

Canvas InterfaceScenery::rankFrame(const Palette& world, unsigned rank)
{
    // Bronze, silver, gold and a rainbow rim, 3 pixels deep inside a dark edge; the cream middle
    // holds the item. Each tone runs parallel to the edge (the rainbow as stripes), so the frame
    // stretches as a nine-slice without smearing.
    Canvas canvas(24, 24);
    Brush(canvas).roundRect(0, 0, 24, 24, 4, world.colour('o'));
    const char tones[4][3] = {{'d', 'F', 'f'}, {'v', 't', 'r'}, {'H', 'G', 'F'}, {'c', 'G', 'U'}};
    for (int y = 0; y < 24; ++y) {
        for (int x = 0; x < 24; ++x) {
            const int depth = std::min(std::min(x, y), std::min(23 - x, 23 - y));
            if (canvas.at(x, y).isClear() || depth == 0) {
                continue;
            }
            if (depth >= 4) {
                canvas.set(x, y, world.colour(y == 4 ? '8' : '7'));
            } else {
                canvas.set(x, y, world.colour(tones[rank - 1][depth - 1]));
            }
        }
    }
    // Studs in the corners, inside the rim the nine-slice keeps.
    for (const int x : {2, 20}) {
        for (const int y : {2, 20}) {
            canvas.set(x, y, world.colour('W'));
            canvas.set(x + 1, y + 1, world.colour('O'));
        }
    }
    return canvas;
}

Canvas InterfaceScenery::tableCell(const Palette& world)
{
    // Flat bands, no dither: the list stretches it as a nine-slice, which would smear a pattern.
    Canvas canvas(320, 44);
    Brush brush(canvas);
    brush.rect(0, 0, 320, 22, world.colour('W').mix(world.colour('7'), 0.35f));
    brush.rect(0, 22, 320, 22, world.colour('7'));
    brush.hline(0, 0, 320, world.colour('9'));
    brush.hline(0, 1, 320, world.colour('W'));
    brush.hline(0, 42, 320, world.colour('8'));
    brush.hline(0, 43, 320, world.colour('9'));
    return canvas;
}

Canvas InterfaceScenery::toolBar(const Palette& world)
{
    Canvas canvas(320, 40);
    Brush brush(canvas);
    brush.rect(0, 0, 320, 40, world.colour('3'));
    for (int y = 4; y < 36; y += 8) {
        brush.hline(0, y, 320, world.colour('2'));
    }
    for (int x = 0; x < 320; ++x) {
        for (int y = 5; y < 36; ++y) {
            if (Brush::noise(x / 3, y, 7u) > 0.93f) {
                canvas.set(x, y, world.colour('4'));
            }
        }
    }
    brush.rect(0, 0, 320, 3, world.colour('5'));
    brush.hline(0, 3, 320, world.colour('4'));
    brush.rect(0, 37, 320, 3, world.colour('1'));
    // Brass plate behind the title.
    brush.roundFrame(90, 7, 140, 26, 4, world.colour('f'), world.colour('F'));
    brush.roundRect(92, 9, 136, 22, 3, world.colour('G'));
    brush.hline(94, 9, 132, world.colour('H'));
    return canvas;
}

Canvas InterfaceScenery::progress(bool bar)
{
    // Grey scale: the game tints both pieces with its own colours.
    Canvas canvas(92, 10);
    Brush brush(canvas);
    if (bar) {
        brush.roundRect(0, 0, 92, 10, 3, Rgba{200, 200, 200, 255});
        brush.roundRect(1, 1, 90, 8, 2, Rgba{236, 236, 236, 255});
        brush.hline(3, 2, 86, Rgba{255, 255, 255, 255});
        brush.hline(3, 7, 86, Rgba{206, 206, 206, 255});
    } else {
        brush.roundRect(0, 0, 92, 10, 3, Rgba{60, 60, 60, 255});
        brush.roundRect(1, 1, 90, 8, 2, Rgba{150, 150, 150, 255});
        brush.hline(3, 1, 86, Rgba{110, 110, 110, 255});
    }
    return canvas;
}

Canvas InterfaceScenery::adBar(const Palette& world)
{
    Canvas canvas(320, 50);
    Brush brush(canvas);
    brush.ditherGradient(0, 0, 320, 50, world.colour('2'), world.colour('1'), 3);
    brush.hline(0, 0, 320, world.colour('4'));
    brush.hline(0, 1, 320, world.colour('3'));
    for (int x = 8; x < 320; x += 16) {
        brush.rect(x, 44, 2, 2, world.colour('3'));
    }
    return canvas;
}

bool InterfaceScenery::paint(const Palette& world, Atlas& icons, Atlas& backgrounds)
{
    bool ok = icons.add("button_01.png", button(world, ButtonLook::kRaised)) &&
              icons.add("button_01_selected.png", button(world, ButtonLook::kPressed)) &&
              icons.add("button_01_disabled.png", button(world, ButtonLook::kGreyed)) &&
              icons.add("button_on.png", button(world, ButtonLook::kSwitchedOn)) &&
              icons.add("button_segment.png", segment(world, false)) &&
              icons.add("button_segment_selected.png", segment(world, true)) &&
              icons.add("table_cell.png", tableCell(world)) && icons.add("tool_bar.png", toolBar(world)) &&
              icons.add("progress_base.png", progress(false)) && icons.add("progress_bar.png", progress(true)) &&
              backgrounds.add("adbar.png", adBar(world));
    for (unsigned rank = 1; ok && rank <= 4; ++rank) {
        ok = icons.add("frame_" + std::to_string(rank) + ".png", rankFrame(world, rank));
    }
    return ok;
}

} // namespace assetgen
