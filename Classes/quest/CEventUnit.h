// One entry of the expedition log.
#pragma once

#include <string>

#include "engine/base/Ref.h"

class CEventUnit final : public engine::Ref {
public:
    static CEventUnit* create();

    // A sprite frame name.
    std::string icon;
    std::string title;
    std::string detail;
};
