// Reads layout files: JSON descriptions of node trees (format in docs/layout-format.md).
//
// A layout is read by base name: "TalkWindow" is the resource "TalkWindow.layout", found through
// FileUtils. Entries may be of a game class made by a loader registered under its class name; such
// a node that is a LayoutOwner receives the members and handlers named inside it, the others go to
// the owner given to read(). Reading is strict: a key its entry's type does not read, a picture
// that cannot be found, a name its receiver does not declare, a member of the wrong class or a
// declared member that never arrives refuses the file. Once the whole tree is built and checked,
// members are assigned, handlers installed, and every owner involved is told the layout has loaded,
// inner classes first and the given owner last. A refused file gives null and one error line that
// names the file and the key, and no owner hears of any part of it.
//
// A window made again each time it opens reads its file each time, but parses it only while its
// text differs from the last text parsed under that name.
#pragma once

#include "engine/core/SceneGraphGuard.h"

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/base/Ref.h"
#include "engine/ui/LayoutLoaderRegistry.h"
#include "engine/ui/LayoutOwner.h"

namespace engine {

class Node;

class LayoutReader final {
public:
    static constexpr const char* kExtension = ".layout";
    static constexpr int kFormatVersion = 1;
    // Layouts nest other layouts at most this deep (a file that includes itself is refused).
    static constexpr size_t kMaxNesting = 8;

    static void registerLoader(const std::string& className, LayoutLoaderRegistry::Loader loader);
    static void unregisterLoader(const std::string& className);
    // Forgets every loader, the parsed files and the last error. Tests only.
    static void reset();

    // The root of the tree (autoreleased), or null.
    static Node* read(const std::string& name, LayoutOwner* owner = nullptr);
    static Node* readFromString(const std::string& text, LayoutOwner* owner = nullptr);
    // Why the last read gave null; empty after a read that worked.
    static const std::string& lastError();

private:
    // Who receives names: a custom class's node, or the owner given to read().
    struct Target {
        LayoutOwner* owner = nullptr;
        Ref* ref = nullptr;
        // For error lines: the class name, or "the owner".
        std::string who;
        // The file the class's entry is in.
        std::string file;
    };
    struct PendingHandler {
        Target target;
        std::string file;
        const char* key;
        std::string selector;
        std::function<void(const LayoutHandler&)> install;
    };
    struct PendingMember {
        Target target;
        std::string file;
        std::string name;
        RefPtr<Node> node;
    };
    // One owner's declaration and what of it the file supplied.
    struct Binding {
        Target target;
        LayoutBinder binder;
        std::vector<std::string> arrived;
    };

    explicit LayoutReader(LayoutOwner* owner);
    Node* run(const std::string& fileName, const std::string* text);
    RefPtr<Node> buildFile(const std::string& fileName, const Target& target);
    RefPtr<Node> buildDocument(const nlohmann::json& document, const Target& target);
    RefPtr<Node> buildEntry(const nlohmann::json& entry, const Target& target);
    RefPtr<Node> makeNode(const std::string& type, const std::string* customClass);
    // Checks every name against its receiver's declaration; only then hands everything over.
    bool bind();
    bool checkNames(std::vector<Binding>& bindings);
    RefPtr<Node> fail(const std::string& reason);
    bool failIn(const std::string& file, const std::string& reason);

    Target mOwner;
    std::vector<std::string> mFiles;
    std::vector<PendingHandler> mHandlers;
    std::vector<PendingMember> mMembers;
    std::vector<Target> mLoaded;
    std::vector<RefPtr<Node>> mLoadedNodes;
    std::string mError;
};

} // namespace engine
