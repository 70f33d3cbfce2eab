// Asynchronous HTTP POST. Transfers run on a worker thread through libcurl; each completion is
// delivered on the main thread inside a frame (through Scheduler::performInMainThread), never from
// the worker. Every request has a connect and a total timeout, so a hung server ends as a failure
// instead of keeping a request in flight for ever. TLS certificates and host names are verified.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace engine {

struct HttpResponse {
    bool succeeded = false;       // transfer completed and status is 2xx
    long statusCode = 0;          // 0 when no response arrived
    std::string body;
    std::string errorText;        // libcurl's message on failure (never contains the request body)
    std::string tag;              // the request's tag, as given
};

struct HttpRequest {
    std::string url;
    std::string body;             // sent as application/x-www-form-urlencoded
    std::string tag;
    std::function<void(const HttpResponse&)> onComplete;
};

class HttpClient final {
public:
    static HttpClient* getInstance();
    // Waits for the worker to finish its current transfer, drops queued requests. Tests only.
    static void resetInstance();

    void post(HttpRequest request);

    void setTimeouts(long connectSeconds, long totalSeconds);
    long getConnectTimeout() const { return mConnectTimeout; }
    long getTotalTimeout() const { return mTotalTimeout; }

    ~HttpClient();

private:
    HttpClient();
    struct Worker;
    std::unique_ptr<Worker> mWorker;
    long mConnectTimeout = 10;
    long mTotalTimeout = 30;
};

} // namespace engine
