// The story family's table for the composition root: the opening, the naming of the shop (also pushed to rename it) and the story scenes.
#pragma once

#include "flow/CScreenFamily.h"

const CScreenFamily& StoryScreens();

// The steps the story's scenes stand behind, which the other families' scenes move on by.
namespace story_steps {
// The splash, for a new game.
extern const CFlowStep kOpening;
// The opening's end.
extern const CFlowStep kNameEntry;
// The info screen's renaming, pushed over it.
extern const CFlowStep kRename;
// A story due (the step is taken with its number).
extern const CFlowStep kStory;
} // namespace story_steps
