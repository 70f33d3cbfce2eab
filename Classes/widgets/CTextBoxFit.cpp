/*
 * Fits a text by trial: apply() sets a font size on the label, fitsInside() lays the text out
 * again in separate labels to measure it, and the first size that passes stays.
 */
#include "widgets/CTextBoxFit.h"

#include <algorithm>

#include "engine/render/LabelTTF.h"

void CTextBoxFit::apply(engine::LabelTTF& label, const std::string& text) const {
    label.setString(text);
    label.setDimensions(mBox);
    // Largest first: from 20 points the tries are 20, 19, 18 and 17.
    for (int smaller = 0; smaller <= kMostPointsSmaller; ++smaller) {
        label.setFontSize(mFontSize - static_cast<float>(smaller));
        if (fitsInside(label, mBox)) return;
    }
    // The last try left the smallest size on the label, so the full one is put back.
    restoreBox(label);
}

void CTextBoxFit::clear(engine::LabelTTF& label) const {
    label.setString("");
    restoreBox(label);
}

void CTextBoxFit::restoreBox(engine::LabelTTF& label) const {
    label.setFontSize(mFontSize);
    label.setDimensions(mBox);
}

bool CTextBoxFit::fitsInside(const engine::LabelTTF& label, engine::Size box) {
    // The label's own box cuts what reaches past it, so its lines are measured without one.
    const float wrap = label.getDimensions().width;
    // A wrap of 0 sets no limit of its own; 200 in a box of 180 gives 180.
    const float room = wrap > 0 ? std::min(wrap, box.width) : box.width;
    const engine::LabelTTF* lines = engine::LabelTTF::create(label.getString(), label.getFontName(),
                                                             label.getFontSize(), {wrap, 0},
                                                             engine::TextHAlignment::kLeft);
    if (!lines || lines->getContentSize().height > box.height) return false;
    // Enough height does not rule out a line that is too wide.
    return std::all_of(lines->getLines().begin(), lines->getLines().end(), [&](const std::string& line) {
        const engine::LabelTTF* measured = engine::LabelTTF::create(line, label.getFontName(), label.getFontSize());
        return measured && measured->getContentSize().width <= room;
    });
}
