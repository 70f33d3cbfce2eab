// One HTTP POST, performed synchronously with libcurl on the calling thread (the HTTP worker); the
// first opens the library (CurlLibrary).
//
// Holds the transfer rules in one place: only http and https, no redirects, TLS verified as the
// library does by default, connect and total timeouts, and a cap on the reply size.
#pragma once

#include <atomic>
#include <cstddef>
#include <string>

#include "engine/services/HttpTransport.h"

namespace engine {

class HttpTransfer final {
public:
    using Limits = HttpTransport::Limits;

    // Sends `body` as a form to `url`. Setting `cancel` aborts the transfer as a failure soon after.
    static HttpResponse post(const std::string& url, const std::string& body, const Limits& limits,
                             const std::atomic<bool>& cancel);
};

} // namespace engine
