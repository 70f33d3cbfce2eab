/*
 * Keeps a one-line note of the first lookup that failed, with the screen it failed on. The lookups
 * pass their result through expect(), which calls noteMissing() on null, and missing() hands the
 * note out until forget() clears it.
 */
#include "autoplay/CLookout.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/core/Transition.h"

namespace {

std::optional<std::string>& lastMissing() {
    static std::optional<std::string> missing;
    return missing;
}

} // namespace

engine::Node* CLookout::find(const std::string& path) { return expect(CScreenReader::find(path), path); }

engine::Node* CLookout::findBelow(engine::Node* root, const std::string& path) {
    // A null root is noted by the path alone, because typeid on a dereferenced null pointer would
    // throw.
    if (!root) return expect<engine::Node>(nullptr, path);
    return expect(CScreenReader::findBelow(root, path), demangled(typeid(*root).name()) + "/" + path);
}

const std::optional<std::string>& CLookout::missing() { return lastMissing(); }

void CLookout::forget() { lastMissing().reset(); }

void CLookout::noteMissing(const std::string& what) {
    // Later misses are dropped, as they often follow from the first.
    if (!lastMissing()) lastMissing() = "on " + screenName() + ", " + what + " is missing";
}

std::string CLookout::screenName() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (auto* transition = dynamic_cast<engine::TransitionScene*>(scene)) scene = transition->getInScene();
    return scene ? demangled(typeid(*scene).name()) : "no screen";
}

std::string CLookout::demangled(const char* name) {
    int status = 0;
    // __cxa_demangle returns a buffer from malloc, so it must be released with free. If it fails,
    // the raw name is used.
    const std::unique_ptr<char, decltype(&std::free)> readable(abi::__cxa_demangle(name, nullptr, nullptr, &status),
                                                               &std::free);
    return status == 0 && readable ? readable.get() : name;
}
