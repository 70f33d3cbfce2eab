#include "engine/ui/LayoutOwner.h"

namespace engine {

bool LayoutOwner::onAssignMember(Ref*, const char*, Node*) { return false; }

LayoutHandler LayoutOwner::onResolveHandler(Ref*, const char*) { return {}; }

void LayoutOwner::onLayoutLoaded() {}

} // namespace engine
