/*
 * Runs one form POST from start to finish on the calling thread and turns the outcome into an
 * HttpResponse. While curl_easy_perform blocks, libcurl calls back into collectBody, which gathers
 * the reply up to the limit, and checkCancel, which polls the caller's flag. Both work on objects
 * that must stay alive until the transfer ends.
 */
#include "engine/services/HttpTransfer.h"

#include <curl/curl.h>

#include <memory>

namespace engine {

namespace {

struct Sink {
    std::string body;
    size_t limit;
    bool overflowed = false;
};

size_t collectBody(char* data, size_t size, size_t count, void* user) {
    auto* sink = static_cast<Sink*>(user);
    size_t bytes = size * count;
    // The body never grows past the limit, so the subtraction cannot wrap. With a limit of 10 and
    // 8 bytes held, a block of 3 exceeds the remaining 2 and is refused whole.
    if (bytes > sink->limit - sink->body.size()) {
        sink->overflowed = true;
        // Anything but `bytes` makes the library stop with a write error.
        return bytes == 0 ? 1 : 0;
    }
    sink->body.append(data, bytes);
    return bytes;
}

// A nonzero return makes libcurl abort, and post then reports a failure.
int checkCancel(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<const std::atomic<bool>*>(user)->load() ? 1 : 0;
}

struct EasyDeleter {
    void operator()(CURL* curl) const { curl_easy_cleanup(curl); }
};
struct HeaderListDeleter {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

} // namespace

HttpResponse HttpTransfer::post(const std::string& url, const std::string& body, const Limits& limits,
                                const std::atomic<bool>& cancel) {
    HttpResponse response;
    std::unique_ptr<CURL, EasyDeleter> curl(curl_easy_init());
    if (!curl) {
        response.errorText = "cannot start a transfer";
        return response;
    }
    // "Expect:" stops the library from waiting for a 100 Continue the server may never send.
    curl_slist* headers = curl_slist_append(nullptr, "Content-Type: application/x-www-form-urlencoded");
    if (headers) headers = curl_slist_append(headers, "Expect:");
    std::unique_ptr<curl_slist, HeaderListDeleter> headerList(headers);

    Sink sink{{}, limits.maxResponseBytes};
    char errorBuffer[CURL_ERROR_SIZE] = {};
    CURL* handle = curl.get();
    curl_easy_setopt(handle, CURLOPT_URL, url.c_str());
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(handle, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 0L);
    // Keeps libcurl from using signals for timeouts, which is unsafe in a process with several
    // threads.
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT, limits.connectSeconds);
    curl_easy_setopt(handle, CURLOPT_TIMEOUT, limits.totalSeconds);
    curl_easy_setopt(handle, CURLOPT_POST, 1L);
    // libcurl keeps this pointer without copying, so the body must outlive the transfer. The
    // explicit size lets it contain zero bytes.
    curl_easy_setopt(handle, CURLOPT_POSTFIELDS, body.data());
    curl_easy_setopt(handle, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
    curl_easy_setopt(handle, CURLOPT_HTTPHEADER, headerList.get());
    // Refuses a reply whose announced length is too large; collectBody catches those that announce
    // none.
    curl_easy_setopt(handle, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maxResponseBytes));
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, collectBody);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, &sink);
    // Without this the progress callback is not called and cancelling has no effect.
    curl_easy_setopt(handle, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(handle, CURLOPT_XFERINFOFUNCTION, checkCancel);
    curl_easy_setopt(handle, CURLOPT_XFERINFODATA, &cancel);
    curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, errorBuffer);

    CURLcode result = curl_easy_perform(handle);
    // Read after a failure too: the status may have arrived before the transfer broke off.
    curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &response.statusCode);

    // Tested first, since a refused block would otherwise show up as a plain write error.
    if (sink.overflowed || result == CURLE_FILESIZE_EXCEEDED) {
        response.errorText = "reply larger than " + std::to_string(limits.maxResponseBytes) + " bytes";
    } else if (result != CURLE_OK) {
        // libcurl may leave the buffer empty, in which case the general text for the code is used.
        response.errorText = errorBuffer[0] ? errorBuffer : curl_easy_strerror(result);
    } else if (response.statusCode < 200 || response.statusCode > 299) {
        // A 302 ends here as well. The reply body is kept so the caller can read what the server
        // said.
        response.errorText = "HTTP status " + std::to_string(response.statusCode);
        response.body = std::move(sink.body);
    } else {
        response.succeeded = true;
        response.body = std::move(sink.body);
    }
    return response;
}

} // namespace engine
