// The desktop's transport: one worker thread takes the jobs in turn and runs each through libcurl
// (HttpTransfer), so a slow server never holds up a frame.
#include "engine/services/HttpTransport.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "engine/services/HttpTransfer.h"

namespace engine {

namespace {

class CurlHttpTransport final : public HttpTransport {
public:
    // The library itself is opened by the worker's first transfer (HttpTransfer).
    CurlHttpTransport() : mThread([this] { run(); }) {}

    ~CurlHttpTransport() override {
        {
            std::lock_guard lock(mMutex);
            mClosed = true;
            mQueue.clear();
            mFinished.clear();
        }
        mCancel = true;
        mWake.notify_all();
        mThread.join();
    }

    void submit(Job job) override {
        {
            std::lock_guard lock(mMutex);
            mQueue.push_back(std::move(job));
        }
        mWake.notify_one();
    }

    std::vector<Completion> takeFinished() override {
        std::vector<Completion> ready;
        std::lock_guard lock(mMutex);
        ready.swap(mFinished);
        return ready;
    }

private:
    void run() {
        std::unique_lock lock(mMutex);
        for (;;) {
            mWake.wait(lock, [this] { return mClosed || !mQueue.empty(); });
            if (mClosed) return;
            Job job = std::move(mQueue.front());
            mQueue.pop_front();
            lock.unlock();
            HttpResponse response = HttpTransfer::post(job.url, job.body, job.limits, mCancel);
            lock.lock();
            if (mClosed) return;
            mFinished.push_back({job.id, std::move(response)});
        }
    }

    std::mutex mMutex;
    std::condition_variable mWake;
    std::deque<Job> mQueue;
    std::vector<Completion> mFinished;
    bool mClosed = false;
    std::atomic<bool> mCancel{false};
    std::thread mThread;
};

} // namespace

std::unique_ptr<HttpTransport> HttpTransport::create() { return std::make_unique<CurlHttpTransport>(); }

} // namespace engine
