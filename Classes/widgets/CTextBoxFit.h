// Puts a text into a label's box so that every character of it shows.
//
// A label breaks its lines within its box's width, a closing mark kept with the character before it;
// but a text of too many lines loses its last ones under the box's foot. That depends on the words
// (a shop's name of twelve characters, say) and not on the layout, so the box is fitted to each
// text as it is shown: only when the lines run past the foot are the letters made a size smaller.
// The text itself is left as it is.
#pragma once

#include <string>

#include "engine/base/Types.h"

namespace engine {
class LabelTTF;
}

class CTextBoxFit final {
public:
    // How many points smaller the letters may be made.
    static constexpr int kMostPointsSmaller = 3;

    CTextBoxFit() = default;
    // The box and the font size the label should have when the text fits as it is.
    CTextBoxFit(engine::Size box, float fontSize) : mBox(box), mFontSize(fontSize) {}

    // Sets the text on the label with the largest font size that keeps every line inside the box;
    // when nothing fits, as the box was meant to be.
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
