// libcurl, opened by the HTTP worker when its first transfer needs it instead of being linked into
// the program: the library and the dozens it brings (TLS, Kerberos, LDAP, SSH, IDN ...) would
// otherwise be loaded and relocated before the window could open, and its global set-up (which
// reads OpenSSL's configuration) would run on the main thread. SDL opens its own back ends the
// same way.
#pragma once

#include <curl/curl.h>

#include <memory>
#include <string>

namespace engine {

class CurlLibrary final {
public:
    // The file `shared` opens when the program names none: the library's ABI.
    static constexpr const char* kDefaultFile = "libcurl.so.4";
    // Names the file `shared` opens; the program calls it at start, before any transfer.
    static void useFile(std::string file);
    // The library of the named file, opened and set up on the first call from any thread and kept
    // for the rest of the process; null when it cannot be, with `error` saying why.
    static const CurlLibrary* shared(std::string& error);
    // The library of that file name, opened and set up; null with `error` when it cannot be.
    static std::unique_ptr<CurlLibrary> open(const char* file, std::string& error);
    ~CurlLibrary();
    CurlLibrary(const CurlLibrary&) = delete;
    CurlLibrary& operator=(const CurlLibrary&) = delete;

    decltype(&curl_easy_init) easyInit = nullptr;
    decltype(&curl_easy_setopt) easySetopt = nullptr;
    decltype(&curl_easy_perform) easyPerform = nullptr;
    decltype(&curl_easy_getinfo) easyGetinfo = nullptr;
    decltype(&curl_easy_strerror) easyStrerror = nullptr;
    decltype(&curl_easy_cleanup) easyCleanup = nullptr;
    decltype(&curl_slist_append) slistAppend = nullptr;
    decltype(&curl_slist_free_all) slistFreeAll = nullptr;

private:
    explicit CurlLibrary(void* handle) : mHandle(handle) {}

    void* mHandle;
};

} // namespace engine
