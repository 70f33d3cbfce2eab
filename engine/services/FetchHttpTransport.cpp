// The browser's transport: each job goes out through emscripten_fetch (the page's own request
// machinery, so the server must answer CORS for the page's origin), one at a time, and its end
// arrives from the browser's event loop between frames.
//
// What the browser decides for itself: it follows redirects (to the same rules of origin), and it
// has no separate connect timeout, so the total one stands for both. A reply over the size limit
// is still refused, once it has arrived.
#include "engine/services/HttpTransport.h"

#include <emscripten/fetch.h>

#include <cstring>
#include <deque>

namespace engine {

namespace {

constexpr const char* kFormHeaders[] = {"Content-Type", "application/x-www-form-urlencoded", nullptr};

bool speaksHttp(const std::string& url) { return url.starts_with("http://") || url.starts_with("https://"); }

class FetchHttpTransport final : public HttpTransport {
public:
    ~FetchHttpTransport() override {
        // Closing an unfinished fetch aborts it without calling its handlers.
        if (mInFlight) emscripten_fetch_close(mInFlight);
    }

    void submit(Job job) override {
        mQueue.push_back(std::move(job));
        startNext();
    }

    std::vector<Completion> takeFinished() override {
        std::vector<Completion> ready;
        ready.swap(mFinished);
        return ready;
    }

private:
    void startNext() {
        while (!mInFlight && !mQueue.empty()) {
            mCurrent = std::move(mQueue.front());
            mQueue.pop_front();
            if (!speaksHttp(mCurrent.url)) {
                HttpResponse refused;
                refused.errorText = "only http and https are spoken";
                mFinished.push_back({mCurrent.id, std::move(refused)});
                continue;
            }
            emscripten_fetch_attr_t attr;
            emscripten_fetch_attr_init(&attr);
            std::strcpy(attr.requestMethod, "POST");
            attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
            attr.requestHeaders = kFormHeaders;
            attr.requestData = mCurrent.body.data();
            attr.requestDataSize = mCurrent.body.size();
            attr.timeoutMSecs = static_cast<unsigned long>(mCurrent.limits.totalSeconds) * 1000;
            attr.userData = this;
            attr.onsuccess = &FetchHttpTransport::ended;
            attr.onerror = &FetchHttpTransport::ended;
            mInFlight = emscripten_fetch(&attr, mCurrent.url.c_str());
        }
    }

    static void ended(emscripten_fetch_t* fetch) {
        auto* self = static_cast<FetchHttpTransport*>(fetch->userData);
        HttpResponse response;
        response.statusCode = fetch->status;
        const auto bytes = static_cast<size_t>(fetch->numBytes);
        if (fetch->status == 0) {
            response.errorText = "no reply (network, timeout or the server's CORS answer)";
        } else if (bytes > self->mCurrent.limits.maxResponseBytes) {
            response.errorText = "reply too large";
        } else {
            response.body.assign(fetch->data ? fetch->data : "", fetch->data ? bytes : 0);
            response.succeeded = fetch->status >= 200 && fetch->status < 300;
            if (!response.succeeded) response.errorText = "HTTP status " + std::to_string(fetch->status);
        }
        self->mFinished.push_back({self->mCurrent.id, std::move(response)});
        emscripten_fetch_close(fetch);
        self->mInFlight = nullptr;
        self->startNext();
    }

    std::deque<Job> mQueue;
    // The body must stay put while the fetch is under way.
    Job mCurrent{};
    emscripten_fetch_t* mInFlight = nullptr;
    std::vector<Completion> mFinished;
};

} // namespace

std::unique_ptr<HttpTransport> HttpTransport::create() { return std::make_unique<FetchHttpTransport>(); }

} // namespace engine
