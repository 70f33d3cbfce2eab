// The shop family's table for the composition root: the shop floor, reached from the splash, after the naming, after a story and by its tab; its windows.
#pragma once

#include "flow/CScreenFamily.h"

const CScreenFamily& ShopScreens();

// The steps the shop floor stands behind besides its tab, which the other families' scenes move on by.
namespace shop_steps {
// The splash, for a game under way.
extern const CFlowStep kFromSplash;
// A new game's shop just named.
extern const CFlowStep kAfterNaming;
// A story's end.
extern const CFlowStep kAfterStory;
} // namespace shop_steps
