// Mono Ogg Vorbis files from float samples, through libvorbisenc at a fixed quality. The stream
// serial number comes from the caller so the same input always yields the same bytes.
#pragma once

#include <string>
#include <vector>

namespace assetgen {

class OggWriter final {
public:
    static bool write(const std::string& path, const std::vector<float>& samples, int sampleRate, int serial);
};

} // namespace assetgen
