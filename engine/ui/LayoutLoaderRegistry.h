// Which function builds the node of each custom class named in layout files.
//
// The game registers its window classes ("CTalkWindow" -> CTalkWindow::create) before reading their
// layouts; registering a name again replaces its loader. Process-wide; reset() is for tests.
#pragma once

#include "engine/core/SceneGraphGuard.h"

#include <functional>
#include <map>
#include <string>

namespace engine {

class Node;

class LayoutLoaderRegistry final {
public:
    // Returns an autoreleased node, or null when the class could not be made.
    using Loader = std::function<Node*()>;

    static LayoutLoaderRegistry& getInstance();
    static void reset();

    void add(const std::string& className, Loader loader);
    void remove(const std::string& className);
    bool contains(const std::string& className) const;
    // Null when the class is unknown or its loader failed.
    Node* create(const std::string& className) const;

private:
    std::map<std::string, Loader> mLoaders;
};

} // namespace engine
