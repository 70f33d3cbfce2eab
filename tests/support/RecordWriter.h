// Tests and benchmarks set up a game's state by writing the records directly, which no screen,
// driver or tour may: a record owner hands its writable records only to the rules and to this
// writer.
#pragma once

#include "rules/CSavedataUtility.h"

namespace scene_test {

class RecordWriter final {
public:
    // The records of the owner given, by default the shared rules'.
    static CSavedataUser* user(CSavedata& owner = *Savedata()) { return owner.editUser(); }
    static CSavedataItem* item(CSavedata& owner = *Savedata()) { return owner.editItem(); }
    static CSavedataShop* shop(CSavedata& owner = *Savedata()) { return owner.editShop(); }
    static CSavedataTime* time(CSavedata& owner = *Savedata()) { return owner.editTime(); }
    static CSavedataToday* today(CSavedata& owner = *Savedata()) { return owner.editToday(); }
    static CSavedataLog* log(CSavedata& owner = *Savedata()) { return owner.editLog(); }
    static CSavedataConfig* config(CSavedata& owner = *Savedata()) { return owner.editConfig(); }
};

} // namespace scene_test

// The writable records of the shared rules, named as the read-only SaveUser() ... are.
inline CSavedataUser* WriteUser() { return scene_test::RecordWriter::user(); }
inline CSavedataItem* WriteItem() { return scene_test::RecordWriter::item(); }
inline CSavedataShop* WriteShop() { return scene_test::RecordWriter::shop(); }
inline CSavedataTime* WriteTime() { return scene_test::RecordWriter::time(); }
inline CSavedataToday* WriteToday() { return scene_test::RecordWriter::today(); }
inline CSavedataLog* WriteLog() { return scene_test::RecordWriter::log(); }
inline CSavedataConfig* WriteConfig() { return scene_test::RecordWriter::config(); }
