// Every class of the game that is built from a layout file, in one list gathered from the
// families' tables (CGameScreens): its class name (the "customClass" of its layout's root), its
// layout file and its factory. What each binds is the class's own describeLayout declaration.
//
// The application registers every loader with the layout reader at launch, so that any layout
// read finds each class; a class made alone reads its own (TLayoutBacked).
#pragma once

#include <vector>

#include "flow/CScreenFamily.h"

class CLayoutRegistry final {
public:
    using Entry = CScreenFamily::Layout;

    static const std::vector<Entry>& entries();
    // The layouts read for no class at all (their root is a plain node; they bind nothing).
    static const std::vector<const char*>& plainLayouts();
    // Registers every class's loader with the layout reader (again, after a reset).
    static void registerLoaders();
    // The root of the class's layout, autoreleased; null when the class is not listed or its layout
    // is refused (the reader has written why).
    static engine::Node* createFromLayout(const char* className);
};
