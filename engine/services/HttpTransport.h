// How the HTTP client's requests travel: on the desktop a worker thread runs each through libcurl
// (CurlHttpTransport.cpp), in the browser the page's fetch carries them (FetchHttpTransport.cpp).
// The build takes one of the two. Either way the client sees requests go in and completions come
// out on the main thread, in the order posted, with the rules of HttpClient.h.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/services/HttpClient.h"

namespace engine {

class HttpTransport {
public:
    struct Limits {
        long connectSeconds;
        long totalSeconds;
        size_t maxResponseBytes;
    };
    // What travels of a request: never its callback or its tag, which stay with the client.
    struct Job {
        uint64_t id;
        std::string url;
        std::string body;
        Limits limits;
    };
    struct Completion {
        uint64_t id;
        HttpResponse response;
    };

    // The platform's transport, ready for jobs.
    static std::unique_ptr<HttpTransport> create();

    // Destroying the transport cuts the current transfer short; nothing of it completes afterwards.
    virtual ~HttpTransport() = default;
    // Main thread. Jobs travel one after another in the order submitted.
    virtual void submit(Job job) = 0;
    // Main thread: the jobs finished since the last call, in order.
    virtual std::vector<Completion> takeFinished() = 0;
};

} // namespace engine
