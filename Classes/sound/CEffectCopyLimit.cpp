#include "sound/CEffectCopyLimit.h"

#include <algorithm>

bool CEffectCopyLimit::admit(unsigned effect, unsigned long frame) {
    std::vector<unsigned long>& starts = mStartFrames[effect];
    // A frame count that went back (a new director in tests) forgets the old starts as well.
    std::erase_if(starts, [frame](unsigned long start) { return start > frame || frame - start >= kWindowFrames; });
    if (starts.size() >= kMaxCopies) return false;
    starts.push_back(frame);
    return true;
}
