// 16-bit mono PCM WAV files, for the two notification sounds the system plays itself.
#pragma once

#include <string>
#include <vector>

namespace assetgen {

class WavWriter final {
public:
    static bool write(const std::string& path, const std::vector<float>& samples, int sampleRate);
};

} // namespace assetgen
