// The node kinds a layout file can name, and how each entry's properties reach its node.
//
// Properties apply by what the node is, not only by the type named: a custom class derived from
// Layer takes the layer properties whatever entry type it came from. Values of the wrong shape and
// pictures that cannot be found fail the entry (see LayoutProperties).
#pragma once

#include "engine/core/SceneGraphGuard.h"

#include <functional>
#include <string>

#include "engine/ui/LayoutOwner.h"

namespace engine {

class LayoutProperties;
class Node;

class LayoutNodeFactory final {
public:
    // Hands a handler name, and the key it was found under, to the reader, which resolves it once
    // the whole tree is built and then calls `install` with the handler.
    using HandlerRequest = std::function<void(const char* key, const std::string& selector,
                                              std::function<void(const LayoutHandler&)> install)>;

    static bool isKnownType(const std::string& type);
    // A new autoreleased node of the type, or null for an unknown type.
    static Node* create(const std::string& type);
    // Whether a node made by a custom loader can stand for an entry of the type.
    static bool accepts(const std::string& type, Node* node);
    static void apply(Node* node, LayoutProperties& properties, const HandlerRequest& request);
};

} // namespace engine
