// The twelve frame names of one walking figure: three walk frames for each of the four facings.
#pragma once

#include <array>
#include <string>

#include "engine/base/Ref.h"

class CCharacterImageUnit : public engine::Ref {
public:
    // The facings in the order the names are stored.
    enum nFacing {
        kFacingUp = 0,
        kFacingDown,
        kFacingLeft,
        kFacingRight,
    };
    static constexpr unsigned kFacingCount = 4;
    static constexpr unsigned kFramesPerFacing = 3;

    // All names empty.
    static CCharacterImageUnit* create();

    // k is the walk frame, 0 to 2; anything outside gives or changes nothing.
    const std::string& getFrameName(nFacing facing, unsigned k) const;
    void setFrameName(nFacing facing, unsigned k, const std::string& name);

private:
    CCharacterImageUnit() = default;

    std::array<std::string, kFacingCount * kFramesPerFacing> mFrameNames;
};
