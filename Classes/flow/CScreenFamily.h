// What one screen family gives the composition root, in one small table of its own
// (<Family>Screens.cpp): the flow's steps its scenes stand behind and its classes built from a
// layout file. A new scene or window of the family is one row there; nothing outside the family
// names it.
#pragma once

#include <vector>

#include "flow/CSceneFlow.h"

namespace engine {
class Node;
}

struct CScreenFamily {
    struct Layout {
        // The "customClass" of the layout's root.
        const char* className;
        const char* layoutName;
        // The bare class, autoreleased, as the layout's loader makes it.
        engine::Node* (*create)();
    };

    std::vector<CSceneFlow::Step> steps;
    std::vector<Layout> layouts;
    // The family's layouts read for no class at all (their root is a plain node; they bind nothing).
    std::vector<const char*> plainLayouts;
};
