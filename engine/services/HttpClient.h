// Asynchronous HTTP POST. Transfers run off the frame through the platform's transport
// (HttpTransport.h: a libcurl worker thread on the desktop, fetch in the browser); each completion
// is delivered on the main thread inside a frame (by a per-frame scheduler entry that runs while
// requests are outstanding). The transport sees only the address, the body and an id; the tags
// and callbacks stay on the main side and are called or dropped there. Every request has a connect
// and a total timeout, so a hung server ends as a failure instead of keeping a request in flight
// for ever. TLS certificates and host names are verified.
//
// Requests run one after another in the order posted, so completions arrive in that order. Only
// http and https are spoken and, on the desktop, redirects are not followed (a 3xx reply is a
// failure): a redirect could otherwise send the form body, which carries the player's id,
// somewhere else (a browser follows them by its own rules of origin). A reply body larger than
// kMaxResponseBytes is a failure. The request body is never logged.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

namespace engine {

struct HttpResponse {
    bool succeeded = false;       // transfer completed and status is 2xx
    long statusCode = 0;          // 0 when no response arrived
    std::string body;
    std::string errorText;        // the transport's message on failure (never contains the request body)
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
    // Cuts the current transfer short and joins the worker; queued requests and completions not yet
    // delivered are dropped, so nothing from before the reset reaches a callback. Tests only.
    static void resetInstance();

    static constexpr size_t kMaxResponseBytes = 1024 * 1024;

    // Call on the main thread. onComplete runs there too, inside a later Director::step.
    void post(HttpRequest request);

    // For requests posted from now on. Values below one second are raised to one: a zero would mean
    // "no limit" to the transfer library and let a hung server hold the queue for ever.
    void setTimeouts(long connectSeconds, long totalSeconds);
    long getConnectTimeout() const { return mConnectTimeout; }
    long getTotalTimeout() const { return mTotalTimeout; }

    ~HttpClient();

private:
    HttpClient();
    void ensureDelivery();
    struct Worker;
    std::shared_ptr<Worker> mWorker;
    long mConnectTimeout = 10;
    long mTotalTimeout = 30;
};

} // namespace engine
