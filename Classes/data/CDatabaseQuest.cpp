/*
 * Loads the dungeon table when it is built and picks out the rows the story has reached.
 */
#include "data/CDatabaseQuest.h"

CDatabaseQuest::CDatabaseQuest() { loadData(); }

CDatabaseQuest::Rows CDatabaseQuest::dataWithStoryProgress(unsigned progress) const {
    Rows found;
    for (const auto& row : allData()) {
        if (row->id <= progress) found.push_back(row);
    }
    return found;
}
