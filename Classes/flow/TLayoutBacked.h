// What every class built from a layout file has alike, stated once: the bare factory the layout's
// loader calls, and the reading of the class's own layout through the one registry.
//
// A class derives from TLayoutBacked<itself, its base> and keeps only what is its own: its class
// name (`kClassName`, the "customClass" of its layout's root), its layout file (`kLayoutName`) and
// its describeLayout; it is listed in CLayoutRegistry.
#pragma once

#include "engine/core/Node.h"
#include "flow/CLayoutRegistry.h"

template <class T, class Base>
class TLayoutBacked : public Base {
public:
    using Base::Base;

    // The bare class, autoreleased, as the layout's loader makes it.
    static T* create() { return engine::createAutoreleased<T>(); }
    // Read from its layout; null when the layout cannot be read.
    static T* createFromLayout() { return dynamic_cast<T*>(CLayoutRegistry::createFromLayout(T::kClassName)); }
};
