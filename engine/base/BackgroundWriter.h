// Writes batches of files on a thread of its own, so that the disk's waits (its syncs above all)
// never hold up a frame.
//
// Each batch handed over is a whole save: the text of every file it is made of. The writer keeps
// the text it last wrote to each file and writes only the files whose text differs, together in one FileUtils::writeFilesAtomically batch: all of them replaced or
// none. Batches are written one at a time, in the order they came. One handed over while another
// waits takes the waiting one's place, since only the newest save matters: a file both name gets
// the newer text, a file only the older one names is still written. A batch that fails forgets the
// texts of its files, so the next one writes them again whatever they held.
//
// A batch waits a moment (10 ms) before it is written, so that saves that come close together (a
// save and a setting of the same frame, a headless run faster than real time) cost one write: what
// comes meanwhile takes the waiting batch's place. A kill during the wait leaves the save before
// it, whole; finishing cuts the wait short.
//
// The results go back to the thread that hands the batches over, which asks for them
// (takeResults); nothing is called from the writer's thread. The thread runs while there is
// something to write and ends when there is not, so that a writer that is done (finish) holds no
// thread: a process forked then (as the crash tests do) starts one of its own when it writes.
//
// Where there are no threads (the browser), the writer writes in place instead: each batch before
// write() returns, by the same rules but without the moment's wait. Where the writable folder is
// only a copy of the storage (FileUtils::setPersistence), a batch's result is handed out only once
// the write-back that holds it has ended, and a failed write-back fails the batch: a save counts
// as done only once it is in the storage.
#pragma once

#include <chrono>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/FileUtils.h"

namespace engine {

class BackgroundWriter final {
public:
    // How long a game's save waits for the next before it is written.
    static constexpr std::chrono::milliseconds kGathering{10};
    enum class Mode { kOnItsThread, kInPlace };
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    static constexpr Mode kPlatformMode = Mode::kInPlace;
#else
    static constexpr Mode kPlatformMode = Mode::kOnItsThread;
#endif

    explicit BackgroundWriter(std::chrono::milliseconds gathering = kGathering, Mode mode = kPlatformMode);
    // Writes what was handed over first.
    ~BackgroundWriter();
    BackgroundWriter(const BackgroundWriter&) = delete;
    BackgroundWriter& operator=(const BackgroundWriter&) = delete;

    // `knownError`: a failure the save met before its files were written (a file that could not be
    // kept aside); it is the batch's result when the write itself works.
    void write(std::vector<FileUtils::Replacement> files, int knownError = 0);
    // Files that are not a save (a setting): written with the batch waiting, or in one of their own,
    // with no result of their own either way.
    void writeAlong(std::vector<FileUtils::Replacement> files);
    // Returns once everything handed over is written.
    void finish();
    // Writes the files on the calling thread, after everything handed over, by the same rule; its
    // result is returned, not kept for takeResults.
    FileUtils::WriteResult writeNow(std::vector<FileUtils::Replacement> files);
    // How each batch written since the last call ended, oldest first: a batch that took another's
    // place counts once. A batch whose write-back has not ended yet is left for a later call, and
    // so are the ones after it.
    std::vector<FileUtils::WriteResult> takeResults();
    // Files written since the writer was made.
    size_t filesWritten() const;

private:
    struct Batch {
        std::vector<FileUtils::Replacement> files;
        // None for files written along: the batch has no result then.
        std::optional<int> knownError;
        // A copy of the instance (its folders and test hooks) taken on the handing thread: the
        // writer's thread never makes one, and a reset of the instance cannot pull it away mid-write.
        std::shared_ptr<const FileUtils> fileUtils;
    };
    void hand(std::vector<FileUtils::Replacement> files, std::optional<int> knownError);
    // A batch written, waiting for its result to be taken.
    struct Outcome {
        FileUtils::WriteResult result;
        // The change of the writable folder that wrote its files (FileUtils::changesMade), 0 when
        // it wrote none; and their paths, forgotten when the write-back fails.
        uint64_t change = 0;
        std::vector<std::string> paths;
    };
    void run();
    // Writes the waiting batches, one after another, and keeps the outcomes of those that have a
    // result; `gather`: each waits its moment first.
    void writeWaiting(std::unique_lock<std::mutex>& lock, bool gather);
    // Writes the batch's changed files, the lock released meanwhile, and notes what they hold.
    Outcome writeBatch(Batch& batch, std::unique_lock<std::mutex>& lock);

    const std::chrono::milliseconds mGathering;
    const Mode mMode;
    mutable std::mutex mMutex;
    std::condition_variable mIdle;
    // Ends the gathering when somebody waits for the writes.
    std::condition_variable mHurried;
    bool mHurry = false;
    std::optional<Batch> mWaiting;
    bool mRunning = false;
    std::map<std::string, std::string> mWritten;
    std::vector<Outcome> mOutcomes;
    size_t mFilesWritten = 0;
    // Started by a batch that finds none running; joined once it has ended.
    std::thread mThread;
};

} // namespace engine
