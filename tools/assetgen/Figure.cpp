/*
 * Builds a figure from one line of the cast and draws its frames from shared pixel maps. fromBlock
 * checks the chosen pieces against the FigureParts and turns the colour roles, with shades derived
 * from them, into a palette. frame then stacks the maps of those pieces, paintMap looks up each
 * letter in that palette, and an outline closes the drawing. The same maps can therefore serve
 * figures in different colours.
 */
#include "Figure.h"

#include "PixelSprites.h"

#include <cstdio>

namespace assetgen {

namespace {

// Role keys a figure may colour, with the fallback when the cast leaves them out.
struct RoleDefault {
    char key;
    const char* hex;
};
constexpr RoleDefault kRoleDefaults[] = {
    {'s', "#f6d2b0"}, {'h', "#6a4a3a"}, {'a', "#7890c8"}, {'b', "#e8dcc0"}, {'c', "#c05848"},
    {'m', "#b4bccc"}, {'g', "#f0c048"}, {'k', "#6a4430"}, {'p', "#5a5070"}, {'e', "#2a2040"},
    {'w', "#faf6ec"}, {'x', ""},        {'y', ""},
};

} // namespace

// The order is the painting order: a later slot covers an earlier one within the same pass of
// frame.
const std::vector<std::string>& Figure::slots()
{
    static const std::vector<std::string> order = {"legs", "body", "head", "extra", "hair", "hat"};
    return order;
}

std::optional<Figure> Figure::fromBlock(const TextBlock& block, const std::string& file, const FigureParts& parts,
                                        const std::map<std::string, Rgba>& colours)
{
    const std::string where = file + ":" + std::to_string(block.line);
    Figure figure;
    if (block.header.size() < 2 || std::sscanf(block.header[1].c_str(), "%u", &figure.mNumber) != 1) {
        std::fprintf(stderr, "%s: expected \"figure <number> ...\"\n", where.c_str());
        return std::nullopt;
    }
    // A value is tried as a hex colour first and then as a name from the colour table.
    auto colourOf = [&](const std::string& value) -> std::optional<Rgba> {
        if (const auto hex = Rgba::fromHex(value)) {
            return hex;
        }
        const auto it = colours.find(value);
        return it == colours.end() ? std::nullopt : std::optional<Rgba>(it->second);
    };
    std::map<char, Rgba> roles;
    // Defaults go in before the header is read, so a colour given there replaces them.
    for (const RoleDefault& d : kRoleDefaults) {
        if (const auto hex = Rgba::fromHex(d.hex)) {
            roles[d.key] = *hex;
        }
    }
    for (std::size_t i = 2; i < block.header.size(); ++i) {
        const std::string& word = block.header[i];
        const auto eq = word.find('=');
        if (eq == std::string::npos) {
            std::fprintf(stderr, "%s: \"%s\" is not key=value\n", where.c_str(), word.c_str());
            return std::nullopt;
        }
        const std::string key = word.substr(0, eq);
        const std::string value = word.substr(eq + 1);
        // The length of the key decides its meaning: one character is a colour role, a longer one
        // is "extra", "name" or a slot. "hair=x" picks a piece, while "h=x" picks a colour.
        if (key.size() == 1) {
            const auto colour = colourOf(value);
            if (!colour) {
                std::fprintf(stderr, "%s: unknown colour %s\n", where.c_str(), value.c_str());
                return std::nullopt;
            }
            roles[key[0]] = *colour;
        } else if (key == "extra") {
            std::size_t start = 0;
            // Splits at commas and keeps the order, which is also the order of painting. With <=,
            // a trailing comma yields an empty last name that is checked like the others.
            while (start <= value.size()) {
                const auto comma = value.find(',', start);
                const std::string one = value.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
                if (!parts.hasStyle("extra", one)) {
                    std::fprintf(stderr, "%s: no extra piece %s\n", where.c_str(), one.c_str());
                    return std::nullopt;
                }
                figure.mExtras.push_back(one);
                if (comma == std::string::npos) {
                    break;
                }
                start = comma + 1;
            }
        } else if (key == "name") {
            // Only for the reader of the cast file.
        } else {
            if (value != "none" && !parts.hasStyle(key, value)) {
                std::fprintf(stderr, "%s: no %s piece %s\n", where.c_str(), key.c_str(), value.c_str());
                return std::nullopt;
            }
            // A repeated slot keeps its last style, whereas repeated extras add up. "none" is
            // stored too, and frame skips it.
            figure.mStyles[key] = value;
        }
    }
    // Hats default to the main cloth and its trim.
    roles.try_emplace('x', roles['a']);
    // This must come after the header loop, so that the fallback takes the figure's own cloth
    // colours and an explicit 'x' or 'y' wins.
    roles.try_emplace('y', roles['c']);
    for (const auto& [key, colour] : roles) {
        figure.mRoles.define(key, colour);
        // The capital letter is the darker tone of the role: 's' also defines 'S'. This arithmetic
        // expects lower-case keys.
        figure.mRoles.define(static_cast<char>(key - 'a' + 'A'), colour.shade(0.34f));
    }
    // These derived tones come after the loop on purpose: 'W' replaces the darker shade the loop
    // gave it with a lighter one, and the others override a role of the same letter.
    figure.mRoles.define('i', roles['h'].light(0.45f));
    figure.mRoles.define('n', roles['m'].light(0.55f));
    figure.mRoles.define('r', roles['s'].mix(Rgba{236, 112, 128, 255}, 0.45f));
    figure.mRoles.define('W', roles['w'].shade(0.22f));
    figure.mRoles.define('o', PixelSprites::kOutlineInk.mix(roles['s'], 0.15f));
    return figure;
}

void Figure::paintMap(Canvas& canvas, const PartMap& map, int drop) const
{
    for (std::size_t y = 0; y < map.rows.size(); ++y) {
        const std::string& row = map.rows[y];
        for (std::size_t x = 0; x < row.size(); ++x) {
            const int px = static_cast<int>(x);
            const int py = map.top + static_cast<int>(y) + drop;
            // '-' erases what earlier pieces painted, so a piece can cut away those beneath it.
            // '.' and a space leave the pixel alone.
            if (row[x] == '-') {
                canvas.set(px, py, Rgba{});
            } else if (row[x] != '.' && row[x] != ' ') {
                canvas.set(px, py, mRoles.colour(row[x]));
            }
        }
    }
}

Canvas Figure::frame(const FigureParts& parts, Facing facing, int walkFrame) const
{
    Canvas canvas(kWidth, kHeight);
    std::vector<std::pair<std::string, std::string>> pieces;
    for (const std::string& slot : slots()) {
        if (slot == "extra") {
            for (const std::string& extra : mExtras) {
                pieces.emplace_back(slot, extra);
            }
        } else if (const auto it = mStyles.find(slot); it != mStyles.end() && it->second != "none") {
            pieces.emplace_back(slot, it->second);
        }
    }
    // On the two stepping frames everything above the legs sinks a pixel: the bob of a walk, which
    // is all that moves on figures whose robes or skirts hide their legs.
    const int bob = walkFrame == 1 ? 0 : 1;
    // Two passes over all pieces: maps marked as back go down first, so the back part of a late
    // slot such as hair still lies behind the body.
    for (const bool backPass : {true, false}) {
        for (const auto& [slot, style] : pieces) {
            for (const PartMap* map : parts.maps(slot, style, facing, walkFrame)) {
                if (map->back == backPass) {
                    // Legs do not take the bob, so the feet stay on the same row while the rest
                    // moves.
                    paintMap(canvas, *map, slot == "legs" ? 0 : bob);
                }
            }
        }
    }
    // Runs after all pieces, so the rim follows the joined shape and not each piece. A figure that
    // touches the canvas edge gets no rim on that side.
    canvas.addOutline(PixelSprites::kOutlineInk, PixelSprites::kOutlineWeight);
    return canvas;
}

} // namespace assetgen
