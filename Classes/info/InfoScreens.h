// The info family's table for the composition root: the info tab, its panels and the how-to-play pages.
#pragma once

#include "flow/CScreenFamily.h"

const CScreenFamily& InfoScreens();
