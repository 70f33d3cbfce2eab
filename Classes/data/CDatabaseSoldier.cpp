/*
 * Loads the mercenary table when it is built and cuts the hiring roster from its front.
 */
#include "data/CDatabaseSoldier.h"

CDatabaseSoldier::CDatabaseSoldier() { loadData(); }

CDatabaseSoldier::Rows CDatabaseSoldier::dataWithGrowLevel(unsigned level) const {
    Rows found;
    for (const auto& row : allData()) {
        // Pushed before the test, so with levels 1, 2, 5, 7 and a development level of 2 the row
        // at 5 still gets in and the loop ends there.
        found.push_back(row);
        if (row->level > level) break;
    }
    return found;
}
