/*
 * Runs one libcurl easy handle from setup to result inside a single call and turns the outcome
 * into an HttpResponse. While easyPerform blocks, libcurl calls back into collectBody with reply
 * bytes and into checkCancel to ask whether to go on. Both reach their state through raw pointers,
 * so the sink and the cancel flag must outlive the transfer.
 */
#include "engine/services/HttpTransfer.h"

#include <memory>

#include "engine/services/CurlLibrary.h"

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
    // Compares against the room left, which cannot wrap because the body never grows past the
    // limit. With a limit of 10 and 8 bytes held, 2 more fit and 3 overflow.
    if (bytes > sink->limit - sink->body.size()) {
        sink->overflowed = true;
        // Anything but `bytes` makes the library stop with a write error.
        return bytes == 0 ? 1 : 0;
    }
    sink->body.append(data, bytes);
    return bytes;
}

// A nonzero return makes libcurl abort, so easyPerform reports an error and post takes its failure
// path.
int checkCancel(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<const std::atomic<bool>*>(user)->load() ? 1 : 0;
}

struct EasyDeleter {
    const CurlLibrary* curl;
    void operator()(CURL* handle) const { curl->easyCleanup(handle); }
};
struct HeaderListDeleter {
    const CurlLibrary* curl;
    void operator()(curl_slist* list) const { curl->slistFreeAll(list); }
};

} // namespace

HttpResponse HttpTransfer::post(const std::string& url, const std::string& body, const Limits& limits,
                                const std::atomic<bool>& cancel) {
    HttpResponse response;
    const CurlLibrary* library = CurlLibrary::shared(response.errorText);
    if (!library) return response;
    std::unique_ptr<CURL, EasyDeleter> curl(library->easyInit(), EasyDeleter{library});
    if (!curl) {
        response.errorText = "cannot start a transfer";
        return response;
    }
    // "Expect:" stops the library from waiting for a 100 Continue the server may never send.
    curl_slist* headers = library->slistAppend(nullptr, "Content-Type: application/x-www-form-urlencoded");
    if (headers) headers = library->slistAppend(headers, "Expect:");
    std::unique_ptr<curl_slist, HeaderListDeleter> headerList(headers, HeaderListDeleter{library});

    Sink sink{{}, limits.maxResponseBytes};
    char errorBuffer[CURL_ERROR_SIZE] = {};
    CURL* handle = curl.get();
    library->easySetopt(handle, CURLOPT_URL, url.c_str());
    library->easySetopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
    library->easySetopt(handle, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    library->easySetopt(handle, CURLOPT_FOLLOWLOCATION, 0L);
    // Keeps libcurl from using signals for timeouts, which is unsafe off the main thread.
    library->easySetopt(handle, CURLOPT_NOSIGNAL, 1L);
    library->easySetopt(handle, CURLOPT_CONNECTTIMEOUT, limits.connectSeconds);
    library->easySetopt(handle, CURLOPT_TIMEOUT, limits.totalSeconds);
    library->easySetopt(handle, CURLOPT_POST, 1L);
    // libcurl keeps this pointer without copying, so the body must stay unchanged until
    // easyPerform returns. The explicit size lets it contain zero bytes.
    library->easySetopt(handle, CURLOPT_POSTFIELDS, body.data());
    library->easySetopt(handle, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
    library->easySetopt(handle, CURLOPT_HTTPHEADER, headerList.get());
    // Refuses a reply whose declared length is too large before its body is read; collectBody
    // catches those that declare none.
    library->easySetopt(handle, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maxResponseBytes));
    library->easySetopt(handle, CURLOPT_WRITEFUNCTION, collectBody);
    library->easySetopt(handle, CURLOPT_WRITEDATA, &sink);
    // Progress calls are off by default; without this checkCancel would never run.
    library->easySetopt(handle, CURLOPT_NOPROGRESS, 0L);
    library->easySetopt(handle, CURLOPT_XFERINFOFUNCTION, checkCancel);
    library->easySetopt(handle, CURLOPT_XFERINFODATA, &cancel);
    library->easySetopt(handle, CURLOPT_ERRORBUFFER, errorBuffer);

    CURLcode result = library->easyPerform(handle);
    library->easyGetinfo(handle, CURLINFO_RESPONSE_CODE, &response.statusCode);

    // Tested first because an overflow also ends as a write error, which would hide the real
    // reason.
    if (sink.overflowed || result == CURLE_FILESIZE_EXCEEDED) {
        response.errorText = "reply larger than " + std::to_string(limits.maxResponseBytes) + " bytes";
    } else if (result != CURLE_OK) {
        response.errorText = errorBuffer[0] ? errorBuffer : library->easyStrerror(result);
    } else if (response.statusCode < 200 || response.statusCode > 299) {
        // The body is kept here, so a 404 gives "HTTP status 404" together with the server's
        // explanation.
        response.errorText = "HTTP status " + std::to_string(response.statusCode);
        response.body = std::move(sink.body);
    } else {
        response.succeeded = true;
        response.body = std::move(sink.body);
    }
    return response;
}

} // namespace engine
