// One walking figure: the pieces it wears and the colours of its roles, read from a "figure"
// block of the cast file, and the frames it yields once assembled from the shared pieces.
//
//     figure 45 head=old hair=swept hat=none body=tailcoat legs=pants extra=moustache s=fair h=silver a=black
//
#pragma once

#include "Canvas.h"
#include "FigureParts.h"
#include "Palette.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace assetgen {

class Figure final {
public:
    static constexpr int kWidth = 16;
    static constexpr int kHeight = 24;
    // Slots in drawing order; pieces marked layer=back go first whatever their slot.
    static const std::vector<std::string>& slots();

    // nullopt (with a message) on an unknown piece or colour.
    static std::optional<Figure> fromBlock(const TextBlock& block, const std::string& file,
                                           const FigureParts& parts, const std::map<std::string, Rgba>& colours);

    unsigned number() const { return mNumber; }
    // Facing right is facing left mirrored. frame is the walk frame 0, 1 (standing) or 2.
    Canvas frame(const FigureParts& parts, Facing facing, int frame) const;

private:
    unsigned mNumber = 0;
    std::map<std::string, std::string> mStyles; // slot -> style
    std::vector<std::string> mExtras;
    Palette mRoles;

    void paintMap(Canvas& canvas, const PartMap& map, int drop) const;
};

} // namespace assetgen
