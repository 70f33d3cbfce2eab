/*
 * Finds declared members and handlers by name with a linear search in declaration order, so the
 * first of two equal names wins.
 */
#include "engine/ui/LayoutBinder.h"

#include <algorithm>

namespace engine {

namespace {

template <class Entry>
const Entry* findNamed(const std::vector<Entry>& entries, const std::string& name) {
    auto it = std::find_if(entries.begin(), entries.end(), [&name](const Entry& e) { return e.name == name; });
    // Points into the binder's own vector, so declaring another entry may invalidate it.
    return it == entries.end() ? nullptr : &*it;
}

} // namespace

const LayoutBinder::Member* LayoutBinder::findMember(const std::string& name) const { return findNamed(mMembers, name); }

const LayoutBinder::Handler* LayoutBinder::findHandler(const std::string& name) const {
    return findNamed(mHandlers, name);
}

} // namespace engine
