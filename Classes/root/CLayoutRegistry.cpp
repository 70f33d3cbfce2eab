/*
 * Gathers the layout entries of the screen families into lists built on first use, and uses them
 * to register loaders and to create a class's node by name.
 */
#include "root/CLayoutRegistry.h"

#include <cstring>

#include "engine/ui/LayoutReader.h"
#include "root/CGameScreens.h"

const std::vector<CLayoutRegistry::Entry>& CLayoutRegistry::entries() {
    // The lambda runs once, at the first call; later calls return the same list.
    static const std::vector<Entry> kEntries = [] {
        std::vector<Entry> entries;
        for (const CScreenFamily* family : CGameScreens::families()) {
            entries.insert(entries.end(), family->layouts.begin(), family->layouts.end());
        }
        return entries;
    }();
    return kEntries;
}

const std::vector<const char*>& CLayoutRegistry::plainLayouts() {
    static const std::vector<const char*> kLayouts = [] {
        // The tab bar is the scene base's own.
        std::vector<const char*> layouts{"TabBar"};
        for (const CScreenFamily* family : CGameScreens::families()) {
            layouts.insert(layouts.end(), family->plainLayouts.begin(), family->plainLayouts.end());
        }
        return layouts;
    }();
    return kLayouts;
}

void CLayoutRegistry::registerLoaders() {
    // All loaders are registered, not just the one wanted, since a layout may contain nodes of
    // other listed classes.
    for (const Entry& entry : entries()) engine::LayoutReader::registerLoader(entry.className, entry.create);
}

engine::Node* CLayoutRegistry::createFromLayout(const char* className) {
    for (const Entry& entry : entries()) {
        // Compares the text, because equal names may lie at different addresses. The name passed
        // in must not be null.
        if (std::strcmp(entry.className, className) != 0) continue;
        // Loaders are registered at every read: a fixed run may have reset the reader since the last.
        registerLoaders();
        return engine::LayoutReader::read(entry.layoutName);
    }
    return nullptr;
}
