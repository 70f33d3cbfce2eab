// Puts a text into a label's box so that every character of it shows.
//
// A label breaks its lines at its box's width and keeps a closing mark (、。！…) with the character
// before it, so a full line followed by one would end past the box's edge, where the mark is cut
// off; and a text of too many lines loses its last ones under the box's foot. Both depend on the
// words (a shop's name of twelve characters, say) and not on the layout, so the box is fitted to
// each text as it is shown: the lines are first broken a character or two earlier, then, only when
// that is not enough, the letters made a size smaller. The text itself is left as it is. The label
// should hang from its top-left corner (anchor 0, 1), so that a narrower box keeps the text's place.
#pragma once

#include <string>

#include "engine/base/Types.h"

namespace engine {
class LabelTTF;
}

class CTextBoxFit final {
public:
    // How much earlier a line may be broken, in characters, before the letters are made smaller.
    static constexpr int kMostCharactersNarrower = 2;
    // How many points smaller the letters may be made.
    static constexpr int kMostPointsSmaller = 3;

    CTextBoxFit() = default;
    // The box and the font size the label should have when the text fits as it is.
    CTextBoxFit(engine::Size box, float fontSize) : mBox(box), mFontSize(fontSize) {}

    // Sets the text on the label with the largest font size and then the widest breaking that
    // keep every line inside the box; when nothing fits, as the box was meant to be.
    void apply(engine::LabelTTF& label, const std::string& text) const;
    // Empties the label, with the box and the font size it was meant to have.
    void clear(engine::LabelTTF& label) const;

    // Whether the label shows all of its text inside `box`: every line within the label's own
    // width and the box's, and all the lines within the box's height.
    static bool fitsInside(const engine::LabelTTF& label, engine::Size box);

private:
    void restoreBox(engine::LabelTTF& label) const;

    engine::Size mBox;
    float mFontSize = 0;
};
