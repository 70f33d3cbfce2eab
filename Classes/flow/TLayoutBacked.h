// What every class built from a layout file has alike, stated once: the bare factory the layout's
// loader calls, the reading of the class's own layout, and its row in its family's table.
//
// A class derives from TLayoutBacked<itself, its base> and keeps only what is its own: its class
// name (`kClassName`, the "customClass" of its layout's root), its layout file (`kLayoutName`) and
// its describeLayout; its family's table lists `layout()`.
#pragma once

#include "engine/core/Node.h"
#include "engine/ui/LayoutReader.h"
#include "flow/CScreenFamily.h"

template <class T, class Base>
class TLayoutBacked : public Base {
public:
    using Base::Base;

    // The bare class, autoreleased, as the layout's loader makes it.
    static T* create() { return engine::createAutoreleased<T>(); }
    // Read from its layout; null when the layout cannot be read (the reader has written why).
    static T* createFromLayout() {
        // A layout's root is the only class it names. Registered at every read: a fixed run may
        // have reset the reader since the last.
        engine::LayoutReader::registerLoader(T::kClassName, &makeBare);
        return dynamic_cast<T*>(engine::LayoutReader::read(T::kLayoutName));
    }
    static CScreenFamily::Layout layout() { return {T::kClassName, T::kLayoutName, &makeBare}; }

private:
    static engine::Node* makeBare() { return create(); }
};
