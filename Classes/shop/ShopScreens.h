// The shop family's table for the composition root: the shop floor, reached from the splash, after the naming, after a story and by its tab; its windows.
#pragma once

#include "flow/CScreenFamily.h"

const CScreenFamily& ShopScreens();
