/*
 * Opens libcurl at run time through SDL's object loader and fills a table of function pointers for
 * callers to use. One process-wide instance is made by the first shared call, from the file name
 * chosen before then; open makes separate instances that their callers own.
 */
#include "engine/services/CurlLibrary.h"

#include <SDL.h>

#include <utility>

namespace engine {

namespace {

// Stores the symbol cast to the pointer type of the variable passed in; error is written only when
// the lookup fails.
template <class Function>
bool find(void* handle, const char* name, Function& function, std::string& error) {
    function = reinterpret_cast<Function>(SDL_LoadFunction(handle, name));
    if (!function) error = std::string("the HTTP library has no ") + name;
    return function != nullptr;
}

std::string& namedFile() {
    static std::string file = CurlLibrary::kDefaultFile;
    return file;
}

} // namespace

// Has no effect on shared once that has run, since the name is read there a single time.
void CurlLibrary::useFile(std::string file) { namedFile() = std::move(file); }

std::unique_ptr<CurlLibrary> CurlLibrary::open(const char* file, std::string& error) {
    void* handle = SDL_LoadObject(file);
    if (!handle) {
        error = std::string("the HTTP library cannot be loaded: ") + SDL_GetError();
        return nullptr;
    }
    // The object owns the handle from here on, so each early return below also unloads the
    // library.
    std::unique_ptr<CurlLibrary> library(new CurlLibrary(handle));
    decltype(&curl_global_init) globalInit = nullptr;
    // The chain stops at the first missing function, so error names that one and later pointers
    // stay null.
    const bool complete = find(handle, "curl_global_init", globalInit, error) &&
                          find(handle, "curl_easy_init", library->easyInit, error) &&
                          find(handle, "curl_easy_setopt", library->easySetopt, error) &&
                          find(handle, "curl_easy_perform", library->easyPerform, error) &&
                          find(handle, "curl_easy_getinfo", library->easyGetinfo, error) &&
                          find(handle, "curl_easy_strerror", library->easyStrerror, error) &&
                          find(handle, "curl_easy_cleanup", library->easyCleanup, error) &&
                          find(handle, "curl_slist_append", library->slistAppend, error) &&
                          find(handle, "curl_slist_free_all", library->slistFreeAll, error);
    if (!complete) return nullptr;
    if (globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
        error = "the HTTP library cannot be set up";
        return nullptr;
    }
    return library;
}

CurlLibrary::~CurlLibrary() { SDL_UnloadObject(mHandle); }

const CurlLibrary* CurlLibrary::shared(std::string& error) {
    // Opened once for the process and never closed: the library's global state is set up once, and
    // a worker still finishing a transfer while the program exits must not find it gone.
    static std::string openingError;
    // A static local is initialised once even when threads race, the others waiting for it. A
    // failed opening is kept as well: later calls get null and the same text without another try.
    static const CurlLibrary* const library = open(namedFile().c_str(), openingError).release();
    if (!library) error = openingError;
    return library;
}

} // namespace engine
