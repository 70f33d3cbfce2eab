// The error log: one line per error, "file:line function: message", written to stderr; and notices,
// lines for the person running the program (no sound card, no window), which carry the program's
// name instead of a place in the source.
//
// Errors come from places where the program goes on with a neutral value (a layout member that
// arrived empty, a settings file that could not be parsed). Tests replace the sink to see the lines;
// ordinary program output is not a log and stays on standard output in the callers.
// The sink may be called from any thread (the HTTP worker included); calls are serialised.
#pragma once

#include <functional>
#include <string>

#include "engine/base/Format.h"

namespace engine {

class Log final {
public:
    using Sink = std::function<void(const std::string& line)>;

    // The line goes to the sink instead of stderr until resetErrorSink().
    static void setErrorSink(Sink sink);
    static void resetErrorSink();

    static void error(const char* file, const char* function, int line, const std::string& message);
    // "<program>: message", through the same sink.
    static void notice(const std::string& message);
    // The name notices begin with; none until set.
    static void setProgramName(std::string name);

private:
    // One line to the sink, or to stderr.
    static void write(std::string text);
};

inline void logError(const char* file, const char* function, int line, const std::string& message) {
    Log::error(file, function, line, message);
}

} // namespace engine

// ENGINE_LOG_ERROR("could not read %s", name.c_str());
#define ENGINE_LOG_ERROR(...) \
    ::engine::logError(__FILE__, __func__, __LINE__, ::engine::format(__VA_ARGS__))

// ENGINE_LOG_NOTICE("no audio device, sound is off: %s", reason);
#define ENGINE_LOG_NOTICE(...) ::engine::Log::notice(::engine::format(__VA_ARGS__))
