/*
 * Builds the whole WAV file in memory, a 44-byte header followed by the samples, and hands it to
 * OutputFile in one go.
 */
#include "WavWriter.h"

#include "OutputFile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace assetgen {

namespace {

// Writes the low byte first, as RIFF requires, whatever the byte order of the machine.
void put32(std::string& out, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    }
}

void put16(std::string& out, std::uint16_t v)
{
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>(v >> 8));
}

} // namespace

bool WavWriter::write(const std::string& path, const std::vector<float>& samples, int sampleRate)
{
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::string out = "RIFF";
    // Counts what follows this field: the 44-byte header less its first 8 bytes, plus the data.
    // 100 samples give 236.
    put32(out, 36 + dataBytes);
    out += "WAVEfmt ";
    put32(out, 16);
    put16(out, 1); // PCM
    put16(out, 1); // mono
    put32(out, static_cast<std::uint32_t>(sampleRate));
    put32(out, static_cast<std::uint32_t>(sampleRate * 2));
    put16(out, 2);
    put16(out, 16);
    out += "data";
    put32(out, dataBytes);
    for (const float s : samples) {
        // Clamped before scaling, since a louder sample would not fit 16 bits.
        const auto v = static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
        put16(out, static_cast<std::uint16_t>(v));
    }
    return OutputFile::write(path, out);
}

} // namespace assetgen
