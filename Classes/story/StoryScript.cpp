#include "story/StoryScript.h"

#include <iterator>

#include "engine/base/Format.h"
#include "story/StoryTexts.h"

namespace {

template <size_t N>
StoryLines linesOf(const char* const (&lines)[N]) {
    return StoryLines(std::begin(lines), std::end(lines));
}

} // namespace

const std::vector<StoryLines>& getStories() {
    using namespace story_texts;
    static const std::vector<StoryLines> stories{
        linesOf(kStory0), linesOf(kStory1), linesOf(kStory2), linesOf(kStory3),
        linesOf(kStory4), linesOf(kStory5), linesOf(kStory6),
    };
    return stories;
}

std::string fillStoryLine(const std::string& line, const std::string& shopName, unsigned nextRepayment) {
    // One pass, so what goes in is never searched again: a shop the player named "<norm>" keeps
    // that name instead of turning into an amount.
    const std::string name = story_texts::kNamePlaceholder;
    const std::string norm = story_texts::kNormPlaceholder;
    const std::string amount = engine::format(story_texts::kNormFormat, nextRepayment);
    std::string filled;
    for (size_t at = 0; at < line.size();) {
        if (line.compare(at, name.size(), name) == 0) {
            filled += shopName;
            at += name.size();
        } else if (line.compare(at, norm.size(), norm) == 0) {
            filled += amount;
            at += norm.size();
        } else {
            filled += line[at++];
        }
    }
    return filled;
}
