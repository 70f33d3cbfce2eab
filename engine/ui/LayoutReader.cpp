/*
 * Turns a layout file into a node tree in two phases. Building walks the JSON depth first, making
 * nodes and applying their properties, while member names and handler requests are only queued
 * with the target that should receive them. Binding then asks each owner for its declaration,
 * checks the queued names against it, and only after that assigns members, installs handlers and
 * sends the load calls. One reader object serves one read: its file stack, queues and first error
 * are not reset for another. Parsed documents and the last error text are shared between reads.
 */
#include "engine/ui/LayoutReader.h"

#include <algorithm>
#include <memory>
#include <unordered_map>

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/base/SingletonResets.h"
#include "engine/base/SlicedWork.h"
#include "engine/core/Node.h"
#include "engine/ui/LayoutNodeFactory.h"
#include "engine/ui/LayoutProperties.h"
#include "engine/ui/ScrollView.h"

namespace engine {
namespace {

std::string& lastErrorText() {
    static std::string text;
    return text;
}

// "TalkWindow" and "TalkWindow.layout" both become "TalkWindow.layout", so the two spellings share
// one cache entry and are the same file to the self-inclusion check.
std::string fileNameFor(const std::string& name) {
    return name.ends_with(LayoutReader::kExtension) ? name : name + LayoutReader::kExtension;
}

struct ParsedFile {
    std::string text;
    std::shared_ptr<const nlohmann::json> document;
};

std::unordered_map<std::string, ParsedFile>& parsedFiles() {
    static std::unordered_map<std::string, ParsedFile> files;
    // Built on the first use of the cache, which hands reset to SingletonResets once.
    static const SingletonResets::Entry entry(&LayoutReader::reset);
    return files;
}

std::shared_ptr<const nlohmann::json> parse(const std::string& text) {
    // With exceptions turned off, bad JSON comes back as a discarded value, which is turned into
    // null here.
    auto document = std::make_shared<const nlohmann::json>(nlohmann::json::parse(text, nullptr, false));
    return document->is_discarded() ? nullptr : document;
}

// Null when the text is not JSON.
std::shared_ptr<const nlohmann::json> parsedFile(const std::string& fileName, std::string&& text) {
    ParsedFile& file = parsedFiles()[fileName];
    // A text that failed to parse leaves a null document, so it is parsed again on the next read
    // even if unchanged.
    if (!file.document || file.text != text) {
        file.document = parse(text);
        file.text = std::move(text);
    }
    return file.document;
}

} // namespace

void LayoutReader::registerLoader(const std::string& className, LayoutLoaderRegistry::Loader loader) {
    LayoutLoaderRegistry::getInstance().add(className, std::move(loader));
}

void LayoutReader::unregisterLoader(const std::string& className) {
    LayoutLoaderRegistry::getInstance().remove(className);
}

void LayoutReader::reset() {
    LayoutLoaderRegistry::reset();
    parsedFiles().clear();
    lastErrorText().clear();
}

const std::string& LayoutReader::lastError() { return lastErrorText(); }

Node* LayoutReader::read(const std::string& name, LayoutOwner* owner) {
    return LayoutReader(owner).run(fileNameFor(name), nullptr);
}

Node* LayoutReader::readFromString(const std::string& text, LayoutOwner* owner) {
    return LayoutReader(owner).run("(text)", &text);
}

// With a null owner both pointers are null, and names sent to this target are later refused. The
// empty file name is filled in by run.
LayoutReader::LayoutReader(LayoutOwner* owner) : mOwner{owner, dynamic_cast<Ref*>(owner), "the owner", {}} {}

Node* LayoutReader::run(const std::string& fileName, const std::string* text) {
    lastErrorText().clear();
    RefPtr<Node> root;
    mOwner.file = fileName;
    if (text) {
        // Puts a name on the file stack so that errors start with "(text): ", and the text counts
        // as one nesting level.
        mFiles.push_back(fileName);
        const std::shared_ptr<const nlohmann::json> document = parse(*text);
        root = document ? buildDocument(*document, mOwner) : fail("not valid JSON");
    } else {
        root = buildFile(fileName, mOwner);
    }
    // Nothing is bound unless the whole tree was built, so a failed build never reaches an owner.
    if (!root || !bind()) {
        ENGINE_LOG_ERROR("layout %s: %s", fileName.c_str(), mError.c_str());
        lastErrorText() = mError;
        return nullptr;
    }
    // The nodes were made autoreleased; the tree outlives this reader until the caller keeps it.
    return root.get();
}

// Returns null as a node, so build steps can write `return fail(...)`. The blame goes to the
// innermost open file.
RefPtr<Node> LayoutReader::fail(const std::string& reason) {
    failIn(mFiles.empty() ? std::string() : mFiles.back(), reason);
    return nullptr;
}

bool LayoutReader::failIn(const std::string& file, const std::string& reason) {
    // The deepest failure is recorded first and callers further out cannot overwrite it. If
    // A.layout names a file B that cannot be read, the line is "A.layout: cannot read B.layout",
    // as B is not yet on the stack.
    if (mError.empty()) mError = (file.empty() ? std::string() : file + ": ") + reason;
    return false;
}

RefPtr<Node> LayoutReader::buildFile(const std::string& fileName, const Target& target) {
    // Only files still open count. A including B including A is refused, while A including B twice
    // side by side is fine, because B is popped in between.
    if (std::find(mFiles.begin(), mFiles.end(), fileName) != mFiles.end()) {
        return fail("the layout " + fileName + " includes itself");
    }
    // The outermost file counts too: with 8 files open, a ninth is refused.
    if (mFiles.size() >= kMaxNesting) return fail("layouts nested too deeply at " + fileName);
    std::optional<std::string> text = FileUtils::getInstance()->readFile(fileName);
    if (!text) return fail("cannot read " + fileName);
    mFiles.push_back(fileName);
    // Held by this read: a layout that a class's loader reads while this tree is built may replace
    // the entry.
    const std::shared_ptr<const nlohmann::json> document = parsedFile(fileName, std::move(*text));
    // Must run before the pop below, so that a parse error names this file and not the one that
    // includes it.
    RefPtr<Node> root = document ? buildDocument(*document, target) : fail("not valid JSON");
    mFiles.pop_back();
    return root;
}

RefPtr<Node> LayoutReader::buildDocument(const nlohmann::json& document, const Target& target) {
    if (!document.is_object()) return fail("the file must hold one JSON object");
    for (const auto& item : document.items()) {
        if (item.key() != "layout" && item.key() != "root") return fail("unknown key \"" + item.key() + "\" at the top");
    }
    auto version = document.find("layout");
    // The integer test comes first, so 1.0 or "1" is refused without being converted.
    if (version == document.end() || !version->is_number_integer() || version->get<int64_t>() != kFormatVersion) {
        return fail("\"layout\" must be " + std::to_string(kFormatVersion));
    }
    auto root = document.find("root");
    if (root == document.end()) return fail("no \"root\" entry");
    return buildEntry(*root, target);
}

RefPtr<Node> LayoutReader::makeNode(const std::string& type, const std::string* customClass) {
    // The type is checked even when a custom class is named, since the loader's node must later be
    // accepted as that type.
    if (!LayoutNodeFactory::isKnownType(type)) return fail("unknown type \"" + type + "\"");
    if (!customClass) {
        RefPtr<Node> node(LayoutNodeFactory::create(type));
        return node ? node : fail("could not make a " + type);
    }
    const LayoutLoaderRegistry& loaders = LayoutLoaderRegistry::getInstance();
    if (!loaders.contains(*customClass)) return fail("no loader for class \"" + *customClass + "\"");
    RefPtr<Node> node(loaders.create(*customClass));
    if (!node) return fail("the loader of \"" + *customClass + "\" made nothing");
    if (!LayoutNodeFactory::accepts(type, node.get())) return fail("class \"" + *customClass + "\" is not a " + type);
    return node;
}

// Builds a node and everything under it. `target` receives the names found here, and a custom
// class that is a LayoutOwner takes over for its children only. Returning null abandons the whole
// read, and the references held here are released on the way out.
RefPtr<Node> LayoutReader::buildEntry(const nlohmann::json& entry, const Target& target) {
    // A long tree is built over several frames: nothing else of the game runs in between.
    SlicedWork::pausePoint();
    if (!entry.is_object()) return fail("an entry must be a JSON object");
    LayoutProperties properties(entry);
    std::string type;
    // text() returns false for a missing "type" and for one that is not a string; failed() picks
    // the right message.
    if (!properties.text("type", type)) return fail(properties.failed() ? properties.error() : "an entry has no \"type\"");

    // Where this entry's own member name and handlers go.
    Target entryTarget = target;
    int bindTo = 0;
    // Redirects this entry's own member name and handlers only; its children still use `target` or
    // the class made here. A bad choice leaves bindTo at 0 and is reported by the failed() check
    // further down.
    if (properties.choice("target", {"class", "owner"}, bindTo) && bindTo == 1) entryTarget = mOwner;

    RefPtr<Node> node;
    Target childTarget = target;
    if (type == "Layout") {
        std::string file;
        if (!properties.text("file", file)) return fail("a nested layout needs its \"file\"");
        // The nested file gets the surrounding target, so names inside it go to the same receiver.
        // This entry's own properties are then applied to the nested root.
        node = buildFile(fileNameFor(file), target);
        if (!node) return nullptr;
    } else {
        std::string customClass;
        // A "customClass" that is not a string makes a plain node for now; the entry is refused at
        // the failed() check.
        const bool hasClass = properties.text("customClass", customClass);
        node = makeNode(type, hasClass ? &customClass : nullptr);
        if (!node) return nullptr;
        // Both tests matter: a plain node does not become a receiver even if its type is a
        // LayoutOwner.
        if (auto* owner = dynamic_cast<LayoutOwner*>(node.get()); hasClass && owner) {
            childTarget = {owner, node.get(), customClass, mFiles.back()};
        }
    }

    // Copied because the stack will have changed by the time bind reports an error. A nested file
    // has already been popped, so this is the file holding the entry.
    const std::string file = mFiles.back();
    LayoutNodeFactory::apply(node.get(), properties, [this, entryTarget, file](const char* key, const std::string& selector,
                                                                         auto install) {
        mHandlers.push_back({entryTarget, file, key, selector, std::move(install)});
    });

    // A "Layout" entry does not ask for "children", so giving it that key is reported as unknown.
    if (type != "Layout") {
        if (const nlohmann::json* children = properties.array("children")) {
            Node* parent = node.get();
            // Children of a scroll view belong in its container, not in the view itself.
            if (auto* scroll = dynamic_cast<ScrollView*>(parent)) parent = scroll->getContainer();
            for (const nlohmann::json& childEntry : *children) {
                RefPtr<Node> child = buildEntry(childEntry, childTarget);
                if (!child) return nullptr;
                parent->addChild(child.get(), child->getZOrder());
            }
        }
    }

    std::string memberName;
    if (properties.text("memberName", memberName)) {
        // Named after its member, so that tests and tools can find the node in a running scene.
        if (node->getName().empty()) node->setName(memberName);
        // Uses entryTarget, so a custom class's own name goes to the receiver around it, not to
        // itself. The queue holds a reference to the node until bind.
        mMembers.push_back({entryTarget, file, memberName, node});
    }
    // Getter failures that did not return at once are caught here, before the unread-key check.
    if (properties.failed()) return fail(properties.error());
    const std::string unread = properties.firstUnreadKey();
    if (!unread.empty()) return fail("unknown key \"" + unread + "\" in a " + type + " entry");

    // True only for a custom class made by this very entry, as an inherited target refers to an
    // outer node. Children finish first, which puts inner classes ahead of outer ones. The node
    // reference keeps the raw owner pointer valid through bind.
    if (childTarget.owner && childTarget.ref == node.get()) {
        mLoaded.push_back(childTarget);
        mLoadedNodes.push_back(node);
    }
    return node;
}

bool LayoutReader::bind() {
    // The given owner may itself be a custom class node in this tree; adding it again would
    // describe it and notify it twice.
    const bool ownerIsAClassInside = std::any_of(mLoaded.begin(), mLoaded.end(), [this](const Target& target) {
        return target.owner == mOwner.owner;
    });
    if (mOwner.owner && !ownerIsAClassInside) mLoaded.push_back(mOwner);
    std::vector<Binding> bindings;
    for (const Target& target : mLoaded) {
        bindings.push_back({target, {}, {}});
        target.owner->describeLayout(bindings.back().binder);
    }
    // The loops below use findMember and findHandler results without a null check, relying on this
    // having passed.
    if (!checkNames(bindings)) return false;

    for (const PendingMember& pending : mMembers) {
        for (Binding& binding : bindings) {
            if (binding.target.owner == pending.target.owner) binding.binder.findMember(pending.name)->assign(pending.node.get());
        }
    }
    for (PendingHandler& pending : mHandlers) {
        for (Binding& binding : bindings) {
            if (binding.target.owner == pending.target.owner) pending.install(binding.binder.findHandler(pending.selector)->call);
        }
    }
    // Runs after both loops, so an owner can already use the members and handlers of the other
    // owners too.
    for (const Target& target : mLoaded) target.owner->onLayoutLoaded();
    return true;
}

bool LayoutReader::checkNames(std::vector<Binding>& bindings) {
    auto bindingFor = [&bindings](const Target& target) -> Binding* {
        for (Binding& binding : bindings) {
            // A target without an owner matches nothing, which is how names in a read without an
            // owner are refused.
            if (target.owner && binding.target.owner == target.owner) return &binding;
        }
        return nullptr;
    };
    for (const PendingMember& pending : mMembers) {
        const std::string named = "\"memberName\" " + pending.name;
        Binding* binding = bindingFor(pending.target);
        if (!binding) return failIn(pending.file, named + " has no class or owner to receive it");
        const LayoutBinder::Member* member = binding->binder.findMember(pending.name);
        if (!member) return failIn(pending.file, named + " is not a member " + binding->target.who + " declares");
        if (!member->fits(pending.node.get())) return failIn(pending.file, named + " is of the wrong kind for " + binding->target.who);
        // Judged per receiver: two classes may each have a member of the same name, but one class
        // cannot get it twice.
        if (std::find(binding->arrived.begin(), binding->arrived.end(), pending.name) != binding->arrived.end()) {
            return failIn(pending.file, named + " is named twice");
        }
        binding->arrived.push_back(pending.name);
    }
    // Handlers have no duplicate test, so several controls may share one.
    for (const PendingHandler& pending : mHandlers) {
        const std::string named = std::string("\"") + pending.key + "\" " + pending.selector;
        Binding* binding = bindingFor(pending.target);
        if (!binding) return failIn(pending.file, named + " has no class or owner to receive it");
        if (!binding->binder.findHandler(pending.selector)) {
            return failIn(pending.file, named + " is not a handler " + binding->target.who + " declares");
        }
    }
    // Runs last, once `arrived` is complete. Only members must arrive; a declared handler that no
    // entry names is accepted.
    for (const Binding& binding : bindings) {
        for (const LayoutBinder::Member& member : binding.binder.members()) {
            if (std::find(binding.arrived.begin(), binding.arrived.end(), member.name) == binding.arrived.end()) {
                return failIn(binding.target.file, "\"memberName\" " + member.name + ", declared by " + binding.target.who +
                                                       ", is missing");
            }
        }
    }
    return true;
}

} // namespace engine
