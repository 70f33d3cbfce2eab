// The story family's table for the composition root: the opening, the naming of the shop (also pushed to rename it) and the story scenes.
#pragma once

#include "flow/CScreenFamily.h"

const CScreenFamily& StoryScreens();
