#include "host/web/CPageProbe.h"

#include <cxxabi.h>
#include <emscripten.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <typeinfo>

#include "autoplay/CScreenReader.h"
#include "engine/base/FileUtils.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/EditBox.h"

namespace {

std::string className(const engine::Node& node) {
    int status = 0;
    char* name = abi::__cxa_demangle(typeid(node).name(), nullptr, nullptr, &status);
    std::string readable = status == 0 && name ? name : typeid(node).name();
    std::free(name);
    return readable;
}

std::string whereShown(const engine::Node* node) {
    if (!node || !CScreenReader::isShownOnScreen(node)) return "";
    const engine::Vec2 centre = CScreenReader::centreOf(node);
    return std::to_string(centre.x) + "," + std::to_string(centre.y);
}

} // namespace

const char* CPageProbe::answer(const char* query) {
    // Valid until the next question, which is all ccall needs to copy it out.
    static std::string reply;
    const std::string asked = query ? query : "";
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (asked == "scene") {
        reply = scene ? className(*scene) : "";
    } else if (asked == "focus") {
        reply = engine::EditBox::focused() ? "1" : "0";
    } else if (asked == "stored") {
        // Whether the engine knows the folder's last change to be in the browser's storage, which
        // is what a save's result waits for.
        const uint64_t last = engine::FileUtils::changesMade();
        reply = last > 0 && engine::FileUtils::persistenceOf(last) == 0 ? "1" : "0";
    } else if (asked == "class:ControlButton") {
        reply = whereShown(CScreenReader::findOfClass<engine::ControlButton>(scene));
    } else {
        reply = whereShown(CScreenReader::find(asked));
    }
    return reply.c_str();
}

extern "C" EMSCRIPTEN_KEEPALIVE const char* tromelia_probe(const char* query) { return CPageProbe::answer(query); }
