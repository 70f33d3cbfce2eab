/*
 * Keeps a map from class name to loader function and runs the matching loader when create() is
 * asked for that class.
 */
#include "engine/ui/LayoutLoaderRegistry.h"

#include "engine/base/SingletonResets.h"

namespace engine {

LayoutLoaderRegistry& LayoutLoaderRegistry::getInstance() {
    static LayoutLoaderRegistry instance;
    static const SingletonResets::Entry entry(&LayoutLoaderRegistry::reset);
    return instance;
}

void LayoutLoaderRegistry::reset() { getInstance().mLoaders.clear(); }

void LayoutLoaderRegistry::add(const std::string& className, Loader loader) {
    if (loader) {
        // Only callable loaders are stored, so create() can call what it finds without a test. An
        // empty one removes the name, just as remove() does.
        mLoaders[className] = std::move(loader);
    } else {
        mLoaders.erase(className);
    }
}

void LayoutLoaderRegistry::remove(const std::string& className) { mLoaders.erase(className); }

bool LayoutLoaderRegistry::contains(const std::string& className) const {
    return mLoaders.count(className) != 0;
}

Node* LayoutLoaderRegistry::create(const std::string& className) const {
    auto it = mLoaders.find(className);
    return it == mLoaders.end() ? nullptr : it->second();
}

} // namespace engine
