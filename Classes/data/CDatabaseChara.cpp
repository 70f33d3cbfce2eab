/*
 * Loads the table on construction and picks out rows by category, sharing them instead of copying.
 */
#include "data/CDatabaseChara.h"

CDatabaseChara::CDatabaseChara() { loadData(); }

CDatabaseChara::Rows CDatabaseChara::dataWithCategory(const std::string& a, const std::string& b) const {
    Rows found;
    for (const auto& row : allData()) {
        // One test for both categories adds a row once even when a equals b.
        if (row->category == a || row->category == b) found.push_back(row);
    }
    return found;
}
