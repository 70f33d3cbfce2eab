// Feeds arbitrary bytes to the layout reader as a layout text, through its public reading call.
// Beyond "no crash, no hang, no sanitizer report": a text that gives no tree says why, and one that
// gives a tree leaves no reason behind.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/core/Node.h"
#include "engine/ui/LayoutReader.h"

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Every rejected text logs its reason; printing them all would be most of the run.
    engine::Log::setErrorSink([](const std::string&) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    engine::AutoreleasePool pool;
    const engine::Node* root = engine::LayoutReader::readFromString(text);
    check(root != nullptr ? engine::LayoutReader::lastError().empty() : !engine::LayoutReader::lastError().empty());
    return 0;
}
