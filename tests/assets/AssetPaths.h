// Where the asset tests find the generated resources and the sources they were made from.
#pragma once

#include <string>

namespace asset_test {

inline std::string resourceDir() { return TROMELIA_BINARY_DIR "/Resources"; }
inline std::string sourceDir() { return TROMELIA_SOURCE_DIR "/assets"; }

} // namespace asset_test
