// What a driver (the scripted player, the tour) looked for on the running screen and did not find,
// so that a driver that cannot go on ends with one line naming the screen and the node. A damaged
// layout leaves a window out, or a button without its tag; the game goes on without it, and the
// driver must neither crash on the gap nor leave the reader guessing what was wrong.
//
// The first miss since the last forget() is kept: a driver forgets before it looks again, so what
// it holds when it gives up is what its last look found missing.
#pragma once

#include <optional>
#include <string>
#include <typeinfo>

#include "autoplay/CScreenReader.h"

namespace engine {
class Node;
}

class CLookout final {
public:
    CLookout() = delete;

    // The node, or null after noting `what` (a path of names and tags, or a class) missing on the
    // running screen.
    template <class T>
    static T* expect(T* node, const std::string& what) {
        if (!node) noteMissing(what);
        return node;
    }
    // The same, named by its class: a window the scene holds, say.
    template <class T>
    static T* expect(T* node) {
        return expect(node, classNameOf<T>());
    }
    // CScreenReader's lookups, each noting what it did not find; below a root, the path is named
    // after the root's class.
    static engine::Node* find(const std::string& path);
    static engine::Node* findBelow(engine::Node* root, const std::string& path);
    template <class T>
    static T* findOfClass(engine::Node* root) {
        return expect(CScreenReader::findOfClass<T>(root));
    }

    // "on CShopScene, CAdviserWindow/9 is missing"; nothing when every lookup found its node.
    static const std::optional<std::string>& missing();
    static void forget();

    // The running scene's class, the one moving in during a transition; "no screen" without one.
    static std::string screenName();

private:
    static void noteMissing(const std::string& what);
    static std::string demangled(const char* name);
    template <class T>
    static std::string classNameOf() {
        return demangled(typeid(T).name());
    }
};
