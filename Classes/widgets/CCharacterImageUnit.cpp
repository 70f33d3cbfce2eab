/*
 * Keeps the names in one flat array, three to a facing, so facing right (3) with walk frame 2 is
 * index 11, the last.
 */
#include "widgets/CCharacterImageUnit.h"

namespace {

// A static object, as getFrameName hands out a reference to it.
const std::string kNoName;

} // namespace

CCharacterImageUnit* CCharacterImageUnit::create() {
    auto* unit = new CCharacterImageUnit();
    unit->autorelease();
    return unit;
}

const std::string& CCharacterImageUnit::getFrameName(nFacing facing, unsigned k) const {
    const size_t index = static_cast<size_t>(facing) * kFramesPerFacing + k;
    // k is tested by itself because facing up with k = 3 would give index 3, the first frame of
    // facing down.
    if (k >= kFramesPerFacing || index >= mFrameNames.size()) return kNoName;
    return mFrameNames[index];
}

void CCharacterImageUnit::setFrameName(nFacing facing, unsigned k, const std::string& name) {
    const size_t index = static_cast<size_t>(facing) * kFramesPerFacing + k;
    if (k >= kFramesPerFacing || index >= mFrameNames.size()) return;
    mFrameNames[index] = name;
}
