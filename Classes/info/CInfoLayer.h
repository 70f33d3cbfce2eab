// The info tab's main layer: the panel shown stands in its middle plane.
#pragma once

#include "widgets/CTabPageLayer.h"

class CInfoLayer final : public CTabPageLayer {
public:
    static CInfoLayer* create() { return engine::createAutoreleased<CInfoLayer>(); }
    engine::Node* getContentsNode() const { return getMiddleNode(); }
};
