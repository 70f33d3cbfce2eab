// The quest family's table for the composition root: the quest tab and its lists.
#pragma once

#include "flow/CScreenFamily.h"

const CScreenFamily& QuestScreens();
