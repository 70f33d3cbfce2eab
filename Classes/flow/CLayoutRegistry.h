// Every class of the game that is built from a layout file, in one list: its class name (the
// "customClass" of its layout's root), its layout file and its factory. What each binds is the
// class's own describeLayout declaration.
//
// The loaders the layout reader uses come from this list; a class is made from its layout by
// createFromLayout(className).
#pragma once

#include <vector>

namespace engine {
class Node;
}

class CLayoutRegistry final {
public:
    struct Entry {
        const char* className;
        const char* layoutName;
        // The bare class, autoreleased, as the layout's loader makes it.
        engine::Node* (*create)();
    };

    static const std::vector<Entry>& entries();
    // The layouts read for no class at all (their root is a plain node; they bind nothing).
    static const std::vector<const char*>& plainLayouts();
    // Registers every class's loader with the layout reader (again, after a reset).
    static void registerLoaders();
    // The root of the class's layout, autoreleased; null when the class is not listed or its layout
    // is refused (the reader has written why).
    static engine::Node* createFromLayout(const char* className);
};
