// PNG pictures read into RGBA32 surfaces and surfaces written as PNG.
//
// On the desktop libpng does both directly: the decoder keeps no state between calls, so pictures
// can be decoded on worker threads while the main thread goes on, and nothing else of an image
// library (its TIFF, JPEG and WebP readers and what they pull in) has to be loaded before the
// window opens. The browser's build has SDL_image's own reader and no threads.
#pragma once

#include "engine/core/SceneGraphGuard.h"

#include <future>
#include <memory>
#include <optional>
#include <string>

struct SDL_Surface;

namespace engine {

class ImageCodec final {
public:
    // A picture whose size is known and whose pixels may still be on their way.
    struct Pending {
        int wide = 0;
        int high = 0;
        // A new RGBA32 surface for the taker to free; null when the picture turned out damaged.
        std::future<SDL_Surface*> pixels;
    };

    // The whole picture as a new RGBA32 surface (the caller frees it); null when it cannot be read.
    // Safe on any thread.
    static SDL_Surface* decode(const std::string& encoded);
    // The picture's size from its header, its pixels decoded on a worker thread where the platform
    // has threads (else at once); nothing when the bytes are not a picture this codec reads.
    static std::optional<Pending> decodeSoon(std::shared_ptr<const std::string> encoded);
    // The surface as a PNG file's bytes (8-bit RGBA, or RGB when the surface has no alpha); false
    // when it cannot be written.
    static bool encodePng(SDL_Surface* surface, std::string& png);
};

} // namespace engine
