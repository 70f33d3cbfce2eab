/*
 * Builds error and notice lines on the calling thread, then passes each through write(), which
 * holds one mutex while it calls the sink or prints to stderr. The sink and the program name share
 * that mutex in a state built on first use. Resetting drops the sink but keeps the name.
 */
#include "engine/base/Log.h"

#include <cstdio>
#include <mutex>
#include <string_view>

#include "engine/base/SingletonResets.h"

namespace engine {

namespace {

struct ErrorLogState {
    std::mutex mutex;
    Log::Sink sink;
    std::string programName;
};

ErrorLogState& state() {
    static ErrorLogState instance;
    static const SingletonResets::Entry entry(&Log::resetErrorSink);
    return instance;
}

// Build trees put absolute paths into __FILE__; the file name alone is what a reader needs.
std::string_view baseName(const char* file) {
    std::string_view path = file ? file : "";
    size_t slash = path.find_last_of('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

} // namespace

void Log::setErrorSink(Sink sink) {
    std::lock_guard lock(state().mutex);
    state().sink = std::move(sink);
}

void Log::resetErrorSink() { setErrorSink(nullptr); }

void Log::setProgramName(std::string name) {
    std::lock_guard lock(state().mutex);
    state().programName = std::move(name);
}

void Log::notice(const std::string& message) {
    std::string text;
    {
        // The lock must end with this block: write() takes the same non-recursive mutex and would
        // deadlock.
        std::lock_guard lock(state().mutex);
        if (!state().programName.empty()) text = state().programName + ": ";
    }
    write(text + message);
}

void Log::error(const char* file, const char* function, int line, const std::string& message) {
    std::string text;
    text.append(baseName(file));
    text += ':';
    text += std::to_string(line);
    text += ' ';
    text += function ? function : "";
    text += ": ";
    text += message;
    write(std::move(text));
}

void Log::write(std::string text) {
    std::lock_guard lock(state().mutex);
    if (state().sink) {
        // Runs with the mutex held, so a sink must not log or replace the sink itself.
        state().sink(text);
        return;
    }
    text += '\n';
    std::fwrite(text.data(), 1, text.size(), stderr);
}

} // namespace engine
