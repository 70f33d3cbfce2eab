/*
 * Hands jobs to a fixed set of threads, each with its own slot to sleep on. One mutex guards the
 * waiting jobs, the idle list and the stop flag; a job is put either in an idle worker's slot or
 * in the waiting line. A worker looks at the line before it goes idle, and a wake without a job
 * ends it.
 */
#include "WorkerQueue.h"

namespace gameserver {

WorkerQueue::WorkerQueue(size_t threads) {
    // At least one worker, even for 0. All slots exist before the first thread starts.
    for (size_t i = 0; i < std::max<size_t>(threads, 1); ++i) mSlots.push_back(std::make_unique<Slot>());
    for (auto& slot : mSlots) mThreads.emplace_back([this, &slot = *slot] { work(slot); });
}

WorkerQueue::~WorkerQueue() { shutdown(); }

void WorkerQueue::enqueue(std::function<void()> job) {
    Slot* worker = nullptr;
    {
        std::lock_guard<std::mutex> hold(mMutex);
        if (mIdle.empty()) {
            mWaiting.push_back(std::move(job));
            return;
        }
        // The one idle last: its stack and caches are the warmest.
        worker = mIdle.back();
        mIdle.pop_back();
        // Off the idle list, the slot is this caller's alone; the job must be in it before the
        // post.
        worker->job = std::move(job);
    }
    worker->woken.post();
}

void WorkerQueue::shutdown() {
    std::vector<Slot*> idle;
    {
        std::lock_guard<std::mutex> hold(mMutex);
        // The destructor calls this again after an explicit shutdown; the threads must not be
        // joined twice.
        if (mStopping) return;
        mStopping = true;
        idle.swap(mIdle);
    }
    // Woken without a job: the sign to end.
    for (Slot* worker : idle) worker->woken.post();
    for (auto& thread : mThreads) thread.join();
}

void WorkerQueue::work(Slot& slot) {
    for (;;) {
        std::function<void()> job;
        {
            std::lock_guard<std::mutex> hold(mMutex);
            // Looked at before the stop flag, so that jobs still waiting are run before the
            // workers end.
            if (!mWaiting.empty()) {
                job = std::move(mWaiting.front());
                mWaiting.pop_front();
            } else if (mStopping) {
                return;
            } else {
                // Under the same lock as the look at the line, so no job can be queued unseen
                // between the two.
                mIdle.push_back(&slot);
            }
        }
        if (!job) {
            slot.woken.wait();
            if (!slot.job) return;
            job = std::move(slot.job);
            // A moved-from function may still hold something; left there, it would hide the empty
            // slot that means the end.
            slot.job = nullptr;
        }
        job();
    }
}

} // namespace gameserver
