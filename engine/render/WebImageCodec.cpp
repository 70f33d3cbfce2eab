// The browser's pictures through SDL_image, whose own PNG reader is built in. The page has no
// threads: a picture is decoded when it is asked for.
#include "engine/render/ImageCodec.h"

#include <SDL.h>
#include <SDL_image.h>

namespace engine {

namespace {

// An SDL stream that appends whatever is written to a string.
size_t appendToString(SDL_RWops* stream, const void* data, size_t size, size_t count) {
    static_cast<std::string*>(stream->hidden.unknown.data1)->append(static_cast<const char*>(data), size * count);
    return count;
}

Sint64 noSize(SDL_RWops*) { return -1; }
Sint64 noSeek(SDL_RWops*, Sint64, int) { return -1; }
size_t noRead(SDL_RWops*, void*, size_t, size_t) { return 0; }

int closeStream(SDL_RWops* stream) {
    SDL_FreeRW(stream);
    return 0;
}

} // namespace

SDL_Surface* ImageCodec::decode(const std::string& encoded) {
    SDL_RWops* stream = SDL_RWFromConstMem(encoded.data(), static_cast<int>(encoded.size()));
    if (!stream) return nullptr;
    SDL_Surface* picture = IMG_Load_RW(stream, 1);
    if (!picture || picture->format->format == SDL_PIXELFORMAT_RGBA32) return picture;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(picture, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(picture);
    return rgba;
}

std::optional<ImageCodec::Pending> ImageCodec::decodeSoon(std::shared_ptr<const std::string> encoded) {
    SDL_Surface* picture = decode(*encoded);
    if (!picture) return std::nullopt;
    Pending pending{picture->w, picture->h, {}};
    std::promise<SDL_Surface*> now;
    now.set_value(picture);
    pending.pixels = now.get_future();
    return pending;
}

bool ImageCodec::encodePng(SDL_Surface* surface, std::string& png) {
    if (!surface) return false;
    SDL_RWops* stream = SDL_AllocRW();
    if (!stream) return false;
    // SDL_AllocRW leaves the callbacks unset.
    stream->type = SDL_RWOPS_UNKNOWN;
    stream->size = noSize;
    stream->seek = noSeek;
    stream->read = noRead;
    stream->write = appendToString;
    stream->close = closeStream;
    stream->hidden.unknown.data1 = &png;
    return IMG_SavePNG_RW(surface, stream, 1) == 0 && !png.empty();
}

} // namespace engine
