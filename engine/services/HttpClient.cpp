#include "engine/services/HttpClient.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <map>
#include <vector>

#include "engine/base/SingletonResets.h"
#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"
#include "engine/services/HttpTransport.h"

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

// What stays on the main side of a request: its callback may hold game objects that must be
// released where they live.
struct Waiting {
    std::string tag;
    std::function<void(const HttpResponse&)> onComplete;
};

} // namespace

// The transport and the requests waiting for it. The frame's delivery callback holds it too, so
// it outlives a client that is reset while the director still has that callback registered.
// Main thread only.
struct HttpClient::Worker {
    std::unique_ptr<HttpTransport> transport = HttpTransport::create();
    // The scheduler entry that hands finished transfers to their callbacks, once per frame.
    const std::string deliveryKey = nextDeliveryKey();
    // Posted and not yet delivered, by request id.
    std::map<uint64_t, Waiting> waiting;
    uint64_t nextId = 0;

    // Inside a frame.
    void deliver() {
        if (!transport) return;
        for (auto& completion : transport->takeFinished()) {
            auto it = waiting.find(completion.id);
            if (it == waiting.end()) continue;
            Waiting request = std::move(it->second);
            waiting.erase(it);
            completion.response.tag = std::move(request.tag);
            if (request.onComplete) request.onComplete(completion.response);
            // A callback may have reset the client.
            if (!transport) return;
        }
    }

    bool idle() const { return !transport || waiting.empty(); }
};

HttpClient::HttpClient() : mWorker(std::make_shared<Worker>()) {}

HttpClient::~HttpClient() {
    // Dropped here, whatever the transport was doing with their requests.
    mWorker->waiting.clear();
    mWorker->transport.reset();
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
    const uint64_t id = mWorker->nextId++;
    mWorker->waiting.emplace(id, Waiting{std::move(request.tag), std::move(request.onComplete)});
    mWorker->transport->submit({id, std::move(request.url), std::move(request.body),
                                {mConnectTimeout, mTotalTimeout, kMaxResponseBytes}});
    ensureDelivery();
}

// The transport never touches the director: it may be replaced between frames (tests reset it).
// The main thread registers a per-frame delivery instead, which removes itself once nothing is
// outstanding and is registered again by the next post.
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
