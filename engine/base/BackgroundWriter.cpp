/*
 * Batches pass through a single waiting slot: handing one over merges it into whatever still waits
 * there, and a loop empties the slot, on a short-lived thread or on the caller's in in-place mode.
 * Each batch is compared with the texts last written, and only the differing files go to disk. One
 * mutex guards the slot, the remembered texts and the outcomes, and is released during the disk
 * work. Outcomes queue in order until the owner takes them.
 */
#include "engine/base/BackgroundWriter.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace engine {

BackgroundWriter::BackgroundWriter(std::chrono::milliseconds gathering, Mode mode) : mGathering(gathering), mMode(mode) {}

BackgroundWriter::~BackgroundWriter() { finish(); }

void BackgroundWriter::write(std::vector<FileUtils::Replacement> files, int knownError) {
    hand(std::move(files), knownError);
}

void BackgroundWriter::writeAlong(std::vector<FileUtils::Replacement> files) { hand(std::move(files), std::nullopt); }

void BackgroundWriter::hand(std::vector<FileUtils::Replacement> files, std::optional<int> knownError) {
    std::unique_lock lock(mMutex);
    if (mWaiting) {
        // The older batch's files the newer one leaves out go first; the newer one's order (its
        // stored settings last) is kept.
        std::vector<FileUtils::Replacement> merged;
        // With A1 and B1 waiting and B2 and C2 handed over, the batch becomes A1, B2, C2.
        for (auto& older : mWaiting->files) {
            const bool named = std::any_of(files.begin(), files.end(),
                                           [&older](const auto& newer) { return newer.first == older.first; });
            if (!named) merged.push_back(std::move(older));
        }
        std::move(files.begin(), files.end(), std::back_inserter(merged));
        files = std::move(merged);
        // A setting that takes a waiting save's place inherits its error value, 0 included, so
        // that the save still gets a result.
        if (!knownError) knownError = mWaiting->knownError;
    }
    mWaiting = Batch{std::move(files), knownError, std::make_shared<const FileUtils>(*FileUtils::getInstance())};
    if (mMode == Mode::kInPlace) {
        writeWaiting(lock, false);
        return;
    }
    if (mRunning) return;
    // The thread before has left its loop (it cleared mRunning under the lock); it only returns.
    if (mThread.joinable()) mThread.join();
    // Set before the thread starts, so that finish() waits even for a thread that has not yet
    // taken the lock.
    mRunning = true;
    mThread = std::thread(&BackgroundWriter::run, this);
}

void BackgroundWriter::finish() {
    std::unique_lock lock(mMutex);
    mHurry = true;
    mHurried.notify_all();
    mIdle.wait(lock, [this] { return !mRunning; });
    mHurry = false;
    if (mThread.joinable()) mThread.join();
}

FileUtils::WriteResult BackgroundWriter::writeNow(std::vector<FileUtils::Replacement> files) {
    finish();
    std::unique_lock lock(mMutex);
    Batch batch{std::move(files), std::nullopt, std::make_shared<const FileUtils>(*FileUtils::getInstance())};
    return writeBatch(batch, lock).result;
}

std::vector<FileUtils::WriteResult> BackgroundWriter::takeResults() {
    std::lock_guard lock(mMutex);
    std::vector<FileUtils::WriteResult> results;
    auto outcome = mOutcomes.begin();
    for (; outcome != mOutcomes.end(); ++outcome) {
        // With changes 4 and 5 queued and write-backs ended up to 4, the first result is handed
        // out and the second stays.
        if (outcome->result && outcome->change != 0) {
            const std::optional<int> stored = FileUtils::persistenceOf(outcome->change);
            if (!stored) break;
            if (*stored != 0) {
                outcome->result = FileUtils::WriteResult{*stored};
                for (const std::string& path : outcome->paths) mWritten.erase(path);
            }
        }
        results.push_back(outcome->result);
    }
    mOutcomes.erase(mOutcomes.begin(), outcome);
    return results;
}

size_t BackgroundWriter::filesWritten() const {
    std::lock_guard lock(mMutex);
    return mFilesWritten;
}

BackgroundWriter::Outcome BackgroundWriter::writeBatch(Batch& batch, std::unique_lock<std::mutex>& lock) {
    std::vector<FileUtils::Replacement> changed;
    for (auto& file : batch.files) {
        auto written = mWritten.find(file.first);
        if (written == mWritten.end() || written->second != file.second) changed.push_back(std::move(file));
    }
    lock.unlock();
    const FileUtils::WriteResult result =
        changed.empty() ? FileUtils::WriteResult{} : batch.fileUtils->writeFilesAtomically(changed);
    // Read after the write, which raises the counter, so the number is never below this batch's
    // own change.
    const uint64_t change = changed.empty() ? 0 : FileUtils::changesMade();
    lock.lock();
    Outcome outcome{result ? FileUtils::WriteResult{batch.knownError.value_or(0)} : result, change, {}};
    for (auto& [path, text] : changed) {
        outcome.paths.push_back(path);
        if (result) {
            mWritten[path] = std::move(text);
        } else {
            // A failed rename can leave some files replaced and others not, so the remembered text
            // no longer tells what is on disk.
            mWritten.erase(path);
        }
    }
    if (result) mFilesWritten += changed.size();
    return outcome;
}

void BackgroundWriter::writeWaiting(std::unique_lock<std::mutex>& lock, bool gather) {
    // A batch handed over while the lock was released for writing is picked up by the next turn.
    while (mWaiting) {
        if (gather) mHurried.wait_for(lock, mGathering, [this] { return mHurry; });
        Batch batch = std::move(*mWaiting);
        mWaiting.reset();
        Outcome outcome = writeBatch(batch, lock);
        if (batch.knownError) mOutcomes.push_back(std::move(outcome));
    }
}

void BackgroundWriter::run() {
    std::unique_lock lock(mMutex);
    writeWaiting(lock, true);
    // The lock is held from the loop's last look at the slot to here, so hand() cannot leave a
    // batch with a thread that is about to end.
    mRunning = false;
    mIdle.notify_all();
}

} // namespace engine
