/*
 * Loads the item table as soon as it is built and filters it by dungeon.
 */
#include "data/CDatabaseItem.h"

CDatabaseItem::CDatabaseItem() { loadData(); }

CDatabaseItem::Rows CDatabaseItem::dataWithQuest(unsigned questId) const {
    Rows found;
    for (const auto& row : allData()) {
        if (row->quest == questId) found.push_back(row);
    }
    return found;
}
