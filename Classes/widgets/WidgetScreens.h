// The widgets family's table for the composition root: what several families share: the talk window and the status bar (no scene of its own).
#pragma once

#include "flow/CScreenFamily.h"

const CScreenFamily& WidgetScreens();
