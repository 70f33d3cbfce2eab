// Composes the seven looping tunes and the nine effects from assets/sound, as Ogg Vorbis, plus
// WAV copies of the two effects the system plays for notifications.
#pragma once

#include <string>

namespace assetgen {

class SoundGenerator final {
public:
    bool run(const std::string& sourceDirectory, const std::string& outputDirectory);
};

} // namespace assetgen
