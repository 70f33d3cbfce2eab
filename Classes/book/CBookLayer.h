// The item book's main layer: the pages scroll in its middle plane, the tool bar and the item card
// stand in its front plane.
#pragma once

#include "widgets/CTabPageLayer.h"

class CBookLayer final : public CTabPageLayer {
public:
    static CBookLayer* create() { return engine::createAutoreleased<CBookLayer>(); }
};
