#include "save/CSavedata.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "data/CDatabase.h"
#include "engine/base/Log.h"
#include "engine/base/SingletonResets.h"
#include "engine/base/SlicedWork.h"
#include "engine/base/UserDefault.h"

namespace {

std::unique_ptr<CSavedata>& sharedSlot() {
    static std::unique_ptr<CSavedata> owner;
    return owner;
}

CSavedata::Maker& sharedMaker() {
    static CSavedata::Maker maker = nullptr;
    return maker;
}

} // namespace

CSavedata::CSavedata() { initialize(); }

CSavedata::~CSavedata() { terminate(); }

void CSavedata::initialize() {
    // The loaded flag stays: a new game started after the load is saved like any other.
    releaseRecords();
    mpUser.reset(CSavedataUser::create(DatabaseQuest()->numData()));
    mpItem.reset(CSavedataItem::create(DatabaseItem()->numData()));
    mpShop.reset(CSavedataShop::create());
    mpTime.reset(CSavedataTime::create());
    mpToday.reset(CSavedataToday::create());
    mpLog.reset(CSavedataLog::create());
    mpConfig.reset(CSavedataConfig::create());
}

void CSavedata::terminate() {
    releaseRecords();
    mLoaded = false;
}

void CSavedata::releaseRecords() {
    mpUser = nullptr;
    mpItem = nullptr;
    mpShop = nullptr;
    mpTime = nullptr;
    mpToday = nullptr;
    mpLog = nullptr;
    mpConfig = nullptr;
}

template <class Operation>
bool CSavedata::forEachRecord(Operation operation) const {
    const std::array<CSavedataBase*, 7> records = {mpUser.get(), mpItem.get(),  mpShop.get(), mpTime.get(),
                                                   mpToday.get(), mpLog.get(), mpConfig.get()};
    bool all = true;
    for (CSavedataBase* record : records) {
        // A record that was terminated counts as failed rather than being touched.
        all = (record != nullptr && operation(*record)) && all;
    }
    return all;
}

bool CSavedata::doLoad() {
    finishWrites();
    const bool all = forEachRecord([](CSavedataBase& record) { return record.doLoad(); });
    // Marked even after a failure: the records that failed keep their defaults, and play goes on.
    mLoaded = true;
    return all;
}

bool CSavedata::doSave() {
    if (!mLoaded) return false;
    // The stored settings hold all seven copies, so they are written once for the whole save, in
    // one batch with the files: all of them are replaced or none, so the files alone, and the
    // settings alone, always hold one whole save.
    // The texts are made here, between two frames, and written on the writer's thread, which
    // replaces only the files whose text changed since it last wrote them (after a failed write,
    // all of that batch's files again).
    collectWriteResults();
    std::vector<engine::FileUtils::Replacement> files;
    int keepAsideError = 0;
    const bool all = forEachRecord([&](CSavedataBase& record) {
        // A frame that saves may go on with the next record in the next frame: nothing else of the
        // game runs in between.
        engine::SlicedWork::pausePoint();
        int error = 0;
        std::optional<std::string> text = record.prepareSave(error);
        if (!text) {
            keepAsideError = error;
            return false;
        }
        CSavedataBase::storePreference(record.getFilename(), *text);
        files.emplace_back(record.getSaveFilePath(), std::move(*text));
        return true;
    });
    engine::UserDefault::getInstance()->flushInBackground(std::move(files), all ? 0 : keepAsideError);
    return all;
}

void CSavedata::finishWrites() {
    engine::UserDefault::getInstance()->finishWrites();
    collectWriteResults();
}

void CSavedata::collectWriteResults() {
    for (const engine::FileUtils::WriteResult& result : engine::UserDefault::getInstance()->takeWriteResults()) {
        noteSaveResult(result.error);
    }
}

void CSavedata::noteSaveResult(int error) {
    if (error == 0) {
        mLastSaveFailure.reset();
        mFailureToTell.reset();
        return;
    }
    const CSaveFailure failure(error);
    ENGINE_LOG_ERROR("the game could not be saved: %s", failure.describe());
    if (!mLastSaveFailure || mLastSaveFailure->cause() != failure.cause()) mFailureToTell = failure;
    mLastSaveFailure = failure;
}

std::optional<CSaveFailure> CSavedata::takeSaveFailureToTell() {
    collectWriteResults();
    return std::exchange(mFailureToTell, std::nullopt);
}

CSavedata* CSavedata::sharedSavedata() {
    auto& owner = sharedSlot();
    if (!owner) {
        owner = sharedMaker() ? sharedMaker()() : std::make_unique<CSavedata>();
        engine::SingletonResets::add(&CSavedata::resetSharedSavedata);
    }
    return owner.get();
}

void CSavedata::resetSharedSavedata() { sharedSlot().reset(); }

void CSavedata::setSharedSavedataMaker(Maker maker) { sharedMaker() = maker; }

const CSavedataUser* SaveUser() { return CSavedata::sharedSavedata()->getUser(); }
const CSavedataItem* SaveItem() { return CSavedata::sharedSavedata()->getItem(); }
const CSavedataShop* SaveShop() { return CSavedata::sharedSavedata()->getShop(); }
const CSavedataTime* SaveTime() { return CSavedata::sharedSavedata()->getTime(); }
const CSavedataToday* SaveToday() { return CSavedata::sharedSavedata()->getToday(); }
const CSavedataLog* SaveLog() { return CSavedata::sharedSavedata()->getLog(); }
const CSavedataConfig* SaveConfig() { return CSavedata::sharedSavedata()->getConfig(); }
