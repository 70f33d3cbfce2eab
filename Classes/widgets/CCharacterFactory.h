// Cuts the six character sheets into the game's 48 walking figures once, and hands out new
// characters by number (1 to 48; 38 is the young lady, 45 the butler).
//
// Sheet S holds 8 figures, 4 across and 2 down. Figure i of a sheet walks in the frames
// "chara_<SS>_<R>_<C>.png" with C = 3 (i mod 4) + k for the walk frames k = 0..2 and
// R = 7 - 4 (i div 4) - d, where d is 0 facing down, 1 left, 2 right and 3 up.
#pragma once

#include <vector>

#include "engine/base/Ref.h"
#include "frame/TSingleton.h"
#include "widgets/CCharacterImageUnit.h"

class CCharacter;

class CCharacterFactory : public TSingleton<CCharacterFactory> {
    friend class TSingleton<CCharacterFactory>;

public:
    static constexpr unsigned kSheetCount = 6;
    static constexpr unsigned kFiguresPerSheet = 8;
    static constexpr unsigned kCharacterCount = kSheetCount * kFiguresPerSheet;

    // A new autoreleased character, or null for a number outside 1 to 48 or missing art.
    CCharacter* characterWithNo(unsigned n) const;
    // The 8 figures of sheet 1 to 6, in figure order.
    static std::vector<engine::RefPtr<CCharacterImageUnit>> unitsWithCharacterSheetNo(unsigned sheet);

    // Index = character number - 1.
    const std::vector<engine::RefPtr<CCharacterImageUnit>>& getUnits() const { return mUnits; }

private:
    CCharacterFactory();

    std::vector<engine::RefPtr<CCharacterImageUnit>> mUnits;
};
