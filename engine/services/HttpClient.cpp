#include "engine/services/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/base/SingletonResets.h"
#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"
#include "engine/services/HttpTransfer.h"

namespace engine {

namespace {

// Each client gets its own scheduler key, so a reset client's leftover entry never stands in for
// (or removes) the entry of its successor.
std::string nextDeliveryKey() {
    static std::atomic<unsigned> serial{0};
    return "engine.HttpClient.delivery." + std::to_string(++serial);
}

std::unique_ptr<HttpClient>& instanceSlot() {
    static std::unique_ptr<HttpClient> instance;
    return instance;
}

// What the worker sees of a request: never its callback, which may hold game objects that must be
// released where they live, on the main thread.
struct Job {
    uint64_t id;
    std::string url;
    std::string body;
    std::string tag;
    HttpTransfer::Limits limits;
};

struct Completion {
    uint64_t id;
    HttpResponse response;
};

} // namespace

// What the worker thread and the main thread share. The frame's delivery callback holds it too, so
// it outlives a client that is reset while the director still has that callback registered.
struct HttpClient::Worker {
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<Job> queue;
    std::vector<Completion> finished;
    // Posted and not yet handed to the main thread: queued, in transfer, or finished.
    size_t outstanding = 0;
    bool closed = false;
    std::atomic<bool> cancel{false};
    std::thread thread;
    // The scheduler entry that hands finished transfers to their callbacks, once per frame.
    const std::string deliveryKey = nextDeliveryKey();
    // Main thread only (posting, delivering, destruction): the callbacks by request id.
    std::map<uint64_t, std::function<void(const HttpResponse&)>> callbacks;
    uint64_t nextId = 0;

    void run() {
        std::unique_lock lock(mutex);
        for (;;) {
            wake.wait(lock, [this] { return closed || !queue.empty(); });
            if (closed) return;
            Job job = std::move(queue.front());
            queue.pop_front();
            lock.unlock();
            HttpResponse response = HttpTransfer::post(job.url, job.body, job.limits, cancel);
            response.tag = std::move(job.tag);
            lock.lock();
            if (closed) return;
            finished.push_back({job.id, std::move(response)});
        }
    }

    // Main thread, inside a frame.
    void deliver() {
        std::vector<Completion> ready;
        {
            std::lock_guard lock(mutex);
            if (closed) return;
            ready.swap(finished);
            outstanding -= ready.size();
        }
        for (const auto& completion : ready) {
            auto it = callbacks.find(completion.id);
            if (it == callbacks.end()) continue;
            const std::function<void(const HttpResponse&)> onComplete = std::move(it->second);
            callbacks.erase(it);
            if (onComplete) onComplete(completion.response);
        }
    }

    bool idle() {
        std::lock_guard lock(mutex);
        return closed || outstanding == 0;
    }
};

HttpClient::HttpClient() : mWorker(std::make_shared<Worker>()) {
    // Not thread-safe in the library: done here, on the main thread, before any transfer exists.
    static std::once_flag curlReady;
    std::call_once(curlReady, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    mWorker->thread = std::thread([worker = mWorker.get()] { worker->run(); });
}

HttpClient::~HttpClient() {
    {
        std::lock_guard lock(mWorker->mutex);
        mWorker->closed = true;
        mWorker->queue.clear();
        mWorker->finished.clear();
    }
    // Dropped here, on the main thread, whatever the worker was doing with their requests.
    mWorker->callbacks.clear();
    mWorker->cancel = true;
    mWorker->wake.notify_all();
    mWorker->thread.join();
}

HttpClient* HttpClient::getInstance() {
    auto& instance = instanceSlot();
    if (!instance) {
        instance.reset(new HttpClient());
        SingletonResets::add(&HttpClient::resetInstance);
    }
    return instance.get();
}

void HttpClient::resetInstance() { instanceSlot().reset(); }

void HttpClient::setTimeouts(long connectSeconds, long totalSeconds) {
    mConnectTimeout = std::max(1L, connectSeconds);
    mTotalTimeout = std::max(1L, totalSeconds);
}

void HttpClient::post(HttpRequest request) {
    {
        std::lock_guard lock(mWorker->mutex);
        const uint64_t id = mWorker->nextId++;
        mWorker->callbacks.emplace(id, std::move(request.onComplete));
        mWorker->queue.push_back({id, std::move(request.url), std::move(request.body), std::move(request.tag),
                                  {mConnectTimeout, mTotalTimeout, kMaxResponseBytes}});
        ++mWorker->outstanding;
    }
    mWorker->wake.notify_one();
    ensureDelivery();
}

// The worker never touches the director: it may be replaced between frames (tests reset it), and a
// pointer taken on the worker thread could outlive it. The main thread registers a per-frame
// delivery instead, which removes itself once nothing is outstanding and is registered again by the
// next post.
void HttpClient::ensureDelivery() {
    Scheduler* scheduler = Director::getInstance()->getScheduler();
    if (scheduler->isScheduled(nullptr, mWorker->deliveryKey)) return;
    auto deliverFinished = [worker = mWorker](float) {
        worker->deliver();
        // Checked after the callbacks: one of them may have posted the next request.
        if (worker->idle()) Director::getInstance()->getScheduler()->unschedule(nullptr, worker->deliveryKey);
    };
    scheduler->schedule(nullptr, mWorker->deliveryKey, deliverFinished, 0, -1, 0);
}

} // namespace engine
