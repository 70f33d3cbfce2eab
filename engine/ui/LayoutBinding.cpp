/*
 * Writes the error line for a failed member binding, logged at the location passed in rather than
 * at this function.
 */
#include "engine/ui/LayoutBinding.h"

#include <string>

#include "engine/base/Log.h"

namespace engine {

void reportLayoutMember(const char* name, bool missing, const std::source_location& where) {
    Log::error(where.file_name(), where.function_name(), static_cast<int>(where.line()),
               std::string("layout member ") + name + (missing ? " is missing" : " is of the wrong kind"));
}

} // namespace engine
