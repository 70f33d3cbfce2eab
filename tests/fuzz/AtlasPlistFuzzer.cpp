// Feeds arbitrary bytes to the atlas reader as a property list. Beyond "no crash, no hang, no
// sanitizer report": an accepted atlas describes frames with sizes that are numbers a texture can
// be checked against (finite, not negative), and every frame has a name.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/render/AtlasPlistReader.h"

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

bool usable(float value) { return std::isfinite(value) && value >= 0; }

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string xml(reinterpret_cast<const char*>(data), size);
    const std::optional<engine::AtlasDescription> atlas = engine::AtlasPlistReader::read(xml);
    if (!atlas) return 0;
    for (const engine::AtlasFrameInfo& frame : atlas->frames) {
        check(!frame.name.empty());
        check(usable(frame.rect.size.width) && usable(frame.rect.size.height));
        check(std::isfinite(frame.rect.origin.x) && std::isfinite(frame.rect.origin.y));
        check(std::isfinite(frame.offset.x) && std::isfinite(frame.offset.y));
    }
    return 0;
}
