/*
 * Gives owners an empty load hook, so overriding it is optional.
 */
#include "engine/ui/LayoutOwner.h"

namespace engine {

void LayoutOwner::onLayoutLoaded() {}

} // namespace engine
