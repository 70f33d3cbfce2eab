/*
 * The constructor builds the figures once, sheet by sheet, so a character's number fixes its sheet
 * and its place there. Number 38 is index 37: sheet 5, figure 5, whose downward frames are
 * chara_05_3_3.png to chara_05_3_5.png. A lookup then only picks the stored unit and makes a new
 * character from it.
 */
#include "widgets/CCharacterFactory.h"

#include "engine/base/Format.h"
#include "widgets/CCharacter.h"

namespace {

// The sheet's row offset d of each facing, in the unit's order (up, down, left, right).
constexpr unsigned kRowOffset[CCharacterImageUnit::kFacingCount] = {3, 0, 1, 2};

} // namespace

CCharacterFactory::CCharacterFactory() {
    for (unsigned sheet = 1; sheet <= kSheetCount; ++sheet) {
        for (auto& unit : unitsWithCharacterSheetNo(sheet)) mUnits.push_back(unit);
    }
}

std::vector<engine::RefPtr<CCharacterImageUnit>> CCharacterFactory::unitsWithCharacterSheetNo(unsigned sheet) {
    std::vector<engine::RefPtr<CCharacterImageUnit>> units;
    const std::string prefix = engine::format("chara_%02u", sheet);
    for (unsigned figure = 0; figure < kFiguresPerSheet; ++figure) {
        CCharacterImageUnit* unit = CCharacterImageUnit::create();
        for (unsigned facing = 0; facing < CCharacterImageUnit::kFacingCount; ++facing) {
            // Figures 0 to 3 use rows 7 down to 4 and figures 4 to 7 rows 3 down to 0, so the
            // unsigned subtraction cannot wrap.
            const unsigned row = 7 - 4 * (figure / 4) - kRowOffset[facing];
            for (unsigned k = 0; k < CCharacterImageUnit::kFramesPerFacing; ++k) {
                const unsigned column = 3 * (figure % 4) + k;
                unit->setFrameName(static_cast<CCharacterImageUnit::nFacing>(facing), k,
                                   engine::format("%s_%u_%u.png", prefix.c_str(), row, column));
            }
        }
        units.emplace_back(unit);
    }
    return units;
}

CCharacter* CCharacterFactory::characterWithNo(unsigned n) const {
    // Zero has to be turned away before n - 1 is formed, which would wrap round.
    if (n < 1 || n > mUnits.size()) return nullptr;
    return CCharacter::createWithImageUnit(mUnits[n - 1].get());
}
