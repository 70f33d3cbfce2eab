// The book family's table for the composition root: the item book tab and its item card.
#pragma once

#include "flow/CScreenFamily.h"

const CScreenFamily& BookScreens();
