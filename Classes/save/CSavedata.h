// The owner of the seven save records: creates them with their defaults, loads and saves them in
// one fixed order, and refuses to save before the first load so that defaults can never overwrite
// a stored game before it has been read.
//
// The game-rule object derives from this class and adds the rules that tie the records together;
// it alone changes them.
#pragma once

#include <memory>
#include <optional>

#include "engine/base/Ref.h"
#include "save/CSaveFailure.h"
#include "save/CSavedataConfig.h"
#include "save/CSavedataItem.h"
#include "save/CSavedataLog.h"
#include "save/CSavedataShop.h"
#include "save/CSavedataTime.h"
#include "save/CSavedataToday.h"
#include "save/CSavedataUser.h"

namespace scene_test {
class RecordWriter;
}

class CSavedata {
public:
    CSavedata();
    virtual ~CSavedata();
    CSavedata(const CSavedata&) = delete;
    CSavedata& operator=(const CSavedata&) = delete;

    // Every record is tried even after one failed; true only when all succeeded. A save makes the
    // records' texts and hands them to the stored settings' writer, which replaces the file of each
    // record whose text differs from what it last wrote there, and the stored settings once, all in
    // one batch that replaces every file or none (engine::FileUtils), while the frames go on. A
    // failed save is logged and kept (lastSaveFailure) until a save works; the next save writes
    // every file the failed one had to.
    virtual bool doSave();
    // Waits for the saves handed over first, so that it reads the last of them.
    virtual bool doLoad();
    // Returns once every save handed over is written, its result taken in: going to the background
    // and quitting wait here, since the process may end soon after.
    void finishWrites();

    // Why the last save failed, as far as the writes that ended tell (finishWrites() for all of
    // them); empty when it worked (or nothing was saved yet).
    const std::optional<CSaveFailure>& lastSaveFailure() const { return mLastSaveFailure; }
    // A failure the player has not been told of yet, handed out once: the first of a run of failed
    // saves, and again when the cause changes. Empty otherwise.
    std::optional<CSaveFailure> takeSaveFailureToTell();

    // The records as every screen sees them: read only.
    const CSavedataUser* getUser() const { return mpUser.get(); }
    const CSavedataItem* getItem() const { return mpItem.get(); }
    const CSavedataShop* getShop() const { return mpShop.get(); }
    const CSavedataTime* getTime() const { return mpTime.get(); }
    const CSavedataToday* getToday() const { return mpToday.get(); }
    const CSavedataLog* getLog() const { return mpLog.get(); }
    const CSavedataConfig* getConfig() const { return mpConfig.get(); }

    // Drops the records and creates all seven again with their defaults; the item record has one
    // unit per row of the item table. Whether the game was loaded is left as it is.
    void initialize();
    // Drops the records and forgets the load; the getters return null until the next initialize().
    void terminate();
    bool isLoaded() const { return mLoaded; }

    // The owner the free accessors below read, created on first use. Tests drop it with
    // resetSharedSavedata() so that each one starts from a new game.
    static CSavedata* sharedSavedata();
    static void resetSharedSavedata();
    // In the game the shared owner is the rule layer's subclass, which installs its maker before
    // the first use; without a maker a plain owner is made.
    using Maker = std::unique_ptr<CSavedata> (*)();
    static void setSharedSavedataMaker(Maker maker);

protected:
    // The records to change: only the rules, which derive from this class, hand them to their
    // facets, so that no screen can write a record. Tests set a game's state up through them too.
    friend class scene_test::RecordWriter;
    CSavedataUser* editUser() const { return mpUser.get(); }
    CSavedataItem* editItem() const { return mpItem.get(); }
    CSavedataShop* editShop() const { return mpShop.get(); }
    CSavedataTime* editTime() const { return mpTime.get(); }
    CSavedataToday* editToday() const { return mpToday.get(); }
    CSavedataLog* editLog() const { return mpLog.get(); }
    CSavedataConfig* editConfig() const { return mpConfig.get(); }

private:
    void releaseRecords();
    void noteSaveResult(int error);
    // Notes how the writes that ended since the last call went.
    void collectWriteResults();

    // Calls the record operation on the seven records in the saving order, every one of them even
    // after a failure, and tells whether all succeeded.
    template <class Operation>
    bool forEachRecord(Operation operation) const;

    engine::RefPtr<CSavedataUser> mpUser;
    engine::RefPtr<CSavedataItem> mpItem;
    engine::RefPtr<CSavedataShop> mpShop;
    engine::RefPtr<CSavedataTime> mpTime;
    engine::RefPtr<CSavedataToday> mpToday;
    engine::RefPtr<CSavedataLog> mpLog;
    engine::RefPtr<CSavedataConfig> mpConfig;
    bool mLoaded = false;
    std::optional<CSaveFailure> mLastSaveFailure;
    std::optional<CSaveFailure> mFailureToTell;
};

// The records of the shared owner, read only; the first call creates it with every record at its
// defaults.
const CSavedataUser* SaveUser();
const CSavedataItem* SaveItem();
const CSavedataShop* SaveShop();
const CSavedataTime* SaveTime();
const CSavedataToday* SaveToday();
const CSavedataLog* SaveLog();
const CSavedataConfig* SaveConfig();
